#include "deadlines/DeadlineManager.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/SetAsideFile.h"
#include "common/SetAsideName.h"
#include "common/Settings.h"
#include "common/StartTask.h"
#include "common/UserDefaults.h"
#include "common/Uuid.h"
#include "deadlines/DeadlineBookMerge.h"
#include "deadlines/DeadlineTexts.h"
#include "deadlines/ReminderImage.h"
#include "deadlines/ReminderTexts.h"
#include "deadlines/StoredDeadlineBook.h"
#include "platform/CalendarStore.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace pvx {

namespace {

// The first list followed by the entries of the second it lacks.
QStringList united(QStringList first, const QStringList &second)
{
    for (const QString &entry : second) {
        if (!first.contains(entry))
            first.append(entry);
    }
    return first;
}

void sortList(DeadlineList &list)
{
    std::stable_sort(list.begin(), list.end(), [](const Deadline &a, const Deadline &b) {
        if (a.isCompleted != b.isCompleted)
            return !a.isCompleted;
        return a.dueDate < b.dueDate;
    });
}

// The day of a stage: the local due date moved back by the stage's whole calendar days, with the
// due time of day (the test of whether the stage is still ahead); invalid when there is no such day.
QDateTime stageMovedBack(const QDateTime &localDue, const ReminderStage &stage, const QTimeZone &zone)
{
    const QDate day = localDue.date().addDays(-stage.daysBefore);
    if (!day.isValid())
        return {};
    return NotificationScheduler::localMoment(day, localDue.time(), zone);
}

// The reminder of a stage of the deadline on the given local date, without its picture.
NotificationScheduler::Request stageReminder(const Deadline &deadline, int stage, const QDate &date,
                                             AppLanguage language)
{
    const ReminderStage &step = reminderStages().at(stage);
    const QString deadlineId = uuidText(deadline.id);
    NotificationScheduler::Request request;
    request.identifier = deadlineId + QLatin1Char('-') + QString::number(step.daysBefore) + QLatin1Char('-')
        + QString::number(step.hour);
    request.title = reminderTitle(stage, language);
    request.body = reminderBody(stage, language, deadline.name);
    request.defaultSound = true;
    request.userInfo.insert(QStringLiteral("deadlineId"), deadlineId);
    request.categoryIdentifier = reminderCategory;
    request.date = date;
    request.time = QTime(step.hour, 0);
    return request;
}

}  // namespace

DeadlineManager::DeadlineManager(UserDefaults &defaults, const Clock &clock, CalendarStore &calendar,
                                 NotificationScheduler &scheduler, QString setAsideFolder, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_clock(clock), m_calendar(calendar), m_scheduler(scheduler),
      m_setAsideFolder(std::move(setAsideFolder))
{
    loadDeadlines();
    // Another run's book in the same file: merged with ours when both changed it, read again when
    // the store took it in.
    m_defaults.setMerger(m_saveKey,
                         [self = QPointer<DeadlineManager>(this)](const QVariant &base, const QVariant &stored,
                                                                 const QVariant &ours) -> QVariant {
                             if (!self)
                                 return ours;
                             return mergeDeadlineBooks(base, stored, ours, self->m_clock, sortList);
                         });
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == m_saveKey)
            takeInStoredBook();
    });
    refreshAuthorizationStatus();
    registerNotificationCategory();
    connect(&m_scheduler, &NotificationScheduler::actionInvoked, this,
            [this](const QString &, const QString &action, const QVariantMap &userInfo) {
                handleReminderAction(action, userInfo);
            });
    // A picture of a pending reminder that went missing (the work folder is cleared at reboot) is
    // drawn again when the reminder is shown; only names of our own form are used.
    m_scheduler.setAttachmentRestorer([](const NotificationScheduler::Attachment &attachment) -> QString {
        const QString fileName = QFileInfo(attachment.path).fileName();
        if (!isReminderImageFileName(fileName) || !fileName.startsWith(attachment.identifier + QLatin1Char('-')))
            return {};
        return writeReminderImage(attachment.identifier, fileName);
    });
}

