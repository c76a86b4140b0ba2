/*
 * Checks LegalDatabaseService against a small fixture database: which file it opens and when, what
 * happens with unusable files, and what its queries return for laws, paragraphs, case patterns and
 * the glossary. Before each test function and data row, init sets up an empty resource folder,
 * removes the downloaded copy and gives m_service a pool on the fixture. Tests of the choice of
 * file build a local service instead, which looks at those two places. Query results are turned
 * into short strings for comparison. The last tests read the fixture's JSON Lines sources again
 * and compare whole rows with them, so the expected values do not come from the queries under
 * test.
 */
#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "legaldb/DatabaseError.h"
#include "legaldb/LegalDatabaseService.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <unordered_set>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalDatabaseService {

using namespace pvx;

namespace {

const QString fixturePath = QStringLiteral(PVX_LEGALDB_FIXTURE);

// Runs one statement on a file with the plain C API (to make test variants of a database).
void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *message = nullptr;
    // sqlite3_exec accepts several statements separated by semicolons, which
    // missingTableFailsOnlyTheQueriesThatNeedIt makes use of.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // On success the message stays null, hence the fallback. The text is copied before
    // sqlite3_free releases the message.
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    // Closed before the check below, because a failing QVERIFY2 returns at once and would leave
    // the file open.
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(text));
}

// Turns a thrown Error into its description, so that a test can compare texts. If nothing is
// thrown, the placeholder makes the comparison fail with a readable difference. Exceptions of
// other types pass through and fail the test by themselves.
QString errorText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Error &error) {
        return error.description();
    }
    return QStringLiteral("(no error)");
}

// A paragraph without a number gives the code and a trailing blank, as in "Ptk ", and expected
// values have to carry that blank. The order of the results is kept, so a test that is not about
// ranking sorts the list first.
QStringList ids(const QList<FTSResult> &results)
{
    QStringList list;
    for (const FTSResult &result : results)
        list << result.paragraph.legalCodeCode + QLatin1Char(' ')
                + result.paragraph.paragraphNumber.value_or(QString());
    return list;
}

QStringList terms(const QList<LegalGlossaryEntry> &entries)
{
    QStringList list;
    for (const LegalGlossaryEntry &entry : entries)
        list << entry.term;
    return list;
}

// The quotes tell an empty text from an absent one: the first is shown as two quotes, the second
// as (none).
QString shown(const std::optional<QString> &value)
{
    return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("(none)");
}

// Every field of a row, so that a mismatch shows which one differs.
QStringList fields(const LegalParagraph &p)
{
    // As a list of strings the record can go to QCOMPARE, which names the index at which two lists
    // first differ; index 4, for instance, is the paragraph number.
    return {QString::number(p.id),    p.jurisdictionCode, p.legalCodeCode, p.legalCodeName,
            shown(p.paragraphNumber), shown(p.title),     p.content,       shown(p.section),
            shown(p.contentOriginal)};
}

QStringList fields(const LegalGlossaryEntry &e)
{
    return {QString::number(e.id),
            e.term,
            e.category,
            shown(e.translationHU),
            shown(e.translationEN),
            shown(e.translationDE),
            shown(e.translationPL),
            shown(e.descriptionHU),
            shown(e.descriptionEN),
            shown(e.descriptionDE),
            shown(e.descriptionPL),
            shown(e.relatedTerms),
            shown(e.jurisdictions),
            shown(e.legalSystems)};
}

// The objects of a JSON Lines source file; empty when it cannot be read.
QList<QJsonObject> sourceLines(const QString &path)
{
    QFile file(path);
    QList<QJsonObject> objects;
    if (!file.open(QIODevice::ReadOnly))
        return objects;
    // The newline at the end of the file yields an empty last part, which is skipped. A line that
    // is not valid JSON becomes an empty object and shows up later as a record without texts.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            objects.append(QJsonDocument::fromJson(line).object());
    }
    return objects;
}

// A JSON null and a key that is not there both give no value, while an empty text stays a value.
// The expected records thus keep the difference that the optional fields make.
std::optional<QString> sourceText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The paragraphs the fixture was built from, by their text; the ids are the builder's and left 0.
QHash<QString, LegalParagraph> sourceParagraphs()
{
    // Walks the codes and reads the paragraph file of each, named after jurisdiction and code,
    // such as "paragraphs/HU-Ptk.jsonl". A code without such a file adds nothing.
    const QString folder = QStringLiteral(PVX_LEGALDB_FIXTURE_SOURCES);
    QHash<QString, LegalParagraph> paragraphs;
    for (const QJsonObject &code : sourceLines(folder + QStringLiteral("/codes.jsonl"))) {
        const QString jurisdiction = code.value("jurisdiction").toString();
        const QString codeName = code.value("code").toString();
        const QString path = folder + QStringLiteral("/paragraphs/") + jurisdiction + QLatin1Char('-') + codeName
            + QStringLiteral(".jsonl");
        for (const QJsonObject &line : sourceLines(path)) {
            const LegalParagraph paragraph{0,
                                           jurisdiction,
                                           codeName,
                                           code.value("name").toString(),
                                           sourceText(line, "paragraph_number"),
                                           sourceText(line, "title"),
                                           line.value("content").toString(),
                                           sourceText(line, "section"),
                                           sourceText(line, "content_original")};
            // The text is the key because the sources have no ids. Two fixture paragraphs with the
            // same text would replace each other here, so the texts have to stay distinct.
            paragraphs.insert(paragraph.content, paragraph);
        }
    }
    return paragraphs;
}

// The glossary the fixture was built from, by term; the ids are the builder's and left 0.
QHash<QString, LegalGlossaryEntry> sourceGlossary()
{
    QHash<QString, LegalGlossaryEntry> entries;
    for (const QJsonObject &line : sourceLines(QStringLiteral(PVX_LEGALDB_FIXTURE_SOURCES "/glossary.jsonl"))) {
        LegalGlossaryEntry entry;
        entry.term = line.value("term").toString();
        entry.category = line.value("category").toString();
        entry.translationHU = sourceText(line, "translation_hu");
        entry.translationEN = sourceText(line, "translation_en");
        entry.translationDE = sourceText(line, "translation_de");
        entry.translationPL = sourceText(line, "translation_pl");
        entry.descriptionHU = sourceText(line, "description_hu");
        entry.descriptionEN = sourceText(line, "description_en");
        entry.descriptionDE = sourceText(line, "description_de");
        entry.descriptionPL = sourceText(line, "description_pl");
        entry.relatedTerms = sourceText(line, "related_terms");
        entry.jurisdictions = sourceText(line, "jurisdictions");
        entry.legalSystems = sourceText(line, "legal_systems");
        entries.insert(entry.term, entry);
    }
    return entries;
}

}  // namespace

