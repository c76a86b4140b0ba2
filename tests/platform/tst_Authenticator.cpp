/*
 * Runs the fingerprint check against scripted fprintd objects on the session bus and compares both
 * its result and the D-Bus calls it made. A case fills one script before it starts the daemon; the
 * manager and device objects read their answers from it by reference and append the calls they
 * receive to its list. The daemon side has a named connection of its own while the authenticator
 * uses the default one, so calls and signals cross the bus as between two programs. Each case
 * begins with a fresh script, and cleanup takes the objects off the bus before it destroys them.
 */
#include "platform/Authenticator.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QTimer>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Authenticator {

using pvx::Authenticator;
using Result = Authenticator::Result;

namespace {

// Qt keeps bus connections by name: startDaemon opens one under this name, daemonBus finds it
// again, and cleanup closes it, so the next case connects anew.
const QString daemonConnectionName = QStringLiteral("parlavox-test-fprintd");
const QString devicePath = QStringLiteral("/net/reactivated/Fprint/Device/0");
const QString otherDevicePath = QStringLiteral("/net/reactivated/Fprint/Device/1");
const QString errorPrefix = QStringLiteral("net.reactivated.Fprint.Error.");

// One answer of the scripted device after VerifyStart: a VerifyStatus signal, from this device or
// another one.
struct Status
{
    QString result;
    // Travels as the signal's second argument, after result. False means that more statuses
    // follow, as after a scan that has to be repeated.
    bool done = true;
    // The signal then carries otherDevicePath but leaves from the same connection, so the object
    // path is all that tells it from the claimed device's signal.
    bool fromOtherDevice = false;
};

}  // namespace

// What fprintd's objects answer, scripted per case, and every method call they received.
struct FprintScript
{
    // False makes GetDefaultDevice answer with the NoSuchDevice error.
    bool hasDevice = true;
    QStringList fingers{QStringLiteral("right-index-finger")};
    bool fingersError = false;  // ListEnrolledFingers answers NoEnrolledPrints
    bool busy = false;          // Claim answers AlreadyInUse
    QList<Status> statuses;     // sent one after another after VerifyStart
    // The daemon leaves the bus 20 ms after the last status, in the middle of a check that no
    // final status has ended.
    bool vanishAfterStart = false;
    // In order of arrival and with their arguments. Manager and devices share the list, so a test
    // can compare the whole sequence.
    QStringList calls;
};

// The class info gives the interface name under which the slots are exported, and QDBusContext
// provides sendErrorReply for the call being handled. The same class serves both device paths.
class FakeFprintDevice : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Device")

public:
    FakeFprintDevice(FprintScript &script, QDBusConnection bus, QString path, std::function<void()> vanish)
        : m_script(script), m_bus(std::move(bus)), m_path(std::move(path)), m_vanish(std::move(vanish))
    {}

public Q_SLOTS:
    // Once sendErrorReply has answered, Qt sends no second reply for the returned value, so the
    // empty list after it never reaches the caller. Without fingersError an empty list goes out as
    // a normal answer, which is a separate case.
    QStringList ListEnrolledFingers(const QString &user)
    {
        m_script.calls << QStringLiteral("ListEnrolledFingers(%1)").arg(user);
        if (m_script.fingersError) {
            sendErrorReply(errorPrefix + QStringLiteral("NoEnrolledPrints"), QStringLiteral("none"));
            return {};
        }
        return m_script.fingers;
    }

    // The call is recorded before it is refused, so a busy reader still shows the attempt in the
    // script.
    void Claim(const QString &user)
    {
        m_script.calls << QStringLiteral("Claim(%1)").arg(user);
        if (m_script.busy)
            sendErrorReply(errorPrefix + QStringLiteral("AlreadyInUse"), QStringLiteral("claimed elsewhere"));
    }

    // Only schedules the signals, so the reply to this call goes out before the first status.
    // Statuses are 10 ms apart: two of them leave at 10 and 20 ms, which leaves delay at 30, and a
    // vanishing daemon goes at 40 ms.
    void VerifyStart(const QString &finger)
    {
        m_script.calls << QStringLiteral("VerifyStart(%1)").arg(finger);
        int delay = 10;
        for (const Status &status : std::as_const(m_script.statuses)) {
            // The status is captured by value, as the loop's reference is gone when the timer
            // fires. With this as context, destroying the device drops the timers still pending.
            QTimer::singleShot(delay, this, [this, status] {
                QDBusMessage signal = QDBusMessage::createSignal(status.fromOtherDevice ? otherDevicePath : m_path,
                                                                 QStringLiteral("net.reactivated.Fprint.Device"),
                                                                 QStringLiteral("VerifyStatus"));
                signal << status.result << status.done;
                m_bus.send(signal);
            });
            delay += 10;
        }
        if (m_script.vanishAfterStart)
            QTimer::singleShot(delay + 10, this, [this] { m_vanish(); });
    }

    void VerifyStop() { m_script.calls << QStringLiteral("VerifyStop"); }
    void Release() { m_script.calls << QStringLiteral("Release"); }

