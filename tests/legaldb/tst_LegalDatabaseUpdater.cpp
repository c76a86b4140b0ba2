#include "UpdateFixtures.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/UserDefaults.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "localization/UIStr.h"
#include "platform/Notifications.h"
#include "support/AwaitTask.h"
#include "support/FakeBackend.h"
#include "support/FixedClock.h"
#include "support/ModelSignalLog.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <sys/file.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalDatabaseUpdater {

using namespace pvx;
using pvx::test::FakeBackend;
using pvx::test::Wrapper;
using Reply = FakeBackend::Reply;

namespace {

const QString fixturePath = QStringLiteral(PVX_LEGALDB_FIXTURE);
const QString newCode = QStringLiteral("UJ");
const QString downloadPath = QStringLiteral("/files/legal_database.sqlite.gz");
const QString separatorLine = QString(29, QChar(0x2500));
const QString errorLine = QStringLiteral("error");

// Remembers what would have been shown.
class RecordingNotifications : public Notifications
{
public:
    void post(const Notification &notification) override { posted.append(notification); }
    QList<Notification> posted;
};

QStringList lines(const QList<CheckLogEntry> &log)
{
    QStringList result;
    for (const CheckLogEntry &entry : log)
        result << entry.line;
    return result;
}

QStringList errorLines(const QList<CheckLogEntry> &log)
{
    QStringList result;
    for (const CheckLogEntry &entry : log) {
        if (entry.isError)
            result << entry.line;
    }
    return result;
}

QStringList codesOf(LegalDatabaseService &service)
{
    QStringList codes;
    for (const LegalCode &code :
         service.read([](Database &db) { return LegalDatabaseService::legalCodesQuery(db, QStringLiteral("HU")); }))
        codes << code.code;
    return codes;
}

QJsonObject jurisdiction(const QString &code, qint64 paragraphs)
{
    return QJsonObject{{"code", code}, {"name", code}, {"flag", "x"}, {"laws", 1}, {"paragraphs", paragraphs},
                       {"source", "s"}};
}

QJsonObject versionReply(const QString &version, const QString &url, const std::optional<QJsonArray> &list)
{
    QJsonObject reply{{"version", version}, {"downloadUrl", url}, {"sizeBytes", 1234}, {"releaseNotes", "notes"}};
    if (list)
        reply.insert("jurisdictions", *list);
    return reply;
}

// The check's first lines on a Hungarian interface with the fixture database installed.
QStringList fixtureHead()
{
    return {QStringLiteral("📂 Telepített adatbázis elemzése..."),
            QStringLiteral("   🇩🇪 Németország: 2 §, 1 ✓ naprakész"),
            QStringLiteral("   🇭🇺 Magyarország: 7 §, 3 ✓ naprakész"),
            QStringLiteral("   🌐 Nemzetközi jog: 2 §, 1 ✓ naprakész"),
            QStringLiteral("   🏛 Oroszország: 1 §, 1 ✓ naprakész"),
            QStringLiteral("   🇺🇸 Egyesült Államok: 5 §, 4 ✓ naprakész"),
            QStringLiteral("🔗 Szerver lekérdezése...")};
}

enum class Installed { bundleOnly, previousDownload };
enum class Change { install, reset };

}  // namespace

class TestLegalDatabaseUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkLog_data();
    void checkLog();
    void checkLogModel();
    void checkLanguages_data();
    void checkLanguages();
    void silentServerEndsTheCheck();
    void backendThatIsNotAsked_data();
    void backendThatIsNotAsked();
    void secondCheckWhileOneRuns();
    void metaIsReadAtStart();
    void progress_data();
    void progress();
    void transferWithoutTotal();
    void installs_data();
    void installs();
    void failedUpdateKeepsTheInstalledDatabase_data();
    void failedUpdateKeepsTheInstalledDatabase();
    void downloadThatCannotStart_data();
    void downloadThatCannotStart();
    void nothingElseStartsDuringADownload();
    void reset_data();
    void reset();
    void interruptedChangeIsFinishedAtTheNextStart_data();
    void interruptedChangeIsFinishedAtTheNextStart();
    void killedUnpackingLeavesNothingAtTheNextStart_data();
    void killedUnpackingLeavesNothingAtTheNextStart();

private:
    void makeUpdater(const QString &databasePath);
    void installPreviousDownload(const QString &databasePath, const QString &version);
    QString databaseURL() const { return m_backend->url(downloadPath).toString(); }
    bool runCheck(const QJsonObject &reply);
    bool waitForDownloadEnd();

    QTemporaryDir m_dir;
    QString m_newDatabase;    // the fixture plus one Hungarian code of three paragraphs
    QString m_emptyDatabase;  // every table, no rows
    QString m_withoutTable;   // the new database without case_patterns
    QString m_walDatabase;    // the new database in write-ahead-log mode
    QString m_resources;

    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LegalDatabaseService> m_service;
    std::unique_ptr<LegalDatabaseUpdater> m_updater;
    RecordingNotifications m_notifications;
    test::FixedClock m_clock{QDateTime::fromString(QStringLiteral("2025-03-04T10:15:30Z"), Qt::ISODate)};
};

void TestLegalDatabaseUpdater::initTestCase()
{
    const QString extra = m_dir.filePath(QStringLiteral("extra"));
    QVERIFY(QDir().mkpath(extra + QStringLiteral("/paragraphs")));
    QVERIFY(test::writeFile(extra + QStringLiteral("/codes.jsonl"),
                            "{\"jurisdiction\": \"HU\", \"code\": \"UJ\", \"name\": \"Próba frissítés\", "
                            "\"year\": 2024, \"source\": null, \"licence\": null}\n"));
    QByteArray paragraphs;
    for (int i = 1; i <= 3; ++i)
        paragraphs += "{\"code\": \"UJ\", \"paragraph_number\": \"" + QByteArray::number(i)
            + "\", \"title\": null, \"content\": \"Frissítési próbaszöveg " + QByteArray::number(i)
            + ".\", \"section\": null, \"content_original\": null}\n";
    QVERIFY(test::writeFile(extra + QStringLiteral("/paragraphs/HU-UJ.jsonl"), paragraphs));

    m_newDatabase = test::buildDatabase({QStringLiteral(PVX_LEGALDB_FIXTURE_SOURCES), extra},
                                        m_dir.filePath(QStringLiteral("new.sqlite")));
    QVERIFY(!m_newDatabase.isEmpty());
    m_emptyDatabase = test::buildDatabase({}, m_dir.filePath(QStringLiteral("empty.sqlite")));
    QVERIFY(!m_emptyDatabase.isEmpty());

    m_withoutTable = m_dir.filePath(QStringLiteral("without-table.sqlite"));
    QVERIFY(QFile::copy(m_newDatabase, m_withoutTable));
    QVERIFY(test::runSql(m_withoutTable, "DROP TABLE case_patterns; VACUUM;"));
    m_walDatabase = m_dir.filePath(QStringLiteral("wal.sqlite"));
    QVERIFY(QFile::copy(m_newDatabase, m_walDatabase));
    QVERIFY(test::runSql(m_walDatabase, "PRAGMA journal_mode = WAL;"));

    // The application's own database of these tests is the fixture.
    m_resources = m_dir.filePath(QStringLiteral("resources"));
    QVERIFY(QDir().mkpath(m_resources));
    QVERIFY(QFile::copy(fixturePath, m_resources + QStringLiteral("/legal_database.sqlite")));
    qputenv("PARLAVOX_RESOURCES_DIR", QFile::encodeName(m_resources));
}

