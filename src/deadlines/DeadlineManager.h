#pragma once

#include "common/Property.h"
#include "deadlines/Deadline.h"
#include "deadlines/DeadlineRecurrence.h"
#include "deadlines/ExtractedDeadline.h"
#include "deadlines/StoredDeadlineBook.h"
#include "localization/AppLanguage.h"
#include "platform/NotificationScheduler.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>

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
// rest of the book with it. A stored value that needs repair to be read (bytes that are no UTF-8,
// JSON broken in places, no array at all) is read as far as it goes (pieces of a record the damage
// broke up are left out with it); its original bytes are first copied to an owner-only file of the
// application's data folder, "pvx_deadlines_v3.unreadable" (or, when that holds an earlier copy,
// the first free "pvx_deadlines_v3.unreadable-N"), read back before they count as kept; then the
// repaired book is saved and `damagedBook` tells this run what was loaded and where the original
// is. Should no such file be written, the original stays in the settings file under the set-aside
// key of the same name, which goes into the file with the repaired book (the file is written
// whole), so the original never leaves it uncopied. Copies kept in the settings file (by earlier
// versions, or so) are moved into files at load, each key removed once its file reads back.
// Records that repeat an id get new ids on load (and are saved).
//
// A save the file does not take leaves the book as it is in memory and sets `saveError` to the
// reason; the next save that succeeds (any change, or a retry) writes everything and clears it.
// Before the application ends it tries once more; should that fail too and the user quit all the
// same, discardUnsavedChanges() takes back what only the unsaved book knows of.
//
// Another run may write the same settings file. When the store takes in a book another run stored,
// `deadlines` is read from it again; when both runs changed the book, the two are merged record by
// record (mergeDeadlineBooks), so neither run writes its older copy over the other's deadlines.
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
    // Why the last save of the book failed; empty while the file holds the book.
    PVX_PROPERTY(QString, saveError, setSaveError);
    // What this run's load made of a damaged stored book; empty (`keptIn` empty) otherwise.
    PVX_PROPERTY(DamagedBookReport, damagedBook, setDamagedBook);

public:
    // Reads the stored book at once, then looks at the calendar and notification access and
    // registers the reminder category. Copies of a damaged book go to `setAsideFolder` (empty: the
    // application's data folder).
    DeadlineManager(UserDefaults &defaults, const Clock &clock, CalendarStore &calendar,
                    NotificationScheduler &scheduler, QString setAsideFolder = {}, QObject *parent = nullptr);

    QString saveKey() const { return m_saveKey; }
    // The name the first damaged stored value is set aside under; later ones get "-2", "-3", ...
    QString unreadableKey() const { return m_saveKey + QStringLiteral(".unreadable"); }
    // The file the first copy of a damaged stored value is kept in; later ones get "-2", "-3", ...
    QString unreadableFile() const;

    // Reads the stored book into `deadlines`, in stored order. Nothing stored: nothing changes.
    void loadDeadlines();
    // Writes `deadlines` in list order, then the stored entries that could not be read. False (and
    // `saveError` set) when the file did not take it.
    bool saveDeadlines();

    // Whether a change of the book has not reached the file (a save failed and none succeeded since).
    bool hasUnsavedChanges() const { return !m_saveError.isEmpty(); }
    // Gives up the changes the file did not take, for a quit without them: the events and pending
    // reminders only the unsaved book names are removed, the book goes back to what the file holds
    // (in memory too, so no later write of another setting brings the dropped changes into the
    // file), and the stored deadlines whose reminders this run replaced or removed get again those
    // still ahead. An event an unsaved change removed stays gone (a new one could not be recorded).
    void discardUnsavedChanges();

    // Sorts `deadlines` stably: open before completed, then the earlier due moment first.
    void sortDeadlines();

    // The due moment of the next occurrence, none for a deadline that does not repeat. Counted on
    // the local date in the given zone, keeping the time of day; a day missing in the target month
    // is clamped to its last day; a local time skipped by a clock change moves forward by the gap.
    static std::optional<QDateTime> nextOccurrenceDate(const QDateTime &dueDate, DeadlineRecurrence recurrence,
                                                       const QTimeZone &zone);

    // The copy text of every open deadline, or the notice that there is none.
    QString copyAllActiveText(AppLanguage language) const;

    // A moment moved by whole calendar days on its local date in the given zone, keeping the local
    // time of day; a local time skipped by a clock change moves forward by the gap.
    static QDateTime addLocalDays(const QDateTime &moment, int days, const QTimeZone &zone);

    // --- Operations on the book -----------------------------------------------------------------
    // A deadline argument names the stored deadline of the same id; the stored copy is worked on.

    // Marks the stored deadline done and removes its pending reminders; its status and calendar
    // event stay. A recurring one gets its next occurrence from a task started after this returns.
    // A deadline that is gone or already done is left alone, so a second completion (a reminder
    // button, a card menu left open) never adds a second next occurrence.
    void completeDeadline(const Deadline &deadline);
    // Waits for the access check, then appends an open copy of the template due at `nextDueDate`,
    // with its event and reminders when the access flags of that moment allow them.
    QCoro::Task<void> addNextOccurrence(Deadline templateDeadline, QDateTime nextDueDate,
                                        DeadlineRecurrence recurrence);
    // Moves the stored deadline by whole calendar days: reminders and event replaced as far as the
    // access flags allow, the list sorted and saved. Asks for no access. Gone: nothing happens.
    void postponeDeadline(const Deadline &deadline, int days);
    // Removes the deadline's event and pending reminders, then every stored deadline of its id.
    void deleteDeadline(const Deadline &deadline);
    // Waits for the access check, then stores the detected deadline as an open, medium deadline
    // and clears the single banner.
    QCoro::Task<void> acceptExtracted(ExtractedDeadline extracted);
    // The same for each element in order, then clears every banner state, also for an empty list.
    QCoro::Task<void> acceptAllExtracted(ExtractedDeadlineList extracted);

    // The user's answer to a shown reminder: "DEADLINE_COMPLETE" asks for the main window and
    // completes the deadline, the two snooze buttons postpone it by 1 or 3 days, the notification
    // itself (the desktop's "default" action) asks for the main window. A deadline that is gone or
    // done is left alone; anything else is ignored.
    void handleReminderAction(const QString &action, const QVariantMap &userInfo);
    // The desktop's name of a click on the notification itself.
    static inline const QString defaultAction = QStringLiteral("default");