class TestLegalDatabaseService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void downloadedCopyIsPreferred();
    void resourceIsUsedWithoutDownloadedCopy();
    void missingDatabaseIsAnErrorOfEveryRead();
    void fileIsOpenedWithTheFirstRead();
    void unusableFiles_data();
    void unusableFiles();
    void missingTableFailsOnlyTheQueriesThatNeedIt();

    void recordEquality();
    void jurisdictionStats();
    void legalCodes();
    void paragraphs();
    void paragraphSearch();
    void searchJurisdictionsAndLimit();
    void searchFindsLettersOfEveryLanguage_data();
    void searchFindsLettersOfEveryLanguage();
    void citationFindsItsParagraph();
    void rejectedFtsQueryIsAnErrorOfThatRead();
    void blankSearchDoesNotTouchTheDatabase();
    void codeUccAndCfrSearch();
    void nullSnippetAndRank();
    void queriesInsideARowLoop();
    void casePatterns();
    void glossaryListAndSearch();
    void glossaryCategories();
    void paragraphStatementRows_data();
    void paragraphStatementRows();
    void glossaryStatementRows_data();
    void glossaryStatementRows();

private:
    // Holds the resource folder that the environment variable points to; it is made anew for each
    // test, so a database copied into it does not reach the next one.
    std::unique_ptr<QTemporaryDir> m_resources;
    // The test's own share of the pool given to m_service. It lets tests compare pointers and read
    // past the service.
    std::shared_ptr<DatabasePool> m_pool;
    std::unique_ptr<LegalDatabaseService> m_service;
};

void TestLegalDatabaseService::init()
{
    m_resources = std::make_unique<QTemporaryDir>();
    // The folder is empty, so a service that looks for its file finds none unless the test puts
    // one there. The variable has to be set before such a service is made.
    qputenv("PARLAVOX_RESOURCES_DIR", QFile::encodeName(m_resources->path()));
    // The documents folder outlives a single test. A downloaded copy left by the test before would
    // be chosen in place of the resource.
    QFile::remove(AppPaths::documents() + QStringLiteral("/legal_database_updated.sqlite"));
    m_pool = LegalDatabaseService::openReadOnly(fixturePath);
    m_service = std::make_unique<LegalDatabaseService>(m_pool);
}

void TestLegalDatabaseService::cleanup()
{
    m_service.reset();
    m_pool.reset();
    m_resources.reset();
}

// Both files are there, so the choice is a real one. The changed name in the downloaded copy
// proves by content, and not just by path, which file the service reads.
void TestLegalDatabaseService::downloadedCopyIsPreferred()
{
    QVERIFY(QFile::copy(fixturePath, m_resources->filePath(QStringLiteral("legal_database.sqlite"))));
    const QString updated = AppPaths::documents() + QStringLiteral("/legal_database_updated.sqlite");
    QVERIFY(QFile::copy(fixturePath, updated));
    // The copy has the permissions of the fixture, which may be read-only, and the next line
    // writes to it.
    QFile::setPermissions(updated, QFile::ReadOwner | QFile::WriteOwner);
    runSql(updated, "UPDATE legal_codes SET name = 'downloaded' WHERE code = 'Ptk'");

    QCOMPARE(LegalDatabaseService::chooseDatabaseFile(), updated);
    LegalDatabaseService service;
    const QList<LegalCode> codes =
        service.read([](Database &db) { return LegalDatabaseService::legalCodesQuery(db, "HU"); });
    // HU has three codes in byte-wise order, and Ptk is the last of them.
    QCOMPARE(codes.size(), 3);
    QCOMPARE(codes.at(2).code, QStringLiteral("Ptk"));
    QCOMPARE(codes.at(2).name, QStringLiteral("downloaded"));
}

void TestLegalDatabaseService::resourceIsUsedWithoutDownloadedCopy()
{
    const QString resource = m_resources->filePath(QStringLiteral("legal_database.sqlite"));
    QVERIFY(QFile::copy(fixturePath, resource));
    QCOMPARE(LegalDatabaseService::chooseDatabaseFile(), resource);
    LegalDatabaseService service;
    QCOMPARE(service.db()->path(), resource);
    QCOMPARE(service.search(QStringLiteral("kártérítést"), {}, 5).size(), 1);
}

// No file is in either place, so the choice gives an empty path. Making the service must still
// succeed, and the error comes with each call that needs the database, the same text again and
// again.
void TestLegalDatabaseService::missingDatabaseIsAnErrorOfEveryRead()
{
    QCOMPARE(LegalDatabaseService::chooseDatabaseFile(), QString());
    LegalDatabaseService service;
    const QString expected = QStringLiteral("legal_database.sqlite not found in app bundle");
    QCOMPARE(errorText([&] { service.db(); }), expected);
    QCOMPARE(errorText([&] { service.search(QStringLiteral("kár"), {}, 3); }), expected);
    QCOMPARE(errorText([&] { service.searchGlossary(QString(), std::nullopt, 3); }), expected);
    // A replacement that opens brings the service back.
    service.replaceDatabase(fixturePath);
    QCOMPARE(service.search(QStringLiteral("kártérítést"), {}, 5).size(), 1);
}

// Whether this process holds a descriptor on the file.
static bool isOpen(const QString &path)
{
    // The links below /proc/self/fd name the real file, so the path is resolved as well; a
    // temporary folder reached through a symbolic link would not match otherwise.
    const QString target = QFileInfo(path).canonicalFilePath();
    // A Linux facility that has one link for each open descriptor of this process. QDir::System
    // keeps links in the listing that do not lead to a plain file, such as those to pipes and
    // sockets.
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &entry : descriptors.entryInfoList(QDir::Files | QDir::System))
        if (entry.symLinkTarget() == target)
            return true;
    return false;
}

