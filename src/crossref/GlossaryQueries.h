#pragma once

#include "crossref/UCCCrossRefViewState.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace pvx {

class LegalDatabaseService;

// The glossary browser's reads: the category menu, the entry list for a search text and category,
// and the jump to the entry of a related term. Reads run off the main thread; a list refresh or a
// jump that a newer one has overtaken is dropped.
class GlossaryQueries : public QObject
{
    Q_OBJECT

public:
    static constexpr int listLimit = 150;
    static constexpr int jumpLimit = 5;

    GlossaryQueries(UCCCrossRefViewState &state, const LegalDatabaseService &database, QObject *parent = nullptr);

    // Start loadGlossaryCategories and refreshGlossaryList.
    void startCategoriesLoad();
    void startListRefresh(const QString &query, const std::optional<QString> &category);

    QCoro::Task<void> loadGlossaryCategories(quint64 request);
    QCoro::Task<void> refreshGlossaryList(QString query, std::optional<QString> category, quint64 request);
    // Selects the entry of a tapped related term: the first of the best five hits whose term equals
    // `term` in lower case (canonically equivalent), else the best hit; nothing without a hit.
    QCoro::Task<void> jumpToGlossaryTerm(QString term);

    // Whether two terms are the same term for the jump.
    static bool sameTerm(const QString &a, const QString &b);

private:
    UCCCrossRefViewState &m_state;
    const LegalDatabaseService &m_database;
};

}  // namespace pvx
