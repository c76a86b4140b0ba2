/*
 * Runs the validity service against a small legal database built from the JSON lines below, and
 * compares the rows it reports for a text and the rows it writes to its cache file. The database
 * is built once in initTestCase; init then opens it read-only and makes an empty cache folder
 * before each test function or data row, and makeService joins the two. Creating a service already
 * sets up and fills the cache, so a Diagnostics object has to exist before the service whose
 * console lines a test wants to check. Reported rows are flattened to one-line strings by describe
 * and cache rows to string lists by cacheRows, so the expected values stand in the tests as plain
 * text.
 */
#include "UpdateFixtures.h"

#include "common/AppPaths.h"
#include "common/BuildSettings.h"
#include "common/Regex.h"
#include "legaldb/DatabasePool.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/ValidityCheckService.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ValidityCheckService {

using namespace pvx;

namespace {

using Status = LegalCodeValidity::ValidityStatus;

// Hungarian codes of the test database, listed here in code order (the order of every lookup).
// "A-2013-155" comes before "B-2013-5" and holds "CLV.", the act a loose search for "V." finds
// first; "R-112-2020" holds "112/2020", which a loose search for "12/2020" finds.
const char *const hungarianCodesJsonl =
    "{\"jurisdiction\": \"HU\", \"code\": \"A-2013-155\", \"name\": \"2013. évi CLV. törvény a próba "
    "ügyekről\", \"year\": 2013}\n"
    "{\"jurisdiction\": \"HU\", \"code\": \"B-2013-5\", \"name\": \"2013. évi V. törvény a próba polgári "
    "ügyekről\", \"year\": 2013}\n"
    "{\"jurisdiction\": \"HU\", \"code\": \"C-2014-15\", \"name\": \"2014. évi XV. törvény a próba adókról\", "
    "\"year\": 2014}\n"
    "{\"jurisdiction\": \"HU\", \"code\": \"D-2016-150\", \"name\": \"2016. évi CL. törvény a próba "
    "eljárásról\", \"year\": 2016}\n"
    "{\"jurisdiction\": \"HU\", \"code\": \"R-112-2020\", \"name\": \"112/2020. (IV. 10.) Korm. rendelet a "
    "próba díjakról\", \"year\": null}\n"
    "{\"jurisdiction\": \"HU\", \"code\": \"R-5-2019\", \"name\": \"5/2019. (I. 1.) Korm. rendelet a próba "
    "nyilvántartásról\", \"year\": null}\n"
    "{\"jurisdiction\": \"HU\", \"code\": \"Z-NOURL\", \"name\": \"Próba szabályzat évszám nélkül\", "
    "\"year\": null}\n"
    // Another country's act of the same shape and year is never a Hungarian match.
    "{\"jurisdiction\": \"DE\", \"code\": \"0-DE\", \"name\": \"2013. évi V. törvény (nicht ungarisch)\", "
    "\"year\": 2013}\n";

// The two country codes are the ones used in the "jurisdiction" fields above, so the DE act sits
// in the same database as the Hungarian ones and has to be kept out by the lookup itself.
const char *const jurisdictionsJsonl = "{\"code\": \"HU\", \"name\": \"Magyarország\"}\n"
                                       "{\"code\": \"DE\", \"name\": \"Deutschland\"}\n";

// The start of the repository addresses comes from the build settings, so the tests spell out only
// the page, such as "2013-5-00-00", and do not depend on the configured value.
QString prefix()
{
    return BuildSettings::value(BuildSettings::Key::legalRepositoryPrefix);
}

// "code | name | year | page | status", the page without the repository prefix.
QString describe(const LegalCodeValidity &row)
{
    // A missing address shows as "-". One that does not begin with the prefix is shown whole
    // behind "!", so it can never equal an expected page by accident.
    QString url = QStringLiteral("-");
    if (row.njtURL)
        url = row.njtURL->startsWith(prefix()) ? row.njtURL->mid(prefix().size()) : QStringLiteral("!") + *row.njtURL;
    // Expected strings have no such ending, so a row that carries either date fails the
    // comparison. That way each expected row also states that both dates are empty.
    QString extra;
    if (row.lastChecked || row.njtModified)
        extra = QStringLiteral(" | checked?");
    return row.code + QStringLiteral(" | ") + row.name + QStringLiteral(" | ")
        + (row.year ? QString::number(*row.year) : QStringLiteral("-")) + QStringLiteral(" | ") + url
        + QStringLiteral(" | ") + LegalCodeValidity::toRaw(row.status) + extra;
}

// The decree-citation expression as written, run as one expression: what the service's own scan must
// find on every text.
QStringList decreeCitationsAsWritten(const QString &text)
{
    // Static, so the expression is compiled on first use and then serves all later calls, which
    // matters for the data pack test that runs it on each paragraph.
    static const Regex written(QStringLiteral("(\\d+/\\d{4})\\.\\s*\\([^)]+\\)\\s+[^\\s,;]+\\s+rendelet"),
                               Regex::Option::caseInsensitive);
    // The whole match is collected, not the number captured by the first group, because the
    // service's scan is expected to return the full citation up to "rendelet".
    QStringList found;
    for (const Regex::Match &match : written.allMatches(text))
        found << match.captured(0);
    return found;
}

// Keeps the order of the rows, so a comparison with an expected list checks the order of the
// report as well as its content.
QStringList describe(const QList<LegalCodeValidity> &rows)
{
    QStringList list;
    for (const LegalCodeValidity &row : rows)
        list << describe(row);
    return list;
}

// Console lines of the service, caught for the assertions and kept out of the test log.
class Diagnostics
{
public:
    // Empties the lines left by an earlier object, then takes over Qt's message handler. Only one
    // object may live at a time: the state is static, and a second one would store handle as its
    // own predecessor, so that forwarding a message would call handle again without end.
    Diagnostics()
    {
        QMutexLocker lock(&s_mutex);
        s_lines.clear();
        s_previous = qInstallMessageHandler(&Diagnostics::handle);
    }
    // Gives the handler back at the end of the scope, also when a failed check returns early from
    // the test function. The caught lines stay until the next object clears them.
    ~Diagnostics() { qInstallMessageHandler(s_previous); }
    Diagnostics(const Diagnostics &) = delete;
    Diagnostics &operator=(const Diagnostics &) = delete;

