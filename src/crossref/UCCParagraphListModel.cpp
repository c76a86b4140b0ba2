/*
 * Presents one of three paragraph lists of the shared view state as an item model, the list being
 * fixed at construction. New list contents go through reload, which hands the records to the base
 * model, while changes of selection, direction or keyboard position only announce styling roles.
 * Selection and focus are not copied: recordData reads them from the state on each call, so
 * anything new it depends on also needs a connection in the constructor, or views keep the old
 * look.
 */
#include "crossref/UCCParagraphListModel.h"

#include "crossref/UCCCrossRefTexts.h"

namespace pvx {

using State = UCCCrossRefViewState;

UCCParagraphListModel::UCCParagraphListModel(UCCCrossRefViewState &state, List list, QObject *parent)
    : RecordListModel<LegalParagraph>(parent), m_state(state), m_list(list)
{
    reload();
    // All rows are announced, since a moved selection or keyboard position changes the row that
    // loses it as well as the one that gains it. ShadedRole is left out because it depends on the
    // row number alone.
    const auto restyle = [this] { announceAllChanged({SelectedRole, KeyboardRole, GenevaMarkRole}); };
    connect(&m_state, &State::selectedSourceChanged, this, restyle);
    connect(&m_state, &State::directionChanged, this, restyle);
    switch (m_list) {
    case List::sections:
        connect(&m_state, &State::uccSectionsChanged, this, &UCCParagraphListModel::reload);
        connect(&m_state, &State::sectionListFocusedChanged, this, restyle);
        connect(&m_state, &State::focusedSectionIndexChanged, this, restyle);
        break;
    case List::hits:
        connect(&m_state, &State::searchResultsChanged, this, &UCCParagraphListModel::reload);
        connect(&m_state, &State::searchListFocusedChanged, this, restyle);
        connect(&m_state, &State::focusedSearchIndexChanged, this, restyle);
        break;
    case List::targets:
        connect(&m_state, &State::targetResultsChanged, this, &UCCParagraphListModel::reload);
        connect(&m_state, &State::targetListFocusedChanged, this, restyle);
        connect(&m_state, &State::focusedTargetIndexChanged, this, restyle);
        break;
    }
}

void UCCParagraphListModel::reload()
{
    // Once the items are set, the two roles tied to the row number are announced for every row.
    // Selection and the Geneva mark belong to the record and move with it.
    switch (m_list) {
    case List::sections:
        setItems(m_state.uccSections());
        break;
    case List::hits:
        setItems(m_state.searchResults());
        break;
    case List::targets:
        setItems(m_state.targetResults());
        break;
    }
    // Rows that kept their record may have moved to another position.
    announceAllChanged({KeyboardRole, ShadedRole});
}

bool UCCParagraphListModel::hasKeyboardFocus() const
{
    switch (m_list) {
    case List::sections:
        return m_state.sectionListFocused();
    case List::hits:
        return m_state.searchListFocused();
    case List::targets:
        return m_state.targetListFocused();
    }
    return false;
}

int UCCParagraphListModel::keyboardIndex() const
{
    switch (m_list) {
    case List::sections:
        return m_state.focusedSectionIndex();
    case List::hits:
        return m_state.focusedSearchIndex();
    case List::targets:
        return m_state.focusedTargetIndex();
    }
    return 0;
}

QVariant UCCParagraphListModel::recordData(const LegalParagraph &item, int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case NumberRole:
        // A missing number or title reads as an empty string; the invalid QVariant is kept for
        // roles not handled here.
        return item.paragraphNumber.value_or(QString());
    case TitleRole:
        return item.title.value_or(QString());
    case CodeRole:
        return item.legalCodeCode;
    case CodeNameRole:
        return item.legalCodeName;
    case ContentRole:
        return item.content;
    case SelectedRole:
        // Comparing ids keeps the row selected when a reload brings a fresh copy of the same
        // record. The test in the middle guards the dereference when nothing is selected, and the
        // target list shows no selection even if it holds the source paragraph.
        return m_list != List::targets && m_state.selectedSource() && m_state.selectedSource()->id == item.id;
    case KeyboardRole:
        // An index outside the list simply marks no row.
        return hasKeyboardFocus() && row == keyboardIndex();
    case ShadedRole:
        // Rows count from 0, so the second, fourth and sixth are shaded and the first stays plain.
        return m_list == List::targets && row % 2 == 1;
    case GenevaMarkRole:
        // The cheap tests come first, so a heading is parsed and looked up only for the section
        // list in the Geneva direction.
        return m_list == List::sections && m_state.direction() == UCCCrossRefDirection::uccToGenf
            && UCCCrossRefTexts::hasGenevaCounterpart(item, m_state.uccGenfiMap());
    default:
        return {};
    }
}

QHash<int, QByteArray> UCCParagraphListModel::ownRoleNames() const
{
    return {{NumberRole, "number"},     {TitleRole, "title"},     {CodeRole, "code"},
            {CodeNameRole, "codeName"}, {ContentRole, "content"}, {SelectedRole, "selected"},
            {KeyboardRole, "keyboard"}, {ShadedRole, "shaded"},   {GenevaMarkRole, "genevaMark"}};
}

}  // namespace pvx

#include "moc_UCCParagraphListModel.cpp"