void DeadlineManager::loadDeadlines()
{
    moveSetAsideKeysToFiles();
    if (!m_defaults.contains(m_saveKey))
        return;
    const QByteArray stored = m_defaults.data(m_saveKey);
    m_storedBook = stored;
    StoredDeadlineBook book = StoredDeadlineBook::read(stored, m_clock);
    // The original goes aside before anything can be saved over it.
    if (book.damaged) {
        DamagedBookReport report;
        report.loaded = int(book.deadlines.size());
        report.unreadable = int(book.unreadableCount());
        keepDamagedOriginal(stored, report);
        setDamagedBook(report);
    }
    m_unreadableEntries = std::move(book.unreadableEntries);
    setDeadlines(book.deadlines);
    m_storedDeadlines = m_deadlines;
    // The repaired book is stored at once, so the next start reads it clean and says nothing.
    if (book.damaged || book.idsRenewed)
        saveDeadlines();
}

QString DeadlineManager::unreadableFile() const
{
    const QString folder = m_setAsideFolder.isEmpty() ? AppPaths::applicationSupport() : m_setAsideFolder;
    return folder + QLatin1Char('/') + unreadableKey();
}

void DeadlineManager::keepDamagedOriginal(const QByteArray &stored, DamagedBookReport &report)
{
    const QString file = unreadableFile();
    QString error;
    report.keptIn = SetAsideFile::keep(file, stored, &error);
    if (!report.keptIn.isEmpty())
        return;
    // No file of its own: the original stays in the settings file, under a key that is written with
    // the repaired book or not at all.
    report.keptIn = m_defaults.filePath();
    report.copyError = error;
    const QString key = setAsideInSettings(stored);
    qWarning().noquote() << QStringLiteral("Damaged deadline book not copied to") << file << QStringLiteral("(")
                         << error << QStringLiteral("); its original kept in the settings file under") << key;
}

QString DeadlineManager::setAsideInSettings(const QByteArray &stored)
{
    // The same damage kept before (its repair could not be saved): one copy is enough.
    const QString key = setAsideName(unreadableKey(), [this, &stored](const QString &candidate) {
        return !m_defaults.contains(candidate) || m_defaults.data(candidate) == stored;
    });
    // A write the file does not take keeps the value in memory for the next write that succeeds,
    // the one that would write the repaired book too; until then the file holds the original as the
    // book itself.
    if (!m_defaults.contains(key) && !m_defaults.setData(key, stored))
        qWarning().noquote() << QStringLiteral("Set-aside copy of the deadline book not written yet:")
                             << m_defaults.writeError();
    return key;
}

void DeadlineManager::moveSetAsideKeysToFiles()
{
    QStringList keys;
    setAsideName(unreadableKey(), [this, &keys](const QString &candidate) {
        if (!m_defaults.contains(candidate))
            return true;
        keys.append(candidate);
        return false;
    });
    if (keys.isEmpty())
        return;
    const QString file = unreadableFile();
    for (const QString &key : std::as_const(keys)) {
        QString error;
        const QString copy = SetAsideFile::keep(file, m_defaults.data(key), &error);
        // Only a copy that read back lets the key go; otherwise it stays for the next start.
        if (copy.isEmpty()) {
            qWarning().noquote() << QStringLiteral("Set-aside copy") << key << QStringLiteral("not moved to")
                                 << file << QStringLiteral(":") << error;
            continue;
        }
        qInfo().noquote() << QStringLiteral("Set-aside copy") << key << QStringLiteral("moved to") << copy;
        m_defaults.remove(key);
    }
}

void DeadlineManager::takeInStoredBook()
{
    if (!m_defaults.contains(m_saveKey))
        return;
    const QByteArray stored = m_defaults.data(m_saveKey);
    if ((stored.constData() == m_storedBook.constData() && stored.size() == m_storedBook.size())
        || stored == m_storedBook)
        return;
    m_storedBook = stored;
    StoredDeadlineBook book = StoredDeadlineBook::read(stored, m_clock);
    m_unreadableEntries = std::move(book.unreadableEntries);
    sortList(book.deadlines);
    setDeadlines(book.deadlines);
    // What the file holds now is what a quit without saving goes back to.
    m_storedDeadlines = m_deadlines;
}