    // Returns a copy taken under the lock, since messages may arrive from other threads, as in
    // sharedInstanceIsMadeOnce.
    QStringList lines() const
    {
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }

private:
    // Static because Qt takes a plain function pointer. Lines that start with the service's tag
    // are stored and go no further; other messages reach the handler that was there before, so
    // warnings of Qt and of the test framework still show up in the log.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // The lock covers only the append. Forwarding happens outside it, so the earlier handler
        // never runs while the mutex is held.
        if (message.startsWith(QStringLiteral("[ValidityCheckService]"))) {
            QMutexLocker lock(&s_mutex);
            s_lines << message;
            return;
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    // Static state, because the handler is called without an object and must reach the same lines
    // that lines() reads.
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Reads the cache file through a pool of its own, independent of any service, so the tests see
// what was stored in the file. Each row becomes seven strings in the order of the SELECT; index 1
// is the name and index 6 the status, positions that syncFillsTheCacheOnce relies on.
QList<QStringList> cacheRows(const QString &path)
{
    QList<QStringList> rows;
    std::shared_ptr<DatabasePool> pool = DatabasePool::open(path);
    pool->read([&rows](Database &db) {
        // Sorting by code gives the rows a fixed order, whatever order they were inserted in, so
        // whole lists can be compared.
        db.forEachRow(QStringLiteral("SELECT code, name, year, njt_url, last_checked, njt_modified, status "
                                     "FROM legal_code_validity ORDER BY code"),
                      {}, [&rows](const Row &row) {
                          // SQL NULL is written out as "NULL" to keep it apart from an empty
                          // string, which would otherwise look the same in a comparison.
                          const auto shown = [](const std::optional<QString> &value) {
                              return value.value_or(QStringLiteral("NULL"));
                          };
                          // The year is read as an optional number, because decrees and codes
                          // without a year hold NULL there, and that must not turn into 0.
                          const std::optional<qint64> year = row.optionalInt64("year");
                          rows << QStringList{row.text("code"),
                                              row.text("name"),
                                              year ? QString::number(*year) : QStringLiteral("NULL"),
                                              shown(row.optionalText("njt_url")),
                                              shown(row.optionalText("last_checked")),
                                              shown(row.optionalText("njt_modified")),
                                              row.text("status")};
                      });
    });
    return rows;
}

}  // namespace

// Qt Test calls the private slots by name: initTestCase once, init and cleanup around each test
// function and each of its data rows, and a slot ending in _data before the function it belongs
// to. A new test with a table therefore needs both slots with matching names.
class TestValidityCheckService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void romanNumeralValue_data();
    void romanNumeralValue();
    void repositoryURL_data();
    void repositoryURL();
    void findActInDatabase_data();
    void findActInDatabase();
    void findDecreeInDatabase_data();
    void findDecreeInDatabase();
    void extractCodeReferences_data();
    void extractCodeReferences();
    void wellKnownActsEachGiveTheirRow();
    void letterOfSeveralMegabytes();
    void decreeCitationsAsTheExpressionFindsThem_data();
    void decreeCitationsAsTheExpressionFindsThem();
    void decreeCitationsOfTheDataPack();
    void withoutLegalDatabase();

    void syncFillsTheCacheOnce();
    void syncFailureKeepsNoRowOfTheRun();
    void setupFailureLeavesReportsWorking_data();
    void setupFailureLeavesReportsWorking();
    void sharedInstanceIsMadeOnce();

private:
    // Builds a service on the test database and the given cache folder. The folder need not exist
    // beforehand; syncFillsTheCacheOnce passes a nested path that nothing has created.
    std::unique_ptr<ValidityCheckService> makeService(const QString &cacheFolder);

    // Members are destroyed in reverse order, so the cache folder and the legal database go before
    // m_sources, the folder that holds the database file.
    QTemporaryDir m_sources;
    QString m_databasePath;
    std::unique_ptr<LegalDatabaseService> m_legalDatabase;
    std::unique_ptr<QTemporaryDir> m_cache;
};

// Writes the two source files and builds the database from them. The checks stop at the first
// failed step, since each later step needs the result of the one before, and an empty path is
// taken as a failed build.
void TestValidityCheckService::initTestCase()
{
    QVERIFY(m_sources.isValid());
    const QString folder = m_sources.filePath(QStringLiteral("sources"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(test::writeFile(folder + QStringLiteral("/jurisdictions.jsonl"), jurisdictionsJsonl));
    QVERIFY(test::writeFile(folder + QStringLiteral("/codes.jsonl"), hungarianCodesJsonl));
    m_databasePath = test::buildDatabase({folder}, m_sources.filePath(QStringLiteral("legal.sqlite")));
    QVERIFY(!m_databasePath.isEmpty());
}

// Opens the shared database again for each data row and pairs it with an empty folder, so no row
// finds a cache filled by an earlier one.
void TestValidityCheckService::init()
{
    m_legalDatabase = std::make_unique<LegalDatabaseService>(LegalDatabaseService::openReadOnly(m_databasePath));
    m_cache = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cache->isValid());
}

// The services are locals of the test functions, or of blocks inside them, and so are gone by now;
// only then may the folder with their cache file and the database they were built on be released.
void TestValidityCheckService::cleanup()
{
    m_cache.reset();
    m_legalDatabase.reset();
}

std::unique_ptr<ValidityCheckService> TestValidityCheckService::makeService(const QString &cacheFolder)
{
    return std::make_unique<ValidityCheckService>(*m_legalDatabase, cacheFolder);
}

// The values follow from reading right to left: a letter smaller than the one to its right is
// subtracted, otherwise it is added. MCMXC gives 100, 90, 1090, 990 and then 1990.
void TestValidityCheckService::romanNumeralValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("value");
    QTest::newRow("MCMXC") << "MCMXC" << std::optional<qint64>(1990);
    QTest::newRow("lower case iv") << "iv" << std::optional<qint64>(4);
    QTest::newRow("IIX read from the right") << "IIX" << std::optional<qint64>(10);
    QTest::newRow("IIII unchecked form") << "IIII" << std::optional<qint64>(4);
    QTest::newRow("IC") << "IC" << std::optional<qint64>(99);
    QTest::newRow("VX") << "VX" << std::optional<qint64>(5);
    QTest::newRow("CXXX") << "CXXX" << std::optional<qint64>(130);
    // No value is not the same as zero. Empty text has no value, and a single character that is no
    // numeral letter, even the full stop after the number, makes the whole text invalid.
    QTest::newRow("empty") << "" << std::optional<qint64>();
    QTest::newRow("other letter") << "XIV." << std::optional<qint64>();
    QTest::newRow("digit") << "X1" << std::optional<qint64>();
}

void TestValidityCheckService::romanNumeralValue()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, value);
    QCOMPARE(ValidityCheckService::romanNumeralValue(text), value);
}

