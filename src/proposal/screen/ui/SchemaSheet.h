#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pvx {

class ProposalScreen;

// The saved presets: one row per preset (a click applies it; its trash button deletes it) with
// the case type, the position and the engine; the empty state while there are none; Close.
class SchemaSheet : public QDialog
{
    Q_OBJECT

public:
    explicit SchemaSheet(ProposalScreen &screen, QWidget *parent = nullptr);

    QList<QPushButton *> rows() const { return m_rows; }
    QList<QPushButton *> deleteButtons() const { return m_deletes; }
    QPushButton *closeButton() const { return m_close; }
    QWidget *emptyState() const { return m_empty; }

private:
    void rebuild();

    ProposalScreen &m_screen;
    QLabel *m_title;
    QPushButton *m_close;
    QWidget *m_empty;
    QLabel *m_emptyText;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QList<QPushButton *> m_rows;
    QList<QPushButton *> m_deletes;
};

}  // namespace pvx