Q_SIGNALS:
    // A reminder asked for the main window to come forward.
    void mainWindowWanted();

public:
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
    // Called once at start, after the book and the pending reminders were read: every open deadline
    // of which no reminder is pending (the pending file was deleted, or could not be read) gets again
    // the reminders it was given whose moment is still ahead, so losing that file costs nothing.
    // Only stages the deadline names are made (one made without notification access gets none), none
    // whose moment has passed (it may have been shown), none for a completed deadline; a deadline
    // with a reminder still pending is left as it is. Texts in the interface language of this moment;
    // pictures drawn when shown. The book itself does not change.
    void restoreMissingReminders();
    // Drops the pending reminders with these identifiers; reminders already shown stay.
    void removeReminders(const QStringList &identifiers);
    // Removes the event with this identifier when the calendar has it; failures are ignored.
    void removeCalendarEvent(const std::optional<QString> &identifier);
    // The attachment of a picture file, none when the file is no readable image.
    std::optional<NotificationScheduler::Attachment> makeImageAttachment(const QString &identifier,
                                                                         const QString &file) const;

private:
    AppLanguage uiLanguage() const;
    // Index of the first stored deadline with this id, -1 when there is none.
    qsizetype indexOf(const QUuid &id) const;
    // The accept operations' steps for one element: wait for access, store, sort, save.
    QCoro::Task<void> storeExtracted(ExtractedDeadline extracted);
    // Adds the event and reminders the access flags allow, appends, sorts and saves.
    void appendDeadline(Deadline deadline);

    UserDefaults &m_defaults;
    const Clock &m_clock;
    CalendarStore &m_calendar;
    NotificationScheduler &m_scheduler;
    const QString m_saveKey = QStringLiteral("pvx_deadlines_v3");
    QString m_setAsideFolder;
    // Keeps the original of a damaged stored value (a file of its own, else a set-aside key of the
    // settings file) and says where in the report.
    void keepDamagedOriginal(const QByteArray &stored, DamagedBookReport &report);
    // Keeps a damaged stored value under a set-aside key no earlier copy holds; that key.
    QString setAsideInSettings(const QByteArray &stored);
    // Moves copies kept under set-aside keys of the settings file into files of their own.
    void moveSetAsideKeysToFiles();

    // The deadlines as the file holds them: as read, then as last saved.
    DeadlineList m_storedDeadlines;
    // Reads `deadlines` again when the store holds another book than the one last read or saved.
    void takeInStoredBook();
    // The stored value last read or saved.
    QByteArray m_storedBook;

    // Stored entries that could not be read, each as its compact JSON text, in stored order.
    QList<QByteArray> m_unreadableEntries;
    // The JSON of the records as last saved, so a save encodes only what changed.
    StoredDeadlineBook::EncodedRecords m_encoded;
};

}  // namespace pvx
