#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pvx {

class ModelRowLayout;

class ProposalScreen;

// The saved presets: one row per preset (a click applies it; its trash button deletes it) with
// the case type, the position and the engine; the empty state while there are none; Close.
class SchemaSheet : public QDialog
{
    Q_OBJECT

public:
    explicit SchemaSheet(ProposalScreen &screen, QWidget *parent = nullptr);

    QList<QPushButton *> rows() const;
    QList<QPushButton *> deleteButtons() const;
    QPushButton *closeButton() const { return m_close; }
    QWidget *emptyState() const { return m_empty; }

private:
    void refreshTexts();
    QWidget *makeRow(const QModelIndex &index);
    void rowsChanged();

    ProposalScreen &m_screen;
    QLabel *m_title;
    QPushButton *m_close;
    QWidget *m_empty;
    QLabel *m_emptyText;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    ModelRowLayout *m_rows = nullptr;
};

}  // namespace pvx