// The page is the year, then the Roman numeral as a number, then "-00-00". "2016. évi CL." has CL
// = 150 and so becomes "2016-150-00-00". A name without this pattern gives no address at all.
void TestValidityCheckService::repositoryURL_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");  // empty: no address
    QTest::newRow("act with a subject") << "2016. évi CL. törvény a próba eljárásról"
                                        << "2016-150-00-00";
    // With two titles in one name the first decides, so V of 2013 gives 2013-5 and C of 2012 plays
    // no part.
    QTest::newRow("first of two titles") << "2013. évi V. törvény és 2012. évi C. törvény"
                                         << "2013-5-00-00";
    QTest::newRow("lower case numeral") << "2013. évi v. törvény"
                                        << "2013-5-00-00";
    // The spaces after the two full stops may be missing, and no-break spaces, as in the next row,
    // count as spaces.
    QTest::newRow("no space after the year") << "2017.évi I.törvény"
                                             << "2017-1-00-00";
    QTest::newRow("no-break spaces") << QStringLiteral("2012.\u00a0évi\u00a0C.\u00a0törvény") << "2012-100-00-00";
    QTest::newRow("decree") << "112/2020. (IV. 10.) Korm. rendelet"
                            << "";
    // The number 1 stands where a Roman numeral is needed, so the year and "évi" alone are not
    // enough for an address.
    QTest::newRow("decree-law with a digit") << "1965. évi 1. törvényerejű rendelet"
                                             << "";
    QTest::newRow("plain name") << "Próba szabályzat"
                                << "";
}

void TestValidityCheckService::repositoryURL()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    const std::optional<QString> url = ValidityCheckService::repositoryURL(name);
    // On an unexpected address the message shows it, because QVERIFY2 alone would only say that
    // the condition was false.
    if (page.isEmpty())
        QVERIFY2(!url, qPrintable(url.value_or(QString())));
    else
        QCOMPARE(url, std::optional<QString>(prefix() + page));
}

// Year and numeral must both match, and the numeral as a whole. V of 2013 is the hard case: the
// name with CLV comes first in code order and also holds "V.", so a plain substring search would
// return A-2013-155.
void TestValidityCheckService::findActInDatabase_data()
{
    QTest::addColumn<std::optional<qint64>>("year");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("code");  // empty: not found
    QTest::newRow("V of 2013, after CLV of 2013") << std::optional<qint64>(2013) << "V"
                                                  << "B-2013-5";
    QTest::newRow("CLV of 2013") << std::optional<qint64>(2013) << "CLV"
                                 << "A-2013-155";
    QTest::newRow("V of 2014 is not XV of 2014") << std::optional<qint64>(2014) << "V"
                                                 << "";
    QTest::newRow("XV of 2014") << std::optional<qint64>(2014) << "XV"
                                << "C-2014-15";
    // The lookup is case-sensitive although romanNumeralValue reads "v" as 5. This is why the
    // extraction test below expects a RAW row with an address for "2013. évi v. törvény", even
    // though the database holds that act.
    QTest::newRow("lower case against capitals") << std::optional<qint64>(2013) << "v"
                                                 << "";
    QTest::newRow("year of another act") << std::optional<qint64>(2016) << "V"
                                         << "";
    // Without a year there is no match, although acts with the number V exist.
    QTest::newRow("no year") << std::optional<qint64>() << "V"
                             << "";
}

void TestValidityCheckService::findActInDatabase()
{
    QFETCH(std::optional<qint64>, year);
    QFETCH(QString, number);
    QFETCH(QString, code);
    const auto service = makeService(m_cache->path());
    const std::optional<LegalCode> found = service->findActInDatabase(year, number);
    // "Not found" and an expected empty code both become an empty string, so one comparison covers
    // hits and misses.
    QCOMPARE(found ? found->code : QString(), code);
    if (found) {
        QCOMPARE(found->jurisdictionCode, QStringLiteral("HU"));
        QCOMPARE(found->year, year);
    }
}

// The number must match as a whole in both directions: 12/2020 is not found inside the stored
// 112/2020, and the stored 5/2019 is not found inside the cited 15/2019.
void TestValidityCheckService::findDecreeInDatabase_data()
{
    QTest::addColumn<QString>("citation");
    QTest::addColumn<QString>("code");  // empty: not found
    QTest::newRow("12/2020 is not 112/2020") << "12/2020. (II. 7.) Korm. rendelet"
                                             << "";
    QTest::newRow("112/2020") << "112/2020. (IV. 10.) Korm. rendelet"
                              << "R-112-2020";
    QTest::newRow("5/2019") << "5/2019. (I. 1.) Korm. rendelet"
                            << "R-5-2019";
    QTest::newRow("15/2019 is not 5/2019") << "15/2019. (I. 1.) Korm. rendelet"
                                           << "";
    // A citation without a number gives no result, although "Korm. rendelet" occurs in the names
    // of two stored decrees.
    QTest::newRow("no number") << "Korm. rendelet"
                               << "";
}

void TestValidityCheckService::findDecreeInDatabase()
{
    QFETCH(QString, citation);
    QFETCH(QString, code);
    const auto service = makeService(m_cache->path());
    const std::optional<LegalCode> found = service->findDecreeInDatabase(citation);
    QCOMPARE(found ? found->code : QString(), code);
}

