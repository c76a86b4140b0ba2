/*
 * Builds the row of buttons under which a letter is saved, exported, checked and printed, and
 * keeps it in step with the state. Clicks go out to LetterActions or LetterSpellCheck; what they
 * change comes back through signals of ProposalState and ReaderModel, which run refresh for the
 * buttons and followSheet for the validity report. The bar keeps references to all four objects,
 * so they must outlive it.
 */
#include "proposal/letter/ui/LetterActionBar.h"

#include "common/SystemColors.h"
#include "common/ui/SheetPresentation.h"
#include "localization/UIStr.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterActions.h"
#include "proposal/letter/LetterSpellCheck.h"
#include "proposal/letter/ui/TintedSymbol.h"
#include "proposal/letter/ui/ValidityReportSheet.h"
#include "proposal/ui/ProposalStyle.h"
#include "reader/ReaderModel.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace pvx {

using namespace proposalstyle;

namespace {

constexpr int symbolSize = 14;

enum class Look { neutral, tinted, filled };

// Derives a button's whole look from one colour. The neutral look ignores the colour passed in and
// writes white text, and the filled look leaves the border colour unset.
void styleButton(QPushButton *button, Look look, const QColor &color)
{
    QColor fill;
    QColor border;
    QColor text = color;
    switch (look) {
    case Look::neutral:
        fill = controlBackground();
        border = Style::scaledAlpha(secondary(), 0.3);
        text = QColor(Qt::white);
        break;
    case Look::tinted:
        fill = Style::scaledAlpha(color, 0.12);
        // A faint rim in the button's colour: on the dark card the tint alone reads as a disabled
        // button beside the solid Print.
        border = Style::scaledAlpha(color, 0.35);
        break;
    case Look::filled:
        fill = color;
        text = QColor(Qt::white);
        break;
    }
    button->setFont(proposalstyle::font(12, look == Look::filled ? QFont::DemiBold : QFont::Medium));
    Style::setButtonLook(button,
                         {.text = text,
                          .fill = fill,
                          .border = border,
                          .radius = 8,
                          .padding = QStringLiteral("7px 12px"),
                          .disabledText = Style::scaledAlpha(text, 0.4)});
}

}  // namespace