void TestLegalDatabaseUpdater::init()
{
    for (const QString &path : {LegalDatabaseUpdater::updatedDatabasePath(), LegalDatabaseUpdater::archivePath(),
                                LegalDatabaseUpdater::stagingPath(), LegalDBLocalMeta::filePath(),
                                LegalDatabaseUpdater::pendingMetaPath()})
        QFile::remove(path);
    LegalDatabaseUpdater::setInterruptionForTesting({});
    m_backend = std::make_unique<FakeBackend>();
    QVERIFY(m_backend->start());
    qputenv("PARLAVOX_BACKEND_ROOT", m_backend->root().toUtf8());
    m_defaults = std::make_unique<UserDefaults>(
        m_dir.filePath(QStringLiteral("defaults-%1.conf")).arg(QTest::currentTestFunction()));
    m_defaults->remove(QStringLiteral("kw_uiLanguage"));
    m_notifications.posted.clear();
    Notifications::setInstance(&m_notifications);
}

void TestLegalDatabaseUpdater::cleanup()
{
    m_updater.reset();
    m_service.reset();
    m_defaults.reset();
    m_backend.reset();
    Notifications::setInstance(nullptr);
}

void TestLegalDatabaseUpdater::makeUpdater(const QString &databasePath)
{
    m_service = std::make_unique<LegalDatabaseService>(LegalDatabaseService::openReadOnly(databasePath));
    m_updater = std::make_unique<LegalDatabaseUpdater>(*m_service, *m_defaults);
    m_updater->setClock(&m_clock);
}

void TestLegalDatabaseUpdater::installPreviousDownload(const QString &databasePath, const QString &version)
{
    QVERIFY(QFile::copy(databasePath, LegalDatabaseUpdater::updatedDatabasePath()));
    const LegalDBLocalMeta meta{version, m_clock.now().addDays(-30), LegalDBLocalMeta::downloadedSource};
    QVERIFY(meta.write(LegalDBLocalMeta::filePath()));
}

bool TestLegalDatabaseUpdater::runCheck(const QJsonObject &reply)
{
    m_backend->setReply(LegalDatabaseUpdater::versionPath, Reply::json(reply));
    test::awaitTask(m_updater->checkForUpdate());
    return m_updater->remoteInfo().has_value();
}

bool TestLegalDatabaseUpdater::waitForDownloadEnd()
{
    return QTest::qWaitFor([this] { return !m_updater->isDownloading(); }, 60000);
}

// --- Check ----------------------------------------------------------------------------------

