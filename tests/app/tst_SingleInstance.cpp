/*
 * Checks how instances of one application meet under a server name: the first claim() succeeds, a
 * later one under the same name returns false and makes the first emit reopenRequested. Both sides
 * live in one process here, so the signal can arrive only while the event loop turns, which
 * QTRY_COMPARE and qWait see to.
 */
#include "app/SingleInstance.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SingleInstance {

using pvx::SingleInstance;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondStartAsksTheFirstToReopen()
    {
        SingleInstance first;
        QVERIFY(first.claim());
        QSignalSpy reopen(&first, &SingleInstance::reopenRequested);

        SingleInstance second;
        QCOMPARE(second.serverName(), first.serverName());
        QVERIFY(!second.claim());
        QTRY_COMPARE(reopen.count(), 1);
    }

    void otherMessagesAreIgnored()
    {
        SingleInstance first(QStringLiteral("parlavox-test-ignore"));
        QVERIFY(first.claim());
        QSignalSpy reopen(&first, &SingleInstance::reopenRequested);
        QLocalSocket socket;
        socket.connectToServer(first.serverName());
        QVERIFY(socket.waitForConnected(2000));
        // Two whole lines that must not count as a request, although the second begins with
        // "reopen".
        socket.write("quit\nreopen-now\n");
        QVERIFY(socket.waitForBytesWritten(2000));
        // An absent signal cannot be waited for, so the event loop gets a fixed 200 ms in which a
        // wrong one would show up.
        QTest::qWait(200);
        QCOMPARE(reopen.count(), 0);
    }

    void separateProfilesDoNotMeet()
    {
        SingleInstance a(QStringLiteral("parlavox-test-a"));
        SingleInstance b(QStringLiteral("parlavox-test-b"));
        QVERIFY(a.claim());
        QVERIFY(b.claim());
    }

    void aStaleSocketIsReplaced()
    {
        // A crashed run leaves its socket file behind; nobody answers on it.
        QFile leftover(QDir::tempPath() + QStringLiteral("/parlavox-test-stale"));
        // An empty ordinary file is enough: the name is taken, but no server listens behind it.
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        SingleInstance next(QStringLiteral("parlavox-test-stale"));
        QVERIFY(next.claim());
        QSignalSpy reopen(&next, &SingleInstance::reopenRequested);
        SingleInstance later(QStringLiteral("parlavox-test-stale"));
        QVERIFY(!later.claim());
        QTRY_COMPARE(reopen.count(), 1);
    }
};

PVX_GUILESS_TEST_MAIN(TestSingleInstance)

} // namespace tst_SingleInstance

#include "tst_SingleInstance.moc"
