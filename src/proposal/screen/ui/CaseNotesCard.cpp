/*
 * Builds the widgets of the card and its two preset buttons once, then lets refresh() rewrite
 * whatever depends on state. Clicks are not handled here: each goes to a method of ProposalScreen,
 * and the result comes back as a change signal of ProposalState, or of ReaderModel for the
 * language, which runs refresh() again. The widgets keep no copy of the notes, so the screen's
 * state stays the single source.
 */
#include "proposal/screen/ui/CaseNotesCard.h"

#include "common/Icons.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/ui/ProposalStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

CaseNotesCard::CaseNotesCard(ProposalScreen &screen, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("caseNotes"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    m_card = flatButton(QStringLiteral("caseNotesCard"), this);
    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    m_icon = new QLabel(m_card);
    // Mouse events pass through the icon and the title, so that the card button beneath them gets
    // the click and the hover.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_icon);
    m_title = new QLabel(m_card);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_title);
    row->addStretch();
    // A child of the card, but left open to the mouse unlike the two labels: it takes its own
    // press, so clearing does not also emit the card's clicked signal and open the notes.
    m_clear = flatButton(QStringLiteral("caseNotesClear"), m_card);
    m_clear->setIcon(Icons::icon(QStringLiteral("xmark.circle.fill")));
    Style::setBorderless(m_clear);
    row->addWidget(m_clear);
    m_card->setMinimumHeight(36);
    connect(m_card, &QPushButton::clicked, this, [this] { m_screen.openCaseContext(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_screen.clearCaseContext(); });
    column->addWidget(m_card);

    auto *presets = new QHBoxLayout;
    presets->setSpacing(8);
    m_schemas = flatButton(QStringLiteral("schemaListButton"), this);
    m_schemas->setIcon(Icons::icon(QStringLiteral("tray.full")));
    m_save = flatButton(QStringLiteral("saveSchemaButton"), this);
    m_save->setIcon(Icons::icon(QStringLiteral("square.and.arrow.down")));
    for (QPushButton *button : {m_schemas, m_save}) {
        styleFlatButton(button, Style::scaledAlpha(orange(), 0.12), {}, orange(), 8, 7, 12, 12, QFont::Medium);
        presets->addWidget(button);
    }
    presets->addStretch();
    connect(m_schemas, &QPushButton::clicked, this, [this] { m_screen.openSchemas(); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_screen.openSaveSchema(); });
    column->addLayout(presets);

    ProposalState &state = screen.state();
    connect(&state, &ProposalState::userCaseContextChanged, this, &CaseNotesCard::refresh);
    connect(&state, &ProposalState::savedSchemasChanged, this, &CaseNotesCard::refresh);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &CaseNotesCard::refresh);
    // The signals report changes only, so the texts, icon and colours of the starting state have
    // to be set by hand.
    refresh();
}

QString CaseNotesCard::title() const
{
    return m_title->text();
}

void CaseNotesCard::refresh()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    // This one flag selects the icon, the title's suffix and colour, the clear button and the
    // card's box, so they cannot disagree.
    const bool present = !m_screen.state().userCaseContext().isEmpty();
    const QString name = UIStr::label(UIStr::LabelKey::caseContextTitle, language);
    m_icon->setPixmap(
        Icons::icon(present ? QStringLiteral("bubble.left.and.text.bubble.right.fill") : QStringLiteral("plus.bubble"))
            .pixmap(16, 16));
    m_title->setText(present ? name + QStringLiteral(" ✓")
                             : name + QStringLiteral(" (") + UIStr::label(UIStr::LabelKey::optionalLabel, language)
                             + QStringLiteral(")"));
    styleLabel(m_title, 12, QFont::Normal, present ? purple() : secondary());
    m_clear->setVisible(present);
    Style::setRoundedBox(m_card, present ? Style::scaledAlpha(purple(), 0.08) : controlBackground(), 8,
                         Style::scaledAlpha(present ? purple() : secondary(), present ? 0.3 : 0.2));
    // The count is appended only above zero: 3 gives the label followed by " (3)", while 0 leaves
    // the bare label.
    const int count = m_screen.shownSchemaCount();
    const QString schemas = UIStr::label(UIStr::LabelKey::savedSchemas, language);
    m_schemas->setText(count > 0 ? schemas + QStringLiteral(" (%1)").arg(count) : schemas);
    m_save->setText(UIStr::label(UIStr::LabelKey::saveSchemaBtn, language));
}

}  // namespace pvx

#include "moc_CaseNotesCard.cpp"
