/*
 * Draws the card that reports the detected document and offers reply types. It is fed along two
 * paths: refresh() rereads the state for the title, subtitle, colours and button texts, while the
 * chips follow the state's suggestion model through a ModelRowLayout and are not touched by
 * refresh(). Clicks on a chip, Accept, Modify or the close button go to the screen; what they
 * change comes back through the state's signals and the model. The card therefore never restyles
 * itself directly from a click.
 */
#include "proposal/screen/ui/SuggestionCard.h"

#include "common/Icons.h"
#include "common/ui/ModelRowLayout.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "proposal/ProposalState.h"
#include "proposal/ResponseSuggestionListModel.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/ui/ProposalStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

QString SuggestionCard::titleText(AppLanguage language, const QString &kind)
{
    // The translated label holds a placeholder that arg() fills with the kind, so each language
    // can put it where its word order needs it.
    return UIStr::label(UIStr::LabelKey::detectedDocumentTitle, language).arg(kind);
}

SuggestionCard::SuggestionCard(ProposalScreen &screen, QWidget *parent) : QFrame(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("suggestionCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    m_icon = new QLabel(this);
    header->addWidget(m_icon);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_title = label({}, 11, QFont::DemiBold, palette().text().color(), this);
    m_subtitle = new QLabel(this);
    lines->addWidget(m_title);
    lines->addWidget(m_subtitle);
    header->addLayout(lines);
    header->addStretch();
    m_close = flatButton(QStringLiteral("suggestionCardClose"), this);
    m_close->setIcon(Icons::icon(QStringLiteral("xmark.circle.fill")));
    Style::setBorderless(m_close);
    connect(m_close, &QPushButton::clicked, this, [this] { m_screen.closeSuggestionCard(); });
    header->addWidget(m_close);
    column->addLayout(header);

    m_chipRow = new QHBoxLayout;
    m_chipRow->setSpacing(6);
    // The stretch takes up the spare width, which keeps the chips packed to the left at their own
    // size.
    m_chipRow->addStretch();
    column->addLayout(m_chipRow);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_accept = flatButton(QStringLiteral("suggestionAccept"), this);
    m_modify = flatButton(QStringLiteral("suggestionModify"), this);
    connect(m_accept, &QPushButton::clicked, this, [this] { m_screen.acceptSuggestion(); });
    connect(m_modify, &QPushButton::clicked, this, [this] { m_screen.openResponseChooser(); });
    actions->addWidget(m_accept);
    actions->addWidget(m_modify);
    actions->addStretch();
    column->addLayout(actions);

    ProposalState &state = screen.state();
    // One chip per suggested response; choosing another restyles the two chips whose mark moved.
    m_chips = new ModelRowLayout(
        &state.suggestionModel(), m_chipRow, [this](const QModelIndex &index) { return makeChip(index); }, this);
    // A chip can be kept only while its text still matches the model's row. Its click handler
    // holds the reply type captured when it was made, so a chip for another reply must not be
    // reused with just a new style; returning false reports that. When the text matches, only the
    // selected look is applied. The cast is sound because makeChip() creates nothing but
    // QPushButtons.
    m_chips->setUpdateRow([this](QWidget *widget, const QModelIndex &index) {
        auto *chip = static_cast<QPushButton *>(widget);
        if (chip->text() != index.data().toString())
            return false;
        styleChip(chip, index.data(ResponseSuggestionListModel::IsSelectedRole).toBool());
        return true;
    });
    // makeChip() names a chip by its row at that time; this renumbers them all, so
    // suggestionChip_0 stays the first chip after rows shift.
    m_chips->setRowsChanged([this] {
        for (int row = 0; row < m_chips->count(); ++row)
            m_chips->rowWidget(row)->setObjectName(QStringLiteral("suggestionChip_%1").arg(row));
    });
    // The three signals can share one list because their member pointers have the same type. A
    // signal with a different signature would break the deduction and need its own connect().
    for (auto signal : {&ProposalState::selectedResponseChanged, &ProposalState::suggestionConfirmedChanged,
                        &ProposalState::detectedIratTypeChanged})
        connect(&state, signal, this, &SuggestionCard::refresh);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &SuggestionCard::refresh);
    refresh();
}