void TestLegalDatabaseUpdater::checkLog_data()
{
    QTest::addColumn<Installed>("installed");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("metaVersion");  // of the previous download
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("updateAvailable");
    QTest::addColumn<bool>("hasRemoteInfo");
    QTest::addColumn<QString>("error");  // the one red line, empty when none

    const QString url = QStringLiteral("https://example.org/db.gz");
    const QString jurisdictions = QStringLiteral("🔍 Jogrendek ellenőrzése:");
    const QString hu = QStringLiteral("  (njt.jog.gov.hu)");

    QTest::newRow("up to date") << Installed::previousDownload << fixturePath << "2024.10"
                                << Reply::json(versionReply("2024.10", url, QJsonArray{jurisdiction("HU", 7)}))
                                << fixtureHead()
            + QStringList{jurisdictions, "   🇭🇺 Magyarország: ✓ naprakész" + hu, separatorLine,
                          "✅ Minden naprakész (v2024.10)"}
                                << "✅ Az adatbázis naprakész (v2024.10)." << false << true << QString();
    QTest::newRow("same version, downloaded file missing")
        << Installed::bundleOnly << fixturePath << "2024.10"
        << Reply::json(versionReply("2024.10", url, QJsonArray{jurisdiction("HU", 7)}))
        << fixtureHead()
            + QStringList{jurisdictions, "   🇭🇺 Magyarország: ✓ naprakész" + hu, separatorLine,
                          "✅ Új verzió elérhető: v2024.10",
                          "⚠️ Adatbázisfájl hiányzik — újratöltés szükséges"}
        << "🆕 Frissítés elérhető: v2024.10" << true << true << QString();
    QTest::newRow("1.0 is not 1.0.0") << Installed::bundleOnly << fixturePath << QString()
                                      << Reply::json(versionReply("1.0", url, QJsonArray()))
                                      << fixtureHead()
            + QStringList{jurisdictions,
                          "   🇩🇪 Németország: ✓ ellenőrizve  (gesetze-im-internet.de)",
                          "   🇭🇺 Magyarország: ✓ ellenőrizve" + hu,
                          "   🇺🇸 Egyesült Államok: ✓ ellenőrizve  (ecfr.gov / CFR-2025)",
                          "   🌐 Nemzetközi jog: ✓ ellenőrizve  (un.org / eur-lex.europa.eu)",
                          separatorLine,
                          "✅ Új verzió elérhető: v1.0"}
                                      << "🆕 Frissítés elérhető: v1.0" << true << true << QString();
    QTest::newRow("no list: verified marks in table order") << Installed::previousDownload << fixturePath << "2024.10"
                                                            << Reply::json(versionReply("2024.11", url, std::nullopt))
                                                            << fixtureHead()
            + QStringList{jurisdictions,
                          "   🇩🇪 Németország: ✓ ellenőrizve  (gesetze-im-internet.de)",
                          "   🇭🇺 Magyarország: ✓ ellenőrizve" + hu,
                          "   🇺🇸 Egyesült Államok: ✓ ellenőrizve  (ecfr.gov / CFR-2025)",
                          "   🌐 Nemzetközi jog: ✓ ellenőrizve  (un.org / eur-lex.europa.eu)",
                          separatorLine,
                          "✅ Új verzió elérhető: v2024.11"} << "🆕 Frissítés elérhető: v2024.11"
                                                            << true << true << QString();
    QTest::newRow("more paragraphs")
        << Installed::previousDownload << fixturePath << "2024.10"
        << Reply::json(versionReply("2024.11", url,
                                    QJsonArray{jurisdiction("RU", 100), jurisdiction("HU", 27), jurisdiction("US", 3),
                                               jurisdiction("DE", 2), jurisdiction("GB", 5), jurisdiction("HU", 1)}))
        << fixtureHead()
            + QStringList{jurisdictions,
                          "   🇩🇪 Németország: ✓ naprakész  (gesetze-im-internet.de)",
                          "   🇭🇺 Magyarország: ▲ +20 § elérhető" + hu,
                          "   🇺🇸 Egyesült Államok: ✓ naprakész  (ecfr.gov / CFR-2025)",
                          "   🇬🇧 Egyesült Királyság: ▲ +5 § elérhető  (legislation.gov.uk)",
                          separatorLine,
                          "✅ Új verzió elérhető: v2024.11"}
        << "🆕 Frissítés elérhető: v2024.11" << true << true << QString();
    QTest::newRow("RU only") << Installed::previousDownload << fixturePath << "2024.10"
                             << Reply::json(versionReply("2024.10", url, QJsonArray{jurisdiction("RU", 3)}))
                             << fixtureHead()
            + QStringList{jurisdictions, separatorLine, "✅ Minden naprakész (v2024.10)"}
                             << "✅ Az adatbázis naprakész (v2024.10)." << false << true << QString();
    QTest::newRow("empty database") << Installed::previousDownload << m_emptyDatabase << "2024.10"
                                    << Reply::json(versionReply("2024.10", url, QJsonArray{jurisdiction("HU", 3)}))
                                    << QStringList{"📂 Telepített adatbázis elemzése...",
                                                   "   (üres adatbázis)",
                                                   "🔗 Szerver lekérdezése...",
                                                   jurisdictions,
                                                   "   🇭🇺 Magyarország: ▲ +3 § elérhető" + hu,
                                                   separatorLine,
                                                   "✅ Minden naprakész (v2024.10)"}
                                    << "✅ Az adatbázis naprakész (v2024.10)." << false << true << QString();
    QTest::newRow("status 204") << Installed::previousDownload << fixturePath << "2024.10" << Reply::text({}, 204)
                                << fixtureHead() + QStringList{"❌ Szerver hiba (HTTP 204)"}
                                << "❌ Szerver hiba (HTTP 204)" << false << false << "❌ Szerver hiba (HTTP 204)";
    QTest::newRow("status 503 with a valid body")
        << Installed::previousDownload << fixturePath << "2024.10"
        << Reply::json(versionReply("2024.11", url, std::nullopt), 503)
        << fixtureHead() + QStringList{"❌ Szerver hiba (HTTP 503)"} << "❌ Szerver hiba (HTTP 503)" << false << false
        << "❌ Szerver hiba (HTTP 503)";
    const QString formatLine = QStringLiteral("❌ Kapcsolódási hiba: ") + LegalDBVersionInfo::wrongFormatDescription();
    const QString missingLine = QStringLiteral("❌ Kapcsolódási hiba: ") + LegalDBVersionInfo::missingDataDescription();
    const QString connectionError = UIStr::connectionError(AppLanguage::hu);
    QTest::newRow("bad JSON") << Installed::previousDownload << fixturePath << "2024.10"
                              << Reply::text("{\"version\": \"2024.11\",", 200, "application/json")
                              << fixtureHead() + QStringList{formatLine} << connectionError << false << false
                              << formatLine;
    QJsonObject withoutSize = versionReply("2024.11", url, std::nullopt);
    withoutSize.remove("sizeBytes");
    QTest::newRow("missing key") << Installed::previousDownload << fixturePath << "2024.10" << Reply::json(withoutSize)
                                 << fixtureHead() + QStringList{missingLine} << connectionError << false << false
                                 << missingLine;
    QJsonObject textSize = versionReply("2024.11", url, std::nullopt);
    textSize.insert("sizeBytes", "1234");
    QTest::newRow("wrong type") << Installed::previousDownload << fixturePath << "2024.10" << Reply::json(textSize)
                                << fixtureHead() + QStringList{formatLine} << connectionError << false << false
                                << formatLine;
    QJsonObject element = jurisdiction("HU", 3);
    element.remove("flag");
    QTest::newRow("bad list element") << Installed::previousDownload << fixturePath << "2024.10"
                                      << Reply::json(
                                             versionReply("2024.11", url, QJsonArray{jurisdiction("DE", 1), element}))
                                      << fixtureHead() + QStringList{missingLine} << connectionError << false << false
                                      << missingLine;
    const QString refusedLine = QStringLiteral("❌ Kapcsolódási hiba: Could not connect to the server.");
    QTest::newRow("refused") << Installed::previousDownload << fixturePath << "2024.10" << Reply::dropped()
                             << fixtureHead() + QStringList{refusedLine} << connectionError << false << false
                             << refusedLine;
}

void TestLegalDatabaseUpdater::checkLog()
{
    QFETCH(Installed, installed);
    QFETCH(QString, database);
    QFETCH(QString, metaVersion);
    QFETCH(Reply, reply);
    QFETCH(QStringList, expectedLines);
    QFETCH(QString, status);
    QFETCH(bool, updateAvailable);
    QFETCH(bool, hasRemoteInfo);
    QFETCH(QString, error);

    if (!metaVersion.isEmpty()) {
        const LegalDBLocalMeta meta{metaVersion, m_clock.now(), LegalDBLocalMeta::downloadedSource};
        QVERIFY(meta.write(LegalDBLocalMeta::filePath()));
    }
    if (installed == Installed::previousDownload)
        QVERIFY(QFile::copy(database, LegalDatabaseUpdater::updatedDatabasePath()));
    makeUpdater(database);
    if (reply.dropConnection) {
        // Nothing listens on the port of a server that has gone.
        const QString root = m_backend->root();
        m_backend.reset();
        qputenv("PARLAVOX_BACKEND_ROOT", root.toUtf8());
        m_updater = std::make_unique<LegalDatabaseUpdater>(*m_service, *m_defaults);
    } else {
        m_backend->setReply(LegalDatabaseUpdater::versionPath, reply);
    }

    QSignalSpy logChanges(m_updater.get(), &LegalDatabaseUpdater::checkLogChanged);
    test::awaitTask(m_updater->checkForUpdate());

    QCOMPARE(lines(m_updater->checkLog()), expectedLines);
    // Written line by line, so the screen can follow.
    QVERIFY(logChanges.count() >= expectedLines.size());
    QCOMPARE(errorLines(m_updater->checkLog()), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(m_updater->statusMessage(), status);
    QCOMPARE(m_updater->updateAvailable(), updateAvailable);
    QCOMPARE(m_updater->remoteInfo().has_value(), hasRemoteInfo);
    QCOMPARE(m_updater->lastError(), error.isEmpty() ? std::optional<QString>() : std::optional<QString>(error));
    QVERIFY(!m_updater->isChecking());
    if (m_backend) {
        const FakeBackend::Request request = m_backend->lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, LegalDatabaseUpdater::versionPath);
    }
}

