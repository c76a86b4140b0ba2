/*
 * Builds the pane as one column of input block, Analyze button, error row, result list and notice,
 * and keeps it in step with the window's state. Data goes round in one direction: typing is
 * written to the state, clicks go to the finder, and the state's change signals lead back to the
 * follow methods, which read the state again and repaint. Those methods form a chain, followInput
 * calling followRun and followRun calling followResults, because each later part depends on what
 * the earlier one watches. They use widgets from all over the pane, so they may run only once the
 * whole column is built.
 */
#include "crossref/ui/LatinTermPane.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/Style.h"
#include "crossref/GlossaryEntryListModel.h"
#include "crossref/LatinTermFinder.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/ui/CrossRefStyle.h"
#include "crossref/ui/GlossaryWidgets.h"
#include "localization/UIStr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pvx {

namespace {

using LabelKey = UIStr::LabelKey;

// The three numbers are opacities, and the border takes the same indigo as the fill, so a look is
// described by numbers alone.
void paintGradient(QWidget *button, double indigo, double purple, double border)
{
    Style::setGradientBox(button, Style::withAlpha(SystemColors::indigo(), indigo),
                          Style::withAlpha(SystemColors::purple(), purple), 8,
                          Style::withAlpha(SystemColors::indigo(), border));
}

}  // namespace

// The face is made of child widgets in a layout and not of QPushButton's own text and icon, which
// lets a spinner take the symbol's place. The label stays empty until the first setLook, so the
// owner has to call that before the button is shown.
LatinAnalyzeButton::LatinAnalyzeButton(QWidget *parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("latinAnalyzeButton"));
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);
    // Equal stretches before and after the parts keep them centred as the button grows wider.
    row->addStretch(1);
    m_spinner = new CrossRefSpinner(10, QStringLiteral("latinAnalyzeSpinner"), this);
    m_symbol = new QLabel(this);
    m_label = CrossRefStyle::plainLabel(QStringLiteral("latinAnalyzeLabel"), CrossRefStyle::font(12, QFont::DemiBold),
                                        Style::white(), this);
    // Mouse events pass through the parts to the button beneath, so the whole face is one click
    // target. The casts are needed because a braced list in a range-for must have a single element
    // type.
    for (QWidget *part :
         {static_cast<QWidget *>(m_spinner), static_cast<QWidget *>(m_symbol), static_cast<QWidget *>(m_label)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(part);
    }
    row->addStretch(1);
    // QPushButton derives its size hint from its own text and icon, not from a child layout, so
    // the height is set by hand: 34 less the two margins of 8 leaves 18 pixels for the parts.
    setMinimumHeight(34);
}

// Applies look and text together and does not return early on an unchanged look, so a change of
// language alone still reaches the label.
void LatinAnalyzeButton::setLook(Look look, const QString &text)
{
    m_look = look;
    const bool dim = look != Look::ready;
    const QColor textColour = Style::white(dim ? 0.35 : 1.0);
    m_label->setText(text);
    Style::setTransparentText(m_label, textColour);
    // Exactly one of spinner and symbol is visible, so the text always has a single leading part.
    m_spinner->setVisible(look == Look::running);
    m_symbol->setVisible(look != Look::running);
    // The tint is part of the pixmap, so the symbol has to be made again whenever the text colour
    // may have changed.
    m_symbol->setPixmap(Icons::tintedPixmap(QStringLiteral("sparkles"), 12, textColour, devicePixelRatioF()));
    // Empty and running share the weak fill and differ in the border, 0.15 against 0.45; ready
    // keeps the running border and strengthens the fill to 0.7 and 0.5.
    switch (look) {
    case Look::empty:
        paintGradient(this, 0.2, 0.15, 0.15);
        break;
    case Look::running:
        paintGradient(this, 0.2, 0.15, 0.45);
        break;
    case Look::ready:
        paintGradient(this, 0.7, 0.5, 0.45);
        break;
    }
}

// Read from the child label, since the text is never given to QPushButton itself.
QString LatinAnalyzeButton::labelText() const
{
    return m_label->text();
}

