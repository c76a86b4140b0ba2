#pragma once

#include "crossref/UCCCrossRefViewState.h"

#include <QAbstractListModel>

namespace pvx {

// The glossary browser's entry rows (and, for the term finder, its result rows) as the list draws
// them: term, the translation in the window's language (none without that translation), the
// category's colour and badge, and whether the row is the selected entry.
class GlossaryEntryListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class List { entries, analysisResults };

    enum Role {
        TermRole = Qt::UserRole + 1,
        TranslationRole,   // empty when the entry has no translation in the window's language
        ColourRole,        // QColor of the category
        AbbreviationRole,  // the badge text
        SelectedRole,
        IdRole,
    };

    GlossaryEntryListModel(UCCCrossRefViewState &state, List list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const LegalGlossaryEntry &entryAt(int row) const { return m_entries.at(row); }

private:
    void reload();
    void redrawAll();

    UCCCrossRefViewState &m_state;
    List m_list;
    QList<LegalGlossaryEntry> m_entries;
};

}  // namespace pvx