void TestLegalDatabaseUpdater::checkLogModel()
{
    makeUpdater(fixturePath);
    CheckLogModel &model = m_updater->checkLogModel();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    test::ModelSignalLog log(model);

    m_updater->appendLog(QStringLiteral("első"));
    m_updater->appendLog(QStringLiteral("második"));
    m_updater->appendErrorLog(QStringLiteral("hiba"));
    QCOMPARE(log.take(), (QStringList{"inserted 0-0", "inserted 1-1", "inserted 2-2"}));
    QCOMPARE(model.index(2).data().toString(), QStringLiteral("hiba"));
    QCOMPARE(model.index(2).data(CheckLogModel::IsErrorRole).toBool(), true);
    QCOMPARE(model.index(0).data(CheckLogModel::IsErrorRole).toBool(), false);

    // One line replaced in place.
    LegalDatabaseUpdater::CheckLog lines = m_updater->checkLog();
    lines[1] = CheckLogEntry::make(QStringLiteral("javított"), false);
    m_updater->setCheckLog(lines);
    QCOMPARE(log.take(), QStringList{"changed 1-1"});
    QCOMPARE(model.index(1).data(CheckLogModel::LineRole).toString(), QStringLiteral("javított"));

    // The screen's clear button.
    m_updater->setCheckLog({});
    QCOMPARE(log.take(), QStringList{"removed 0-2"});

    // A whole check writes its lines one by one.
    m_backend->setReply(LegalDatabaseUpdater::versionPath, Reply::json(QJsonObject{}, 500));
    test::awaitTask(m_updater->checkForUpdate());
    const QStringList written = log.take();
    QVERIFY(!written.isEmpty());
    for (qsizetype i = 0; i < written.size(); ++i)
        QCOMPARE(written.at(i), QStringLiteral("inserted %1-%1").arg(i));
    QCOMPARE(model.items(), m_updater->checkLog());
}

void TestLegalDatabaseUpdater::checkLanguages_data()
{
    QTest::addColumn<QVariant>("storedLanguage");  // invalid: no stored value
    QTest::addColumn<QString>("analysisLine");
    QTest::addColumn<QString>("russiaLine");
    QTest::addColumn<QString>("status");

    QTest::newRow("missing") << QVariant() << "📂 Telepített adatbázis elemzése..."
                             << "   🏛 Oroszország: 1 §, 1 ✓ naprakész"
                             << "❌ Szerver hiba (HTTP 204)";
    QTest::newRow("unknown code") << QVariant("xx") << "📂 Telepített adatbázis elemzése..."
                                  << "   🏛 Oroszország: 1 §, 1 ✓ naprakész"
                                  << "❌ Szerver hiba (HTTP 204)";
    QTest::newRow("auto") << QVariant("auto") << "📂 Analyzing installed database..."
                          << "   🏛 Russia: 1 §, 1 ✓ up to date"
                          << "❌ Server error (HTTP 204)";
    // English texts, but the region names of the language's own locale.
    QTest::newRow("French") << QVariant("fr") << "📂 Analyzing installed database..."
                            << "   🏛 Russie: 1 §, 1 ✓ up to date"
                            << "❌ Server error (HTTP 204)";
    QTest::newRow("German") << QVariant("de") << "📂 Installierte Datenbank analysieren..."
                            << "   🏛 Russland: 1 §, 1 ✓ aktuell"
                            << "❌ Serverfehler (HTTP 204)";
    QTest::newRow("Russian") << QVariant("ru") << "📂 Анализ базы данных..."
                             << "   🏛 Россия: 1 §, 1 ✓ актуально"
                             << "❌ Ошибка сервера (HTTP 204)";
}

void TestLegalDatabaseUpdater::checkLanguages()
{
    QFETCH(QVariant, storedLanguage);
    QFETCH(QString, analysisLine);
    QFETCH(QString, russiaLine);
    QFETCH(QString, status);
    if (storedLanguage.isValid())
        m_defaults->setValue(QStringLiteral("kw_uiLanguage"), storedLanguage);
    makeUpdater(fixturePath);
    m_backend->setReply(LegalDatabaseUpdater::versionPath, Reply::text({}, 204));

    test::awaitTask(m_updater->checkForUpdate());
    const QStringList log = lines(m_updater->checkLog());
    QVERIFY(log.size() > 4);
    QCOMPARE(log.first(), analysisLine);
    QCOMPARE(log.at(4), russiaLine);
    QCOMPARE(m_updater->statusMessage(), status);
}

void TestLegalDatabaseUpdater::silentServerEndsTheCheck()
{
    makeUpdater(fixturePath);
    m_updater->setTransferTimeout(std::chrono::milliseconds(300));
    Reply silent = Reply::json(versionReply("2024.11", "https://example.org/db.gz", std::nullopt));
    silent.delayMs = 20000;
    m_backend->setReply(LegalDatabaseUpdater::versionPath, silent);

    test::awaitTask(m_updater->checkForUpdate());
    QVERIFY(!m_updater->isChecking());
    QCOMPARE(lines(m_updater->checkLog()).last(), QStringLiteral("❌ Kapcsolódási hiba: The request timed out."));
    QCOMPARE(m_updater->statusMessage(), UIStr::connectionError(AppLanguage::hu));
}

void TestLegalDatabaseUpdater::backendThatIsNotAsked_data()
{
    QTest::addColumn<QString>("root");
    QTest::newRow("plain http to another host") << "http://example.org";
    QTest::newRow("another scheme") << "ftp://127.0.0.1";
    QTest::newRow("user info") << "https://user:secret@example.org";
    QTest::newRow("not an address") << "https://exa mple.org";
}

void TestLegalDatabaseUpdater::backendThatIsNotAsked()
{
    QFETCH(QString, root);
    qputenv("PARLAVOX_BACKEND_ROOT", root.toUtf8());
    makeUpdater(fixturePath);

    test::awaitTask(m_updater->checkForUpdate());
    const QString line = QStringLiteral("❌ Érvénytelen szerver URL");
    QCOMPARE(lines(m_updater->checkLog()), fixtureHead() + QStringList{line});
    QCOMPARE(errorLines(m_updater->checkLog()), QStringList{line});
    QCOMPARE(m_updater->statusMessage(), line);
    QCOMPARE(m_updater->lastError(), std::optional<QString>(line));
    QVERIFY(!m_updater->isChecking());
    QVERIFY(!m_updater->remoteInfo());
}