QList<QPushButton *> SuggestionCard::chips() const
{
    QList<QPushButton *> list;
    for (int row = 0; row < m_chips->count(); ++row)
        list.append(static_cast<QPushButton *>(m_chips->rowWidget(row)));
    return list;
}

QWidget *SuggestionCard::makeChip(const QModelIndex &index)
{
    QPushButton *chip = flatButton(QStringLiteral("suggestionChip_%1").arg(index.row()), this);
    chip->setText(index.data().toString());
    // Only the reply type is taken from the record, and by value, so the click does not depend on
    // the index or the row's later position.
    const DocumentResponseType type =
        index.data(ResponseSuggestionListModel::RecordRole).value<SuggestedResponse>().type;
    connect(chip, &QPushButton::clicked, this, [this, type] { m_screen.pickRecommendedResponse(type); });
    styleChip(chip, index.data(ResponseSuggestionListModel::IsSelectedRole).toBool());
    return chip;
}

// Used both when a chip is made and when its mark moves, so the two paths cannot drift apart:
// white semi-bold on purple when selected, otherwise normal text on the control background.
void SuggestionCard::styleChip(QPushButton *chip, bool selected) const
{
    styleFlatButton(chip, selected ? purple() : controlBackground(), {},
                    selected ? QColor(Qt::white) : palette().text().color(), 6, 5, 10, 11,
                    selected ? QFont::DemiBold : QFont::Normal);
}

// Rereads everything whichever signal came, so the order in which the state reports several
// changes does not matter: the last call leaves the card matching the state.
void SuggestionCard::refresh()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    const ProposalState &state = m_screen.state();
    const bool confirmed = state.suggestionConfirmed();
    // Remembered so that looksConfirmed() tells what was last drawn rather than what the state
    // holds now.
    m_confirmedLook = confirmed;
    Style::setRoundedBox(this, confirmed ? Style::scaledAlpha(green(), 0.07) : Style::scaledAlpha(yellow(), 0.08), 10,
                         confirmed ? Style::scaledAlpha(green(), 0.4) : Style::scaledAlpha(yellow(), 0.3));
    m_icon->setPixmap(Icons::icon(confirmed ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("lightbulb.fill"))
                          .pixmap(18, 18));
    m_title->setText(titleText(language, toRaw(state.detectedIratType())));
    if (confirmed) {
        // Once confirmed, the subtitle names the chosen reply after a translated prefix; until
        // then it is a plain caption. The style is set in both branches, since the card can go
        // back to unconfirmed and must lose the green.
        m_subtitle->setText(UIStr::label(UIStr::LabelKey::selectedTypePrefix, language)
                            + toRaw(state.selectedResponse()));
        styleLabel(m_subtitle, 10, QFont::Normal, green());
    } else {
        m_subtitle->setText(UIStr::label(UIStr::LabelKey::suggestedResponse, language));
        styleLabel(m_subtitle, 10, QFont::Normal, secondary());
    }
    const QColor text = palette().text().color();
    m_accept->setText(UIStr::label(UIStr::LabelKey::acceptBtn, language));
    // Accept changes colour with the confirmation but is not disabled by it, so it can be pressed
    // again.
    styleFlatButton(m_accept, confirmed ? green() : purple(), {}, Qt::white, 7, 6, 14, 12, QFont::DemiBold);
    m_modify->setText(UIStr::label(UIStr::LabelKey::modifyBtn, language));
    styleFlatButton(m_modify, controlBackground(), Style::scaledAlpha(secondary(), 0.3), text, 7, 6, 14, 12,
                    QFont::Normal);
}

}  // namespace pvx

#include "moc_SuggestionCard.cpp"
