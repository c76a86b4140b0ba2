#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pvx {

class ProposalScreen;

// Saving the current case settings as a preset: the name field (Return ends the editing and does
// not save), a summary of the case type and the position, Cancel and Save; Save is disabled while
// the name is blank.
class SaveSchemaSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 380;

    explicit SaveSchemaSheet(ProposalScreen &screen, QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *caseTypeSummary() const { return m_caseType; }
    QLabel *positionSummary() const { return m_position; }

private:
    void refresh();

    ProposalScreen &m_screen;
    QLabel *m_title;
    QLabel *m_caseType;
    QLabel *m_position;
    QLineEdit *m_name;
    QPushButton *m_cancel;
    QPushButton *m_save;
};

}  // namespace pvx
