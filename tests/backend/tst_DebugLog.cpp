/*
 * Checks the debug log by appending entries and reading the real log file back. The cases share
 * that one file, so it is removed before each of them, and comparisons of the whole content rely
 * on this. Exact lines are compared where a fixed clock supplies the time; with the system clock
 * only the shape or the end of a line can be checked. The last cases cover a log that cannot be
 * opened and four threads writing at once.
 */
#include "backend/DebugLog.h"
#include "common/AppPaths.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DebugLog {

class TestDebugLog : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened reads as empty, so a missing log shows up as a failed
    // comparison in the calling test.
    static QByteArray contents()
    {
        QFile file(pvx::debugLogURL());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init() { QFile::remove(pvx::debugLogURL()); }

    void pathIsInTheDocumentsFolder()
    {
        QCOMPARE(pvx::debugLogURL(), pvx::AppPaths::documents() + QStringLiteral("/pvx_debug.log"));
    }

    void firstEntryCreatesTheFileAndLaterOnesAppend()
    {
        // The 815 milliseconds are there to show that the stamp is cut, not rounded: the entry
        // says 04:21:47Z, where rounding would give 04:21:48Z.
        pvx::test::FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(4, 21, 47, 815), QTimeZone::utc()));
        pvx::appendDebugLog(QStringLiteral("🌐 TRSVC start | mode=legal | hu→en"), clock);
        QCOMPARE(contents(), QStringLiteral("2026-12-15T04:21:47Z 🌐 TRSVC start | mode=legal | hu→en\n").toUtf8());

        // Another zone on the clock still writes UTC.
        clock.set(QDateTime(QDate(2026, 12, 15), QTime(6, 0, 1), QTimeZone("Europe/Budapest")));
        // Budapest is one hour ahead of UTC in December, so 06:00:01 is logged as 05:00:01Z. The
        // line feed inside the message is written as it is, so one entry may span two lines.
        pvx::appendDebugLog(QStringLiteral("két\nsor"), clock);
        QCOMPARE(contents(),
                 QStringLiteral("2026-12-15T04:21:47Z 🌐 TRSVC start | mode=legal | hu→en\n"
                                "2026-12-15T05:00:01Z két\nsor\n")
                     .toUtf8());
    }

    void systemClockLineShape()
    {
        pvx::appendDebugLog(QStringLiteral("x"));
        const QByteArray line = contents();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ x\\n$"))
                     .match(QString::fromUtf8(line))
                     .hasMatch(),
                 line.constData());
    }

    void unwritableLogIsIgnored()
    {
        // A folder in the log's place cannot be opened for writing, even by root (file permissions
        // would not stop root).
        QVERIFY(QDir().mkpath(pvx::debugLogURL()));
        pvx::appendDebugLog(QStringLiteral("lost"));  // returns normally
        QVERIFY(QFileInfo(pvx::debugLogURL()).isDir());
        // init() removes only files, so the folder has to go here before the next entry can create
        // the log. rmdir() also fails on a folder that is not empty.
        QVERIFY(QDir().rmdir(pvx::debugLogURL()));
        pvx::appendDebugLog(QStringLiteral("next"));
        QVERIFY(contents().endsWith(" next\n"));
        QVERIFY(!contents().contains("lost"));
    }

    void entriesFromSeveralThreadsStayWhole()
    {
        const int perThread = 200;
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop goes on changing it while the threads run.
            threads.append(QThread::create([t] {
                for (int i = 0; i < perThread; ++i)
                    pvx::appendDebugLog(QStringLiteral("thread %1 entry %2 ").arg(t).arg(i)
                                        + QString(50, QLatin1Char('x')));
            }));
            threads.last()->start();
        }
        // A thread must have finished before its object is deleted; the wait is bounded so that a
        // hang fails the test.
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(20000));
            delete thread;
        }
        const QList<QByteArray> lines = contents().split('\n');
        // Four threads with 200 entries each give 800 lines, and split() adds one empty piece, 801
        // in all.
        QCOMPARE(lines.size(), 4 * perThread + 1);  // the last is the empty rest after the final line feed
        // The order between threads is left open. Each line only has to carry the start of a
        // message and end with its 50 filler characters, which a torn entry would not.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines.at(i).endsWith(QByteArray(50, 'x')) && lines.at(i).contains(" thread "),
                     lines.at(i).constData());
    }
};

PVX_GUILESS_TEST_MAIN(TestDebugLog)

} // namespace tst_DebugLog

#include "tst_DebugLog.moc"