void TestLegalDatabaseUpdater::secondCheckWhileOneRuns()
{
    makeUpdater(fixturePath);
    Reply slow = Reply::json(versionReply("2024.10", databaseURL(), std::nullopt));
    slow.delayMs = 500;
    m_backend->setReply(LegalDatabaseUpdater::versionPath, slow);

    QCoro::Task<void> first = m_updater->checkForUpdate();
    QVERIFY(m_updater->isChecking());
    QVERIFY(m_backend->waitForRequests(1));
    const QStringList linesSoFar = lines(m_updater->checkLog());
    test::awaitTask(m_updater->checkForUpdate());
    QCOMPARE(lines(m_updater->checkLog()), linesSoFar);
    QVERIFY(m_updater->isChecking());

    test::awaitTask(std::move(first));
    QVERIFY(!m_updater->isChecking());
    QCOMPARE(m_backend->requestCount(LegalDatabaseUpdater::versionPath), 1);
    QVERIFY(m_updater->updateAvailable());
}

void TestLegalDatabaseUpdater::metaIsReadAtStart()
{
    makeUpdater(fixturePath);
    QCOMPARE(m_updater->localVersion(), QStringLiteral("1.0.0"));
    QCOMPARE(m_updater->localSource(), QStringLiteral("bundle"));
    QVERIFY(!QFile::exists(LegalDBLocalMeta::filePath()));  // reading writes nothing

    m_updater->saveLocalMeta(LegalDBLocalMeta{"2024.10", m_clock.now(), LegalDBLocalMeta::downloadedSource});
    LegalDatabaseUpdater next(*m_service, *m_defaults);
    QCOMPARE(next.localVersion(), QStringLiteral("2024.10"));
    QCOMPARE(next.localSource(), QStringLiteral("downloaded"));
    QCOMPARE(
        test::readFile(LegalDBLocalMeta::filePath()),
        QByteArray("{\"installedAt\":\"2025-03-04T10:15:30Z\",\"source\":\"downloaded\",\"version\":\"2024.10\"}"));
}

// --- Download ---------------------------------------------------------------------------------

void TestLegalDatabaseUpdater::progress_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("written");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("fraction");

    QTest::newRow("5 of 50 MB") << "hu" << qint64(5767168) << qint64(52428800) << "Letöltés: 5 / 50 MB" << 0.11;
    QTest::newRow("Russian") << "ru" << qint64(5767168) << qint64(52428800) << "Загрузка: 5 / 50 MB" << 0.11;
    QTest::newRow("under a mebibyte is 0 MB")
        << "en" << qint64(1048575) << qint64(2097152) << "Downloading: 0 / 2 MB" << 1048575.0 / 2097152.0;
    QTest::newRow("no total") << "hu" << qint64(5767168) << qint64(-1) << QString() << 0.0;
    QTest::newRow("zero total") << "hu" << qint64(5767168) << qint64(0) << QString() << 0.0;
}

void TestLegalDatabaseUpdater::progress()
{
    QFETCH(QString, language);
    QFETCH(qint64, written);
    QFETCH(qint64, expected);
    QFETCH(QString, status);
    QFETCH(double, fraction);
    m_defaults->setValue(QStringLiteral("kw_uiLanguage"), language);
    makeUpdater(fixturePath);

    m_updater->handleDownloadProgress(written, expected);
    QCOMPARE(m_updater->statusMessage(), status);
    QCOMPARE(m_updater->downloadProgress(), fraction);
}

void TestLegalDatabaseUpdater::transferWithoutTotal()
{
    makeUpdater(fixturePath);
    QVERIFY(runCheck(versionReply("2024.10", databaseURL(), std::nullopt)));
    // Big enough to come in several pieces.
    QByteArray body = test::compressed(test::readFile(m_newDatabase), Wrapper::gzip);
    m_backend->setReply(downloadPath, Reply::withoutLength(body));

    QStringList statuses;
    QList<double> fractions;
    connect(m_updater.get(), &LegalDatabaseUpdater::statusMessageChanged, this,
            [&] { statuses << m_updater->statusMessage(); });
    connect(m_updater.get(), &LegalDatabaseUpdater::downloadProgressChanged, this,
            [&] { fractions << m_updater->downloadProgress(); });
    m_updater->downloadUpdate();
    QVERIFY(waitForDownloadEnd());

    QCOMPARE(statuses,
             (QStringList{"Letöltés indítása...", "Kitömörítés folyamatban…", "Frissítés kész! ✓  (v2024.10)"}));
    QCOMPARE(fractions, (QList<double>{1.0}));
}

void TestLegalDatabaseUpdater::installs_data()
{
    QTest::addColumn<Installed>("installed");
    QTest::addColumn<Wrapper>("wrapper");
    QTest::newRow("gzip over the application's database") << Installed::bundleOnly << Wrapper::gzip;
    QTest::newRow("zlib over a previous download") << Installed::previousDownload << Wrapper::zlib;
}

