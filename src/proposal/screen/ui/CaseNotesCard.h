#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace pvx {

class ProposalScreen;

// The case-notes card (a click anywhere but its clear button opens the notes sheet) and, below
// it, the two preset buttons: the saved presets with their stored count once the list was loaded
// on this screen, and saving the current settings.
class CaseNotesCard : public QWidget
{
    Q_OBJECT

public:
    explicit CaseNotesCard(ProposalScreen &screen, QWidget *parent = nullptr);

    QPushButton *card() const { return m_card; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *schemaListButton() const { return m_schemas; }
    QPushButton *saveSchemaButton() const { return m_save; }
    QString title() const;

private:
    void refresh();

    ProposalScreen &m_screen;
    QPushButton *m_card;
    QLabel *m_icon;
    QLabel *m_title;
    QPushButton *m_clear;
    QPushButton *m_schemas;
    QPushButton *m_save;
};

}  // namespace pvx