bool DeadlineManager::saveDeadlines()
{
    m_storedBook = StoredDeadlineBook::write(m_deadlines, m_unreadableEntries, &m_encoded);
    const bool written = m_defaults.setData(m_saveKey, m_storedBook);
    setSaveError(written ? QString() : m_defaults.writeError());
    if (written)
        m_storedDeadlines = m_deadlines;
    return written;
}

void DeadlineManager::discardUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return;
    QHash<QUuid, Deadline> stored;
    QSet<QString> storedEvents;
    for (const Deadline &deadline : std::as_const(m_storedDeadlines)) {
        stored.insert(deadline.id, deadline);
        if (deadline.calendarEventId)
            storedEvents.insert(*deadline.calendarEventId);
    }
    QStringList reminders;
    for (const Deadline &deadline : std::as_const(m_deadlines)) {
        const auto storedCopy = stored.constFind(deadline.id);
        if (storedCopy != stored.cend() && *storedCopy == deadline)
            continue;
        // Added or changed since the file last took the book: its event and reminders are this
        // run's. A stored deadline's reminders go too; those still ahead are made again below.
        if (deadline.calendarEventId && !storedEvents.contains(*deadline.calendarEventId))
            removeCalendarEvent(deadline.calendarEventId);
        reminders = united(reminders, deadline.notificationIds);
        if (storedCopy != stored.cend())
            reminders = united(reminders, storedCopy->notificationIds);
    }
    m_scheduler.remove(reminders);
    setDeadlines(m_storedDeadlines);
    // The settings store keeps an unwritten value in memory and would write it with the next value
    // it writes; it gets the stored book back instead.
    m_storedBook = StoredDeadlineBook::write(m_deadlines, m_unreadableEntries, &m_encoded);
    m_defaults.setData(m_saveKey, m_storedBook);
    setSaveError(QString());
    restoreMissingReminders();
}

void DeadlineManager::sortDeadlines()
{
    DeadlineList sorted = m_deadlines;
    sortList(sorted);
    setDeadlines(sorted);
}

std::optional<QDateTime> DeadlineManager::nextOccurrenceDate(const QDateTime &dueDate, DeadlineRecurrence recurrence,
                                                             const QTimeZone &zone)
{
    const QDateTime local = dueDate.toTimeZone(zone);
    QDate date;
    switch (recurrence) {
    case DeadlineRecurrence::none:
        return std::nullopt;
    case DeadlineRecurrence::weekly:
        date = local.date().addDays(7);
        break;
    case DeadlineRecurrence::monthly:
        date = local.date().addMonths(1);  // clamps to the month's last day
        break;
    case DeadlineRecurrence::yearly:
        date = local.date().addYears(1);  // 29 February gives 28 February
        break;
    }
    if (!date.isValid())
        return std::nullopt;
    const QTime time = local.time();
    const QDateTime next(date, time, zone);
    if (next.isValid() && next.time() == time && next.date() == date)
        return next;
    // The wall time does not exist that day (clocks were put forward): read it with the offset in
    // force just before the change, which lands the same distance past the gap.
    const QDateTime asUtc(date, time, QTimeZone::utc());
    const int offsetBefore = zone.offsetFromUtc(asUtc.addSecs(-24 * 3600));
    const QDateTime moved = asUtc.addSecs(-offsetBefore).toTimeZone(zone);
    if (!moved.isValid())
        return std::nullopt;
    return moved;
}

QString DeadlineManager::copyAllActiveText(AppLanguage language) const
{
    return activeDeadlinesText(m_deadlines, language, m_clock.timeZone());
}

QDateTime DeadlineManager::addLocalDays(const QDateTime &moment, int days, const QTimeZone &zone)
{
    const QDateTime local = moment.toTimeZone(zone);
    const QDate date = local.date().addDays(days);
    if (!local.isValid() || !date.isValid())
        return {};
    return NotificationScheduler::localMoment(date, local.time(), zone);
}

qsizetype DeadlineManager::indexOf(const QUuid &id) const
{
    for (qsizetype i = 0; i < m_deadlines.size(); ++i) {
        if (m_deadlines.at(i).id == id)
            return i;
    }
    return -1;
}

void DeadlineManager::removeCalendarEvent(const std::optional<QString> &identifier)
{
    if (identifier && m_calendar.event(*identifier))
        m_calendar.remove(*identifier);
}