// Each expected row has the form made by describe. A title found in the database brings its stored
// code, name and year; one that is not found gets a code starting with RAW and keeps the text of
// the letter as its name.
void TestValidityCheckService::extractCodeReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    // The first constant is the row from the database, the second the one from the table of
    // well-known acts, which carries no year. Both lead to the page 2013-5-00-00, and that shared
    // page is what makes them duplicates further down.
    const QString b2013 = QStringLiteral("B-2013-5 | 2013. évi V. törvény a próba polgári ügyekről | 2013 | "
                                         "2013-5-00-00 | unknown");
    const QString ptk = QStringLiteral("PTK | 2013. évi V. törvény (Ptk.) | - | 2013-5-00-00 | unknown");

    QTest::newRow("empty text") << "" << QStringList();
    QTest::newRow("act in the database") << "A 2013. évi V. törvény szerint." << QStringList{b2013};
    // The code is put together from "RAW-", the year and the numeral as written. The address is
    // still worked out from the text, V being 5, while the status notInDB tells that the database
    // has no such act.
    QTest::newRow("act not in the database")
        << "A 2015. évi V. törvény szerint."
        << QStringList{"RAW-2015-V | 2015. évi V. törvény | 2015 | 2015-5-00-00 | notInDB"};
    QTest::newRow("V of 2014 does not take XV of 2014")
        << "a 2014. évi V. törvény" << QStringList{"RAW-2014-V | 2014. évi V. törvény | 2014 | 2014-5-00-00 | notInDB"};
    QTest::newRow("lower case numeral") << "a 2013. évi v. törvény"
                                        << QStringList{
                                               "RAW-2013-v | 2013. évi v. törvény | 2013 | 2013-5-00-00 | notInDB"};
    QTest::newRow("same title twice") << "2013. évi V. törvény, majd ismét 2013. évi V. törvény" << QStringList{b2013};
    // Spacing does not make a second act: "2013.évi V.  törvény" leads to the same stored row,
    // which is listed once.
    QTest::newRow("same title, other spacing") << "2013. évi V. törvény és 2013.évi V.  törvény" << QStringList{b2013};
    QTest::newRow("no-break spaces") << QStringLiteral("a 2013.\u00a0évi\u00a0V.\u00a0törvény") << QStringList{b2013};
    QTest::newRow("Ptk. alone") << "a Ptk. 6:519. §-a" << QStringList{ptk};
    // The full title wins over the abbreviation. Both have the page 2013-5-00-00, and the row from
    // the database is the one that stays.
    QTest::newRow("Ptk. and its title") << "a Ptk. (2013. évi V. törvény) szerint" << QStringList{b2013};
    // Abbreviations are matched with their capitals, unlike the word "rendelet" in decree
    // citations.
    QTest::newRow("ptk. in lower case") << "a ptk. szerint" << QStringList();
    // The two abbreviations have different codes but one page, 2011-190-00-00 (CXC is 190), so
    // only the first of them is reported.
    QTest::newRow("Köznev. and Nkt.") << "a Köznev. és az Nkt. szerint"
                                      << QStringList{
                                             "KOZNEY | 2011. évi CXC. törvény (Nkt.) | - | 2011-190-00-00 | unknown"};
    QTest::newRow("Nkt. alone") << "az Nkt. szerint"
                                << QStringList{"NKT | 2011. évi CXC. törvény (Nkt.) | - | 2011-190-00-00 | unknown"};
    // Both spellings lead to this one row, also when a text uses them side by side.
    const QString szabstv = QStringLiteral("SZABSTV | 2012. évi II. törvény (Szabs.tv.) | - | 2012-2-00-00 | unknown");
    QTest::newRow("Szabtv.") << "a Szabtv. alapján" << QStringList{szabstv};
    QTest::newRow("Szabstv.") << "a Szabstv. alapján" << QStringList{szabstv};
    QTest::newRow("Szabtv. and Szabstv.") << "Szabtv. és Szabstv." << QStringList{szabstv};
    QTest::newRow("Ákr. keeps its code") << "az Ákr. 81. §-a"
                                         << QStringList{
                                                "Ákr. | 2016. évi CL. törvény (Ákr.) | - | 2016-150-00-00 | unknown"};
    QTest::newRow("Ákr. and its title in the database")
        << "az Ákr. és a 2016. évi CL. törvény"
        << QStringList{"D-2016-150 | 2016. évi CL. törvény a próba eljárásról | 2016 | 2016-150-00-00 | unknown"};
    QTest::newRow("fundamental law") << "az Alaptörvény XXVIII. cikke"
                                     << QStringList{
                                            "ALAPTV | Magyarország Alaptörvénye | - | 2011-4301-02-00 | unknown"};

    // The code is "RAW-R-" and the first 20 characters of the citation: "12/2020. (II. 7.) " makes
    // 18, and "Ko" fills it up. A decree has no address, so its status is noURL whether the
    // database holds it or not.
    QTest::newRow("decree not in the database, not taken for 112/2020")
        << "a 12/2020. (II. 7.) Korm. rendelet szerint"
        << QStringList{"RAW-R-12/2020. (II. 7.) Ko | 12/2020. (II. 7.) Korm. rendelet | - | - | noURL"};
    QTest::newRow("decree in the database")
        << "az 5/2019. (I. 1.) Korm. rendelet"
        << QStringList{"R-5-2019 | 5/2019. (I. 1.) Korm. rendelet a próba nyilvántartásról | - | - | noURL"};
    // The citation is passed on as it was written, with its no-break spaces, both in the name and
    // in the cut-off code.
    QTest::newRow("decree with no-break spaces")
        << QStringLiteral("12/2020.\u00a0(II.\u00a07.)\u00a0Korm.\u00a0rendelet")
        << QStringList{QStringLiteral("RAW-R-12/2020.\u00a0(II.\u00a07.)\u00a0Ko | "
                                      "12/2020.\u00a0(II.\u00a07.)\u00a0Korm.\u00a0rendelet | - | - | noURL")};
    // "10/2020. (XII. 22.) " is exactly 20 characters long, so both decrees get the same code,
    // ending in a space. They remain two rows, which shows that the cut-off code cannot serve as
    // the key for duplicates.
    QTest::newRow("two decrees alike in their first 20 characters")
        << "a 10/2020. (XII. 22.) BM rendelet és a 10/2020. (XII. 22.) IM rendelet"
        << QStringList{"RAW-R-10/2020. (XII. 22.)  | 10/2020. (XII. 22.) BM rendelet | - | - | noURL",
                       "RAW-R-10/2020. (XII. 22.)  | 10/2020. (XII. 22.) IM rendelet | - | - | noURL"};
    // Two citations that differ only in white space count as one decree. The first spelling is
    // kept, line break included, which here is the 20th character of the code.
    QTest::newRow("one decree, broken across lines")
        << "a 10/2020. (XII. 22.)\nBM rendelet és a 10/2020. (XII. 22.) BM rendelet"
        << QStringList{"RAW-R-10/2020. (XII. 22.)\n | 10/2020. (XII. 22.)\nBM rendelet | - | - | noURL"};
    // The texts differ in "Korm." and "Kormány", yet both find R-5-2019, so the stored decree is
    // listed once.
    QTest::newRow("two citations of one decree in the database")
        << "5/2019. (I. 1.) Korm. rendelet, 5/2019. (I. 1.) Kormány rendelet"
        << QStringList{"R-5-2019 | 5/2019. (I. 1.) Korm. rendelet a próba nyilvántartásról | - | - | noURL"};

    // 20 characters of number and date, the issuer, then " rendelet": 29 + issuer characters. Each
    // issuer character is an "e" with a combining acute, one character of two UTF-16 units.
    const auto citationOf = [](int issuerCharacters) {
        return QStringLiteral("10/2020. (XII. 22.) ") + QStringLiteral("e\u0301").repeated(issuerCharacters)
            + QStringLiteral(" rendelet");
    };
    // 50 issuer characters give 20 + 50 + 9 = 79 characters, although the string has 129 UTF-16
    // units. The citation is still accepted, so the length is counted in characters as a reader
    // sees them; one more makes 80 and the citation is dropped.
    QTest::newRow("decree citation of 79 characters")
        << QStringLiteral("  ") + citationOf(50) + QStringLiteral(", ")
        << QStringList{QStringLiteral("RAW-R-10/2020. (XII. 22.)  | ") + citationOf(50)
                       + QStringLiteral(" | - | - | noURL")};
    QTest::newRow("decree citation of 80 characters") << citationOf(51) << QStringList();

    // The report is ordered by kind first and by place in the text only within a kind. Btk. opens
    // the sentence but comes last, XV of 2014 stands before V of 2013 as in the text, and Ptk. is
    // missing because V of 2013 already has its page.
    QTest::newRow("acts, then decrees, then well-known acts")
        << "A Btk. és a Ptk. mellett a 12/2020. (II. 7.) Korm. rendelet, a 2014. évi XV. törvény és a 2013. évi "
           "V. törvény."
        << QStringList{"C-2014-15 | 2014. évi XV. törvény a próba adókról | 2014 | 2014-15-00-00 | unknown", b2013,
                       "RAW-R-12/2020. (II. 7.) Ko | 12/2020. (II. 7.) Korm. rendelet | - | - | noURL",
                       "BTK | 2012. évi C. törvény (Btk.) | - | 2012-100-00-00 | unknown"};
}

