#pragma once

#include "deadlines/DeadlineForm.h"
#include "deadlines/ui/DeadlineViewServices.h"
#include "localization/AppLanguage.h"

#include <QDialog>
#include <QList>

#include <memory>

class QAbstractButton;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace pvx {

class DeadlinePreviewCard;
class DeadlineSaveButton;
class DropDownButton;
class DueDateField;

// The sheet both deadline forms are shown in: a title bar with the cancel button, one scrolling
// column of rows (drop-downs, text fields, due-date picker, recurrence chips, notes) and the live
// preview, and under it the save button, outside the scrolling part so it is always in view. The row order and the texts follow the form's mode. Closing the
// sheet never stops a save: the form belongs to the save as much as to the sheet.
class DeadlineSheet : public QDialog
{
    Q_OBJECT

public:
    DeadlineForm &form() const { return *m_form; }
    AppLanguage language() const { return m_language; }

    // The parts the tests and the screen catalogue reach.
    DropDownButton *categoryButton() const { return m_category; }
    DropDownButton *caseTypeButton() const { return m_caseType; }
    DropDownButton *priorityButton() const { return m_priority; }
    DropDownButton *statusButton() const { return m_status; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *clientField() const { return m_client; }
    QLineEdit *caseIDField() const { return m_caseID; }
    QDateTimeEdit *dueDateField() const;
    QPlainTextEdit *notesField() const { return m_notes; }
    const QList<QToolButton *> &recurrenceChips() const { return m_chips; }
    DeadlinePreviewCard *preview() const { return m_preview; }
    DeadlineSaveButton *saveButton() const { return m_save; }
    QAbstractButton *cancelButton() const;
    // The row labels in order, as shown.
    QStringList rowLabels() const;

protected:
    DeadlineSheet(const DeadlineViewServices &services, std::shared_ptr<DeadlineForm> form, int minimumHeight,
                  QWidget *parent);

private:
    QWidget *makeTitleBar();
    QWidget *makeColumn();
    QWidget *makeFooter();
    void makeFields(QWidget *page);
    void makeDueDatePicker(QWidget *page);
    void connectFields();
    QWidget *makeRecurrenceChips(QWidget *parent);
    void fillMenus();
    void showForm();
    void fitNotesHeight();

    const DeadlineViewServices m_services;
    std::shared_ptr<DeadlineForm> m_form;
    AppLanguage m_language;
    QLabel *m_title = nullptr;
    QAbstractButton *m_cancel = nullptr;
    DropDownButton *m_category = nullptr;
    DropDownButton *m_caseType = nullptr;
    DropDownButton *m_priority = nullptr;
    DropDownButton *m_status = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_client = nullptr;
    QLineEdit *m_caseID = nullptr;
    DueDateField *m_dueDate = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QList<QToolButton *> m_chips;
    DeadlinePreviewCard *m_preview = nullptr;
    DeadlineSaveButton *m_save = nullptr;
    QList<QWidget *> m_rows;
};

}  // namespace pvx