void DeadlineManager::removeReminders(const QStringList &identifiers)
{
    m_scheduler.remove(identifiers);
}

void DeadlineManager::appendDeadline(Deadline deadline)
{
    // The flags as they stand now, after any wait for access.
    if (m_calendarAuthorized)
        deadline.calendarEventId = addCalendarEvent(deadline);
    if (m_notificationAuthorized)
        deadline.notificationIds = scheduleReminders(deadline);
    DeadlineList list = m_deadlines;
    list.append(std::move(deadline));
    sortList(list);
    setDeadlines(list);
    saveDeadlines();
}

void DeadlineManager::completeDeadline(const Deadline &deadline)
{
    const qsizetype index = indexOf(deadline.id);
    if (index < 0 || m_deadlines.at(index).isCompleted)
        return;
    DeadlineList list = m_deadlines;
    list[index].isCompleted = true;
    const Deadline completed = list.at(index);
    setDeadlines(list);
    // The stored identifiers, and those of a copy the caller may still hold from before a change.
    m_scheduler.remove(united(completed.notificationIds, deadline.notificationIds));
    saveDeadlines();
    const std::optional<QDateTime> next =
        nextOccurrenceDate(completed.dueDate, completed.recurrence, m_clock.timeZone());
    if (!next)
        return;
    QPointer<DeadlineManager> self(this);
    startTask([self, completed, next = *next]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        co_await self->addNextOccurrence(completed, next, completed.recurrence);
    });
}

QCoro::Task<void> DeadlineManager::addNextOccurrence(Deadline templateDeadline, QDateTime nextDueDate,
                                                     DeadlineRecurrence recurrence)
{
    QPointer<DeadlineManager> self(this);
    co_await requestPermissions();
    if (!self)
        co_return;
    Deadline next;
    next.id = QUuid::createUuid();
    next.name = templateDeadline.name;
    next.category = templateDeadline.category;
    next.caseType = templateDeadline.caseType;
    next.priority = templateDeadline.priority;
    next.clientName = templateDeadline.clientName;
    next.caseID = templateDeadline.caseID;
    next.notes = templateDeadline.notes;
    next.status = DeadlineStatus::open;
    next.dueDate = nextDueDate.toUTC();
    next.isCompleted = false;
    next.createdAt = m_clock.now().toUTC();
    next.recurrence = recurrence;
    appendDeadline(std::move(next));
}

void DeadlineManager::postponeDeadline(const Deadline &deadline, int days)
{
    const qsizetype index = indexOf(deadline.id);
    if (index < 0)
        return;
    Deadline stored = m_deadlines.at(index);
    const QDateTime moved = addLocalDays(stored.dueDate, days, m_clock.timeZone());
    if (!moved.isValid())
        return;
    m_scheduler.remove(stored.notificationIds);
    removeCalendarEvent(stored.calendarEventId);
    stored.dueDate = moved.toUTC();
    if (m_calendarAuthorized)
        stored.calendarEventId = addCalendarEvent(stored);
    if (m_notificationAuthorized)
        stored.notificationIds = scheduleReminders(stored);
    DeadlineList list = m_deadlines;
    list[index] = std::move(stored);
    sortList(list);
    setDeadlines(list);
    saveDeadlines();
}

void DeadlineManager::deleteDeadline(const Deadline &deadline)
{
    // The given copy's event and reminders, and those of every stored record of its id (a copy
    // held from before a postponement names the old event, the store the new one).
    QList<std::optional<QString>> events{deadline.calendarEventId};
    QStringList reminders = deadline.notificationIds;
    DeadlineList kept;
    for (const Deadline &stored : std::as_const(m_deadlines)) {
        if (stored.id != deadline.id) {
            kept.append(stored);
            continue;
        }
        if (!events.contains(stored.calendarEventId))
            events.append(stored.calendarEventId);
        reminders = united(reminders, stored.notificationIds);
    }
    for (const std::optional<QString> &event : std::as_const(events))
        removeCalendarEvent(event);
    m_scheduler.remove(reminders);
    if (kept.size() != m_deadlines.size())
        setDeadlines(kept);
    saveDeadlines();
}

