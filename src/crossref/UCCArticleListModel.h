#pragma once

#include "crossref/UCCCrossRefViewState.h"

#include <QAbstractListModel>

#include <optional>

namespace pvx {

// The entries of the article picker: first the placeholder row ("Válassz…", no article), then one
// entry per UCC article in the state's order, labelled "<code> — <name after the colon>". Follows
// the state's articles and the window's language.
class UCCArticleListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit UCCArticleListModel(UCCCrossRefViewState &state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The article of a row; none for the placeholder row and rows outside the list.
    std::optional<LegalCode> articleAt(int row) const;
    // The row that shows an article; the placeholder row for none or an article not listed.
    int rowOf(const std::optional<LegalCode> &article) const;

private:
    UCCCrossRefViewState &m_state;
    QList<LegalCode> m_articles;
};

}  // namespace pvx
