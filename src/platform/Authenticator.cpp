/*
 * Runs fingerprint checks as coroutines over D-Bus method calls and one signal. A check looks up
 * the default reader, claims it, listens for its status signal, starts the scan, sleeps until a
 * verdict is set, then stops and releases the reader. The status slot, the loss of the service and
 * cancel() end a check the same way, through reach(), which stores m_verdict and wakes the waiting
 * coroutine. The object may be destroyed during a co_await, so isAvailable() and verify() test a
 * QPointer before they touch members again.
 */
#include "platform/Authenticator.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QLoggingCategory>
#include <QPointer>

#include <QCoro/QCoroSignal>

#include <memory>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcAuth, "pvx.authenticator")

// fprintd's answers that mean "scan again": the check goes on.
bool isRetryResult(const QString &result)
{
    // Results missing from this list, apart from match and no-match, end the check as failed in
    // onVerifyStatus().
    return result == QLatin1String("verify-retry-scan") || result == QLatin1String("verify-swipe-too-short")
        || result == QLatin1String("verify-finger-not-centered") || result == QLatin1String("verify-remove-and-retry");
}

}  // namespace

Authenticator::Authenticator(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus))
{
    if (m_bus.isConnected()) {
        auto *watcher = new QDBusServiceWatcher(serviceName, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &Authenticator::onServiceGone);
    }
}

Authenticator::~Authenticator() = default;

// A D-Bus error or a time-out comes back as an error message, so callers must test the message
// type before reading arguments.
QCoro::Task<QDBusMessage> Authenticator::call(const QString &path, const QString &interface, const QString &method,
                                              const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(serviceName, path, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = m_bus.asyncCall(message, callTimeoutMs);
    if (!pending.isFinished()) {
        auto watcher = std::make_unique<QDBusPendingCallWatcher>(pending);
        co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
    }
    co_return pending.reply();
}

QCoro::Task<std::optional<QString>> Authenticator::defaultDevice()
{
    auto asking = call(managerPath, managerInterface, QStringLiteral("GetDefaultDevice"), QVariantList());
    const QDBusMessage reply = co_await asking;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        qCInfo(lcAuth) << "no fingerprint reader:" << reply.errorName() << reply.errorMessage();
        co_return std::nullopt;
    }
    const QDBusObjectPath path = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst());
    if (path.path().isEmpty() || path.path() == QLatin1String("/"))
        co_return std::nullopt;
    // The reply carries the daemon's unique bus name, which onVerifyStatus() compares with the
    // sender of each status signal.
    m_daemonOwner = reply.service();
    co_return path.path();
}

QCoro::Task<bool> Authenticator::isAvailable()
{
    if (!m_bus.isConnected())
        co_return false;
    QPointer<Authenticator> self(this);
    auto finding = defaultDevice();
    const std::optional<QString> device = co_await finding;
    if (!self || !device)
        co_return false;
    // An empty name is the user this program runs as.
    QVariantList user;
    user << QString();
    auto listing = call(*device, deviceInterface, QStringLiteral("ListEnrolledFingers"), user);
    const QDBusMessage reply = co_await listing;
    if (!self)
        co_return false;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        co_return false;
    // An error reply and an empty finger list both count as not available.
    co_return !reply.arguments().constFirst().toStringList().isEmpty();
}