void TestLegalDatabaseService::fileIsOpenedWithTheFirstRead()
{
    const QString resource = m_resources->filePath(QStringLiteral("legal_database.sqlite"));
    QVERIFY(QFile::copy(fixturePath, resource));

    LegalDatabaseService service;
    // The path is known before the file is opened, so asking for it must not count as a read.
    QCOMPARE(service.path(), resource);
    QVERIFY(!isOpen(resource));
    QCOMPARE(service.search(QStringLiteral("kártérítést"), {}, 5).size(), 1);
    // The pool stays open after the search, so later reads do not open the file again.
    QVERIFY(isOpen(resource));

    // A pool put in place before any read: the chosen file is never opened.
    LegalDatabaseService replaced;
    replaced.setDb(m_pool);
    QCOMPARE(replaced.path(), fixturePath);
    // Compares the pointers: the service has to hand out the very pool it was given, not a second
    // one on the same path.
    QCOMPARE(replaced.db(), m_pool);
}

void TestLegalDatabaseService::unusableFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    QFile fixture(fixturePath);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray whole = fixture.readAll();

    // SQLite by itself takes a file of zero bytes for an empty database. This row asks for an
    // error all the same, so an empty download is not accepted as a database without tables.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("SQLite error 26: file is not a database");
    // Repeated four times, the sentence fills 272 bytes, more than the 100 of SQLite's header, so
    // it is refused for its content and not for being short.
    QTest::newRow("text file")
        << QByteArray("not a database at all, just some words that fill more than a header\n").repeated(4)
        << QStringLiteral("SQLite error 26: file is not a database");
    // The first 100 bytes are exactly the database header. The file is recognized as SQLite, but
    // its first page is incomplete, hence another error than for the text file.
    QTest::newRow("header only") << whole.left(100)
                                 << QStringLiteral("SQLite error 11: database disk image is malformed");
    // The header still tells the full number of pages while half of the file is gone. Opening has
    // to notice this, or the error would appear later in some query.
    QTest::newRow("truncated") << whole.left(whole.size() / 2)
                               << QStringLiteral("SQLite error 11: database disk image is malformed");
}

void TestLegalDatabaseService::unusableFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    // The downloaded copy comes first in the choice, so a service made after this has to deal with
    // the bad file. The resource folder is empty and offers no way around it.
    const QString updated = AppPaths::documents() + QStringLiteral("/legal_database_updated.sqlite");
    QFile file(updated);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    LegalDatabaseService service;
    // The service puts this text before the reason when its own chosen file fails. A failed
    // replaceDatabase gives the bare reason, as the check further down shows.
    const QString expected = QStringLiteral("Cannot open legal_database.sqlite: ") + reason;
    QCOMPARE(errorText([&] { service.db(); }), expected);
    QCOMPARE(errorText([&] { service.search(QStringLiteral("kár"), {"HU"}, 3); }), expected);
    // A failed replacement keeps what the service had.
    QCOMPARE(errorText([&] { m_service->replaceDatabase(updated); }), reason);
    // The same pool as before: the new file has to be opened with success before the old one is
    // given up.
    QCOMPARE(m_service->db(), m_pool);
}

