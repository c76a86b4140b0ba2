#pragma once

#include "crossref/UCCCrossRefViewState.h"
#include "legaldb/LegalCode.h"
#include "legaldb/LegalParagraph.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace pvx {

class LegalDatabaseService;

// The source side of the cross-reference window: the UCC articles (US codes "UCC-…"), the sections
// of the chosen article, the index of the Geneva uniform law ("GENFI-1965", by article label), and
// the lookup that turns a UCC section into its Geneva articles through the built-in table.
//
// Reads run off the main thread; results are applied on the main thread, and only while they are
// their list's latest read. A Geneva lookup waits for the index when it is still loading, and
// loads it again when the last load failed, so it never reports "no Geneva counterpart" for an
// index it has not got.
class UCCCrossRefSources : public QObject
{
    Q_OBJECT

public:
    static inline const QString usJurisdiction = QStringLiteral("US");
    static inline const QString huJurisdiction = QStringLiteral("HU");
    static inline const QString uccCodePrefix = QStringLiteral("UCC-");
    static inline const QString genevaCode = QStringLiteral("GENFI-1965");

    // The database is read on the thread pool; it must outlive this object.
    UCCCrossRefSources(UCCCrossRefViewState &state, const LegalDatabaseService &database, QObject *parent = nullptr);
    ~UCCCrossRefSources() override;

    UCCCrossRefViewState &state() const { return m_state; }

    // Starts loadUCCArticles.
    void startArticlesLoad();
    // Reacts to a new selectedArticle: loads its sections, or empties them without one.
    void startSectionsLoad();
    // Starts loadGenevaParagraphs unless a load is under way.
    void startGenevaLoad();

    // The bodies of the loads started above, each applying only while `request` is its list's latest.
    QCoro::Task<void> loadUCCArticles(quint64 request);
    QCoro::Task<void> loadUCCSections(LegalCode article, quint64 request);
    QCoro::Task<void> loadGenevaParagraphs(quint64 request);

    // Stable, ascending by code point by code point ("UCC-10" < "UCC-2" < "UCC-2A").
    static void sortArticlesByCode(QList<LegalCode> &articles);
    // The section number a heading begins with ("§ 3-104", "3-104\tNegotiable instrument"), given
    // as the whole heading up to a tab, or none when it does not begin with digits, hyphen, digits.
    static std::optional<QString> parseUCCSectionNumber(const QString &text);
    // "1. cikk" for 1.
    static QString genevaArticleLabel(int article);

    // The uccToGenf branch of finding targets: the table's articles of the section, or an empty
    // list at once when the section has no number or no row.
    void findGenevaTargets(const LegalParagraph &source);
    // Sets targetResults to the paragraphs of the labels found in the index, once it is loaded.
    QCoro::Task<void> collectGenevaArticles(QStringList labels, quint64 request);

    enum class GenevaIndex { notLoaded, loading, loaded, failed };
    GenevaIndex genevaIndex() const { return m_genevaIndex; }

private:
    // Waits for the Geneva index, loading it when it is missing or failed. True when it is loaded.
    QCoro::Task<bool> genevaIndexReady();

    UCCCrossRefViewState &m_state;
    const LegalDatabaseService &m_database;
    GenevaIndex m_genevaIndex = GenevaIndex::notLoaded;
    // Finished when the Geneva load under way ends; lookups wait on its future. A future rather
    // than a signal, so that waiters still resume (and find this object gone) when it is destroyed
    // during a load.
    std::unique_ptr<QPromise<void>> m_genevaLoad;
    QFuture<void> m_genevaLoaded;
};

}  // namespace pvx