QCoro::Task<void> DeadlineManager::storeExtracted(ExtractedDeadline extracted)
{
    QPointer<DeadlineManager> self(this);
    co_await requestPermissions();
    if (!self)
        co_return;
    // A detected deadline without a due moment would be written as a record no later start can
    // read back; there is nothing to store.
    if (!extracted.dueDate.isValid())
        co_return;
    Deadline deadline;
    deadline.id = QUuid::createUuid();
    deadline.name = extracted.name;
    deadline.dueDate = extracted.dueDate.toUTC();
    deadline.category = extracted.category;
    deadline.caseType = std::nullopt;
    deadline.priority = DeadlinePriority::medium;
    deadline.status = DeadlineStatus::open;
    deadline.isCompleted = false;
    deadline.createdAt = m_clock.now().toUTC();
    deadline.recurrence = DeadlineRecurrence::none;
    appendDeadline(std::move(deadline));
}

QCoro::Task<void> DeadlineManager::acceptExtracted(ExtractedDeadline extracted)
{
    QPointer<DeadlineManager> self(this);
    co_await storeExtracted(std::move(extracted));
    if (!self)
        co_return;
    setPendingExtracted(std::nullopt);
    setShowDetectedBanner(false);
}

QCoro::Task<void> DeadlineManager::acceptAllExtracted(ExtractedDeadlineList extracted)
{
    QPointer<DeadlineManager> self(this);
    for (const ExtractedDeadline &entry : std::as_const(extracted)) {
        co_await storeExtracted(entry);
        if (!self)
            co_return;
    }
    setPendingExtractedList({});
    setPendingExtracted(std::nullopt);
    setShowDetectedBanner(false);
}

void DeadlineManager::handleReminderAction(const QString &action, const QVariantMap &userInfo)
{
    int days = 0;
    if (action == snoozeOneDayAction)
        days = 1;
    else if (action == snoozeThreeDaysAction)
        days = 3;
    const bool wantsWindow = action == completeAction || action == defaultAction;
    if (!wantsWindow && days == 0)
        return;
    if (wantsWindow)
        Q_EMIT mainWindowWanted();
    const QUuid id = QUuid::fromString(userInfo.value(QStringLiteral("deadlineId")).toString());
    if (id.isNull() || action == defaultAction)
        return;
    const qsizetype index = indexOf(id);
    if (index < 0 || m_deadlines.at(index).isCompleted)
        return;
    const Deadline stored = m_deadlines.at(index);
    if (days != 0)
        postponeDeadline(stored, days);
    else
        completeDeadline(stored);
}

AppLanguage DeadlineManager::uiLanguage() const
{
    return AppLanguage::fromCodeOrHungarian(Settings::value(m_defaults, Settings::uiLanguage));
}

QCoro::Task<void> DeadlineManager::requestPermissions()
{
    registerNotificationCategory();
    if (!m_calendarAuthorized)
        setCalendarAuthorized(m_calendar.hasAccess());
    if (!m_notificationAuthorized) {
        QPointer<DeadlineManager> self(this);
        QCoro::Task<bool> asking = m_scheduler.isServiceAvailable();
        const bool available = co_await asking;
        if (self)
            self->setNotificationAuthorized(available);
    }
}

void DeadlineManager::refreshAuthorizationStatus()
{
    setCalendarAuthorized(m_calendar.hasAccess());
    QPointer<DeadlineManager> self(this);
    NotificationScheduler *scheduler = &m_scheduler;
    startTask([self, scheduler]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<bool> asking = scheduler->isServiceAvailable();
        const bool available = co_await asking;
        if (self)
            self->setNotificationAuthorized(available);
    });
}

void DeadlineManager::registerNotificationCategory()
{
    const AppLanguage language = uiLanguage();
    NotificationScheduler::Category category;
    category.identifier = reminderCategory;
    for (const QString &action : {completeAction, snoozeOneDayAction, snoozeThreeDaysAction})
        category.actions.append({action, reminderActionTitle(action, language)});
    m_scheduler.setCategories({category});
}