void TestValidityCheckService::extractCodeReferences()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    // Must come before makeService, so that a line written while the service is created is caught
    // too. The last check then demands that neither setup nor extraction wrote anything.
    Diagnostics diagnostics;
    const auto service = makeService(m_cache->path());
    QCOMPARE(describe(service->extractCodeReferences(text)), rows);
    QCOMPARE(diagnostics.lines(), QStringList());
}

void TestValidityCheckService::wellKnownActsEachGiveTheirRow()
{
    // Each abbreviation as a letter writes it; the table gives the expected code and page.
    const QStringList abbreviations{"Alaptörvény", "Kp.",      "Ákr.",    "Eütv.", "Ptk.",   "Btk.",    "Be.",
                                    "Pp.",         "Vht.",     "Mt.",     "Gt.",   "Kbt.",   "Infotv.", "Kat.",
                                    "Áfa tv.",     "Szja tv.", "Köznev.", "Nkt.",  "EBHTv.", "Szabstv."};
    const QList<ValidityCheckService::WellKnownAct> &acts = ValidityCheckService::wellKnownActs();
    // The list and the table are paired by position, so an entry added to the table needs its
    // abbreviation at the same place here. The size check comes first because at(i) below would
    // otherwise run past the shorter list.
    QCOMPARE(acts.size(), abbreviations.size());
    // One service handles all calls. "Köznev." and "Nkt." each give a row in their own call
    // although they share a page, so duplicates are judged within one text and not remembered
    // across calls.
    const auto service = makeService(m_cache->path());
    for (qsizetype i = 0; i < acts.size(); ++i) {
        const QList<LegalCodeValidity> rows =
            service->extractCodeReferences(QStringLiteral("a ") + abbreviations.at(i) + " szerint");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).code, acts.at(i).code);
        QCOMPARE(rows.at(0).name, acts.at(i).title);
        // The address expected here is the prefix followed by the table's page without its first
        // 12 characters.
        QCOMPARE(rows.at(0).njtURL, std::optional<QString>(prefix() + acts.at(i).page.mid(12)));
        QCOMPARE(rows.at(0).status, Status::unknown);
    }
    // All at once: "Köznev." and "Nkt." share their page, so one of the twenty goes.
    QCOMPARE(service->extractCodeReferences(abbreviations.join(QLatin1Char(' '))).size(), 19);
}

void TestValidityCheckService::letterOfSeveralMegabytes()
{
    // About 4 MB of ordinary letter text with no-break spaces, citations at the start, in the middle
    // and at the end, and a parenthesis that is never closed.
    const QString filler = QStringLiteral("A felperes a\u00a0kereseti kérelmét fenntartotta, és a bíróság a "
                                          "tárgyalást 2021.\u00a0március\u00a03.\u00a0napjára elhalasztotta. ");
    // Used twice, so the text holds 40,000 copies of a sentence of more than 100 characters. Each
    // copy also has a year followed by a full stop, the way an act's title begins, without being
    // one.
    const QString block = filler.repeated(20000);
    const QString text = QStringLiteral("Hivatkozom a 2013.\u00a0évi V. törvényre (Ptk.). ") + block
        + QStringLiteral(" A 12/2020. (II. 7.) Korm. rendelet és a 2016. évi CL. törvény. (") + block
        + QStringLiteral(" Végül a 2015. évi V. törvény és a Btk.");
    QVERIFY(text.size() > 4'000'000);

    const auto service = makeService(m_cache->path());
    // Citations at both ends and in the middle must survive, in the usual order of acts, decrees
    // and well-known acts. "törvényre" shows that a suffix on the title does no harm, and Ptk. is
    // dropped for sharing the page of V of 2013.
    QCOMPARE(describe(service->extractCodeReferences(text)),
             (QStringList{"B-2013-5 | 2013. évi V. törvény a próba polgári ügyekről | 2013 | 2013-5-00-00 | unknown",
                          "D-2016-150 | 2016. évi CL. törvény a próba eljárásról | 2016 | 2016-150-00-00 | unknown",
                          "RAW-2015-V | 2015. évi V. törvény | 2015 | 2015-5-00-00 | notInDB",
                          "RAW-R-12/2020. (II. 7.) Ko | 12/2020. (II. 7.) Korm. rendelet | - | - | noURL",
                          "BTK | 2012. évi C. törvény (Btk.) | - | 2012-100-00-00 | unknown"}));
}