void TestLegalDatabaseService::missingTableFailsOnlyTheQueriesThatNeedIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("partial.sqlite"));
    QVERIFY(QFile::copy(fixturePath, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Dropping the tables gives a sound database with an incomplete schema, unlike the damaged
    // files of unusableFiles. VACUUM rewrites the file without the freed pages.
    runSql(path, "DROP TABLE paragraphs_fts; DROP TABLE paragraphs; VACUUM;");

    // Opening succeeds although tables are lacking. The error belongs to the query that names the
    // table, so the rest of the service stays of use.
    LegalDatabaseService service(LegalDatabaseService::openReadOnly(path));
    QCOMPARE(errorText([&] { service.search(QStringLiteral("kár"), {}, 3); }),
             QStringLiteral("SQLite error 1: no such table: paragraphs_fts"));
    QCOMPARE(
        errorText([&] { service.read([](Database &db) { return LegalDatabaseService::jurisdictionStatsQuery(db); }); }),
        QStringLiteral("SQLite error 1: no such table: paragraphs"));
    // The tables that are there still answer.
    QCOMPARE(service.read([](Database &db) { return LegalDatabaseService::legalCodesQuery(db, "US"); }).size(), 4);
    QCOMPARE(service.searchGlossary(QString(), std::nullopt, 100).size(), 6);
}

void TestLegalDatabaseService::recordEquality()
{
    const LegalCode withoutYear{7, "HU", "Ptk", "Polgári", std::nullopt};
    LegalCode yearZero = withoutYear;
    // Zero is a year like any other to the record, so it must not compare equal to an absent one.
    yearZero.year = 0;
    QVERIFY(withoutYear != yearZero);
    QVERIFY(withoutYear == LegalCode(withoutYear));
    // Three insertions with one duplicate leave two elements. This needs a qHash that agrees with
    // the comparison: equal records with different hashes could both stay in the set.
    QSet<LegalCode> set{withoutYear, yearZero, withoutYear};
    QCOMPARE(set.size(), 2);
    // The standard container uses std::hash in place of qHash, so it is tried separately.
    std::unordered_set<LegalCode> stdSet{withoutYear, yearZero};
    QCOMPARE(stdSet.size(), size_t(2));

    LegalParagraph a{1, "HU", "Ptk", "P", "1:1", std::nullopt, "text", std::nullopt, std::nullopt};
    LegalParagraph b = a;
    QVERIFY(a == b);
    // Assigns a null QString, which still makes the optional hold a value. A plain comparison of
    // the strings would not tell this from an absent text.
    b.contentOriginal = QString();
    QVERIFY(a != b);  // an empty text is not an absent one
}

void TestLegalDatabaseService::jurisdictionStats()
{
    const auto stats = m_service->read([](Database &db) { return LegalDatabaseService::jurisdictionStatsQuery(db); });
    // PL has a code without paragraphs and GB none at all: both are missing. Ordered by code.
    const QList<LegalDatabaseService::JurisdictionStats> expected{
        {"DE", 1, 2}, {"HU", 3, 7}, {"INT", 1, 2}, {"RU", 1, 1}, {"US", 4, 5}};
    QCOMPARE(stats, expected);
}

void TestLegalDatabaseService::legalCodes()
{
    const auto codes = m_service->read([](Database &db) { return LegalDatabaseService::legalCodesQuery(db, "US"); });
    QStringList names;
    for (const LegalCode &code : codes)
        names << code.code;
    // Byte-wise order: upper case before lower case.
    QCOMPARE(names, (QStringList{"CFR-12", "UCC-A1", "UCC-A3", "ucc-lower"}));
    QCOMPARE(codes.at(2).jurisdictionCode, QStringLiteral("US"));
    QCOMPARE(codes.at(2).name, QStringLiteral("Sample Article 3"));
    QCOMPARE(codes.at(2).year, std::optional<qint64>(1990));
    QCOMPARE(codes.at(3).year, std::nullopt);
    // A jurisdiction without codes gives an empty list and not an error.
    QVERIFY(m_service->read([](Database &db) { return LegalDatabaseService::legalCodesQuery(db, "GB"); }).isEmpty());
}

void TestLegalDatabaseService::paragraphs()
{
    const auto list =
        m_service->read([](Database &db) { return LegalDatabaseService::paragraphsQuery(db, "Ptk", "HU"); });
    QCOMPARE(list.size(), 4);
    // In key order, which is the order of the source file.
    QCOMPARE(list.at(0).paragraphNumber, std::optional<QString>("6:519"));
    // Number 6:519 comes before 1:1, so the list follows the ids and is not sorted by paragraph
    // number. A change to sorting by number would fail here.
    QCOMPARE(list.at(3).paragraphNumber, std::optional<QString>("1:1"));
    for (qsizetype i = 1; i < list.size(); ++i)
        QVERIFY(list.at(i - 1).id < list.at(i).id);

    const LegalParagraph &full = list.at(0);
    QCOMPARE(full.jurisdictionCode, QStringLiteral("HU"));
    QCOMPARE(full.legalCodeCode, QStringLiteral("Ptk"));
    QCOMPARE(full.legalCodeName, QStringLiteral(u"Próba polgári törvénykönyv"));
    QCOMPARE(full.title, std::optional<QString>(QStringLiteral(u"Próba felelősségi szabály")));
    QCOMPARE(full.section, std::optional<QString>(QStringLiteral(u"Hatodik Könyv")));
    QCOMPARE(full.contentOriginal, std::nullopt);

    // The third paragraph has just a text. Its absent columns must arrive as no value and not as
    // empty texts, which the display could not tell from given ones.
    const LegalParagraph &bare = list.at(2);
    QCOMPARE(bare.paragraphNumber, std::nullopt);
    QCOMPARE(bare.title, std::nullopt);
    QCOMPARE(bare.section, std::nullopt);
    QCOMPARE(bare.contentOriginal, std::nullopt);
    QCOMPARE(bare.content, QStringLiteral(u"Számozatlan próbabekezdés a tőrről és a kőről, határidő nélkül."));
    QCOMPARE(list.at(1).contentOriginal,
             std::optional<QString>(
                 QStringLiteral(u"Die Höhe des Schadensersatzes richtet sich nach dem Wert des Gartens.")));

    // A code that exists only in another jurisdiction.
    QVERIFY(
        m_service->read([](Database &db) { return LegalDatabaseService::paragraphsQuery(db, "BGB", "HU"); }).isEmpty());
}

void TestLegalDatabaseService::paragraphSearch()
{
    // Whole words only: "kártérítést" and "kertjében" are other tokens than the two asked for.
    const QList<FTSResult> hits = m_service->search(QStringLiteral(u"kártérítés OR kert"), {"HU"}, 10);
    QStringList found = ids(hits);
    // Sorted because this check is about which paragraphs match; the order by rank is checked
    // below.
    found.sort();
    QCOMPARE(found, (QStringList{"Ptk 1:1", "Ptk 6:520"}));
    // The paragraph with both words ranks first.
    QCOMPARE(hits.at(0).paragraph.paragraphNumber, std::optional<QString>("6:520"));
    for (qsizetype i = 1; i < hits.size(); ++i)
        QVERIFY(hits.at(i - 1).rank <= hits.at(i).rank);
    // FTS5 gives better matches lower, negative ranks, so ascending order puts the best hit first.
    // Code that sorts or compares ranks has to keep that direction.
    QVERIFY(hits.at(0).rank < 0);
    for (const FTSResult &hit : hits) {
        QCOMPARE(hit.paragraph.jurisdictionCode, QStringLiteral("HU"));
        QVERIFY2(hit.snippet.contains(QStringLiteral("<b>")), qPrintable(hit.snippet));
    }
    // The snippet is cut from the paragraph text, at most 20 tokens, with "…" where it is cut.
    const QList<FTSResult> longHit = m_service->search(QStringLiteral("Straßenfest"), {"DE"}, 1);
    QCOMPARE(longHit.size(), 1);
    QVERIFY(longHit.at(0).snippet.contains(QStringLiteral(u"<b>Straßenfest</b>")));
    QCOMPARE(longHit.at(0).paragraph.paragraphNumber, std::optional<QString>("2"));
    // A long paragraph: at most 20 tokens around the match, "…" at both cuts.
    const QList<FTSResult> cut = m_service->search(QStringLiteral("penalty clause"), {"INT"}, 1);
    QCOMPARE(cut.size(), 1);
    const QString snippet = cut.at(0).snippet;
    QVERIFY2(snippet.startsWith(QStringLiteral(u"\u2026")) && snippet.endsWith(QStringLiteral(u"\u2026")),
             qPrintable(snippet));
    QVERIFY2(snippet.contains(QStringLiteral("<b>penalty</b> <b>clause</b>")), qPrintable(snippet));
    QString words = snippet;
    // The marks and the ellipses go first, because they touch the words and are not part of the
    // text. A word between blanks can hold more than one token, so counting words gives at most
    // the number of tokens.
    words.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")).remove(QChar(0x2026));
    QVERIFY(words.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() <= 20);
}

void TestLegalDatabaseService::searchJurisdictionsAndLimit()
{
    // "written" and "promise" meet in four US paragraphs and one INT one; no codes: all of them.
    const QString query = QStringLiteral("written promise");
    QCOMPARE(m_service->search(query, {}, 50).size(), 5);
    QCOMPARE(m_service->search(query, {"INT"}, 50).size(), 1);
    QCOMPARE(m_service->search(query, {"US", "INT"}, 50).size(), 5);
    QCOMPARE(m_service->search(query, {"US"}, 50).size(), 4);
    // The limit applies to the whole result and not to each jurisdiction; otherwise two
    // jurisdictions could give up to four hits.
    QCOMPARE(m_service->search(query, {"US", "INT"}, 2).size(), 2);
    // A jurisdiction listed twice is accepted, and the filter still keeps the US and INT
    // paragraphs out.
    QCOMPARE(m_service->search(query, {"HU", "HU"}, 50).size(), 0);
}

void TestLegalDatabaseService::searchFindsLettersOfEveryLanguage_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Hungarian with accents") << QStringLiteral(u"kártérítést") << QStringLiteral("Ptk 6:519");
    QTest::newRow("Hungarian without accents") << QStringLiteral("karteritest") << QStringLiteral("Ptk 6:519");
    // The matching paragraph has no number, hence the blank at the end of the expected text.
    QTest::newRow("Hungarian double acute") << QStringLiteral(u"tőrről") << QStringLiteral("Ptk ");
    QTest::newRow("German umlaut, upper case") << QStringLiteral(u"KÜNDIGUNG") << QStringLiteral("BGB 1");
    // Accents are ignored in the query as they are in the index: "Kundigung" and "KÜNDIGUNG" both
    // lead to the paragraph that "Kündigung" finds.
    QTest::newRow("German without umlaut") << QStringLiteral("Kundigung") << QStringLiteral("BGB 1");
    QTest::newRow("German sharp s") << QStringLiteral(u"straßenfest") << QStringLiteral("BGB 2");
    QTest::newRow("Polish") << QStringLiteral(u"ŁÓDŹ") << QStringLiteral("SAMPLE-CONV Article 1");
    QTest::newRow("Cyrillic, upper case") << QStringLiteral(u"ВОЗМЕЩЕНИЯ") << QStringLiteral("GK-RF 1");
    QTest::newRow("Cyrillic with yo") << QStringLiteral(u"ЁЛКУ") << QStringLiteral("GK-RF 1");
    // The characters U+0000 and U+0001 have to vanish without splitting the word: what remains is
    // "kártérítést". If they counted as separators, the query would ask for the pieces "kárté",
    // "rí" and "tést". The literal keeps its full length in spite of the NUL.
    QTest::newRow("NUL and control characters inside a word")
        << QStringLiteral(u"kárté\u0000rí\u0001tést\u0000") << QStringLiteral("Ptk 6:519");
}

