#pragma once

#include "legaldb/LegalCode.h"
#include "legaldb/LegalCodeValidity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace pvx {

class Database;
class DatabasePool;
class LegalDatabaseService;

// Lists the Hungarian acts and decrees a text cites: act titles ("2013. évi V. törvény"), decree
// citations ("12/2020. (II. 7.) Korm. rendelet") and the abbreviations of well-known acts
// ("Ptk."), each looked up among the Hungarian codes of the legal database and, for acts, with the
// address of its page on the national legal repository.
//
// Beside the report it keeps validity_cache.sqlite, one row per Hungarian code of the legal
// database, created and filled when the service is made. The report never reads that file, so a
// cache that cannot be opened costs nothing but a console line.
//
// Everything runs synchronously on the calling thread. The service holds no state that changes
// after construction, so extractCodeReferences may run on any thread, also on several at once.
class ValidityCheckService
{
public:
    // One abbreviation of a well-known act: its pattern (case-sensitive ICU syntax), the code and
    // title of its report row, and its page below the repository ("/jogszabaly/2013-5-00-00").
    struct WellKnownAct
    {
        QString pattern;
        QString code;
        QString title;
        QString page;
    };

    // The instance of the application, made on first use (once, also when first used from several
    // threads): the cache in Application Support/ParlavoxMac, codes from the application's legal database.
    static ValidityCheckService &shared();

    // Opens (creating when missing) the cache in cacheFolder and copies the Hungarian codes of
    // legalDatabase that it lacks. Failures are printed and leave a service whose reports work.
    ValidityCheckService(LegalDatabaseService &legalDatabase, const QString &cacheFolder);
    ~ValidityCheckService();
    ValidityCheckService(const ValidityCheckService &) = delete;
    ValidityCheckService &operator=(const ValidityCheckService &) = delete;

    static inline const QString cacheFolderName = QStringLiteral("ParlavoxMac");
    static inline const QString cacheFileName = QStringLiteral("validity_cache.sqlite");
    static inline const QString setupErrorPrefix = QStringLiteral("[ValidityCheckService] DB setup error: ");
    static inline const QString syncErrorPrefix = QStringLiteral("[ValidityCheckService] syncFromBundledDB error: ");
    static inline const QString createValidityTable =
        QStringLiteral("    CREATE TABLE IF NOT EXISTS legal_code_validity (\n"
                       "        code          TEXT PRIMARY KEY,\n"
                       "        name          TEXT NOT NULL,\n"
                       "        year          INTEGER,\n"
                       "        njt_url       TEXT,\n"
                       "        last_checked  TEXT,\n"
                       "        njt_modified  TEXT,\n"
                       "        status        TEXT NOT NULL DEFAULT 'unknown'\n"
                       "    )");

    // Application Support/ParlavoxMac.
    static QString defaultCacheFolder();

    // The cited acts in text order, then the decrees in text order, then the well-known acts in
    // table order; an act cited by title and by abbreviation appears once, as its title row. Reads
    // the legal database for every act title and decree citation; a failed read counts as not
    // found. Never fails.
    QList<LegalCodeValidity> extractCodeReferences(const QString &text) const;

    // Every match of the decree-citation expression, as written, in text order (the matches a
    // left-to-right scan finds, none overlapping another), in time linear in the text's length.
    static QStringList decreeCitations(const QString &text);

    // Copies the Hungarian codes the cache lacks (by code) into it, all in one transaction; rows
    // already there are never changed. Failures are printed; the cache then keeps what it had.
    void syncFromBundledDB();

    // The repository address of the first act title in a code's name, or none.
    static std::optional<QString> repositoryURL(const QString &actTitle);

    // The value of a Roman numeral read right to left (a smaller letter before a larger one is
    // subtracted), case-insensitive and without a check of its form ("IIII" is 4). None for the
    // empty text or any other character.
    static std::optional<qint64> romanNumeralValue(const QString &text);

    // The first Hungarian code (by code) of the year whose name holds the numeral followed by "."
    // with no letter right before it, so that "V." does not find "CLV." or "XV.". None without a
    // year, a match or a readable database.
    std::optional<LegalCode> findActInDatabase(std::optional<qint64> year, const QString &romanNumber) const;

    // The first Hungarian code (by code) whose name holds the citation's number ("12/2020") with
    // no digit on either side, so that "12/2020" does not find "112/2020". None without a number,
    // a match or a readable database.
    std::optional<LegalCode> findDecreeInDatabase(const QString &citation) const;

    static const QList<WellKnownAct> &wellKnownActs();

    // The address of a page below the repository ("/jogszabaly/2017-1-00-00"), on the configured
    // repository prefix.
    static QString repositoryAddress(const QString &page);

    // The cache's pool; null when the cache could not be opened.
    std::shared_ptr<DatabasePool> pool() const { return m_pool; }

private:
    void openCache(const QString &cacheFolder);
    static void insertMissingCodes(Database &db, const QList<LegalCode> &codes);
    QList<LegalCode> hungarianCodes() const;

    LegalDatabaseService &m_legalDatabase;
    std::shared_ptr<DatabasePool> m_pool;
};

}  // namespace pvx