private:
    FprintScript &m_script;
    QDBusConnection m_bus;
    QString m_path;
    std::function<void()> m_vanish;
};

class FakeFprintManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Manager")

public:
    explicit FakeFprintManager(FprintScript &script) : m_script(script) {}

public Q_SLOTS:
    // Hands out devicePath whatever else is registered; the second device is on the bus but is
    // never offered as the default.
    QDBusObjectPath GetDefaultDevice()
    {
        m_script.calls << QStringLiteral("GetDefaultDevice");
        if (!m_script.hasDevice) {
            sendErrorReply(errorPrefix + QStringLiteral("NoSuchDevice"), QStringLiteral("no devices"));
            return {};
        }
        return QDBusObjectPath(devicePath);
    }

private:
    FprintScript &m_script;
};

class TestAuthenticator : public QObject
{
    Q_OBJECT

private:
    // Declared before the objects that hold a reference to it, so it is destroyed after them.
    FprintScript m_script;
    std::unique_ptr<FakeFprintManager> m_manager;
    std::unique_ptr<FakeFprintDevice> m_device;
    std::unique_ptr<FakeFprintDevice> m_otherDevice;
    // Lets stopDaemon run twice: a daemon that vanished during the check is stopped again by
    // cleanup, and the second call returns at once.
    bool m_running = false;

    QDBusConnection daemonBus() { return QDBusConnection(daemonConnectionName); }