// Only texts are listed here. The expected citations come from running the expression itself, so a
// row can be added without working out its result by hand.
void TestValidityCheckService::decreeCitationsAsTheExpressionFindsThem_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("government decree") << "a 12/2020. (II. 7.) Korm. rendelet szerint";
    QTest::newRow("ministerial decree") << "a 20/2012. (VIII. 31.) EMMI rendelet 51. §-a";
    // Case is ignored and nothing is required after "rendelet", so a longer word still counts and
    // the citation ends inside it.
    QTest::newRow("upper case and a word after") << "az 5/2019. (I. 1.) KORM. RENDELETTEL és a 5/2019. (I. 1.) x "
                                                    "rendeletek";
    QTest::newRow("no space before the date") << "12/2020.(II. 7.) Korm. rendelet";
    QTest::newRow("line breaks inside") << "a 10/2020. (XII. 22.)\nBM\nrendelet";
    QTest::newRow("no-break spaces") << QStringLiteral("12/2020.\u00a0(II.\u00a07.)\u00a0Korm.\u00a0rendelet");
    // The digits before the slash are taken as one run, so the citation starts at 912 and not at
    // 12.
    QTest::newRow("number inside a longer digit run") << "a 912/2020. (II. 7.) Korm. rendelet";
    // The start at 1 fails, because "2/" is not a four-digit year. The search goes on from there
    // and finds "2/2020. (II. 7.) Korm. rendelet".
    QTest::newRow("digits before a slash run") << "1/2/2020. (II. 7.) Korm. rendelet";
    // After four digits a full stop must follow, so 12/20201 gives nothing and only the second
    // citation is found.
    QTest::newRow("five-digit year") << "12/20201. (II. 7.) Korm. rendelet és 12/2020. (I. 1.) X rendelet";
    // The parenthesis needs at least one character inside, which leaves only 13/2020.
    QTest::newRow("empty parenthesis") << "12/2020. () Korm. rendelet, 13/2020. (I.) Korm. rendelet";
    QTest::newRow("parenthesis never closed") << "12/2020. (II. 7. Korm. rendelet";
    // The text in the parenthesis may hold another opening one and ends at the first closing one.
    // The match from 1/2021 therefore runs through to "BM rendelet" and swallows 2/2021; the next
    // citation is 3/2021.
    QTest::newRow("one parenthesis for two numbers")
        << "1/2021. (a 2/2021. (I. 1.) BM rendelet) x rendelet, 3/2021. (I. 2.) IM rendelet";
    // An issuer may hold neither a comma nor a semicolon, so both halves give nothing.
    QTest::newRow("comma or semicolon as issuer") << "12/2020. (II. 7.) , rendelet; 12/2020. (II. 7.) a;b rendelet";
    QTest::newRow("two spaces after the parenthesis") << "12/2020. (II. 7.)  Korm.   rendelet";
    // White space may be missing before the parenthesis but not after it, so this text has no
    // citation.
    QTest::newRow("no space after the parenthesis") << "12/2020. (II. 7.)Korm. rendelet";
    // A closing parenthesis is allowed in the issuer, so "a)" and even ")" alone pass. The third
    // fails because ")" follows the date without a space.
    QTest::newRow("issuer with a parenthesis")
        << "12/2020. (II. 7.) a) rendelet és 13/2020. (II. 7.) ) rendelet és 14/2020. (x)) ) rendelet";
    // The second citation starts at the very character where the first one ends, so the scan has
    // to resume there without skipping anything.
    QTest::newRow("citations back to back") << "1/2020. (I. 1.) A rendelet2/2020. (I. 2.) B rendelet";
    // Whether \d takes digits outside ASCII depends on how Regex sets up the expression; the scan
    // has to give the same answer, whichever it is.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662/\u0662\u0660\u0662\u0660. (II. 7.) Korm. "
                                                           "rendelet");
    // The whole run of 2000 digits belongs to the citation, so a scan must go back to its first
    // digit and may not stop at some shorter length.
    QTest::newRow("run of digits, then a decree") << QString(2000, u'7') + "/2020. (I. 1.) X rendelet";
    // The first opening reaches to the only closing parenthesis, so all 300 beginnings end up in
    // one citation, followed by 2/2021.
    QTest::newRow("many openings, one closing")
        << QStringLiteral("1/2021. (").repeated(300) + ") Korm. rendelet 2/2021. (x) y rendelet";
    // Each of the 300 beginnings looks for a closing parenthesis that does not come, so the result
    // is empty.
    QTest::newRow("openings without a closing") << QStringLiteral("1/2021. (").repeated(300);
}

void TestValidityCheckService::decreeCitationsAsTheExpressionFindsThem()
{
    QFETCH(QString, text);
    // Lists are compared whole, so a citation that is missing, extra, cut differently or out of
    // order fails the row.
    QCOMPARE(ValidityCheckService::decreeCitations(text), decreeCitationsAsWritten(text));
}

