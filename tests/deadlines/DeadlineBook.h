#pragma once

// A deadline book on real parts for the sheet and calendar tests: the manager over user defaults,
// an iCalendar folder and the notification scheduler in a scratch folder, a clock standing still
// in Budapest, and a notification service whose access answer a test can hold back (as while the
// user looks at a permission prompt) or refuse.

#include "common/UserDefaults.h"
#include "common/Uuid.h"
#include "deadlines/DeadlineManager.h"
#include "platform/CalendarStore.h"
#include "platform/NotificationScheduler.h"
#include "platform/Notifications.h"
#include "support/FixedClock.h"

#include <QCoro/QCoroTimer>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace pvx::test {

inline const QTimeZone budapest("Europe/Budapest");

inline QDateTime budapestTime(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), budapest);
}

class GatedNotifications final : public Notifications
{
public:
    void post(const Notification &notification) override { posted.append(notification); }
    QCoro::Task<bool> isAvailable() override
    {
        ++checks;
        using namespace std::chrono_literals;
        while (held)
            co_await QCoro::sleepFor(5ms);
        co_return available;
    }

    QList<Notification> posted;
    bool available = true;
    bool held = false;
    int checks = 0;
};

struct DeadlineBookOptions
{
    QString language = QStringLiteral("hu");
    bool calendarAccess = true;
    bool notificationsAvailable = true;
    QDateTime now = budapestTime(2026, 6, 10, 10, 0);
};

class DeadlineBook
{
public:
    explicit DeadlineBook(const DeadlineBookOptions &options = {})
        : defaults(dir.filePath(QStringLiteral("Parlavox.conf"))), clock(options.now.toUTC(), budapest)
    {
        defaults.setValue(QStringLiteral("kw_uiLanguage"), options.language);
        QString folder = dir.filePath(QStringLiteral("Calendar"));
        if (!options.calendarAccess) {
            // A plain file where the calendar folder would have to be made: no events can be written.
            QFile blocker(dir.filePath(QStringLiteral("blocked")));
            blocker.open(QIODevice::WriteOnly);
            folder = dir.filePath(QStringLiteral("blocked/Calendar"));
        }
        calendar = std::make_unique<CalendarStore>(folder);
        notifications.available = options.notificationsAvailable;
        scheduler =
            std::make_unique<NotificationScheduler>(notifications, clock, dir.filePath(QStringLiteral("Pending.json")));
        manager = std::make_unique<DeadlineManager>(defaults, clock, *calendar, *scheduler, setAsideFolder());
    }

    // Where copies of a damaged stored book go.
    QString setAsideFolder() const { return dir.filePath(QStringLiteral("Data")); }

    ~DeadlineBook() { manager.reset(); }

    // A deadline with every field filled, so a field lost on the way shows.
    static Deadline sample(const QString &name, const QDateTime &due)
    {
        Deadline d;
        d.id = QUuid::createUuid();
        d.name = name;
        d.category = DeadlineCategory::fellebbezes;
        d.caseType = LegalCaseType::labor;
        d.priority = DeadlinePriority::high;
        d.status = DeadlineStatus::waitClient;
        d.clientName = QStringLiteral("Kovács Kft.");
        d.caseID = QStringLiteral("P.12.345/2026");
        d.notes = QStringLiteral("Csatolni a meghatalmazást");
        d.dueDate = due.toUTC();
        d.createdAt = budapestTime(2026, 1, 5, 8, 0).toUTC();
        d.recurrence = DeadlineRecurrence::monthly;
        return d;
    }

    // Gives the deadline its event and reminders and stores the list in store order.
    void arm(Deadline &d)
    {
        d.calendarEventId = manager->addCalendarEvent(d);
        d.notificationIds = manager->scheduleReminders(d);
    }
    void store(const DeadlineList &list)
    {
        manager->setDeadlines(list);
        manager->sortDeadlines();
        manager->saveDeadlines();
    }

    std::optional<Deadline> stored(const QUuid &id) const
    {
        for (const Deadline &d : manager->deadlines())
            if (d.id == id)
                return d;
        return std::nullopt;
    }

    // The book as the next start reads it.
    DeadlineList reloaded()
    {
        CalendarStore otherCalendar(dir.filePath(QStringLiteral("OtherCalendar")));
        GatedNotifications otherNotifications;
        NotificationScheduler otherScheduler(otherNotifications, clock, dir.filePath(QStringLiteral("Other.json")));
        DeadlineManager reader(defaults, clock, otherCalendar, otherScheduler);
        return reader.deadlines();
    }

    QStringList pendingOf(const QUuid &id) const
    {
        return scheduler->pendingIdentifiers().filter(uuidText(id) + QLatin1Char('-'));
    }

    QTemporaryDir dir;
    UserDefaults defaults;
    FixedClock clock;
    GatedNotifications notifications;
    std::unique_ptr<CalendarStore> calendar;
    std::unique_ptr<NotificationScheduler> scheduler;
    std::unique_ptr<DeadlineManager> manager;
};

}  // namespace pvx::test