void TestLegalDatabaseUpdater::installs()
{
    QFETCH(Installed, installed);
    QFETCH(Wrapper, wrapper);
    if (installed == Installed::previousDownload)
        installPreviousDownload(fixturePath, QStringLiteral("2024.09"));
    makeUpdater(installed == Installed::previousDownload ? LegalDatabaseUpdater::updatedDatabasePath() : fixturePath);
    QVERIFY(!codesOf(*m_service).contains(newCode));
    QVERIFY(runCheck(versionReply("2024.10", databaseURL(), QJsonArray{jurisdiction("HU", 10)})));
    QVERIFY(m_updater->updateAvailable());
    const QByteArray body = test::compressed(test::readFile(m_newDatabase), wrapper);
    m_backend->setReply(downloadPath, Reply::text(body, 200, "application/gzip"));

    // Other features keep reading while the database is swapped under them.
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::atomic<int> readsOfNew{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                try {
                    if (codesOf(*m_service).contains(newCode))
                        ++readsOfNew;
                } catch (...) {
                    ++failures;
                }
            }
        });
    }

    m_updater->downloadUpdate();
    QVERIFY(m_updater->isDownloading());
    QVERIFY(waitForDownloadEnd());
    QVERIFY(QTest::qWaitFor([&] { return readsOfNew > 0; }, 30000));
    stop = true;
    for (std::thread &reader : readers)
        reader.join();
    QCOMPARE(failures.load(), 0);

    QCOMPARE(m_updater->statusMessage(), QStringLiteral("Frissítés kész! ✓  (v2024.10)"));
    QCOMPARE(m_updater->lastError(), std::optional<QString>());
    QCOMPARE(m_updater->downloadProgress(), 1.0);
    QCOMPARE(m_updater->localVersion(), QStringLiteral("2024.10"));
    QCOMPARE(m_updater->localSource(), QStringLiteral("downloaded"));
    QVERIFY(!m_updater->updateAvailable());
    QVERIFY(m_updater->checkLog().isEmpty());
    // Every later query sees the new rows.
    QVERIFY(codesOf(*m_service).contains(newCode));
    QCOMPARE(m_service->db()->path(), LegalDatabaseUpdater::updatedDatabasePath());
    QVERIFY(test::readFile(LegalDatabaseUpdater::updatedDatabasePath()) == test::readFile(m_newDatabase));
    QVERIFY(!QFile::exists(LegalDatabaseUpdater::archivePath()));
    QVERIFY(!QFile::exists(LegalDatabaseUpdater::stagingPath()));

    const std::optional<LegalDBLocalMeta> meta = LegalDBLocalMeta::read(LegalDBLocalMeta::filePath());
    QVERIFY(meta);
    QCOMPARE(*meta, (LegalDBLocalMeta{"2024.10", m_clock.now(), "downloaded"}));
    QCOMPARE(m_notifications.posted.size(), 1);
    QCOMPARE(m_notifications.posted.first().identifier, QStringLiteral("legaldb-2024.10"));
    QCOMPARE(m_notifications.posted.first().title, QStringLiteral("Jogi adatbázis frissítve ✓"));
    QCOMPARE(m_notifications.posted.first().body, QStringLiteral("v2024.10 sikeresen telepítve."));
    QVERIFY(m_notifications.posted.first().defaultSound);

    // The statistics follow the new database.
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const JurisdictionStat &stat : m_updater->localStats()) {
                if (stat.code == QLatin1String("HU"))
                    return stat.paragraphs == 10 && stat.laws == 4;
            }
            return false;
        },
        30000));

    // A plain GET, with nothing of the backend's own headers.
    const FakeBackend::Request request = m_backend->requests(downloadPath).last();
    QCOMPARE(request.method, QByteArray("GET"));
    QVERIFY(!request.hasHeader("X-Device-Id"));

    // The next check finds the installed version up to date.
    QVERIFY(runCheck(versionReply("2024.10", databaseURL(), std::nullopt)));
    QVERIFY(!m_updater->updateAvailable());
}

void TestLegalDatabaseUpdater::failedUpdateKeepsTheInstalledDatabase_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("lastError");

    const QByteArray database = test::readFile(m_newDatabase);
    const QByteArray archive = test::compressed(database, Wrapper::gzip);
    const auto unpacking = [](const QString &description) {
        return QStringLiteral("Kitömörítés sikertelen: ") + description;
    };

    QTest::newRow("status 404 with a valid archive")
        << Reply::text(archive, 404, "application/gzip") << "Hiba: Szerver hiba (HTTP 404)"
        << "Szerver hiba (HTTP 404)";
    QTest::newRow("status 500 error page")
        << Reply::text("<html><body>Internal error</body></html>", 500, "text/html") << "Hiba: Szerver hiba (HTTP 500)"
        << "Szerver hiba (HTTP 500)";
    QTest::newRow("body cut off") << Reply::cutOff(archive, archive.size() / 2)
                                  << "Hiba: The network connection was lost."
                                  << "The network connection was lost.";
    Reply silent = Reply::text(archive, 200, "application/gzip");
    silent.delayMs = 20000;
    QTest::newRow("silent server") << silent << "Hiba: The request timed out."
                                   << "The request timed out.";
    const QString shortStream = unpacking("Tömörített fájl sérült (zlib kód: -5)");
    const QString notCompressed = unpacking("Tömörített fájl sérült (zlib kód: -3)");
    QTest::newRow("truncated gzip") << Reply::text(archive.left(archive.size() - 100)) << shortStream << shortStream;
    QTest::newRow("empty body") << Reply::text({}) << shortStream << shortStream;
    QTest::newRow("garbage") << Reply::text(QByteArray("\x13\x37\xca\xfe not compressed at all").repeated(200))
                             << notCompressed << notCompressed;
    QTest::newRow("an HTML page") << Reply::text("<!DOCTYPE html><html><p>Maintenance</p></html>", 200, "text/html")
                                  << notCompressed << notCompressed;
    QTest::newRow("uncompressed database") << Reply::text(database) << notCompressed << notCompressed;
    const QString notADatabase = unpacking("SQLite error 26: file is not a database");
    QTest::newRow("gzip of a text file") << Reply::text(test::compressed(QByteArray(64 * 1024, 'x'), Wrapper::gzip))
                                         << notADatabase << notADatabase;
    const QString cutDatabase = unpacking("SQLite error 11: database disk image is malformed");
    QTest::newRow("gzip of half a database")
        << Reply::text(test::compressed(database.left(database.size() / 2), Wrapper::gzip)) << cutDatabase
        << cutDatabase;
    const QString missingTable = unpacking("SQLite error 1: no such table: case_patterns");
    QTest::newRow("gzip of a database without a table")
        << Reply::text(test::compressed(test::readFile(m_withoutTable), Wrapper::gzip)) << missingTable << missingTable;
    const QString wal = unpacking("SQLite error 14: the database is not in rollback-journal mode");
    QTest::newRow("gzip of a database in WAL mode")
        << Reply::text(test::compressed(test::readFile(m_walDatabase), Wrapper::zlib)) << wal << wal;
}