// State and finder are held by reference and not owned. The column is built from top to bottom
// first, then the signals are connected, and the first fill comes last.
LatinTermPane::LatinTermPane(UCCCrossRefViewState &state, LatinTermFinder &finder, QWidget *parent)
    : QWidget(parent), m_state(state), m_finder(finder)
{
    setObjectName(QStringLiteral("latinTermPane"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    column->addWidget(makeInputBlock());

    m_analyze = new LatinAnalyzeButton(this);
    // The click hands over no text and expects no answer: progress, errors and entries come back
    // through the state's signals connected below.
    connect(m_analyze, &QPushButton::clicked, &m_finder, &LatinTermFinder::startLatinAnalysis);
    column->addWidget(m_analyze);

    m_errorRow = new QWidget(this);
    m_errorRow->setObjectName(QStringLiteral("latinErrorRow"));
    m_errorRow->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(m_errorRow, Style::withAlpha(SystemColors::red(), 0.07), 7);
    auto *errorLine = new QHBoxLayout(m_errorRow);
    errorLine->setContentsMargins(8, 8, 8, 8);
    errorLine->setSpacing(6);
    auto *errorSymbol = new QLabel(m_errorRow);
    errorSymbol->setPixmap(Icons::tintedPixmap(QStringLiteral("exclamationmark.triangle.fill"), 10,
                                               Style::withAlpha(SystemColors::red(), 0.8), devicePixelRatioF()));
    // Aligned to the top so that the symbol stays beside the first line when a long message wraps.
    errorLine->addWidget(errorSymbol, 0, Qt::AlignTop);
    m_errorText = CrossRefStyle::plainLabel(QStringLiteral("latinErrorText"), CrossRefStyle::font(10),
                                            Style::withAlpha(SystemColors::red(), 0.8), m_errorRow);
    m_errorText->setWordWrap(true);
    errorLine->addWidget(m_errorText, 1);
    column->addWidget(m_errorRow);

    column->addWidget(makeResults());
    m_notice = CrossRefStyle::plainLabel(QStringLiteral("latinNotFound"), CrossRefStyle::font(11),
                                         CrossRefStyle::secondary(), this);
    m_notice->setAlignment(Qt::AlignHCenter);
    m_notice->setWordWrap(true);
    m_notice->setContentsMargins(0, 16, 0, 16);
    column->addWidget(m_notice);
    // The error row, the results and the notice come and go; the stretch takes up the free height
    // so that the blocks above stay at the top.
    column->addStretch(1);

    connect(&m_state, &UCCCrossRefViewState::analysisInputChanged, this, &LatinTermPane::followInput);
    connect(&m_state, &UCCCrossRefViewState::isAnalyzingChanged, this, &LatinTermPane::followRun);
    connect(&m_state, &UCCCrossRefViewState::analysisErrorChanged, this, &LatinTermPane::followRun);
    connect(&m_state, &UCCCrossRefViewState::analysisResultsChanged, this, &LatinTermPane::followResults);
    connect(&m_state, &UCCCrossRefViewState::analysisRawTermsChanged, this, &LatinTermPane::followResults);
    connect(&m_state, &UCCCrossRefViewState::uiLanguageRawChanged, this, &LatinTermPane::retranslate);
    // No signal has fired yet for what the state already holds, so this call does the first fill.
    // It touches widgets from every block and must stay after all of them are made.
    retranslate();
}

// Runs before the Analyze button, error row and results exist. Nothing in here may call
// followInput, which goes on to followRun and uses those pointers.
QWidget *LatinTermPane::makeInputBlock()
{
    auto *block = new QWidget(this);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_heading = CrossRefStyle::plainLabel(QStringLiteral("latinInputHeading"), CrossRefStyle::font(10, QFont::DemiBold),
                                          CrossRefStyle::secondary(), block);
    column->addWidget(m_heading);

    auto *box = new QWidget(block);
    box->setObjectName(QStringLiteral("latinEditorBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(box, Style::white(0.06), 8, Style::withAlpha(SystemColors::indigo(), 0.25));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(8, 8, 8, 8);
    m_editor = new QPlainTextEdit(box);
    m_editor->setObjectName(QStringLiteral("latinEditor"));
    m_editor->setFont(CrossRefStyle::font(12));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setMinimumHeight(110);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: white; }"));
    QPalette colours = m_editor->palette();
    colours.setColor(QPalette::PlaceholderText, Style::white(0.25));
    m_editor->setPalette(colours);
    boxLayout->addWidget(m_editor);
    // The comparison stops an echo: when followInput puts the state's text into the editor,
    // textChanged fires here, finds both sides equal and writes nothing back.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_editor->toPlainText();
        if (text != m_state.analysisInput())
            m_state.setAnalysisInput(text);
    });
    column->addWidget(box);

    // Count and Clear button share one parent so that followInput can hide both with a single
    // call.
    m_countRow = new QWidget(block);
    auto *row = new QHBoxLayout(m_countRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_count = CrossRefStyle::plainLabel(QStringLiteral("latinCharacterCount"), CrossRefStyle::font(9),
                                        CrossRefStyle::secondary(), m_countRow);
    row->addWidget(m_count);
    row->addStretch(1);
    m_clear = new QPushButton(m_countRow);
    m_clear->setObjectName(QStringLiteral("latinClearButton"));
    m_clear->setFlat(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setFont(CrossRefStyle::font(10));
    Style::setTextButton(m_clear, CrossRefStyle::secondary());
    // Clearing goes through the finder, not the editor, which picks up a changed input through
    // followInput.
    connect(m_clear, &QPushButton::clicked, &m_finder, &LatinTermFinder::clearLatinAnalysis);
    row->addWidget(m_clear);
    column->addWidget(m_countRow);
    return block;
}

// Rule, count line and list share one container, so followResults shows or hides them together.
QWidget *LatinTermPane::makeResults()
{
    m_results = new QWidget(this);
    auto *column = new QVBoxLayout(m_results);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *rule = new QWidget(m_results);
    rule->setFixedHeight(1);
    Style::setFill(rule, Style::white(0.07));
    column->addWidget(rule);

    auto *countRow = new QHBoxLayout;
    countRow->setSpacing(5);
    countRow->addStretch(1);
    auto *seal = new QLabel(m_results);
    seal->setPixmap(Icons::tintedPixmap(QStringLiteral("checkmark.seal.fill"), 10,
                                        Style::withAlpha(SystemColors::indigo(), 0.7), devicePixelRatioF()));
    countRow->addWidget(seal);
    m_resultCount =
        CrossRefStyle::plainLabel(QStringLiteral("latinResultCount"), CrossRefStyle::monospaced(9, QFont::DemiBold),
                                  CrossRefStyle::secondary(), m_results);
    countRow->addWidget(m_resultCount);
    countRow->addStretch(1);
    column->addLayout(countRow);

    // The model is given the state and told which of its lists to present, so this pane never
    // hands it rows.
    m_model = new GlossaryEntryListModel(m_state, GlossaryEntryListModel::List::analysisResults, this);
    m_list = new QListView(m_results);
    m_list->setObjectName(QStringLiteral("latinResultList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new GlossaryRowDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    // The chosen entry is kept in the state, not in a view selection; clicked is still emitted
    // without one.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    // Relies on all rows having one height, as followResults does when it multiplies by rowHeight.
    m_list->setUniformItemSizes(true);
    // followResults makes the list as tall as all its rows, so there is nothing left to scroll
    // inside it.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Style::setTransparentView(m_list);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_state.setSelectedGlossaryEntry(m_model->entryAt(index.row()));
    });
    column->addWidget(m_list);
    return m_results;
}

// Sets the fixed texts, then runs the follow methods, because the counts and the button's label
// are put together there in the current language.
void LatinTermPane::retranslate()
{
    const AppLanguage language = m_state.textLanguage();
    m_heading->setText(UIStr::label(LabelKey::latinInputHeading, language));
    m_editor->setPlaceholderText(UIStr::label(LabelKey::latinInputPlaceholder, language));
    m_clear->setText(UIStr::label(LabelKey::latinClear, language));
    m_notice->setText(UIStr::label(LabelKey::latinNotFound, AppLanguage::hu));
    followInput();
    followResults();
}

void LatinTermPane::followInput()
{
    const QString input = m_state.analysisInput();
    // setPlainText would move the cursor to the start and drop the undo history, so it is skipped
    // when the text came from typing and already matches.
    if (m_editor->toPlainText() != input)
        m_editor->setPlainText(input);
    m_countRow->setVisible(!input.isEmpty());
    // Counted here, at a change, not at every repaint: a pasted document can be long.
    m_count->setText(UIStr::label(LabelKey::latinCharacterCount, m_state.textLanguage())
                         .arg(LatinTermFinder::characterCount(input)));
    // Whether a run can start depends on the input too, so the button is brought up to date with
    // it.
    followRun();
}

void LatinTermPane::followRun()
{
    const AppLanguage language = m_state.textLanguage();
    // Blank is judged on the trimmed input, the count row on the raw one: input that trims to
    // nothing shows its count beside a dim button.
    const bool blank = LatinTermFinder::trimmedInput(m_state.analysisInput()).isEmpty();
    using Look = LatinAnalyzeButton::Look;
    // Blank input wins over a run in progress: emptying the editor meanwhile gives the empty look,
    // without spinner, but with the analyzing text.
    if (m_state.isAnalyzing())
        m_analyze->setLook(blank ? Look::empty : Look::running, UIStr::label(LabelKey::latinAnalyzing, language));
    else
        m_analyze->setLook(blank ? Look::empty : Look::ready, UIStr::label(LabelKey::latinAnalyze, language));
    m_analyze->setEnabled(LatinTermFinder::canStart(m_state));
    const std::optional<QString> error = m_state.analysisError();
    // The presence of an error decides, not its text, so an error with an empty message still
    // shows the row.
    m_errorRow->setVisible(error.has_value());
    m_errorText->setText(error.value_or(QString()));
    // The notice is held back during a run, so the start and end of one must refresh it as well.
    followResults();
}

void LatinTermPane::followResults()
{
    const qsizetype found = m_state.analysisResults().size();
    m_results->setVisible(found > 0);
    m_resultCount->setText(UIStr::label(LabelKey::latinResultCount, m_state.textLanguage()).arg(found));
    // Rows times the fixed row height plus 2 spare pixels: three entries give 3 * 46 + 2 = 140.
    m_list->setFixedHeight(static_cast<int>(found) * GlossaryRowDelegate::rowHeight + 2);
    // Needs raw terms in the state with no entries for them and no run in progress, so the notice
    // stays away before a first analysis, when there are no raw terms either.
    m_notice->setVisible(found == 0 && !m_state.isAnalyzing() && !m_state.analysisRawTerms().isEmpty());
}

}  // namespace pvx

#include "moc_LatinTermPane.cpp"
