// The file of pending reminders as read at start: any bytes (the file lies in the user's data
// folder, where another program or a damaged disk may change it). Reading never crashes; what does
// not read is set aside with the file's exact bytes; the requests that read are written back and
// read again unchanged; delivering what is due shows each due request at most once.
#include "FuzzScratch.h"
#include "common/Clock.h"
#include "platform/NotificationScheduler.h"
#include "platform/Notifications.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdint>
#include <cstdlib>

namespace {

class FixedClock final : public pvx::Clock
{
public:
    QDateTime now() const override { return m_now; }
    QTimeZone timeZone() const override { return m_zone; }

    QDateTime m_now = QDateTime(QDate(2026, 6, 10), QTime(8, 0), QTimeZone("Europe/Budapest")).toUTC();
    QTimeZone m_zone = QTimeZone("Europe/Budapest");
};

// Takes every notification at once.
class TakingNotifications final : public pvx::Notifications
{
public:
    void post(const Notification &notification) override { posted.append(notification.identifier); }
    void postAndReport(const Notification &notification, Outcome outcome) override
    {
        posted.append(notification.identifier);
        if (outcome)
            outcome(true);
    }

    QStringList posted;
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_pendingNotifications";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir scratch(pvx::fuzz::scratchTemplate());
    static const QString path = QDir(scratch.path()).filePath(QStringLiteral("PendingNotifications.json"));

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QFile::remove(path + QStringLiteral(".unreadable"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }

    FixedClock clock;
    TakingNotifications notifications;
    QList<pvx::NotificationScheduler::Request> loaded;
    {
        pvx::NotificationScheduler scheduler(notifications, clock, path);
        loaded = scheduler.pending();
        // What could not be read is kept, byte for byte, where no later save reaches it.
        const QString setAside = scheduler.unreadablePath();
        if (QFile::exists(setAside) && contentOf(setAside) != bytes)
            std::abort();
        if (!QFile::exists(path) && (!loaded.isEmpty() || !QFile::exists(setAside)))
            std::abort();
        // Any change writes the whole list: add a request and take it away again (under an
        // identifier no loaded request has, as add replaces one of the same identifier).
        pvx::NotificationScheduler::Request probe;
        probe.identifier = QStringLiteral("fuzz-probe");
        while (scheduler.pendingIdentifiers().contains(probe.identifier))
            probe.identifier += QLatin1Char('+');
        probe.date = QDate(2026, 6, 11);
        probe.time = QTime(9, 0);
        scheduler.add(probe);
        scheduler.remove({probe.identifier});
        if (scheduler.pending() != loaded)
            std::abort();
    }
    {
        // The next start reads what was written, unchanged, and sets nothing aside.
        QFile::remove(path + QStringLiteral(".unreadable"));
        pvx::NotificationScheduler again(notifications, clock, path);
        if (again.pending() != loaded || QFile::exists(again.unreadablePath()))
            std::abort();
        // A day later every deliverable request is due; none is shown twice, and what was taken
        // is no longer pending.
        clock.m_now = clock.m_now.addDays(1);
        again.deliverDue();
        again.deliverDue();
        if (notifications.posted.size() > loaded.size())
            std::abort();
        if (again.pending().size() + notifications.posted.size() > loaded.size())
            std::abort();
    }
    return 0;
}