void TestValidityCheckService::decreeCitationsOfTheDataPack()
{
    // The statute texts read in place: every paragraph of every code, and each file's paragraphs
    // joined into one text, so citations that reach from one paragraph into the next count too.
    const QString folder = QStringLiteral(PVX_LEGAL_DATA_FOLDER);
    const QStringList files = QDir(folder + QStringLiteral("/paragraphs")).entryList({"*.jsonl"}, QDir::Files);
    // Without the data the test is skipped, not failed, so the other tests can run on a machine
    // that has no data pack.
    if (folder.isEmpty() || files.isEmpty())
        QSKIP("no statute data pack");
    qsizetype citations = 0;
    for (const QString &name : files) {
        QFile file(folder + QStringLiteral("/paragraphs/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString joined;
        while (!file.atEnd()) {
            // Each line is one JSON object. A line that does not parse gives an empty object and
            // so two empty texts, which the check below passes over.
            const QJsonObject row = QJsonDocument::fromJson(file.readLine()).object();
            const QString content = row.value(QLatin1String("content")).toString();
            const QString original = row.value(QLatin1String("content_original")).toString();
            for (const QString &text : {content, original}) {
                if (text.isEmpty())
                    continue;
                // Compared paragraph by paragraph first, so that a difference is found on a short
                // text and not only in the joined one.
                const QStringList found = ValidityCheckService::decreeCitations(text);
                QCOMPARE(found, decreeCitationsAsWritten(text));
                citations += found.size();
                // The line break counts as white space for the expression, so a citation can run
                // on from one text into the next in the joined string.
                joined += text + QLatin1Char('\n');
            }
        }
        QCOMPARE(ValidityCheckService::decreeCitations(joined), decreeCitationsAsWritten(joined));
    }
    // The pack cites decrees; a scan that found none would prove nothing.
    QVERIFY(citations > 0);
}

void TestValidityCheckService::withoutLegalDatabase()
{
    // Declared before the service that is built on it, so it also outlives it.
    LegalDatabaseService missing(nullptr);
    Diagnostics diagnostics;
    ValidityCheckService service(missing, m_cache->path());
    // A missing legal database is reported once, as a failure to fill the cache and not as a
    // failure to set it up. The pool is therefore there, and the file has its table with no rows
    // in it.
    QCOMPARE(diagnostics.lines(),
             QStringList{ValidityCheckService::syncErrorPrefix + LegalDatabaseService::notFoundMessage});
    QVERIFY(service.pool());
    QCOMPARE(cacheRows(m_cache->filePath(ValidityCheckService::cacheFileName)).size(), 0);

    // With no database to look in, both citations that are found in other tests turn into RAW
    // rows. Ptk. is still dropped, because the address of the act is worked out from its title and
    // matches the page of the well-known act.
    QCOMPARE(describe(service.extractCodeReferences(
                 "A 2013. évi V. törvény, az 5/2019. (I. 1.) Korm. rendelet és a Ptk. szerint")),
             (QStringList{"RAW-2013-V | 2013. évi V. törvény | 2013 | 2013-5-00-00 | notInDB",
                          "RAW-R-5/2019. (I. 1.) Korm | 5/2019. (I. 1.) Korm. rendelet | - | - | noURL"}));
}

void TestValidityCheckService::syncFillsTheCacheOnce()
{
    // Neither "Support" nor the folder below it exists yet, so the service has to create the whole
    // path.
    const QString cacheFolder = m_cache->filePath(QStringLiteral("Support/ParlavoxMac"));
    const QString cacheFile = cacheFolder + QLatin1Char('/') + ValidityCheckService::cacheFileName;
    // Lives across the three runs below; the last line of the test then demands that none of them
    // wrote anything.
    Diagnostics diagnostics;
    {
        // The block ends the service, and with it its hold on the cache file, before the file is
        // read and changed from outside.
        const auto service = makeService(cacheFolder);
        QVERIFY(service->pool());
        QCOMPARE(service->pool()->configuration().maximumReaderCount, 4);
        QVERIFY(!service->pool()->configuration().readonly);
    }
    const QString root = prefix();
    // The seven Hungarian codes in code order; the German act is left out. Codes with a page start
    // as unknown, the others as noURL, and neither date is set by the run. CLV is 155, hence the
    // page 2013-155-00-00.
    const QList<QStringList> expected{
        {"A-2013-155", "2013. évi CLV. törvény a próba ügyekről", "2013", root + "2013-155-00-00", "NULL", "NULL",
         "unknown"},
        {"B-2013-5", "2013. évi V. törvény a próba polgári ügyekről", "2013", root + "2013-5-00-00", "NULL", "NULL",
         "unknown"},
        {"C-2014-15", "2014. évi XV. törvény a próba adókról", "2014", root + "2014-15-00-00", "NULL", "NULL",
         "unknown"},
        {"D-2016-150", "2016. évi CL. törvény a próba eljárásról", "2016", root + "2016-150-00-00", "NULL", "NULL",
         "unknown"},
        {"R-112-2020", "112/2020. (IV. 10.) Korm. rendelet a próba díjakról", "NULL", "NULL", "NULL", "NULL", "noURL"},
        {"R-5-2019", "5/2019. (I. 1.) Korm. rendelet a próba nyilvántartásról", "NULL", "NULL", "NULL", "NULL",
         "noURL"},
        {"Z-NOURL", "Próba szabályzat évszám nélkül", "NULL", "NULL", "NULL", "NULL", "noURL"},
    };
    QCOMPARE(cacheRows(cacheFile), expected);

    // The table is made by the statement as written, blanks and line breaks included.
    std::shared_ptr<DatabasePool> pool = DatabasePool::open(cacheFile);
    // SQLite keeps the text of the CREATE statement in its schema table but normalises its opening
    // words, so the comparison starts at the first parenthesis.
    const QString storedSql = pool->read([](Database &db) {
        QString sql;
        db.forEachRow(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'legal_code_validity'"), {},
                      [&sql](const Row &row) { sql = row.text("sql"); });
        return sql;
    });
    // Lets go of the test's own pool before the file is changed by the statements below.
    pool.reset();
    QVERIFY2(ValidityCheckService::createValidityTable.endsWith(storedSql.mid(storedSql.indexOf(QLatin1Char('(')))),
             qPrintable(storedSql));
    QVERIFY(storedSql.contains(QStringLiteral("status        TEXT NOT NULL DEFAULT 'unknown'\n    )")));

    // A later run adds only codes that are new by code and never changes a row that is there.
    QVERIFY(test::runSql(cacheFile,
                         "UPDATE legal_code_validity SET status = 'valid', name = 'kept' "
                         "WHERE code = 'B-2013-5'; DELETE FROM legal_code_validity WHERE code = 'Z-NOURL'; "
                         "INSERT INTO legal_code_validity (code, name) VALUES ('GONE', 'régi sor')"));
    {
        // Creating the service is the whole run. It has to put Z-NOURL back and leave both the
        // changed B-2013-5 and the unknown GONE as they are.
        const auto service = makeService(cacheFolder);
    }
    QList<QStringList> second = expected;
    // Row 1 is B-2013-5. GONE goes in at index 4 because it sorts after D-2016-150 and before
    // R-112-2020, and its status is the default of the table, since the INSERT named none.
    second[1][1] = QStringLiteral("kept");
    second[1][6] = QStringLiteral("valid");
    second.insert(4, QStringList{"GONE", "régi sor", "NULL", "NULL", "NULL", "NULL", "unknown"});
    QCOMPARE(cacheRows(cacheFile), second);

    // With nothing new, a run inserts nothing.
    {
        const auto service = makeService(cacheFolder);
    }
    QCOMPARE(cacheRows(cacheFile), second);
    QCOMPARE(diagnostics.lines(), QStringList());
}

void TestValidityCheckService::syncFailureKeepsNoRowOfTheRun()
{
    // A table made by another version that refuses the status of codes without an address: the
    // first rows of the run go in, then one is refused, and the run leaves none of them behind.
    const QString cacheFile = m_cache->filePath(ValidityCheckService::cacheFileName);
    // The four acts have an address and pass the CHECK; R-112-2020 is the first code with the
    // status noURL and is refused. The row OLD was there before the run and shows that undoing the
    // run does not touch earlier content.
    QVERIFY(test::runSql(cacheFile,
                         "CREATE TABLE legal_code_validity (code TEXT PRIMARY KEY, name TEXT NOT NULL, "
                         "year INTEGER, njt_url TEXT, last_checked TEXT, njt_modified TEXT, "
                         "status TEXT NOT NULL CHECK (status <> 'noURL'));"
                         "INSERT INTO legal_code_validity (code, name, status) VALUES ('OLD', 'régi', 'valid')"));
    Diagnostics diagnostics;
    const auto service = makeService(m_cache->path());
    QCOMPARE(diagnostics.lines().size(), 1);
    // The failure is reported once, under the sync prefix and with SQLite's error behind it, and
    // creating the service still succeeds.
    QVERIFY2(diagnostics.lines().at(0).startsWith(ValidityCheckService::syncErrorPrefix + "SQLite error"),
             qPrintable(diagnostics.lines().at(0)));
    QCOMPARE(cacheRows(cacheFile), (QList<QStringList>{{"OLD", "régi", "NULL", "NULL", "NULL", "NULL", "valid"}}));
    // Reports are made from the legal database, so a cache that could not be filled does not take
    // this row away.
    QCOMPARE(service->extractCodeReferences("2013. évi V. törvény").size(), 1);
}

// The texts in the "failure" column choose the branch in the test below, where the last one is the
// else branch. The pool is kept only in that case, because there the file opens as a database and
// just the creation of the table fails.
void TestValidityCheckService::setupFailureLeavesReportsWorking_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("poolKept");
    QTest::newRow("cache folder is a file") << "folder is a file" << false;
    QTest::newRow("a parent of the cache folder is a file") << "parent is a file" << false;
    QTest::newRow("cache file is no database") << "not a database" << false;
    QTest::newRow("cache file is an empty folder") << "file is a folder" << false;
    QTest::newRow("table name taken by an index") << "name taken" << true;
}

void TestValidityCheckService::setupFailureLeavesReportsWorking()
{
    QFETCH(QString, failure);
    QFETCH(bool, poolKept);
    QString cacheFolder = m_cache->filePath(QStringLiteral("ParlavoxMac"));
    const QString cacheFile = cacheFolder + QLatin1Char('/') + ValidityCheckService::cacheFileName;
    if (failure == QStringLiteral("folder is a file")) {
        QVERIFY(test::writeFile(cacheFolder, "not a folder"));
    } else if (failure == QStringLiteral("parent is a file")) {
        QVERIFY(test::writeFile(m_cache->filePath(QStringLiteral("Support")), "not a folder"));
        // The folder changes after cacheFile was put together, so in this case cacheFile no longer
        // names the service's file. It is used only in cases that leave the folder as it was.
        cacheFolder = m_cache->filePath(QStringLiteral("Support/ParlavoxMac"));
    } else if (failure == QStringLiteral("not a database")) {
        QVERIFY(QDir().mkpath(cacheFolder));
        // Repeated 50 times it makes 2,400 bytes, well beyond the 100-byte header of an SQLite
        // file, so SQLite reads a full header and finds it wrong.
        QVERIFY(test::writeFile(cacheFile, QByteArray("Kedves Ügyfél! Ez egy levél, nem adatbázis.\n").repeated(50)));
    } else if (failure == QStringLiteral("file is a folder")) {
        // Makes a folder at the path of the cache file itself, along with its parents, so the name
        // is taken by something that cannot be opened as a file.
        QVERIFY(QDir().mkpath(cacheFile));
    } else {
        QVERIFY(QDir().mkpath(cacheFolder));
        // Tables and indexes share one set of names in SQLite, so the table cannot be created
        // while an index has its name.
        QVERIFY(test::runSql(cacheFile,
                             "CREATE TABLE other (code TEXT); "
                             "CREATE INDEX legal_code_validity ON other (code)"));
    }

    Diagnostics diagnostics;
    const auto service = makeService(cacheFolder);
    // Exactly one line, and under the setup prefix: no second complaint about the fill may follow.
    // The check on the size makes sure that a reason stands behind the prefix.
    QCOMPARE(diagnostics.lines().size(), 1);
    QVERIFY2(diagnostics.lines().at(0).startsWith(ValidityCheckService::setupErrorPrefix),
             qPrintable(diagnostics.lines().at(0)));
    QVERIFY(diagnostics.lines().at(0).size() > ValidityCheckService::setupErrorPrefix.size());
    QCOMPARE(bool(service->pool()), poolKept);

    // The same rows as with a working cache, the first one even from the legal database, so a
    // report does not depend on the cache in any of these cases.
    QCOMPARE(describe(service->extractCodeReferences("A 2013. évi V. törvény és a Btk.")),
             (QStringList{"B-2013-5 | 2013. évi V. törvény a próba polgári ügyekről | 2013 | 2013-5-00-00 | unknown",
                          "BTK | 2012. évi C. törvény (Btk.) | - | 2012-100-00-00 | unknown"}));
    // A file that is no database must keep its content; the service may not replace it with a new
    // cache.
    if (failure == QStringLiteral("not a database"))
        QVERIFY(test::readFile(cacheFile).startsWith(QByteArray("Kedves Ügyfél")));
}

void TestValidityCheckService::sharedInstanceIsMadeOnce()
{
    // The application's instance reads the legal database of the resources folder and keeps its
    // cache in Application Support.
    QTemporaryDir resources;
    QVERIFY(QFile::copy(m_databasePath, resources.filePath(LegalDatabaseService::resourceFileName)));
    // Has to be set before the first call of shared(), because that call creates the instance for
    // the rest of the process and reads the folder only then.
    qputenv("PARLAVOX_RESOURCES_DIR", QFile::encodeName(resources.path()));

    Diagnostics diagnostics;
    QList<QFuture<ValidityCheckService *>> starts;
    // Four tasks on the thread pool and this thread ask for the instance at about the same time,
    // so the first creation may be contested. All must get the same address.
    for (int i = 0; i < 4; ++i)
        starts << QtConcurrent::run([] { return &ValidityCheckService::shared(); });
    ValidityCheckService *const first = &ValidityCheckService::shared();
    // result() waits for its task, so after the loop none of them is still running when the cache
    // file is read.
    for (QFuture<ValidityCheckService *> &start : starts)
        QCOMPARE(start.result(), first);

    // The path is written out in full, so a change to the folder or file name in the service fails
    // here instead of leaving an existing cache behind unnoticed.
    const QString cacheFile = AppPaths::applicationSupport() + QStringLiteral("/ParlavoxMac/validity_cache.sqlite");
    QCOMPARE(ValidityCheckService::defaultCacheFolder() + QLatin1Char('/') + ValidityCheckService::cacheFileName,
             cacheFile);
    // Seven rows and no console line mean that the instance found the copied database and filled
    // the cache from it without an error.
    QCOMPARE(cacheRows(cacheFile).size(), 7);
    QCOMPARE(diagnostics.lines(), QStringList());
    QCOMPARE(first->extractCodeReferences("a 2014. évi XV. törvény").at(0).code, QStringLiteral("C-2014-15"));
}

PVX_GUILESS_TEST_MAIN(TestValidityCheckService)

} // namespace tst_ValidityCheckService

#include "tst_ValidityCheckService.moc"
