// A search text as a user types or pastes it, turned into a full-text query and run against a
// small database with the real schema, made once at start-up from a few invented rows. Whatever
// the text, the query must be one SQLite accepts: every search ends with results (no more than
// asked for) and never with a database error.
#include "common/Error.h"
#include "legaldb/LegalDatabaseService.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Runs every statement in the text, one after another; the first that SQLite refuses ends the
// process, so no input is ever tried against a half-built database. SQLite may leave the message
// null, hence the "?".
void exec(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "fixture database: %s\n", message ? message : "?");
        std::abort();
    }
}

// The schema of the shipped database with a handful of rows in four languages.
QString makeDatabase(const QString &folder)
{
    // The macro must expand to a string literal holding the schema's path, since QStringLiteral
    // takes nothing else.
    QFile schemaFile(QStringLiteral(PVX_LEGALDB_SCHEMA));
    if (!schemaFile.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray schema = schemaFile.readAll();
    const QString path = QDir(folder).filePath(QStringLiteral("legal.sqlite"));
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        std::abort();
    exec(db, schema.constData());
    // The rows go in before the two 'rebuild' commands, because a rebuild makes FTS5 index what
    // the content table holds at that moment. NULLs stand in several optional columns, so the
    // searches also meet rows without a title, year or translation.
    exec(db,
         "INSERT INTO jurisdictions VALUES (1, 'HU', 'Magyarország'), (2, 'US', 'United States'),"
         " (3, 'DE', 'Deutschland'), (4, 'RU', 'Россия');"
         "INSERT INTO legal_codes VALUES (1, 1, 'Ptk', 'Próba törvénykönyv', 2013, NULL, NULL),"
         " (2, 2, 'UCC-A3', 'Sample Article 3', 1990, NULL, NULL), (3, 2, 'CFR-12', 'Sample rules', NULL, NULL, NULL),"
         " (4, 3, 'BGB', 'Beispielgesetz', 1900, NULL, NULL), (5, 4, 'GK', 'Пробный кодекс', 1994, NULL, NULL);"
         "INSERT INTO paragraphs VALUES"
         " (1, 1, '6:519', 'Kártérítés', 'Aki másnak jogellenesen kárt okoz, köteles azt megtéríteni (próba).', NULL, "
         "NULL, 'Ptk 6:519'),"
         " (2, 1, '1:3', NULL, 'A jóhiszeműség és tisztesség próbaszövege.', 'Első rész', NULL, 'Ptk 1:3'),"
         " (3, 2, '3-104', 'Negotiable instrument', 'A sample promise or order to pay a fixed amount.', NULL, NULL, "
         "'UCC-A3 3-104'),"
         " (4, 3, '1.1', 'Scope', 'Sample scope of the rules; written promise \"quoted\".', NULL, NULL, 'CFR-12 1.1'),"
         " (5, 4, '823', 'Schadensersatz', 'Wer vorsätzlich einen Schaden verursacht, haftet (Beispiel).', NULL, "
         "'Ursprung', 'BGB 823'),"
         " (6, 5, '10', 'Пределы', 'Пробный текст о злоупотреблении правом.', NULL, NULL, 'GK 10');"
         "INSERT INTO paragraphs_fts(paragraphs_fts) VALUES ('rebuild');"
         "INSERT INTO legal_glossary (id, term, category, translation_hu, translation_en, description_en) VALUES"
         " (1, 'Pacta sunt servanda', 'LATIN_MAXIM', 'A szerződéseket meg kell tartani', 'Agreements must be kept', "
         "'Sample.'),"
         " (2, 'Bona fides', 'LATIN_MAXIM', 'Jóhiszeműség', 'Good faith', 'Sample description.'),"
         " (3, 'Kártérítés', 'TERM', NULL, 'Damages', NULL);"
         "INSERT INTO legal_glossary_fts(legal_glossary_fts) VALUES ('rebuild');");
    // Closed before the path is handed on, so the service opens a finished file.
    sqlite3_close(db);
    return path;
}

// Built on the first call and shared by all later inputs. The folder is declared first because the
// database is written into it; statics are destroyed in reverse order, so the service goes before
// its folder is deleted.
pvx::LegalDatabaseService &service()
{
    static QTemporaryDir folder;
    static pvx::LegalDatabaseService instance(pvx::LegalDatabaseService::openReadOnly(makeDatabase(folder.path())));
    return instance;
}

// Prints the built query rather than the raw text, then aborts so that the fuzzer records the
// input as a crash.
[[noreturn]] void failed(const QString &what, const QString &query, const pvx::Error &error)
{
    std::fprintf(stderr, "%s failed for the query %s: %s\n", qPrintable(what), qPrintable(query),
                 qPrintable(error.description()));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte: the limit (-1 is none) and which jurisdictions the search is kept to.
    const int limit = int(data[0] % 8) - 1;
    // No fixture row belongs to XX, so choosing it alone asks for a jurisdiction without any
    // paragraphs.
    static const QStringList codes = {QStringLiteral("HU"), QStringLiteral("US"), QStringLiteral("DE"),
                                      QStringLiteral("RU"), QStringLiteral("XX")};
    QStringList jurisdictions;
    for (int i = 0; i < codes.size(); ++i) {
        // Bits 3 to 7 choose the codes, apart from the low three bits that set the limit. A first
        // byte of 26 gives 26 % 8 - 1 = 1 as the limit, and its bits 8 and 16 pick HU and US.
        if (data[0] & (8 << i) && (8 << i) < 256)
            jurisdictions.append(codes[i]);
    }
    // Invalid UTF-8 becomes replacement characters, and an input of one byte gives an empty text,
    // which must be searchable too.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const QString ftsQuery = pvx::LegalDatabaseService::buildFTSQuery(text);
    // An odd number of quotes would leave an FTS5 string open, which is a syntax error. A quote
    // escaped by doubling adds two and keeps the count even.
    if (ftsQuery.count(QLatin1Char('"')) % 2 != 0)
        std::abort();

    pvx::LegalDatabaseService &db = service();
    try {
        // The search gets the raw text; the query built above serves only the report here.
        const QList<pvx::FTSResult> results = db.search(text, jurisdictions, limit);
        if (limit >= 0 && results.size() > limit)
            std::abort();
    } catch (const pvx::Error &error) {
        failed(QStringLiteral("search"), ftsQuery, error);
    }
    try {
        // The lowest bit also counts towards the limit, so the category filter comes with limits
        // 0, 2, 4 and 6, and no filter with -1, 1, 3 and 5.
        const std::optional<QString> category =
            data[0] & 1 ? std::optional<QString>(QStringLiteral("LATIN_MAXIM")) : std::nullopt;
        const QList<pvx::LegalGlossaryEntry> entries = db.searchGlossary(text, category, limit);
        if (limit >= 0 && entries.size() > limit)
            std::abort();
    } catch (const pvx::Error &error) {
        failed(QStringLiteral("glossary search"), ftsQuery, error);
    }
    try {
        // These three take the built query directly, with a fixed limit of 5. Their rows are
        // dropped, as only a thrown error matters here.
        db.read([&](pvx::Database &database) {
            (void)pvx::LegalDatabaseService::codeSearchQuery(database, ftsQuery, QStringLiteral("Ptk"), 5);
            (void)pvx::LegalDatabaseService::uccSearchQuery(database, ftsQuery, 5);
            (void)pvx::LegalDatabaseService::cfrSearchQuery(database, ftsQuery, 5);
        });
    } catch (const pvx::Error &error) {
        failed(QStringLiteral("code search"), ftsQuery, error);
    }
    return 0;
}