QCoro::Task<Authenticator::Result> Authenticator::verify()
{
    if (m_verifying || !m_bus.isConnected())
        co_return Result::failed;
    m_verifying = true;
    // Cleared before the first wait, so a cancel() during the lookup or the claim leaves a verdict
    // that the later steps find.
    m_verdict.reset();
    QPointer<Authenticator> self(this);

    auto finding = defaultDevice();
    const std::optional<QString> device = co_await finding;
    if (!self)
        co_return Result::failed;
    // Nothing is claimed yet, so a check cancelled during the lookup can end here without stop or
    // release.
    if (!device || m_verdict) {
        m_verifying = false;
        co_return m_verdict.value_or(Result::failed);
    }
    m_devicePath = *device;

    QVariantList user;
    user << QString();
    auto claiming = call(m_devicePath, deviceInterface, QStringLiteral("Claim"), user);
    const QDBusMessage claimed = co_await claiming;
    if (!self)
        co_return Result::failed;
    if (claimed.type() != QDBusMessage::ReplyMessage) {
        // Busy (another program holds it) or refused: nothing was claimed, nothing to release.
        qCInfo(lcAuth) << "could not claim the reader:" << claimed.errorName();
        m_verifying = false;
        m_devicePath.clear();
        co_return m_verdict.value_or(Result::failed);
    }

    // Only this device's answers, from the daemon that answered.
    m_bus.connect(serviceName, m_devicePath, deviceInterface, QStringLiteral("VerifyStatus"), this,
                  SLOT(onVerifyStatus(QString, bool, QDBusMessage)));
    // The signal is connected before the start, so an early answer is not lost. A verdict that
    // came during the claim skips the start but still runs the stop and release below.
    if (!m_verdict) {
        QVariantList finger;
        finger << QStringLiteral("any");
        auto starting = call(m_devicePath, deviceInterface, QStringLiteral("VerifyStart"), finger);
        const QDBusMessage started = co_await starting;
        if (!self)
            co_return Result::failed;
        // A verdict set while the start was pending, such as a cancel, wins over the start's own
        // error.
        if (started.type() != QDBusMessage::ReplyMessage && !m_verdict) {
            qCInfo(lcAuth) << "could not start the check:" << started.errorName();
            m_verdict = Result::failed;
        }
    }
    // The verdict is tested before each wait, because verdictReached may have been emitted while
    // nothing was waiting for it.
    while (!m_verdict) {
        co_await qCoro(this, &Authenticator::verdictReached);
        if (!self)
            co_return Result::failed;
    }
    // Copied to the coroutine's own frame, so it can be returned even if the object goes away
    // during the calls below.
    const Result result = *m_verdict;

    m_bus.disconnect(serviceName, m_devicePath, deviceInterface, QStringLiteral("VerifyStatus"), this,
                     SLOT(onVerifyStatus(QString, bool, QDBusMessage)));
    // Always stop and release, also after a failure: the reader must not stay claimed.
    auto stopping = call(m_devicePath, deviceInterface, QStringLiteral("VerifyStop"), QVariantList());
    // The reply is ignored: a failed stop, for example when no scan was started, must not keep the
    // release from being sent.
    co_await stopping;
    if (!self)
        co_return result;
    auto releasing = call(m_devicePath, deviceInterface, QStringLiteral("Release"), QVariantList());
    co_await releasing;
    if (!self)
        co_return result;
    m_devicePath.clear();
    // Cleared last, so a new check is refused until the release is answered or times out. With
    // 3000 ms for each of the two calls, that can be about 6 seconds after the verdict.
    m_verifying = false;
    co_return result;
}

// Only records the verdict and returns at once; verify() does the cleanup when it resumes.
void Authenticator::cancel()
{
    if (m_verifying)
        reach(Result::cancelled);
}

void Authenticator::reach(Result result)
{
    // The first verdict stands: a cancel() that follows a match leaves the match in place.
    if (m_verdict)
        return;
    m_verdict = result;
    Q_EMIT verdictReached();
}

void Authenticator::onVerifyStatus(const QString &result, bool done, const QDBusMessage &message)
{
    if (!m_verifying || message.path() != m_devicePath)
        return;
    if (!m_daemonOwner.isEmpty() && message.service() != m_daemonOwner)
        return;
    if (result == QLatin1String("verify-match")) {
        // A match counts only as the final answer.
        reach(done ? Result::match : Result::failed);
    } else if (result == QLatin1String("verify-no-match")) {
        reach(Result::noMatch);
    } else if (isRetryResult(result)) {
        // A retry result that is not final sets no verdict, so verify() keeps waiting for the next
        // scan.
        if (done)
            reach(Result::noMatch);
    } else {
        // verify-disconnected, verify-unknown-error and anything this program does not know.
        qCInfo(lcAuth) << "check ended with" << result;
        reach(Result::failed);
    }
}

// The wait for a verdict has no time limit, so without this a check would hang once the daemon is
// gone.
void Authenticator::onServiceGone()
{
    if (m_verifying)
        reach(Result::failed);
}

}  // namespace pvx

#include "moc_Authenticator.cpp"
