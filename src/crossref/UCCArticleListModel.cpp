/*
 * Presents the state's articles as picker rows behind one placeholder row, so article i sits in
 * row i + 1 and the lookups in both directions shift by one. A change of the articles resets the
 * model.
 */
#include "crossref/UCCArticleListModel.h"

#include "crossref/UCCCrossRefTexts.h"
#include "localization/UIStr.h"

namespace pvx {

UCCArticleListModel::UCCArticleListModel(UCCCrossRefViewState &state, QObject *parent)
    : QAbstractListModel(parent), m_state(state), m_articles(state.uccArticles())
{
    connect(&m_state, &UCCCrossRefViewState::uccArticlesChanged, this, [this] {
        beginResetModel();
        m_articles = m_state.uccArticles();
        endResetModel();
    });
    // Only the placeholder's text depends on the language; article labels are built without it.
    // Row 0 exists even when there are no articles, so the index is valid.
    connect(&m_state, &UCCCrossRefViewState::uiLanguageRawChanged, this,
            [this] { Q_EMIT dataChanged(index(0), index(0), {Qt::DisplayRole}); });
}

int UCCArticleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_articles.size()) + 1;
}

QVariant UCCArticleListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != Qt::DisplayRole)
        return {};
    if (index.row() == 0)
        return UIStr::label(UIStr::LabelKey::crossRefPickerPlaceholder, m_state.textLanguage());
    return UCCCrossRefTexts::articleLabel(m_articles.at(index.row() - 1));
}

std::optional<LegalCode> UCCArticleListModel::articleAt(int row) const
{
    // The last valid row equals the number of articles: with three of them, rows 1 to 3 map to
    // positions 0 to 2.
    if (row < 1 || row > m_articles.size())
        return std::nullopt;
    return m_articles.at(row - 1);
}

int UCCArticleListModel::rowOf(const std::optional<LegalCode> &article) const
{
    if (!article)
        return 0;
    const qsizetype found = m_articles.indexOf(*article);
    // indexOf gives -1 for an article not listed, which becomes the placeholder row 0; position 1
    // becomes row 2.
    return found < 0 ? 0 : int(found) + 1;
}

}  // namespace pvx

#include "moc_UCCArticleListModel.cpp"