LetterActionBar::LetterActionBar(ProposalState &state, ReaderModel &model, LetterActions &actions,
                                 LetterSpellCheck &spellCheck, QWidget *parent)
    : QWidget(parent), m_state(state), m_model(model), m_actions(actions), m_spellCheck(spellCheck)
{
    setObjectName(QStringLiteral("letterActionBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The order here is the order on screen and in m_buttons. Print has to stay last, because the
    // loop gives the stretch to the last name.
    const QStringList names{QStringLiteral("letterSaveTextButton"),   QStringLiteral("letterPDFButton"),
                            QStringLiteral("letterDOCXButton"),       QStringLiteral("letterValidityButton"),
                            QStringLiteral("letterSpellCheckButton"), QStringLiteral("letterPrintButton")};
    for (const QString &name : names) {
        QPushButton *button = flatButton(name, this);
        button->setIconSize(QSize(symbolSize, symbolSize));
        m_buttons.append(button);
        // Only the last button has a stretch factor, so it takes the spare width while the others
        // keep to their own size.
        row->addWidget(button, name == names.last() ? 1 : 0);
    }
    printButton()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    styleButton(saveTextButton(), Look::neutral, QColor(Qt::white));
    styleButton(pdfButton(), Look::tinted, red());
    styleButton(docxButton(), Look::tinted, blue());
    styleButton(validityButton(), Look::tinted, green());
    styleButton(spellCheckButton(), Look::tinted, SystemColors::teal());
    styleButton(printButton(), Look::filled, purple());
    // Icons that stay the same are set once here. The validity and spell-check icons change while
    // a check runs, so refresh sets them.
    saveTextButton()->setIcon(tintedSymbol(QStringLiteral("square.and.arrow.down"), QColor(Qt::white), symbolSize));
    pdfButton()->setIcon(tintedSymbol(QStringLiteral("doc.fill"), red(), symbolSize));
    docxButton()->setIcon(tintedSymbol(QStringLiteral("doc.text.fill"), blue(), symbolSize));
    printButton()->setIcon(tintedSymbol(QStringLiteral("printer.fill"), QColor(Qt::white), symbolSize));
    // Fixed texts in every language.
    pdfButton()->setText(QStringLiteral("PDF"));
    docxButton()->setText(QStringLiteral("DOCX"));
    validityButton()->setText(UIStr::label(UIStr::LabelKey::letterValidityBtn, m_model.uiLanguage()));

    // The language and the window are read at the moment of the click, so a later language change
    // or a move to another window needs no new connection.
    connect(saveTextButton(), &QPushButton::clicked, this,
            [this] { m_actions.saveLetterAsText(m_model.uiLanguage(), window()); });
    connect(pdfButton(), &QPushButton::clicked, this,
            [this] { m_actions.exportLetterPDF(m_model.uiLanguage(), window()); });
    connect(docxButton(), &QPushButton::clicked, this,
            [this] { m_actions.exportLetterDOCX(m_model.uiLanguage(), window()); });
    connect(validityButton(), &QPushButton::clicked, this, [this] { m_actions.checkLetterValidity(); });
    connect(spellCheckButton(), &QPushButton::clicked, this, [this] { m_spellCheck.startLetterSpellCheck(); });
    connect(printButton(), &QPushButton::clicked, this,
            [this] { m_actions.printLetter(m_model.uiLanguage(), window()); });

    // The braced list deduces one type, so a signal added here must have the same signature as the
    // others.
    for (auto signal : {&ProposalState::letterDocumentChanged, &ProposalState::isSpellCheckingChanged,
                        &ProposalState::isCheckingValidityChanged})
        connect(&m_state, signal, this, &LetterActionBar::refresh);
    connect(&m_model, &ReaderModel::uiLanguageChanged, this, &LetterActionBar::refresh);
    connect(&m_state, &ProposalState::showValiditySheetChanged, this, &LetterActionBar::followSheet);
    // Signals report only later changes, so both methods run once now to take in the present
    // state; if the flag is already set, the sheet opens with the bar.
    refresh();
    followSheet();
}

// Deleting a visible QDialog does not emit finished, so the flag keeps its value and a bar built
// later opens the sheet again.
LetterActionBar::~LetterActionBar()
{
    // The sheet observes the state and the model; it goes with the bar.
    delete m_sheet;
}

void LetterActionBar::refresh()
{
    const AppLanguage language = m_model.uiLanguage();
    // An empty body disables only the validity and spell checks; saving, exporting and printing
    // are not disabled here.
    const bool hasBody = !m_state.letterDocument().bodyText.isEmpty();
    const bool spellChecking = m_state.isSpellChecking();
    const bool checkingValidity = m_state.isCheckingValidity();

    saveTextButton()->setText(UIStr::label(UIStr::LabelKey::saveBtn, language));
    printButton()->setText(UIStr::label(UIStr::LabelKey::printBtn, language));

    // The two checks block only themselves: with text in the body and a spell check running, the
    // spell-check button is disabled and shows a clock, while the validity button stays enabled.
    validityButton()->setEnabled(hasBody && !checkingValidity);
    validityButton()->setIcon(tintedSymbol(
        checkingValidity ? QStringLiteral("clock") : QStringLiteral("checkmark.shield"), green(), symbolSize));
    // The empty string removes the tooltip left over from a finished check.
    validityButton()->setToolTip(checkingValidity ? UIStr::label(UIStr::LabelKey::validityChecking, language)
                                                  : QString());

    spellCheckButton()->setEnabled(hasBody && !spellChecking);
    spellCheckButton()->setText(
        UIStr::label(spellChecking ? UIStr::LabelKey::spellcheckRunning : UIStr::LabelKey::spellcheckBtn, language));
    spellCheckButton()->setIcon(tintedSymbol(spellChecking ? QStringLiteral("clock") : QStringLiteral("textformat.abc"),
                                             SystemColors::teal(), symbolSize));
}

// Brings the sheet in line with the state's flag. Each branch also tests m_sheet, so a repeated
// signal neither opens a second sheet nor closes one twice.
void LetterActionBar::followSheet()
{
    const bool shown = m_state.showValiditySheet();
    if (shown && !m_sheet) {
        m_sheet = new ValidityReportSheet(m_state, m_model, this);
        SheetPresentation::apply(m_sheet);
        // Closing the sheet in any way clears the flag, so the button opens it again.
        connect(m_sheet, &QDialog::finished, this, [this] { m_state.setShowValiditySheet(false); });
        // open() shows the sheet modally and returns at once, so its end arrives through finished,
        // which must be connected before this.
        m_sheet->open();
    } else if (!shown && m_sheet) {
        ValidityReportSheet *closing = m_sheet;
        // Cleared first, so a call that arrives while the old sheet is closing finds none and does
        // not close it again.
        m_sheet = nullptr;
        // hide() does not emit finished, so closing from the state's side does not write the flag
        // a second time.
        closing->hide();
        // When the user closes the sheet, this runs inside the sheet's own finished signal;
        // deleting it at once would destroy an object still in use, so deletion waits for the
        // event loop.
        closing->deleteLater();
    }
}

}  // namespace pvx

#include "moc_LetterActionBar.cpp"