    // fprintd comes up on a connection of its own, as the real daemon is another program.
    void startDaemon()
    {
        // The objects are registered before the service name, so whoever sees the name on the bus
        // finds them already answering.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, daemonConnectionName);
        QVERIFY(bus.isConnected());
        // Runs from a timer of the device itself, which works because stopDaemon only unregisters
        // the objects and leaves their destruction to cleanup.
        auto vanish = [this] { stopDaemon(); };
        m_manager = std::make_unique<FakeFprintManager>(m_script);
        m_device = std::make_unique<FakeFprintDevice>(m_script, bus, devicePath, vanish);
        m_otherDevice = std::make_unique<FakeFprintDevice>(m_script, bus, otherDevicePath, vanish);
        QVERIFY(bus.registerObject(Authenticator::managerPath, m_manager.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerObject(devicePath, m_device.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerObject(otherDevicePath, m_otherDevice.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(Authenticator::serviceName));
        m_running = true;
    }

    void stopDaemon()
    {
        if (!m_running)
            return;
        m_running = false;
        QDBusConnection bus = daemonBus();
        bus.unregisterService(Authenticator::serviceName);
        bus.unregisterObject(Authenticator::managerPath);
        bus.unregisterObject(devicePath);
        bus.unregisterObject(otherDevicePath);
    }

private Q_SLOTS:
    void init()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (scripts/test runs the tests inside one)");
        m_script = FprintScript{};
    }

    void cleanup()
    {
        stopDaemon();
        m_manager.reset();
        m_device.reset();
        m_otherDevice.reset();
        QDBusConnection::disconnectFromBus(daemonConnectionName);
    }

    void availability_data()
    {
        QTest::addColumn<bool>("daemon");
        QTest::addColumn<bool>("device");
        QTest::addColumn<QStringList>("fingers");
        QTest::addColumn<bool>("fingersError");
        QTest::addColumn<bool>("available");

        const QStringList one{QStringLiteral("right-index-finger")};
        // The script would offer a reader and a finger here, but nothing owns the service name, so
        // the answer has to be no without them.
        QTest::newRow("no daemon") << false << true << one << false << false;
        QTest::newRow("no device") << true << false << one << false << false;
        QTest::newRow("no fingers (error)") << true << true << QStringList() << true << false;
        QTest::newRow("no fingers (empty list)") << true << true << QStringList() << false << false;
        QTest::newRow("a reader with a finger") << true << true << one << false << true;
    }

    void availability()
    {
        QFETCH(bool, daemon);
        QFETCH(bool, device);
        QFETCH(QStringList, fingers);
        QFETCH(bool, fingersError);
        QFETCH(bool, available);
        m_script.hasDevice = device;
        m_script.fingers = fingers;
        m_script.fingersError = fingersError;
        if (daemon)
            startDaemon();
        Authenticator authenticator(QDBusConnection::sessionBus());
        QCOMPARE(pvx::test::awaitTask(authenticator.isAvailable()), available);
        // The exact list also shows that asking for availability claims nothing and starts no
        // scan.
        if (available)
            QCOMPARE(m_script.calls,
                     (QStringList{QStringLiteral("GetDefaultDevice"), QStringLiteral("ListEnrolledFingers()")}));
    }

    void verification_data()
    {
        QTest::addColumn<bool>("daemon");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QList<Status>>("statuses");
        QTest::addColumn<bool>("vanish");
        QTest::addColumn<Result>("result");
        // False only leaves the full call sequence unchecked, as for a daemon that is gone before
        // it could be told to stop.
        QTest::addColumn<bool>("claimedAndReleased");

        using L = QList<Status>;
        QTest::newRow("no daemon") << false << false << L{} << false << Result::failed << false;
        QTest::newRow("busy") << true << true << L{} << false << Result::failed << false;
        QTest::newRow("match") << true << false << L{{"verify-match", true}} << false << Result::match << true;
        QTest::newRow("no match") << true << false << L{{"verify-no-match", true}} << false << Result::noMatch << true;
        // The first two statuses are not final, so the check has to go on waiting until the match
        // arrives at 30 ms.
        QTest::newRow("retry scan, then match")
            << true << false
            << L{{"verify-retry-scan", false}, {"verify-swipe-too-short", false}, {"verify-match", true}} << false
            << Result::match << true;
        QTest::newRow("disconnected") << true << false << L{{"verify-disconnected", true}} << false << Result::failed
                                      << true;
        // An unknown word ends the check as failed although it is not marked as done; the match
        // sent 10 ms later must not count.
        QTest::newRow("unknown result") << true << false << L{{"verify-sparkle", false}, {"verify-match", true}}
                                        << false << Result::failed << true;
        // The foreign match comes first, at 10 ms. Taking it would give a match, while the claimed
        // device says no at 20 ms.
        QTest::newRow("another device's match")
            << true << false << L{{"verify-match", true, true}, {"verify-no-match", true}} << false << Result::noMatch
            << true;
        QTest::newRow("daemon gone mid-check")
            << true << false << L{{"verify-retry-scan", false}} << true << Result::failed << false;
    }

    void verification()
    {
        QFETCH(bool, daemon);
        QFETCH(bool, busy);
        QFETCH(QList<Status>, statuses);
        QFETCH(bool, vanish);
        QFETCH(Result, result);
        QFETCH(bool, claimedAndReleased);
        m_script.busy = busy;
        m_script.statuses = statuses;
        m_script.vanishAfterStart = vanish;
        if (daemon)
            startDaemon();
        Authenticator authenticator(QDBusConnection::sessionBus());
        QCOMPARE(pvx::test::awaitTask(authenticator.verify()), result);
        // Holds after every outcome in the table, failures included; a flag left set would make
        // the next check be refused.
        QVERIFY(!authenticator.isVerifying());
        if (claimedAndReleased) {
            // The reader is stopped and then released whatever the result was, or other programs
            // would find it still claimed.
            QCOMPARE(m_script.calls,
                     (QStringList{QStringLiteral("GetDefaultDevice"), QStringLiteral("Claim()"),
                                  QStringLiteral("VerifyStart(any)"), QStringLiteral("VerifyStop"),
                                  QStringLiteral("Release")}));
        }
        // A refused claim has to end the check before any scan is started.
        if (busy)
            QVERIFY(!m_script.calls.contains(QStringLiteral("VerifyStart(any)")));
    }

    // The script has no statuses, so nothing but cancel can end this check.
    void silenceUntilCancelledStillReleasesTheReader()
    {
        startDaemon();
        Authenticator authenticator(QDBusConnection::sessionBus());
        std::optional<Result> result;
        // The lambda is a named local: it must outlive the coroutine that uses its captures.
        auto body = [&]() -> QCoro::Task<void> { result = co_await authenticator.verify(); };
        // QCoro tasks start eagerly: body() runs until verify() first has to wait, and the rest
        // proceeds from the event loop.
        auto checking = body();
        // Cancelling before the scan has started would test another path, without a VerifyStop to
        // look for.
        QTRY_VERIFY(m_script.calls.contains(QStringLiteral("VerifyStart(any)")));
        QTest::qWait(50);
        QVERIFY(!result);
        QVERIFY(authenticator.isVerifying());
        // A second check while one runs is refused at once.
        QCOMPARE(pvx::test::awaitTask(authenticator.verify()), Result::failed);

        // The result is not there when cancel returns; the coroutine delivers it from the event
        // loop, hence the wait.
        authenticator.cancel();
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, Result::cancelled);
        // Only the tail is compared: of the five calls of a full check, the last two.
        QCOMPARE(m_script.calls.mid(m_script.calls.size() - 2),
                 (QStringList{QStringLiteral("VerifyStop"), QStringLiteral("Release")}));
        QVERIFY(!authenticator.isVerifying());
    }
};

PVX_GUILESS_TEST_MAIN(TestAuthenticator)

} // namespace tst_Authenticator

#include "tst_Authenticator.moc"
