#pragma once

#include "common/Property.h"
#include "deadlines/Deadline.h"
#include "deadlines/DeadlineRecurrence.h"
#include "deadlines/ExtractedDeadline.h"
#include "localization/AppLanguage.h"
#include "platform/NotificationScheduler.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace pvx {

class CalendarStore;
class Clock;
class UserDefaults;

using DeadlineList = QList<Deadline>;
using ExtractedDeadlineList = QList<ExtractedDeadline>;
using OptionalExtractedDeadline = std::optional<ExtractedDeadline>;

// The one store of the deadline book: the list of deadlines kept as a JSON array under the user
// default "pvx_deadlines_v3", with the state of the detected-deadline banners and of the calendar
// and notification access. The application makes one and hands it down. Main thread only.
//
// A stored entry that cannot be read is never dropped: it stays out of `deadlines` but is written
// back, unchanged, after the readable ones at every save, so one damaged record cannot take the
// rest of the book with it. A stored value that is no JSON array at all is copied to
// "pvx_deadlines_v3.unreadable" before anything is saved over it.
//
// A deadline is mirrored by an event in the application's calendar folder and by up to six staged
// reminders kept by the notification scheduler. On Linux nothing asks the user for access: the
// calendar may be written while its folder can be made and written, notifications may be posted
// while the session bus has a notification service.
class DeadlineManager : public QObject
{
    Q_OBJECT
    PVX_PROPERTY(DeadlineList, deadlines, setDeadlines);
    PVX_PROPERTY(OptionalExtractedDeadline, pendingExtracted, setPendingExtracted);
    PVX_PROPERTY(ExtractedDeadlineList, pendingExtractedList, setPendingExtractedList);
    PVX_PROPERTY(bool, showDetectedBanner, setShowDetectedBanner, false);
    PVX_PROPERTY(bool, calendarAuthorized, setCalendarAuthorized, false);
    PVX_PROPERTY(bool, notificationAuthorized, setNotificationAuthorized, false);
    PVX_PROPERTY(bool, isExtracting, setIsExtracting, false);

public:
    // Reads the stored book at once, then looks at the calendar and notification access and
    // registers the reminder category.
    DeadlineManager(UserDefaults &defaults, const Clock &clock, CalendarStore &calendar,
                    NotificationScheduler &scheduler, QObject *parent = nullptr);

    QString saveKey() const { return m_saveKey; }
    // Where a stored value that is no JSON array is set aside.
    QString unreadableKey() const { return m_saveKey + QStringLiteral(".unreadable"); }

    // Reads the stored book into `deadlines`, in stored order. Nothing stored: nothing changes.
    void loadDeadlines();
    // Writes `deadlines` in list order, then the stored entries that could not be read.
    void saveDeadlines();

    // Sorts `deadlines` stably: open before completed, then the earlier due moment first.
    void sortDeadlines();

    // The due moment of the next occurrence, none for a deadline that does not repeat. Counted on
    // the local date in the given zone, keeping the time of day; a day missing in the target month
    // is clamped to its last day; a local time skipped by a clock change moves forward by the gap.
    static std::optional<QDateTime> nextOccurrenceDate(const QDateTime &dueDate, DeadlineRecurrence recurrence,
                                                       const QTimeZone &zone);

    // The copy text of every open deadline, or the notice that there is none.
    QString copyAllActiveText(AppLanguage language) const;

    // --- Calendar and reminders -----------------------------------------------------------------
    // Registers the category, then checks again whichever access flag is false. Never blocks; a
    // notification service that does not answer in time leaves the flag false.
    QCoro::Task<void> requestPermissions();
    // Sets the calendar flag now and the notification flag once the service has answered.
    void refreshAuthorizationStatus();
    // Replaces the scheduler's categories with "DEADLINE_REMINDER" and its three buttons, titled in
    // the interface language of this moment.
    void registerNotificationCategory();
    // Writes the deadline's event; its identifier, none when it could not be written.
    std::optional<QString> addCalendarEvent(const Deadline &deadline);
    // Schedules the stages still ahead (each replacing a pending one of the same identifier) in the
    // interface language of this moment; their identifiers in stage order.
    QStringList scheduleReminders(const Deadline &deadline);
    // The attachment of a picture file, none when the file is no readable image.
    std::optional<NotificationScheduler::Attachment> makeImageAttachment(const QString &identifier,
                                                                         const QString &file) const;

private:
    AppLanguage uiLanguage() const;

    UserDefaults &m_defaults;
    const Clock &m_clock;
    CalendarStore &m_calendar;
    NotificationScheduler &m_scheduler;
    const QString m_saveKey = QStringLiteral("pvx_deadlines_v3");
    // Stored entries that could not be read, each as its compact JSON text, in stored order.
    QList<QByteArray> m_unreadableEntries;
};

}  // namespace pvx