void TestLegalDatabaseService::searchFindsLettersOfEveryLanguage()
{
    QFETCH(QString, query);
    QFETCH(QString, expected);
    // Up to five hits are allowed and exactly one is expected, so a query that folds too many
    // letters together and finds other paragraphs fails as well.
    QCOMPARE(ids(m_service->search(query, {}, 5)), QStringList{expected});
}

void TestLegalDatabaseService::citationFindsItsParagraph()
{
    // A citation as a document writes it finds the paragraph itself first.
    const QList<FTSResult> hits = m_service->search(QStringLiteral(u"Ptk. 6:519. §"), {"HU", "HU"}, 1);
    QCOMPARE(ids(hits), QStringList{QStringLiteral("Ptk 6:519")});
    QCOMPARE(ids(m_service->search(QStringLiteral("UCC-A3 3-302"), {"US"}, 1)), QStringList{"UCC-A3 3-302"});
}

void TestLegalDatabaseService::rejectedFtsQueryIsAnErrorOfThatRead()
{
    // These go to the static query functions as they are, without buildFTSQuery, so FTS5 itself
    // has to refuse them. They cover an operator without its right side, an open quote, an unknown
    // column and unbalanced brackets.
    for (const QString &bad : {QStringLiteral("kár AND"), QStringLiteral("\"open"), QStringLiteral("nosuchcolumn: x"),
                               QStringLiteral("(((")}) {
        const QString error = errorText([&] {
            m_service->read([&](Database &db) { return LegalDatabaseService::paragraphSearchQuery(db, bad, {}, 5); });
        });
        QVERIFY2(error.startsWith(QStringLiteral("SQLite error 1: ")), qPrintable(error));
        QVERIFY2(errorText([&] {
                     // The glossary statement gets the same query, since it searches another FTS
                     // table and could handle the error in its own way.
                     m_service->read([&](Database &db) {
                         return LegalDatabaseService::glossarySearchQuery(db, bad, std::nullopt, 5);
                     });
                 }).startsWith(QStringLiteral("SQLite error 1: ")),
                 qPrintable(bad));
    }
    // The connection is fine afterwards.
    QCOMPARE(m_service->search(QStringLiteral("Kündigung"), {}, 5).size(), 1);
    // Whatever a user types becomes a valid query.
    for (const QString &typed : {QStringLiteral("kár AND"), QStringLiteral("\"open"), QStringLiteral("NEAR(a b)"),
                                 QStringLiteral("a*"), QStringLiteral("col: ^x"), QStringLiteral("§ ;--'"),
                                 QStringLiteral(u"\u0000"), QStringLiteral(u"x OR \u0000")}) {
        // No result is checked, because an exception would already fail the test. The contrast to
        // the first loop is buildFTSQuery, through which search passes the typed text, so
        // operators, quotes and stars lose their meaning.
        m_service->search(typed, {}, 5);
        m_service->searchGlossary(typed, std::nullopt, 5);
    }
}

void TestLegalDatabaseService::blankSearchDoesNotTouchTheDatabase()
{
    // A service without a database fails every read, so an answer proves no read was made.
    LegalDatabaseService broken(nullptr);
    QVERIFY(broken.search(QStringLiteral("   "), {"HU"}, 5).isEmpty());
    // A tab and a no-break space count as blank too; the latter comes easily with text pasted from
    // a document.
    QVERIFY(broken.search(QStringLiteral(" \t\u00a0"), {}, 5).isEmpty());
    QVERIFY(broken.search(QString(), {}, 5).isEmpty());
    // A line feed is not blank for this test: it reaches the database.
    QCOMPARE(errorText([&] { broken.search(QStringLiteral("\n"), {}, 5); }),
             QStringLiteral("legal_database.sqlite not found in app bundle"));
}

