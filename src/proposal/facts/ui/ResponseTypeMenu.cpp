/*
 * Builds a popup list of reply types once, in the constructor, from the language and the picked
 * type that the actions report at that moment. Nothing updates the rows afterwards, so a later
 * change of either needs a new menu. A click hands the row's type to the actions, and hiding the
 * popup tells them that the chooser is closed. Rows are found again by object name and are not
 * kept in a member.
 */
#include "proposal/facts/ui/ResponseTypeMenu.h"

#include "localization/UIStr.h"
#include "proposal/ProposalState.h"
#include "proposal/facts/ParagraphsActions.h"
#include "proposal/facts/ui/FactsUi.h"
#include "proposal/ui/ProposalStyle.h"
#include "reader/ReaderModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

namespace {

// The name carries the type's position in allCases, so the first type gives responseTypeRow_0. The
// constructor and row() both go through here, which keeps the lookup in step with the naming.
QString rowName(DocumentResponseType type)
{
    return QStringLiteral("responseTypeRow_%1").arg(allCases<DocumentResponseType>().indexOf(type));
}

}  // namespace

ResponseTypeMenu::ResponseTypeMenu(ParagraphsActions &actions, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_actions(actions)
{
    setObjectName(QStringLiteral("responseTypeMenu"));
    setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(this, controlBackground(), -1, Style::scaledAlpha(secondary(), 0.3));
    setFixedWidth(menuWidth);
    const AppLanguage language = actions.model().uiLanguage();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);

    const auto heading = [this, column, language](UIStr::LabelKey key, int top) {
        QLabel *l = label(UIStr::label(key, language), 11, QFont::DemiBold, secondary(), this);
        l->setContentsMargins(14, top, 14, 4);
        column->addWidget(l);
    };
    const auto rows = [this, column, &actions](const QList<DocumentResponseType> &types) {
        for (const DocumentResponseType type : types) {
            const bool picked = actions.isPickedResponse(type);
            QPushButton *button = flatButton(rowName(type), this);
            // A snapshot that rowIsPicked() reads back; it does not follow later picks.
            button->setProperty("picked", picked);
            Style::setRoundedBox(button, picked ? Style::scaledAlpha(purple(), 0.08) : QColor(Qt::transparent), 0);
            auto *row = new QHBoxLayout(button);
            row->setContentsMargins(14, 7, 14, 7);
            QLabel *text = label(toRaw(type), 13, QFont::Normal, factsui::primaryText(), button);
            row->addWidget(text);
            row->addStretch();
            if (picked)
                row->addWidget(factsui::symbolLabel(QStringLiteral("checkmark"), 12, purple(), button));
            // Comes after the text and the optional check mark are added, because findChildren
            // sees only the children that exist by now.
            for (QWidget *child : button->findChildren<QWidget *>())
                child->setAttribute(Qt::WA_TransparentForMouseEvents);
            button->setAccessibleName(toRaw(type));
            button->setMinimumHeight(row->sizeHint().height());
            connect(button, &QPushButton::clicked, this, [this, type] { m_actions.pickResponseType(type); });
            column->addWidget(button);
        }
    };
    heading(UIStr::LabelKey::courtFilings, 12);
    rows(ParagraphsActions::courtFilingTypes());
    auto *divider = new QWidget(this);
    auto *dividerRow = new QVBoxLayout(divider);
    dividerRow->setContentsMargins(0, 4, 0, 4);
    dividerRow->addWidget(factsui::divider(divider));
    column->addWidget(divider);
    heading(UIStr::LabelKey::administrativeFilings, 0);
    rows(ParagraphsActions::administrativeFilingTypes());
    // The width is fixed, so this settles the height from the rows just added.
    adjustSize();
}

QPushButton *ResponseTypeMenu::row(DocumentResponseType type) const
{
    return findChild<QPushButton *>(rowName(type));
}

// A type that has no row counts as not picked.
bool ResponseTypeMenu::rowIsPicked(DocumentResponseType type) const
{
    const QPushButton *button = row(type);
    return button && button->property("picked").toBool();
}

// Runs however the popup comes to be hidden, after a pick as well as after a click outside, so the
// actions hear of the closing in one place.
void ResponseTypeMenu::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    m_actions.closeResponseTypeChooser();
}

}  // namespace pvx

#include "moc_ResponseTypeMenu.cpp"
