#pragma once

#include "common/Property.h"
#include "deadlines/Deadline.h"
#include "deadlines/DeadlineCategory.h"
#include "deadlines/DeadlinePriority.h"
#include "deadlines/DeadlineRecurrence.h"
#include "deadlines/DeadlineStatus.h"
#include "legalrefs/LegalCaseType.h"
#include "localization/AppLanguage.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace pvx {

class Clock;
class DeadlineManager;

using OptionalLegalCaseType = std::optional<LegalCaseType>;

// The fields of the add and the edit sheet, their texts and their save. A form lives as long as
// its save: the sheet holds it through a shared pointer and so does a running save, so closing the
// sheet while the add save waits for access does not lose the deadline. Main thread only.
class DeadlineForm : public QObject, public std::enable_shared_from_this<DeadlineForm>
{
    Q_OBJECT
    PVX_PROPERTY(QString, name, setName);
    PVX_PROPERTY(DeadlineCategory, category, setCategory, DeadlineCategory::nemRutin);
    PVX_PROPERTY(OptionalLegalCaseType, caseType, setCaseType);
    PVX_PROPERTY(DeadlinePriority, priority, setPriority, DeadlinePriority::medium);
    PVX_PROPERTY(DeadlineStatus, status, setStatus, DeadlineStatus::open);
    PVX_PROPERTY(QString, clientName, setClientName);
    PVX_PROPERTY(QString, caseID, setCaseID);
    PVX_PROPERTY(QDateTime, dueDate, setDueDate);
    PVX_PROPERTY(QString, notes, setNotes);
    PVX_PROPERTY(DeadlineRecurrence, recurrence, setRecurrence, DeadlineRecurrence::none);
    PVX_READONLY_PROPERTY(bool, isSaving, setIsSaving, false);
    // False while the due-date field holds a typed text that is no moment: the value underneath is
    // not the one the user typed, so it is not saved.
    PVX_PROPERTY(bool, dueDateUnderstood, setDueDateUnderstood, true);

public:
    enum class Mode { add, edit };

    // The texts of the sheets. Each sheet has its own table: the edit sheet keeps most labels and
    // placeholders Hungarian in every language.
    enum class Text {
        title,
        cancel,
        categoryLabel,
        caseTypeLabel,
        priorityLabel,
        statusLabel,
        nameLabel,
        namePlaceholder,
        clientLabel,
        clientPlaceholder,
        caseIDLabel,
        caseIDPlaceholder,
        dueDateLabel,
        recurrenceLabel,
        notesLabel,
        notesPlaceholder,
        caseTypeUnset,
        caseTypeUnsetEntry,
        previewCaption,
        previewName,
        separator,
        saveButton,
    };

    // A new deadline: due at the given moment unchanged, else a week from now at the same time of
    // day (seven calendar days in the clock's zone).
    static std::shared_ptr<DeadlineForm> adding(DeadlineManager &manager, const Clock &clock,
                                                const std::optional<QDateTime> &initialDueDate = std::nullopt);
    // A stored deadline, its values copied into the fields; only its id is used after this.
    static std::shared_ptr<DeadlineForm> editing(DeadlineManager &manager, const Clock &clock,
                                                 const Deadline &deadline);

    Mode mode() const { return m_mode; }
    const QUuid &editedId() const { return m_editedId; }
    const Clock &clock() const { return m_clock; }

    // The sheet's text in the language.
    QString text(Text which, AppLanguage language) const;
    // A priority's name in its drop-down and preview: the language's on the add sheet, Hungarian
    // on the edit sheet. The preview's status line is Hungarian on both.
    QString priorityText(DeadlinePriority priority, AppLanguage language) const;
    // A status in the open drop-down and on its closed label: the two sheets swap Hungarian and the
    // interface language.
    QString statusEntryText(DeadlineStatus status, AppLanguage language) const;
    QString statusClosedText(DeadlineStatus status, AppLanguage language) const;

    // The deadline as it would be saved now, never completed: the preview's colour, mascot and days.
    Deadline previewDeadline() const;
    // "Ma!", or the number of days to the due day with its sign ("in -3 days"), in the language.
    QString dayText(AppLanguage language) const;
    static QString dayText(int days, AppLanguage language);

    // The name as typed is not empty (one space counts as a name) and the due date was understood.
    bool canSave() const { return !m_name.isEmpty() && m_dueDateUnderstood; }

    // Starts the save of the sheet's mode when a name is there and no save runs; finished follows
    // when it is done. The add save reads the fields now and waits for the access check; the edit
    // save runs at once, after the click has been handled.
    void save();

Q_SIGNALS:
    // The save is done (or found nothing to change); the sheet closes.
    void finished();

private:
    DeadlineForm(DeadlineManager &manager, const Clock &clock, Mode mode);

    // The fields as a deadline record (id, completion, event and reminders left empty).
    Deadline values() const;
    QCoro::Task<void> saveNew(Deadline values);
    void saveEdited(const Deadline &values);
    void finish();

    QPointer<DeadlineManager> m_manager;
    const Clock &m_clock;
    Mode m_mode;
    QUuid m_editedId;
};

}  // namespace pvx