void TestLegalDatabaseService::codeUccAndCfrSearch()
{
    // One prepared query serves the calls below, so their results differ by the filter on the code
    // alone. All four US paragraphs with both words come up: three under UCC and one under CFR.
    const QString promise = LegalDatabaseService::buildFTSQuery(QStringLiteral("written promise"));
    const auto inCode = m_service->read(
        [&](Database &db) { return LegalDatabaseService::codeSearchQuery(db, promise, QStringLiteral("UCC-A3"), 3); });
    QCOMPARE(ids(inCode), QStringList{"UCC-A3 3-104"});
    QVERIFY2(inCode.at(0).snippet.contains(QStringLiteral("<b>written</b>")), qPrintable(inCode.at(0).snippet));

    const auto ucc =
        m_service->read([&](Database &db) { return LegalDatabaseService::uccSearchQuery(db, promise, 10); });
    QStringList uccIds = ids(ucc);
    // The order by rank is not the point here, so the list is sorted. Byte-wise sorting puts
    // "ucc-lower" after the upper-case codes.
    uccIds.sort();
    // LIKE ignores the case of ASCII letters: the lower-case code counts as UCC.
    QCOMPARE(uccIds, (QStringList{"UCC-A1 1-201", "UCC-A3 3-104", "ucc-lower 9-101"}));

    const auto cfr =
        m_service->read([&](Database &db) { return LegalDatabaseService::cfrSearchQuery(db, promise, 10); });
    QCOMPARE(ids(cfr), QStringList{"CFR-12 12.1"});
    QCOMPARE(m_service->read([&](Database &db) { return LegalDatabaseService::uccSearchQuery(db, promise, 1); }).size(),
             1);
}

void TestLegalDatabaseService::nullSnippetAndRank()
{
    m_pool->read([](Database &db) {
        // A row made by hand in place of one from a table, with NULL where a search gives a
        // snippet and a rank. The column names have to be those that ftsResultFromRow reads.
        db.forEachRow(QStringLiteral("SELECT 5 AS id, 'HU' AS jcode, 'X' AS lccode, 'Y' AS lcname, NULL AS "
                                     "paragraph_number, NULL AS title, 'c' AS content, NULL AS section, NULL AS "
                                     "content_original, NULL AS snip, NULL AS rank"),
                      {}, [](const Row &row) {
                          const FTSResult result = LegalDatabaseService::ftsResultFromRow(row);
                          QCOMPARE(result.snippet, QString());
                          QCOMPARE(result.rank, 0.0);
                          QCOMPARE(result.paragraph.id, 5);
                          QCOMPARE(result.paragraph.content, QStringLiteral("c"));
                      });
        // Columns not in the row at all read the same way.
        db.forEachRow(QStringLiteral("SELECT 6 AS id, 'c' AS content"), {}, [](const Row &row) {
            const FTSResult result = LegalDatabaseService::ftsResultFromRow(row);
            QCOMPARE(result.snippet, QString());
            // A column that is absent must give the same defaults as one that is NULL, so a
            // statement without snippet and rank can use this conversion as well.
            QCOMPARE(result.rank, 0.0);
            QCOMPARE(result.paragraph.title, std::nullopt);
        });
    });
}

void TestLegalDatabaseService::queriesInsideARowLoop()
{
    // A caller may query again while reading rows: the same statement, and enough other ones to
    // push the running statement out of the connection's cache.
    QStringList seen;
    m_pool->read([&](Database &db) {
        const QString sql = QStringLiteral("SELECT code FROM jurisdictions WHERE code IN (?, ?) ORDER BY code");
        db.forEachRow(sql, {QStringLiteral("DE"), QStringLiteral("HU")}, [&](const Row &row) {
            const QString outer = row.text("code");
            // The same SQL text with other values while the outer loop is still running on it. If
            // both shared one prepared statement, binding these values would reset the outer loop.
            db.forEachRow(sql, {QStringLiteral("US"), QStringLiteral("RU")},
                          [&](const Row &inner) { seen << outer + QLatin1Char('/') + inner.text("code"); });
            // Each number makes a different SQL text and so another statement. Sixty of them are
            // meant to exceed the cache, and the outer statement must survive being dropped from
            // it.
            for (int i = 0; i < 60; ++i)
                db.execute(QStringLiteral("SELECT %1").arg(i));
            // Read again after the inner work, to show that the row is still the same one.
            seen << row.text("code");
        });
    });
    // For the outer row DE the inner loop gives RU and then US, as the ORDER BY demands, and then
    // DE is read once more. HU follows in the same way, so the outer loop went on where it was.
    QCOMPARE(seen, (QStringList{"DE/RU", "DE/US", "DE", "HU/RU", "HU/US", "HU"}));
}

void TestLegalDatabaseService::casePatterns()
{
    const auto all = m_service->read(
        [](Database &db) { return LegalDatabaseService::casePatternsQuery(db, QStringLiteral(u"Polgári per"), 10); });
    QStringList found;
    for (const auto &pattern : all)
        found << pattern.patternId;
    found.sort();
    // Equal, containing, and containing with another case of the ASCII letters (LIKE).
    QCOMPARE(found, (QStringList{"P-1", "P-3", "P-4"}));
    // Three patterns match, so the 2 is the effect of the limit.
    QCOMPARE(m_service
                 ->read([](Database &db) {
                     return LegalDatabaseService::casePatternsQuery(db, QStringLiteral(u"Polgári per"), 2);
                 })
                 .size(),
             2);

    const auto labour = m_service->read(
        [](Database &db) { return LegalDatabaseService::casePatternsQuery(db, QStringLiteral(u"Munkajogi ügy"), 2); });
    QCOMPARE(labour.size(), 1);
    // A reference into the list, valid because labour lives until the end of the function.
    const LegalDatabaseService::CasePattern &p = labour.at(0);
    QCOMPARE(p.patternId, QStringLiteral("P-2"));
    QCOMPARE(p.title, QStringLiteral(u"Próba minta kettő"));
    QCOMPARE(p.selfContradiction, std::optional<QString>(QStringLiteral(u"próba ellentmondás")));
    // An absent column stays without a value, while its neighbours in the same record have one.
    QCOMPARE(p.maxims, std::nullopt);
    QCOMPARE(p.keySentence, std::optional<QString>(QStringLiteral(u"próba kulcsmondat")));
    // Wildcards in the case type are the caller's text, bound as a value: no injection possible.
    QVERIFY(m_service
                ->read([](Database &db) {
                    // If the text were pasted into the SQL, the condition would hold for every
                    // row. Bound as a value, it is a case type that no pattern has, and the result
                    // is empty.
                    return LegalDatabaseService::casePatternsQuery(db, QStringLiteral("x' OR '1'='1"), 10);
                })
                .isEmpty());
}