void TestLegalDatabaseUpdater::failedUpdateKeepsTheInstalledDatabase()
{
    QFETCH(Reply, reply);
    QFETCH(QString, status);
    QFETCH(QString, lastError);

    installPreviousDownload(fixturePath, QStringLiteral("2024.09"));
    const QByteArray installedBytes = test::readFile(LegalDatabaseUpdater::updatedDatabasePath());
    const QByteArray metaBytes = test::readFile(LegalDBLocalMeta::filePath());
    makeUpdater(LegalDatabaseUpdater::updatedDatabasePath());
    // Only the silent server is meant to run into the transfer time-out, so only it gets a short one.
    if (reply.delayMs > 0)
        m_updater->setTransferTimeout(std::chrono::milliseconds(500));
    const QStringList codesBefore = codesOf(*m_service);
    const auto poolBefore = m_service->db();

    QVERIFY(runCheck(versionReply("2024.10", databaseURL(), std::nullopt)));
    m_backend->setReply(downloadPath, reply);
    m_updater->downloadUpdate();
    QVERIFY(waitForDownloadEnd());

    QCOMPARE(m_updater->statusMessage(), status);
    QCOMPARE(m_updater->lastError(), std::optional<QString>(lastError));
    QCOMPARE(m_updater->localVersion(), QStringLiteral("2024.09"));
    QVERIFY(m_updater->updateAvailable());
    QVERIFY(m_notifications.posted.isEmpty());
    // The installed database still answers, from the same file and handle, with the same rows.
    QVERIFY(m_service->db() == poolBefore);
    QCOMPARE(codesOf(*m_service), codesBefore);
    QVERIFY(test::readFile(LegalDatabaseUpdater::updatedDatabasePath()) == installedBytes);
    QCOMPARE(test::readFile(LegalDBLocalMeta::filePath()), metaBytes);
    QVERIFY(!QFile::exists(LegalDatabaseUpdater::archivePath()));
    QVERIFY(!QFile::exists(LegalDatabaseUpdater::stagingPath()));
    // Nothing is left in the work folder either.
    QVERIFY(QDir(AppPaths::workDir()).entryList({QStringLiteral("legaldb-download-*")}, QDir::Files).isEmpty());

    // A good archive afterwards installs as usual.
    m_updater->setTransferTimeout(LegalDatabaseUpdater::defaultTransferTimeout);
    m_backend->setReply(downloadPath, Reply::text(test::compressed(test::readFile(m_newDatabase), Wrapper::gzip)));
    m_updater->downloadUpdate();
    QVERIFY(waitForDownloadEnd());
    QCOMPARE(m_updater->localVersion(), QStringLiteral("2024.10"));
    QVERIFY(codesOf(*m_service).contains(newCode));
}

void TestLegalDatabaseUpdater::downloadThatCannotStart_data()
{
    QTest::addColumn<QString>("downloadUrl");  // empty: no check ran, so no remoteInfo
    QTest::newRow("no remote info") << QString();
    QTest::newRow("plain http to another host") << "http://example.org/legal_database.sqlite.gz";
    QTest::newRow("plain http to a host named localhost") << "http://localhost:1/legal_database.sqlite.gz";
    QTest::newRow("another scheme") << "ftp://127.0.0.1/legal_database.sqlite.gz";
    QTest::newRow("a relative address") << "/files/legal_database.sqlite.gz";
    QTest::newRow("not an address") << "https://exa mple.org/db.gz";
    QTest::newRow("user info") << "https://user:secret@example.org/db.gz";
}

void TestLegalDatabaseUpdater::downloadThatCannotStart()
{
    QFETCH(QString, downloadUrl);
    makeUpdater(fixturePath);
    if (!downloadUrl.isEmpty())
        QVERIFY(runCheck(versionReply("2024.10", downloadUrl, std::nullopt)));
    const QString statusBefore = m_updater->statusMessage();
    QSignalSpy changes(m_updater.get(), &LegalDatabaseUpdater::statusMessageChanged);
    const int requestsBefore = m_backend->requestCount();

    m_updater->downloadUpdate();
    QVERIFY(!m_updater->isDownloading());
    QCOMPARE(m_updater->statusMessage(), statusBefore);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(m_updater->lastError(), std::optional<QString>());
    QTest::qWait(50);
    QCOMPARE(m_backend->requestCount(), requestsBefore);
}

void TestLegalDatabaseUpdater::nothingElseStartsDuringADownload()
{
    makeUpdater(fixturePath);
    QVERIFY(runCheck(versionReply("2024.10", databaseURL(), std::nullopt)));
    const QStringList logBefore = lines(m_updater->checkLog());
    Reply slow = Reply::text(test::compressed(test::readFile(m_newDatabase), Wrapper::gzip));
    slow.delayMs = 1500;
    m_backend->setReply(downloadPath, slow);

    m_updater->downloadUpdate();
    QVERIFY(m_backend->waitForRequests(2));
    m_updater->downloadUpdate();
    test::awaitTask(m_updater->checkForUpdate());
    QVERIFY(!m_updater->isChecking());
    QCOMPARE(lines(m_updater->checkLog()), logBefore);
    QCOMPARE(m_updater->statusMessage(), QStringLiteral("Letöltés indítása..."));

    QVERIFY(waitForDownloadEnd());
    QCOMPARE(m_backend->requestCount(downloadPath), 1);
    QCOMPARE(m_backend->requestCount(LegalDatabaseUpdater::versionPath), 1);
    QCOMPARE(m_updater->localVersion(), QStringLiteral("2024.10"));
}

// --- Reset --------------------------------------------------------------------------------------

void TestLegalDatabaseUpdater::reset_data()
{
    QTest::addColumn<Installed>("installed");
    QTest::newRow("with a download") << Installed::previousDownload;
    QTest::newRow("without a download") << Installed::bundleOnly;
}

void TestLegalDatabaseUpdater::reset()
{
    QFETCH(Installed, installed);
    if (installed == Installed::previousDownload)
        installPreviousDownload(m_newDatabase, QStringLiteral("2024.10"));
    makeUpdater(installed == Installed::previousDownload ? LegalDatabaseUpdater::updatedDatabasePath() : fixturePath);
    QVERIFY(runCheck(versionReply("2024.11", databaseURL(), std::nullopt)));
    QVERIFY(!m_updater->checkLog().isEmpty());
    const std::optional<LegalDBVersionInfo> remoteInfo = m_updater->remoteInfo();

    m_updater->resetToBundledDatabase();

    QVERIFY(!QFile::exists(LegalDatabaseUpdater::updatedDatabasePath()));
    QCOMPARE(m_service->db()->path(), LegalDatabaseUpdater::bundledDatabasePath());
    QVERIFY(!codesOf(*m_service).contains(newCode));
    QCOMPARE(m_updater->localVersion(), QStringLiteral("1.0.0"));
    QCOMPARE(m_updater->localSource(), QStringLiteral("bundle"));
    QVERIFY(!m_updater->updateAvailable());
    QCOMPARE(m_updater->statusMessage(), QStringLiteral("Visszaállítva az eredeti adatbázisra."));
    QVERIFY(m_updater->checkLog().isEmpty());
    // What the reset does not touch.
    QCOMPARE(m_updater->remoteInfo(), remoteInfo);
    QVERIFY(!m_updater->isDownloading());
    QCOMPARE(*LegalDBLocalMeta::read(LegalDBLocalMeta::filePath()),
             (LegalDBLocalMeta{"1.0.0", m_clock.now(), "bundle"}));
    QVERIFY(QTest::qWaitFor(
        [&] {
            const auto &stats = m_updater->localStats();
            return std::any_of(stats.cbegin(), stats.cend(), [](const JurisdictionStat &stat) {
                return stat.code == QLatin1String("HU") && stat.paragraphs == 7;
            });
        },
        30000));

    // With the application's own database every check offers the update again.
    QVERIFY(runCheck(versionReply("1.0.0", databaseURL(), std::nullopt)));
    QVERIFY(m_updater->updateAvailable());
}

