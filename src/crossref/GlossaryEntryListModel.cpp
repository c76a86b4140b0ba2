/*
 * Keeps its own copy of one of the state's two entry lists and serves it to a view by role. The
 * list chosen at construction decides which signal reloads that copy. A change of selection or
 * interface language only repaints the rows, since data() asks the state for the language and the
 * selected entry each time.
 */
#include "crossref/GlossaryEntryListModel.h"

#include "crossref/GlossaryCategories.h"
#include "crossref/GlossaryEntryTexts.h"

#include <QColor>

namespace pvx {

using State = UCCCrossRefViewState;

GlossaryEntryListModel::GlossaryEntryListModel(UCCCrossRefViewState &state, List list, QObject *parent)
    : QAbstractListModel(parent), m_state(state), m_list(list)
{
    connect(&m_state, m_list == List::entries ? &State::glossaryEntriesChanged : &State::analysisResultsChanged, this,
            &GlossaryEntryListModel::reload);
    connect(&m_state, &State::selectedGlossaryEntryChanged, this, &GlossaryEntryListModel::redrawAll);
    connect(&m_state, &State::uiLanguageRawChanged, this, &GlossaryEntryListModel::redrawAll);
    // The signals report later changes only, so the list the state already holds is fetched here.
    reload();
}

void GlossaryEntryListModel::reload()
{
    // At most 150 rows: a reset is cheaper to reason about than a diff of records without equality.
    beginResetModel();
    // Replaced between the begin and end of the reset, so that no view works with rows of the old
    // list against the new one.
    m_entries = m_list == List::entries ? m_state.glossaryEntries() : m_state.analysisResults();
    endResetModel();
}

void GlossaryEntryListModel::redrawAll()
{
    // Without rows the last index would be row -1, which is not a valid range; with three rows the
    // signal spans 0 to 2.
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_entries.size()) - 1));
}

int GlossaryEntryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant GlossaryEntryListModel::data(const QModelIndex &index, int role) const
{
    // Also rejects rows past the end and indexes of another model, which is what makes the at()
    // below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LegalGlossaryEntry &entry = m_entries.at(index.row());
    const AppLanguage language = m_state.textLanguage();
    switch (role) {
    case Qt::DisplayRole:
    case TermRole:
        return entry.term;
    case TranslationRole:
        return GlossaryEntryTexts::translation(entry, language).value_or(QString());
    case ColourRole:
        return glossaryCategoryColor(entry.category);
    case AbbreviationRole:
        return glossaryCategoryAbbreviation(entry.category, language);
    case SelectedRole: {
        const std::optional<LegalGlossaryEntry> &selected = m_state.selectedGlossaryEntry();
        // Compared by id because the selection is a separate value, not a reference into this
        // list.
        return selected && selected->id == entry.id;
    }
    case IdRole:
        return entry.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> GlossaryEntryListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(TermRole, QByteArrayLiteral("term"));
    names.insert(TranslationRole, QByteArrayLiteral("translation"));
    names.insert(ColourRole, QByteArrayLiteral("colour"));
    names.insert(AbbreviationRole, QByteArrayLiteral("abbreviation"));
    names.insert(SelectedRole, QByteArrayLiteral("selected"));
    names.insert(IdRole, QByteArrayLiteral("entryId"));
    return names;
}

}  // namespace pvx

#include "moc_GlossaryEntryListModel.cpp"
