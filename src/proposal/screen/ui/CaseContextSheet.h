#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pvx {

class ProposalScreen;

// The case-notes sheet: the title with the case type, the hint, the notes editor (every keystroke
// changes the notes) with its placeholder, Clear while notes are present, and Done.
class CaseContextSheet : public QDialog
{
    Q_OBJECT

public:
    explicit CaseContextSheet(ProposalScreen &screen, QWidget *parent = nullptr);

    QLabel *title() const { return m_title; }
    QPlainTextEdit *editor() const { return m_editor; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *doneButton() const { return m_done; }

private:
    void refresh();

    ProposalScreen &m_screen;
    QLabel *m_title;
    QLabel *m_hint;
    QLabel *m_body;
    QPlainTextEdit *m_editor;
    QPushButton *m_clear;
    QPushButton *m_done;
};

}  // namespace pvx