void TestLegalDatabaseUpdater::killedUnpackingLeavesNothingAtTheNextStart_data()
{
    QTest::addColumn<bool>("old");
    QTest::addColumn<bool>("held");  // locked by a writer, as an unpacking holds its files
    QTest::newRow("left a while ago: removed") << true << false;
    QTest::newRow("still being written: kept") << false << false;
    QTest::newRow("unchanged for long but held by an unpacking: kept") << true << true;
}

void TestLegalDatabaseUpdater::killedUnpackingLeavesNothingAtTheNextStart()
{
    // A process killed while it unpacked a download leaves the unpacked database (and perhaps the
    // archive) in the documents folder, with no change recorded as under way.
    QFETCH(bool, old);
    QFETCH(bool, held);
    const QStringList leftovers{LegalDatabaseUpdater::stagingPath(), LegalDatabaseUpdater::archivePath()};
    std::vector<std::unique_ptr<QFile>> holders;
    for (const QString &path : leftovers) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(256 * 1024, 'x'));
        if (old)
            QVERIFY(
                file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        if (held) {
            // An open file of its own with a lock, as the unpacking of another instance holds it.
            auto holder = std::make_unique<QFile>(path);
            QVERIFY(holder->open(QIODevice::ReadOnly));
            QCOMPARE(::flock(holder->handle(), LOCK_SH), 0);
            holders.push_back(std::move(holder));
        }
    }
    makeUpdater(fixturePath);
    for (const QString &path : leftovers)
        QVERIFY2(QFile::exists(path) == (!old || held), qPrintable(path));
    QCOMPARE(m_updater->localVersion(), QStringLiteral("1.0.0"));
}

void TestLegalDatabaseUpdater::interruptedChangeIsFinishedAtTheNextStart_data()
{
    using Step = LegalDatabaseUpdater::ChangeStep;
    QTest::addColumn<Installed>("installed");
    QTest::addColumn<Change>("change");
    QTest::addColumn<std::optional<Step>>("stopAfter");
    QTest::addColumn<QString>("version");  // what the next start finds installed and recorded
    QTest::addColumn<bool>("newRows");     // whether that database is the downloaded one

    QTest::newRow("installation over the application's database, stopped after its record")
        << Installed::bundleOnly << Change::install << std::optional(Step::recordWritten) << "1.0.0" << false;
    QTest::newRow("installation over the application's database, stopped after the move")
        << Installed::bundleOnly << Change::install << std::optional(Step::databaseMoved) << "2024.10" << true;
    QTest::newRow("installation over a download, stopped after its record")
        << Installed::previousDownload << Change::install << std::optional(Step::recordWritten) << "2024.09" << false;
    QTest::newRow("installation over a download, stopped after the move")
        << Installed::previousDownload << Change::install << std::optional(Step::databaseMoved) << "2024.10" << true;
    QTest::newRow("installation run through") << Installed::previousDownload << Change::install
                                              << std::optional<Step>() << "2024.10" << true;
    QTest::newRow("reset, stopped after its record")
        << Installed::previousDownload << Change::reset << std::optional(Step::recordWritten) << "1.0.0" << false;
    QTest::newRow("reset, stopped after the download was removed")
        << Installed::previousDownload << Change::reset << std::optional(Step::databaseMoved) << "1.0.0" << false;
}

void TestLegalDatabaseUpdater::interruptedChangeIsFinishedAtTheNextStart()
{
    using Step = LegalDatabaseUpdater::ChangeStep;
    QFETCH(Installed, installed);
    QFETCH(Change, change);
    QFETCH(std::optional<Step>, stopAfter);
    QFETCH(QString, version);
    QFETCH(bool, newRows);

    // The previous download is the fixture, so each database tells by its rows which one it is.
    if (installed == Installed::previousDownload)
        installPreviousDownload(change == Change::reset ? m_newDatabase : fixturePath, QStringLiteral("2024.09"));
    makeUpdater(installed == Installed::previousDownload ? LegalDatabaseUpdater::updatedDatabasePath() : fixturePath);

    // The run ends right after the step, as a crash would end it.
    bool stopped = false;
    LegalDatabaseUpdater::setInterruptionForTesting([&](Step step) {
        if (stopAfter != step)
            return true;
        stopped = true;
        return false;
    });
    if (change == Change::install) {
        QVERIFY(runCheck(versionReply("2024.10", databaseURL(), std::nullopt)));
        m_backend->setReply(downloadPath,
                            Reply::text(test::compressed(test::readFile(m_newDatabase), Wrapper::gzip), 200,
                                        "application/gzip"));
        m_updater->downloadUpdate();
        if (stopAfter)
            QVERIFY(QTest::qWaitFor([&] { return stopped; }, 60000));
        else
            QVERIFY(waitForDownloadEnd());
    } else {
        m_updater->resetToBundledDatabase();
        QCOMPARE(stopped, stopAfter.has_value());
    }
    m_updater.reset();
    m_service.reset();
    LegalDatabaseUpdater::setInterruptionForTesting({});

    // The next start: the service picks its file as at every start, then the updater is made.
    m_service = std::make_unique<LegalDatabaseService>();
    m_updater = std::make_unique<LegalDatabaseUpdater>(*m_service, *m_defaults);
    QCOMPARE(codesOf(*m_service).contains(newCode), newRows);
    const bool bundle = version == QLatin1String("1.0.0");
    QCOMPARE(m_service->db()->path(),
             bundle ? LegalDatabaseUpdater::bundledDatabasePath() : LegalDatabaseUpdater::updatedDatabasePath());
    QCOMPARE(LegalDatabaseService::chooseDatabaseFile(), m_service->db()->path());
    QCOMPARE(m_updater->localVersion(), version);
    QCOMPARE(m_updater->localSource(), bundle ? QStringLiteral("bundle") : QStringLiteral("downloaded"));
    const std::optional<LegalDBLocalMeta> record = LegalDBLocalMeta::read(LegalDBLocalMeta::filePath());
    if (record) {
        QCOMPARE(record->version, version);
    } else {
        QVERIFY(bundle);  // no record at all stands for the application's own database
    }
    QVERIFY(!QFile::exists(LegalDatabaseUpdater::pendingMetaPath()));
    QVERIFY(!QFile::exists(LegalDatabaseUpdater::stagingPath()));
}

PVX_GUILESS_TEST_MAIN(TestLegalDatabaseUpdater)

} // namespace tst_LegalDatabaseUpdater

#include "tst_LegalDatabaseUpdater.moc"
