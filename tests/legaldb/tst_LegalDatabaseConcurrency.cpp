/*
 * Sets several threads on a reader pool and on the service at once and checks how many read
 * together, which file a read sees while the database is swapped, and when a replaced pool is
 * closed. The fixture A and a copy B differ in the name of one code, so the name a read returns
 * tells which file answered. Semaphores and short sleeps make reads and swaps overlap, and weak
 * pointers watch a pool without keeping it alive. Worker threads just count in atomics or fill one
 * string; the checks on these follow after the threads are joined. The last test covers writing in
 * a database of its own.
 */
#include "legaldb/DatabaseError.h"
#include "legaldb/LegalDatabaseService.h"
#include "support/TestMain.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalDatabaseConcurrency {

using namespace pvx;

namespace {

const QString fixturePath = QStringLiteral(PVX_LEGALDB_FIXTURE);
// Has to equal the name of Ptk in the fixture, as nameInB has to equal the text of the UPDATE in
// initTestCase. If either drifts apart, the tests cannot tell the files from each other.
const QString nameInA = QStringLiteral(u"Próba polgári törvénykönyv");
const QString nameInB = QStringLiteral("replacement");

// Gives an empty string if there is no Ptk, which equals neither name and so counts as a failure.
// The signature fits a read callback, so &ptkName can be passed to read directly.
QString ptkName(Database &db)
{
    for (const LegalCode &code : LegalDatabaseService::legalCodesQuery(db, QStringLiteral("HU"))) {
        if (code.code == QLatin1String("Ptk"))
            return code.name;
    }
    return {};
}

}  // namespace

class TestLegalDatabaseConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readersAreBoundedToFive();
    void readKeepsThePoolItStartedWith();
    void swapsDuringReadsOnSeveralThreads();
    void writerCommitsAndRollsBack();

private:
    // Belongs to the test object and not to a function, because B is made once and used by two
    // tests.
    QTemporaryDir m_dir;
    QString m_pathB;
};

