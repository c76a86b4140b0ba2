/*
 * Holds the fields of a deadline for two sheets and writes them into the manager's book on save.
 * The two factories fill the fields, values turns them into a record, and save passes that record
 * to one of two paths. The add path waits for the access check before it touches the book; the
 * edit path looks the stored record up again and changes it without a wait. Both make the event
 * and reminders first, then set, sort and save the list, and end in finish.
 */
#include "deadlines/DeadlineForm.h"

#include "common/Clock.h"
#include "common/StartTask.h"
#include "deadlines/DeadlineManager.h"
#include "localization/UIStr.h"

namespace pvx {

namespace {

using UIStr::LabelKey;

// Rows are found by their text, so their order is free. The Hungarian flag counts on the edit
// sheet only.
struct TextRow
{
    DeadlineForm::Text text;
    LabelKey add;
    LabelKey edit;
    // The edit sheet shows the Hungarian text in every language.
    bool editAlwaysHungarian;
};

// One row per text: the key of each sheet. The edit sheet's fixed Hungarian labels reuse the add
// sheet's keys, read in Hungarian.
constexpr TextRow textRows[] = {
    {DeadlineForm::Text::title, LabelKey::deadlineSheetAddTitle, LabelKey::deadlineSheetEditTitle, false},
    {DeadlineForm::Text::cancel, LabelKey::deadlineSheetAddCancel, LabelKey::deadlineSheetEditCancel, false},
    {DeadlineForm::Text::categoryLabel, LabelKey::deadlineSheetCategoryLabel, LabelKey::deadlineSheetCategoryLabel,
     false},
    {DeadlineForm::Text::caseTypeLabel, LabelKey::deadlineSheetCaseTypeLabel, LabelKey::deadlineSheetCaseTypeLabel,
     true},
    {DeadlineForm::Text::priorityLabel, LabelKey::deadlineSheetPriorityLabel, LabelKey::deadlineSheetPriorityLabel,
     true},
    {DeadlineForm::Text::statusLabel, LabelKey::deadlineSheetStatusLabel, LabelKey::deadlineSheetStatusLabel, false},
    {DeadlineForm::Text::nameLabel, LabelKey::deadlineSheetNameLabel, LabelKey::deadlineSheetNameLabel, true},
    {DeadlineForm::Text::namePlaceholder, LabelKey::deadlineSheetAddNamePlaceholder,
     LabelKey::deadlineSheetEditNamePlaceholder, false},
    {DeadlineForm::Text::clientLabel, LabelKey::deadlineSheetClientLabel, LabelKey::deadlineSheetClientLabel, true},
    {DeadlineForm::Text::clientPlaceholder, LabelKey::deadlineSheetAddClientPlaceholder,
     LabelKey::deadlineSheetEditClientPlaceholder, false},
    {DeadlineForm::Text::caseIDLabel, LabelKey::deadlineSheetCaseIDLabel, LabelKey::deadlineSheetCaseIDLabel, true},
    {DeadlineForm::Text::caseIDPlaceholder, LabelKey::deadlineSheetCaseIDPlaceholder,
     LabelKey::deadlineSheetCaseIDPlaceholder, false},
    {DeadlineForm::Text::dueDateLabel, LabelKey::deadlineSheetDueDateLabel, LabelKey::deadlineSheetDueDateLabel, true},
    {DeadlineForm::Text::recurrenceLabel, LabelKey::deadlineSheetRecurrenceLabel,
     LabelKey::deadlineSheetRecurrenceLabel, false},
    {DeadlineForm::Text::notesLabel, LabelKey::deadlineSheetNotesLabel, LabelKey::deadlineSheetNotesLabel, true},
    {DeadlineForm::Text::notesPlaceholder, LabelKey::deadlineSheetAddNotesPlaceholder,
     LabelKey::deadlineSheetEditNotesPlaceholder, false},
    {DeadlineForm::Text::caseTypeUnset, LabelKey::deadlineSheetCaseTypeUnset, LabelKey::deadlineSheetCaseTypeUnset,
     true},
    {DeadlineForm::Text::caseTypeUnsetEntry, LabelKey::deadlineSheetCaseTypeUnsetEntry,
     LabelKey::deadlineSheetEditCaseTypeUnsetEntry, false},
    {DeadlineForm::Text::previewCaption, LabelKey::deadlineSheetPreviewCaption, LabelKey::deadlineSheetPreviewCaption,
     false},
    {DeadlineForm::Text::previewName, LabelKey::deadlineSheetAddPreviewName, LabelKey::deadlineSheetEditPreviewName,
     false},
    {DeadlineForm::Text::separator, LabelKey::deadlineSheetSeparator, LabelKey::deadlineSheetSeparator, false},
    {DeadlineForm::Text::saveButton, LabelKey::deadlineSheetAddSave, LabelKey::deadlineSheetEditSave, false},
};

// Indexed by the priority's numeric value: the entries must stand in the enum's order, and a
// priority without an entry would be read past the end.
constexpr LabelKey priorityKeys[] = {
    LabelKey::deadlineSheetPriorityLow,
    LabelKey::deadlineSheetPriorityMedium,
    LabelKey::deadlineSheetPriorityHigh,
};

}  // namespace

// The clock is kept by reference and must outlive the form. The manager is kept in a guarded
// pointer, which turns null if the manager is destroyed first.
DeadlineForm::DeadlineForm(DeadlineManager &manager, const Clock &clock, Mode mode)
    : m_manager(&manager), m_clock(clock), m_mode(mode)
{}

std::shared_ptr<DeadlineForm> DeadlineForm::adding(DeadlineManager &manager, const Clock &clock,
                                                   const std::optional<QDateTime> &initialDueDate)
{
    // The constructor is private, so std::make_shared cannot reach it. The form has to be owned by
    // a shared pointer from the start, because save calls shared_from_this.
    std::shared_ptr<DeadlineForm> form(new DeadlineForm(manager, clock, Mode::add));
    if (initialDueDate && initialDueDate->isValid()) {
        form->m_dueDate = *initialDueDate;
    } else {
        // The picker shows hours and minutes: the seconds of the opening moment would reach the
        // calendar event unseen.
        QDateTime now = clock.now();
        now.setTime(QTime(now.time().hour(), now.time().minute()));
        // Calendar days, not 168 hours: opened on 3 March at 14:37:52, the form proposes 10 March
        // at 14:37, also when the clocks change in between.
        const QDateTime inAWeek = DeadlineManager::addLocalDays(now, 7, clock.timeZone());
        form->m_dueDate = inAWeek.isValid() ? inAWeek : now;
    }
    return form;
}

std::shared_ptr<DeadlineForm> DeadlineForm::editing(DeadlineManager &manager, const Clock &clock,
                                                    const Deadline &deadline)
{
    std::shared_ptr<DeadlineForm> form(new DeadlineForm(manager, clock, Mode::edit));
    // The key by which saveEdited finds the record again. Completion, event and reminders are not
    // copied, as the save takes them from the store.
    form->m_editedId = deadline.id;
    form->m_name = deadline.name;
    form->m_category = deadline.category;
    form->m_caseType = deadline.caseType;
    form->m_priority = deadline.priority;
    form->m_status = deadline.status;
    form->m_clientName = deadline.clientName;
    form->m_caseID = deadline.caseID;
    form->m_dueDate = deadline.dueDate;
    form->m_notes = deadline.notes;
    form->m_recurrence = deadline.recurrence;
    return form;
}

QString DeadlineForm::text(Text which, AppLanguage language) const
{
    for (const TextRow &row : textRows) {
        if (row.text != which)
            continue;
        if (m_mode == Mode::add)
            return UIStr::label(row.add, language);
        // With German as the language, the edit sheet's title is German but its name label is
        // Hungarian.
        return UIStr::label(row.edit, row.editAlwaysHungarian ? AppLanguage(AppLanguage::hu) : language);
    }
    return {};
}

QString DeadlineForm::priorityText(DeadlinePriority priority, AppLanguage language) const
{
    return UIStr::label(priorityKeys[static_cast<int>(priority)],
                        m_mode == Mode::add ? language : AppLanguage(AppLanguage::hu));
}

QString DeadlineForm::statusEntryText(DeadlineStatus status, AppLanguage language) const
{
    return m_mode == Mode::add ? toRaw(status) : label(status, language);
}

QString DeadlineForm::statusClosedText(DeadlineStatus status, AppLanguage language) const
{
    // The mirror of statusEntryText: in German, the add sheet closes on the German label and the
    // edit sheet on the raw value.
    return m_mode == Mode::add ? label(status, language) : toRaw(status);
}

Deadline DeadlineForm::values() const
{
    Deadline deadline;
    deadline.name = m_name;
    deadline.category = m_category;
    deadline.caseType = m_caseType;
    deadline.priority = m_priority;
    deadline.status = m_status;
    deadline.clientName = m_clientName;
    deadline.caseID = m_caseID;
    deadline.dueDate = m_dueDate.toUTC();
    deadline.notes = m_notes;
    deadline.recurrence = m_recurrence;
    // Also false when a completed deadline is edited; saveEdited does not take this field over, so
    // the stored completion survives.
    deadline.isCompleted = false;
    return deadline;
}

Deadline DeadlineForm::previewDeadline() const
{
    return values();
}

QString DeadlineForm::dayText(AppLanguage language) const
{
    // Counts from the fields as they stand, so the text follows a due date that is not saved yet.
    return dayText(daysUntilDue(previewDeadline(), m_clock), language);
}

QString DeadlineForm::dayText(int days, AppLanguage language)
{
    if (days == 0)
        return UIStr::label(LabelKey::deadlineSheetDueToday, language);
    return UIStr::label(LabelKey::deadlineSheetDueInDays, language).arg(days);
}

void DeadlineForm::save()
{
    if (!canSave() || m_isSaving)
        return;
    // Set before the task starts: a second click during the access check is turned away and cannot
    // add the deadline twice.
    setIsSaving(true);
    // The task holds the form, so the save goes on when the sheet closes meanwhile.
    std::shared_ptr<DeadlineForm> self = shared_from_this();
    if (m_mode == Mode::add) {
        // Read at the click: what the user changes while the access check waits is not saved.
        Deadline read = values();
        startTask([self, read]() -> QCoro::Task<void> {
            QCoro::Task<void> saving = self->saveNew(read);
            co_await saving;
        });
        return;
    }
    startTask([self]() -> QCoro::Task<void> {
        // Unlike the add save, this reads the fields when the task runs, not at the click.
        self->saveEdited(self->values());
        co_return;
    });
}

// The record is taken by value, so the coroutine owns its copy across the wait.
QCoro::Task<void> DeadlineForm::saveNew(Deadline deadline)
{
    if (m_manager) {
        QCoro::Task<void> asking = m_manager->requestPermissions();
        co_await asking;
    }
    // Fetched only after the wait, during which the manager may have been destroyed.
    DeadlineManager *manager = m_manager.data();
    if (!manager) {
        // Needed here too, or the form would stay in its saving state and the sheet would not be
        // told to close.
        finish();
        co_return;
    }
    // Must come before scheduleReminders, which builds the reminder identifiers from this id.
    deadline.id = QUuid::createUuid();
    deadline.isCompleted = false;
    deadline.calendarEventId = std::nullopt;
    deadline.notificationIds.clear();
    deadline.createdAt = m_clock.now().toUTC();
    // Both flags are read after the wait, since the access check may just have set them.
    if (manager->calendarAuthorized())
        deadline.calendarEventId = manager->addCalendarEvent(deadline);
    if (manager->notificationAuthorized())
        deadline.notificationIds = manager->scheduleReminders(deadline);
    // Copied after the wait as well, so deadlines added or changed meanwhile are kept.
    DeadlineList list = manager->deadlines();
    list.append(deadline);
    manager->setDeadlines(list);
    // Sorts the manager's own list, so it has to follow setDeadlines and precede the write.
    manager->sortDeadlines();
    manager->saveDeadlines();
    finish();
}

void DeadlineForm::saveEdited(const Deadline &values)
{
    DeadlineManager *manager = m_manager.data();
    qsizetype index = -1;
    if (manager) {
        const DeadlineList &list = manager->deadlines();
        for (qsizetype i = 0; i < list.size() && index < 0; ++i) {
            if (list.at(i).id == m_editedId)
                index = i;
        }
    }
    // Also reached when the manager is gone.
    if (index < 0) {
        // Deleted while the sheet was open: nothing to change, remove or make.
        finish();
        return;
    }
    DeadlineList list = manager->deadlines();
    Deadline stored = list.at(index);
    // The store's identifiers, not those the sheet was opened with.
    manager->removeReminders(stored.notificationIds);
    // Both removals must come before new ones are made. A reminder's identifier consists of the
    // deadline's id, the stage's days and its hour, so a new reminder can bear the old identifier
    // and a later removal would take it away.
    manager->removeCalendarEvent(stored.calendarEventId);
    // id, completion and creation stay as stored.
    stored.name = values.name;
    stored.category = values.category;
    stored.dueDate = values.dueDate;
    stored.caseType = values.caseType;
    stored.priority = values.priority;
    stored.status = values.status;
    stored.clientName = values.clientName;
    stored.caseID = values.caseID;
    stored.notes = values.notes;
    stored.recurrence = values.recurrence;
    // The event is built from the record, its start from the due date, so the new values have to
    // be in place by now.
    if (manager->calendarAuthorized())
        stored.calendarEventId = manager->addCalendarEvent(stored);
    if (stored.isCompleted) {
        // A finished deadline is reminded of no more: its reminders were removed above and none
        // are scheduled again, or it would announce "due today" for work that is done.
        stored.notificationIds.clear();
    } else if (manager->notificationAuthorized()) {
        // Holds only the stages still ahead: with the due date two days off, a stage three days
        // before is skipped and one a day before is scheduled. The list may be empty.
        stored.notificationIds = manager->scheduleReminders(stored);
    }
    // The index still fits because nothing since the search has waited or changed the list.
    list[index] = stored;
    manager->setDeadlines(list);
    manager->sortDeadlines();
    manager->saveDeadlines();
    finish();
}

void DeadlineForm::finish()
{
    // Cleared before the signal, so a receiver finds the form idle. The running task still holds
    // the form, so the sheet may let go of it while handling the signal.
    setIsSaving(false);
    Q_EMIT finished();
}

}  // namespace pvx

#include "moc_DeadlineForm.cpp"