void TestLegalDatabaseService::glossaryListAndSearch()
{
    // Blank query: alphabetical, byte-wise (upper case, then lower case, then accented letters).
    const auto all = m_service->searchGlossary(QStringLiteral(" \t "), std::nullopt, 150);
    QCOMPARE(terms(all),
             (QStringList{"Audiatur et altera pars", "Pacta sunt servanda", "Rebus sic stantibus", "Zeta sample",
                          "bona fides", QStringLiteral(u"Ácta próba")}));
    // The filter comes before the limit: both places go to entries of this category, although
    // others come earlier in the alphabet.
    const auto maxims = m_service->searchGlossary(QString(), QStringLiteral("LATIN_MAXIM"), 2);
    QCOMPARE(terms(maxims), (QStringList{"Pacta sunt servanda", "Rebus sic stantibus"}));

    const LegalGlossaryEntry &pacta = maxims.at(0);
    QCOMPARE(pacta.category, QStringLiteral("LATIN_MAXIM"));
    QCOMPARE(pacta.translationPL, std::optional<QString>(QStringLiteral(u"Przykład: umów należy dotrzymywać")));
    QCOMPARE(pacta.descriptionDE, std::optional<QString>(QStringLiteral("Beispielbeschreibung zur Vertragstreue.")));
    QCOMPARE(pacta.relatedTerms, std::optional<QString>(QStringLiteral("Rebus sic stantibus,Bona fides")));
    QCOMPARE(pacta.jurisdictions, std::optional<QString>(QStringLiteral("ALL")));
    QCOMPARE(pacta.legalSystems, std::optional<QString>(QStringLiteral("Civil Law,Common Law")));
    // This entry has no Hungarian description and must say so with no value, while the entry
    // before it is filled.
    QCOMPARE(maxims.at(1).descriptionHU, std::nullopt);

    // Search: the term ranks above a mention in a description; translations are searched too.
    QCOMPARE(terms(m_service->searchGlossary(QStringLiteral("promise"), std::nullopt, 10)).first(),
             QStringLiteral("Zeta sample"));
    // Related terms are searched too, below the term itself.
    QCOMPARE(terms(m_service->searchGlossary(QStringLiteral("servanda"), std::nullopt, 10)),
             (QStringList{"Pacta sunt servanda", "Rebus sic stantibus"}));
    // The term itself is Latin, so a hit for a Hungarian word can come only from another field of
    // the entry.
    QCOMPARE(terms(m_service->searchGlossary(QStringLiteral(u"jóhiszeműség"), std::nullopt, 10)),
             QStringList{"bona fides"});
    // OR between two words works as an operator here too. "Zeta sample" has one of the words in
    // its term, but the category keeps it out.
    QCOMPARE(terms(m_service->searchGlossary(QStringLiteral("Sample OR good"), QStringLiteral("CIVIL_LAW"), 10)),
             QStringList{"bona fides"});
    QCOMPARE(m_service->searchGlossary(QStringLiteral("Sample"), std::nullopt, 2).size(), 2);
    // The same word finds two entries without a category, so the empty result is due to the
    // filter.
    QVERIFY(m_service->searchGlossary(QStringLiteral("servanda"), QStringLiteral("PROCEDURAL"), 10).isEmpty());
}

void TestLegalDatabaseService::glossaryCategories()
{
    const QStringList categories =
        m_service->read([](Database &db) { return LegalDatabaseService::glossaryCategoriesQuery(db); });
    // Six entries give three categories, so repeats are removed, and the names come sorted.
    QCOMPARE(categories, (QStringList{"CIVIL_LAW", "LATIN_MAXIM", "PROCEDURAL"}));
}

void TestLegalDatabaseService::paragraphStatementRows_data()
{
    QTest::addColumn<QString>("statement");
    // The text as a user types it; the test turns it into an FTS query before any of the
    // statements gets it.
    QTest::addColumn<QString>("query");
    // Read by the "search" rows alone, since the other three statements take no list; their rows
    // leave it empty.
    QTest::addColumn<QStringList>("jurisdictions");
    QTest::addColumn<QStringList>("expected");

    const QString promise = QStringLiteral("written promise");
    // Written in byte-wise order, because the test sorts what it finds before comparing. New
    // entries have to keep that order.
    const QStringList everyPromise{"CFR-12 12.1", "SAMPLE-CONV Article 1", "UCC-A1 1-201", "UCC-A3 3-104",
                                   "ucc-lower 9-101"};
    QTest::newRow("search, every jurisdiction") << "search" << promise << QStringList() << everyPromise;
    QTest::newRow("search, listed jurisdictions")
        << "search" << promise << QStringList{"DE", "INT"} << QStringList{"SAMPLE-CONV Article 1"};
    // Both kinds of row: with a text in the original language and with titles and sections.
    QTest::newRow("search, original texts and titles") << "search" << QStringLiteral(u"kártérítés OR kert")
                                                       << QStringList{"HU"} << QStringList{"Ptk 1:1", "Ptk 6:520"};
    QTest::newRow("one code") << "code" << promise << QStringList() << QStringList{"UCC-A3 3-104"};
    QTest::newRow("UCC codes") << "ucc" << promise << QStringList()
                               << QStringList{"UCC-A1 1-201", "UCC-A3 3-104", "ucc-lower 9-101"};
    QTest::newRow("CFR codes") << "cfr" << promise << QStringList() << QStringList{"CFR-12 12.1"};
}