void TestLegalDatabaseConcurrency::initTestCase()
{
    // B is A with one changed name, so every read shows which file it saw.
    m_pathB = m_dir.filePath(QStringLiteral("b.sqlite"));
    QVERIFY(QFile::copy(fixturePath, m_pathB));
    // QFile::copy takes over the permissions of the source, and a read-only fixture would make the
    // UPDATE below fail.
    QFile::setPermissions(m_pathB, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(m_pathB).constData(), &db), SQLITE_OK);
    QCOMPARE(
        sqlite3_exec(db, "UPDATE legal_codes SET name = 'replacement' WHERE code = 'Ptk'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

// Eight threads compete for the readers, and each holds one for 50 ms so that the others catch up.
// The peak has to be exactly 5: more would break the bound, fewer would mean that reads wait
// without need.
void TestLegalDatabaseConcurrency::readersAreBoundedToFive()
{
    const auto pool = LegalDatabaseService::openReadOnly(fixturePath);
    std::atomic<int> current{0};
    std::atomic<int> highest{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            pool->read([&](Database &db) {
                const int now = ++current;
                int seen = highest.load();
                // Raises the peak without a lock. A failed exchange loads the current peak into
                // seen: with now 3 and seen 2, if another thread has stored 4, seen becomes 4 and
                // the loop ends.
                while (now > seen && !highest.compare_exchange_weak(seen, now)) {}
                if (ptkName(db) != nameInA)
                    ++wrong;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                // Inside the callback, while the reader is still held. Counted down after read
                // returned, a thread already on the freed reader could push the number above 5.
                --current;
            });
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
    QCOMPARE(highest.load(), 5);
    QCOMPARE(pool->openReaderCount(), 5);
}

void TestLegalDatabaseConcurrency::readKeepsThePoolItStartedWith()
{
    LegalDatabaseService service(LegalDatabaseService::openReadOnly(fixturePath));
    // A weak pointer, since a shared one would itself keep the old pool alive and the last check
    // on it could not succeed.
    std::weak_ptr<DatabasePool> first = service.db();
    const QList<LegalCode> before =
        service.read([](Database &db) { return LegalDatabaseService::legalCodesQuery(db, "HU"); });

    // Both start at zero and fix the order: the read begins, the database is swapped, and then the
    // read runs its query.
    QSemaphore started;
    QSemaphore swapped;
    QString seenInside;
    std::thread reader([&] {
        service.read([&](Database &db) {
            started.release();
            swapped.acquire();
            seenInside = ptkName(db);
        });
    });
    started.acquire();
    // Has to return while the read is still running. If it waited for readers, the test would
    // hang, because the reader waits for the release that follows.
    service.replaceDatabase(m_pathB);
    QVERIFY(!first.expired());  // the running read still holds it
    swapped.release();
    reader.join();

    QCOMPARE(seenInside, nameInA);
    QVERIFY(first.expired());  // closed once no read uses it
    QCOMPARE(service.read(&ptkName), nameInB);
    // Records read before keep their content.
    QCOMPARE(before.at(2).name, nameInA);
}

void TestLegalDatabaseConcurrency::swapsDuringReadsOnSeveralThreads()
{
    LegalDatabaseService service(LegalDatabaseService::openReadOnly(fixturePath));
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&] {
            while (!stop.load()) {
                // An exception that leaves a thread's function ends the whole program, so errors
                // are caught here and counted.
                try {
                    // Two statements in one read block see one and the same file.
                    const auto [name, hits] = service.read([](Database &db) {
                        return std::make_pair(ptkName(db),
                                              LegalDatabaseService::paragraphSearchQuery(db, "\"kert\"", {"HU"}, 5));
                    });
                    // A swap between the two statements would show as a code name in the hit that
                    // differs from the name read before it.
                    if ((name != nameInA && name != nameInB) || hits.size() != 1
                        || hits.at(0).paragraph.legalCodeName != name)
                        ++failures;
                    // A read of its own, which may see the other file, so just the number of hits
                    // is checked; it is the same in A and B.
                    const QList<FTSResult> search = service.search(QStringLiteral("Kündigung"), {}, 3);
                    if (search.size() != 1)
                        ++failures;
                    ++reads;
                } catch (const Error &) {
                    ++failures;
                }
            }
        });
    }

    std::vector<std::weak_ptr<DatabasePool>> replaced;
    for (int i = 0; i < 60; ++i) {
        replaced.push_back(service.db());
        // Even turns put B in place and odd turns A. The last turn is 59, so the service ends on
        // A.
        service.replaceDatabase(i % 2 ? fixturePath : m_pathB);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stop = true;
    for (std::thread &thread : threads)
        thread.join();

    QCOMPARE(failures.load(), 0);
    // More than 60 finished rounds for 60 swaps, so that the absence of failures rests on reads
    // that really went on during the swaps.
    QVERIFY(reads.load() > 60);
    // The list was filled before each swap, so the pool now in use is not in it and every entry
    // must be gone.
    for (const auto &pool : replaced)
        QVERIFY(pool.expired());
    QCOMPARE(service.read(&ptkName), nameInA);  // the last swap put A back
}

void TestLegalDatabaseConcurrency::writerCommitsAndRollsBack()
{
    QTemporaryDir dir;
    DatabasePool::Configuration configuration;
    configuration.maximumReaderCount = 4;
    const auto pool = DatabasePool::open(dir.filePath(QStringLiteral("cache.sqlite")), configuration);
    pool->write([](Database &db) {
        db.execute(QStringLiteral("CREATE TABLE t (code TEXT PRIMARY KEY, year INTEGER)"));
        db.execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {QStringLiteral("Ptk"), qint64(2013)});
    });
    try {
        // The insert has already run when the callback throws. The count of 1 below shows that it
        // was undone, and the year 2013 that the earlier write was kept.
        pool->write([](Database &db) {
            db.execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {QStringLiteral("Pp"), nullptr});
            throw DatabaseError(1, QStringLiteral("stop"));
        });
        QFAIL("the write should have thrown");
    } catch (const DatabaseError &) {}
    QCOMPARE(pool->read([](Database &db) { return db.fetchOptionalInt64(QStringLiteral("SELECT COUNT(*) FROM t")); }),
             std::optional<qint64>(1));
    QCOMPARE(pool->read([](Database &db) {
        return db.fetchOptionalInt64(QStringLiteral("SELECT year FROM t WHERE code = ?"), {QStringLiteral("Ptk")});
    }),
             std::optional<qint64>(2013));

    // The legal database is read-only.
    const auto readOnly = LegalDatabaseService::openReadOnly(fixturePath);
    // The callback is empty, so the refusal has to come from opening the write itself and not from
    // a statement in it.
    try {
        readOnly->write([](Database &) {});
        QFAIL("a read-only pool should refuse to write");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.resultCode(), SQLITE_READONLY);
    }
}

PVX_GUILESS_TEST_MAIN(TestLegalDatabaseConcurrency)

} // namespace tst_LegalDatabaseConcurrency

#include "tst_LegalDatabaseConcurrency.moc"