std::optional<QString> DeadlineManager::addCalendarEvent(const Deadline &deadline)
{
    CalendarStore::Event event;
    event.title = calendarEventTitle(deadline);
    event.start = deadline.dueDate.toUTC();
    event.end = deadline.dueDate.addSecs(3600).toUTC();
    event.notes = calendarEventNotes(deadline);
    event.alarmOffsets = {-86400, -7200};
    return m_calendar.save(event);
}

QStringList DeadlineManager::scheduleReminders(const Deadline &deadline)
{
    const AppLanguage language = uiLanguage();
    const QTimeZone zone = m_clock.timeZone();
    const QDateTime now = m_clock.now();
    const QDateTime due = deadline.dueDate.toTimeZone(zone);
    const QString deadlineId = uuidText(deadline.id);
    QStringList identifiers;
    const QList<ReminderStage> &stages = reminderStages();
    for (int stage = 0; stage < stages.size(); ++stage) {
        const ReminderStage &step = stages.at(stage);
        // The due time moved back by whole days decides, not the reminder's own hour.
        const QDateTime movedBack = stageMovedBack(due, step, zone);
        if (!movedBack.isValid() || movedBack <= now)
            continue;

        NotificationScheduler::Request request =
            stageReminder(deadline, stage, movedBack.toTimeZone(zone).date(), language);
        const QString picture =
            writeReminderImage(step.imageName, reminderImageFileName(step.imageName, deadlineId, step.hour));
        if (!picture.isEmpty())
            request.attachment = makeImageAttachment(step.imageName, picture);
        m_scheduler.add(request);
        identifiers.append(request.identifier);
    }
    return identifiers;
}

void DeadlineManager::restoreMissingReminders()
{
    QSet<QString> pendingIdentifiers;
    QSet<QString> pendingDeadlines;
    for (const NotificationScheduler::Request &request : m_scheduler.pending()) {
        pendingIdentifiers.insert(request.identifier);
        pendingDeadlines.insert(request.userInfo.value(QStringLiteral("deadlineId")).toString());
    }
    const AppLanguage language = uiLanguage();
    const QTimeZone zone = m_clock.timeZone();
    const QDateTime now = m_clock.now();
    const QList<ReminderStage> &stages = reminderStages();
    std::optional<QString> pictures;
    QList<NotificationScheduler::Request> restored;
    for (const Deadline &deadline : std::as_const(m_deadlines)) {
        if (deadline.isCompleted || deadline.notificationIds.isEmpty() || !deadline.dueDate.isValid())
            continue;
        const QString deadlineId = uuidText(deadline.id);
        if (pendingDeadlines.contains(deadlineId)
            || std::any_of(deadline.notificationIds.cbegin(), deadline.notificationIds.cend(),
                           [&](const QString &id) { return pendingIdentifiers.contains(id); }))
            continue;
        const QDateTime due = deadline.dueDate.toTimeZone(zone);
        for (int stage = 0; stage < stages.size(); ++stage) {
            const ReminderStage &step = stages.at(stage);
            const QDateTime movedBack = stageMovedBack(due, step, zone);
            if (!movedBack.isValid())
                continue;
            NotificationScheduler::Request request =
                stageReminder(deadline, stage, movedBack.toTimeZone(zone).date(), language);
            // Only what was scheduled, and of that only what has yet to come: a moment that has
            // passed may have been shown already.
            if (!deadline.notificationIds.contains(request.identifier)
                || NotificationScheduler::moment(request, zone) <= now)
                continue;
            // The picture is drawn when the reminder is shown (the scheduler's restorer), not for
            // every reminder of the book now.
            if (!pictures)
                pictures = reminderImageFolder();
            if (!pictures->isEmpty())
                request.attachment = NotificationScheduler::Attachment{
                    step.imageName,
                    *pictures + QLatin1Char('/') + reminderImageFileName(step.imageName, deadlineId, step.hour)};
            restored.append(std::move(request));
        }
    }
    m_scheduler.addAll(std::move(restored));
}

std::optional<NotificationScheduler::Attachment> DeadlineManager::makeImageAttachment(const QString &identifier,
                                                                                      const QString &file) const
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return std::nullopt;
    QImageReader reader(file);
    if (!reader.canRead())
        return std::nullopt;
    return NotificationScheduler::Attachment{identifier, info.absoluteFilePath()};
}

}  // namespace pvx

#include "moc_DeadlineManager.cpp"