void TestLegalDatabaseService::paragraphStatementRows()
{
    QFETCH(QString, statement);
    QFETCH(QString, query);
    QFETCH(QStringList, jurisdictions);
    QFETCH(QStringList, expected);

    const QString fts = LegalDatabaseService::buildFTSQuery(query);
    const QList<FTSResult> hits = m_service->read([&](Database &db) {
        // The name in the row selects one of four statements. They share the conversion of a row
        // but each has its own SQL, so a column mixed up in one of them would not show in the
        // others. A name that is not listed here falls through to the plain search.
        if (statement == QLatin1String("code"))
            return LegalDatabaseService::codeSearchQuery(db, fts, QStringLiteral("UCC-A3"), 50);
        if (statement == QLatin1String("ucc"))
            return LegalDatabaseService::uccSearchQuery(db, fts, 50);
        if (statement == QLatin1String("cfr"))
            return LegalDatabaseService::cfrSearchQuery(db, fts, 50);
        return LegalDatabaseService::paragraphSearchQuery(db, fts, jurisdictions, 50);
    });
    QStringList found = ids(hits);
    found.sort();
    // The limit of 50 is far above these counts, so an unwanted extra hit would be seen.
    QCOMPARE(found, expected);

    // Each row is the whole paragraph as its source gave it, under the id the code's own listing
    // has for it, with a highlighted snippet; best match (lowest rank) first.
    const QHash<QString, LegalParagraph> source = sourceParagraphs();
    for (qsizetype i = 0; i < hits.size(); ++i) {
        const FTSResult &hit = hits.at(i);
        const LegalParagraph &paragraph = hit.paragraph;
        // Asks for the whole code or law again with another statement, to have an id that does not
        // come from the search under test.
        const QList<LegalParagraph> listed = m_service->read([&](Database &db) {
            return LegalDatabaseService::paragraphsQuery(db, paragraph.legalCodeCode, paragraph.jurisdictionCode);
        });
        // The text links the two results, since the sources know no ids. If it is not found, the
        // search has returned a text that the listing does not have.
        const auto same = std::find_if(listed.cbegin(), listed.cend(),
                                       [&](const LegalParagraph &p) { return p.content == paragraph.content; });
        QVERIFY2(same != listed.cend(), qPrintable(paragraph.content));
        LegalParagraph fromSource = source.value(paragraph.content);
        // Just the id is taken from the listing; the other fields remain those of the source. A
        // text unknown to the source would give an empty record here and fail the comparison
        // below.
        fromSource.id = same->id;
        QCOMPARE(fields(paragraph), fields(fromSource));
        QVERIFY2(hit.snippet.contains(QStringLiteral("<b>")), qPrintable(hit.snippet));
        // A match has a negative rank, so a zero would reveal that the rank column was absent or
        // NULL and the default was used.
        QVERIFY(hit.rank < 0);
        if (i > 0)
            QVERIFY(hits.at(i - 1).rank <= hit.rank);
    }
}

void TestLegalDatabaseService::glossaryStatementRows_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("category");  // null: every category
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("expected");

    // The null category means no filter. With a limit of 150 the six entries of the fixture come
    // complete, in byte-wise order, with the accented letter last.
    QTest::newRow("list, every category")
        << QString() << QString() << 150
        << QStringList{
               "Audiatur et altera pars",    "Pacta sunt servanda", "Rebus sic stantibus", "Zeta sample", "bona fides",
               QStringLiteral(u"Ácta próba")};
    QTest::newRow("list, one category, limited")
        << QString() << QStringLiteral("LATIN_MAXIM") << 2 << QStringList{"Pacta sunt servanda", "Rebus sic stantibus"};
    QTest::newRow("search, every category")
        << QStringLiteral("servanda") << QString() << 10 << QStringList{"Pacta sunt servanda", "Rebus sic stantibus"};
    // Together with the row before it this runs the search statement both without and with a
    // category, as the first two rows do for the listing.
    QTest::newRow("search, one category")
        << QStringLiteral("Sample OR good") << QStringLiteral("CIVIL_LAW") << 10 << QStringList{"bona fides"};
    QTest::newRow("search, a category without it")
        << QStringLiteral("servanda") << QStringLiteral("PROCEDURAL") << 10 << QStringList();
}

void TestLegalDatabaseService::glossaryStatementRows()
{
    QFETCH(QString, query);
    QFETCH(QString, category);
    QFETCH(int, limit);
    QFETCH(QStringList, expected);

    // isNull and not isEmpty: the null text in the table stands for no filter, while an empty text
    // would be passed on as a category.
    const std::optional<QString> narrowed = category.isNull() ? std::nullopt : std::optional<QString>(category);
    const QList<LegalGlossaryEntry> entries = m_service->searchGlossary(query, narrowed, limit);
    // Compared unsorted, because the order is part of the answer here: alphabetical for the
    // listing, best match first for a search.
    QCOMPARE(terms(entries), expected);

    // Each row is the whole entry as its source gave it, with the id the glossary table has for it.
    const QHash<QString, LegalGlossaryEntry> source = sourceGlossary();
    QHash<QString, qint64> storedIds;
    // Read straight from the table through the pool that the service uses too, so the ids come
    // from the same file but not by way of the statements under test.
    m_pool->read([&](Database &db) {
        db.forEachRow(QStringLiteral("SELECT id, term FROM legal_glossary"), {},
                      [&](const Row &row) { storedIds.insert(row.text("term"), row.int64("id")); });
    });
    for (const LegalGlossaryEntry &entry : entries) {
        // Checked first, because value() gives an empty record for an unknown term and the
        // comparison would then report a misleading difference in the fields.
        QVERIFY2(source.contains(entry.term), qPrintable(entry.term));
        LegalGlossaryEntry fromSource = source.value(entry.term);
        fromSource.id = storedIds.value(entry.term);
        QCOMPARE(fields(entry), fields(fromSource));
    }
}

PVX_GUILESS_TEST_MAIN(TestLegalDatabaseService)

} // namespace tst_LegalDatabaseService

#include "tst_LegalDatabaseService.moc"
