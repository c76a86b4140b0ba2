#pragma once

#include "legaldb/DatabasePool.h"
#include "legaldb/FTSResult.h"
#include "legaldb/LegalCode.h"
#include "legaldb/LegalGlossaryEntry.h"
#include "legaldb/LegalParagraph.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

namespace pvx {

// Read access to the prebuilt legal database: codes, paragraphs with full-text search, the
// glossary and precedent patterns. The file is chosen once, when the instance is made: the
// downloaded copy in Documents when there is one, else the application's resource; it is opened
// with the first read, so a start that reads nothing loads none of SQLite. Reads are synchronous on
// the calling thread, each in one read block of the pool that db() holds at that moment; setDb()
// swaps the pool atomically, so a read that has started keeps the pool it started with while every
// later read sees the new file.
class LegalDatabaseService
{
public:
    // One precedent pattern (a row of case_patterns).
    struct CasePattern
    {
        QString patternId;
        QString caseType;
        QString jurisdiction;
        QString title;
        QString violationPattern;
        QString hierarchyConflict;
        std::optional<QString> selfContradiction;
        std::optional<QString> maxims;
        QString decisionEssence;
        QString applicableTo;
        QString source;
        std::optional<QString> keySentence;
    };

    // Jurisdiction code, number of legal codes, number of paragraphs.
    using JurisdictionStats = std::tuple<QString, qint64, qint64>;

    static LegalDatabaseService &shared();

    // Chooses the file as shared() does (opened with the first read). Public so that tests can make
    // fresh ones.
    LegalDatabaseService();
    // Uses the given pool (null: every read fails with "legal_database.sqlite not found in app bundle").
    explicit LegalDatabaseService(std::shared_ptr<DatabasePool> pool);
    LegalDatabaseService(const LegalDatabaseService &) = delete;
    LegalDatabaseService &operator=(const LegalDatabaseService &) = delete;

    static inline const QString updatedFileName = QStringLiteral("legal_database_updated.sqlite");
    static inline const QString resourceFileName = QStringLiteral("legal_database.sqlite");
    static inline const QString notFoundMessage = QStringLiteral("legal_database.sqlite not found in app bundle");
    static inline const QString cannotOpenPrefix = QStringLiteral("Cannot open legal_database.sqlite: ");

    // Documents/legal_database_updated.sqlite when an entry of that name exists there, else the
    // resource legal_database.sqlite when it exists, else empty.
    static QString chooseDatabaseFile();
    // The read-only pool the service uses on a file. Throws DatabaseError.
    static std::shared_ptr<DatabasePool> openReadOnly(const QString &path);

    // The current pool, the chosen file opened on the first call. Throws the error of the failed
    // open when the service has none.
    std::shared_ptr<DatabasePool> db() const;
    // The file the service reads: the current pool's, else the chosen one it has yet to open
    // (empty when there is none). Opens nothing.
    QString path() const;
    // Puts a new pool in place of the current one (null is ignored). Reads under way keep theirs.
    void setDb(std::shared_ptr<DatabasePool> pool);
    // Opens path read-only and, only when that succeeds, puts it in place. Throws DatabaseError
    // and keeps the current pool when the open fails.
    void replaceDatabase(const QString &path);

    // One read block of the current pool.
    template<class F>
    auto read(F &&function) const
    {
        const std::shared_ptr<DatabasePool> pool = db();
        return pool->read(std::forward<F>(function));
    }

    // Paragraph search across the given jurisdictions (all when empty); empty without touching
    // the database when the query is only spaces and tabs. Throws the database's error.
    QList<FTSResult> search(const QString &query, const QStringList &jurisdictions, int limit) const;
    // Glossary search; a blank query lists the terms (of the category, when given) alphabetically.
    QList<LegalGlossaryEntry> searchGlossary(const QString &query, const std::optional<QString> &category,
                                             int limit) const;
    // Turns free text into an FTS5 query of quoted phrases.
    static QString buildFTSQuery(const QString &text);

    // The statements; each runs on a connection the caller got from a read block.
    static QList<JurisdictionStats> jurisdictionStatsQuery(Database &db);
    static QList<LegalCode> legalCodesQuery(Database &db, const QString &jurisdictionCode);
    static QList<LegalParagraph> paragraphsQuery(Database &db, const QString &legalCode,
                                                 const QString &jurisdictionCode);
    static QList<FTSResult> paragraphSearchQuery(Database &db, const QString &ftsQuery,
                                                 const QStringList &jurisdictions, int limit);
    static QList<FTSResult> codeSearchQuery(Database &db, const QString &ftsQuery, const QString &legalCode, int limit);
    static QList<FTSResult> uccSearchQuery(Database &db, const QString &ftsQuery, int limit);
    static QList<FTSResult> cfrSearchQuery(Database &db, const QString &ftsQuery, int limit);
    static QList<CasePattern> casePatternsQuery(Database &db, const QString &caseType, int limit);
    static QList<LegalGlossaryEntry> glossarySearchQuery(Database &db, const QString &ftsQuery,
                                                         const std::optional<QString> &category, int limit);
    static QList<LegalGlossaryEntry> glossaryListQuery(Database &db, const std::optional<QString> &category, int limit);
    static QStringList glossaryCategoriesQuery(Database &db);

    static LegalGlossaryEntry legalGlossaryEntryFromRow(const Row &row);
    static LegalParagraph legalParagraphFromRow(const Row &row);
    static FTSResult ftsResultFromRow(const Row &row);

private:
    void openChosenFile() const;

    // The file chosen at construction, opened by the first db() unless setDb() came first.
    QString m_chosenPath;
    mutable std::once_flag m_opening;
    mutable std::atomic<std::shared_ptr<DatabasePool>> m_db;
    // Why there is no pool (set once, by the opening).
    mutable QString m_openFailure;
};

}  // namespace pvx
