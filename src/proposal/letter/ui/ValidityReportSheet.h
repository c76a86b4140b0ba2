#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace pvx {

class Clock;
class ModelRowLayout;
class ProposalState;
class ReaderModel;

// The validity report of the letter: a header with the title, the hint and Close; the orange
// disclaimer; then one row per checked act in the order of the check (status symbol, name on at
// most two lines, the Hungarian status label in its colour, the repository's modification note,
// the time of the last check, a link to the act's page), or the "no references" line. Revoked
// rows are tinted red, modified rows orange.
//
// It shows state.validityItems in the interface language and follows both. Close clears
// showValiditySheet; the caller opens and closes the sheet by that flag. At least 560 x 400.
class ValidityReportSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetMinimumWidth = 560;
    static constexpr int sheetMinimumHeight = 400;

    ValidityReportSheet(ProposalState &state, ReaderModel &model, QWidget *parent = nullptr);

    QLabel *title() const { return m_title; }
    QLabel *hint() const { return m_hint; }
    QLabel *disclaimer() const { return m_disclaimer; }
    QLabel *emptyLine() const { return m_empty; }
    QPushButton *closeButton() const { return m_close; }
    // The row widgets, in list order.
    QList<QWidget *> rows() const;

private:
    void refreshTexts();
    void buildRows();
    void rowsChanged();

    ProposalState &m_state;
    ReaderModel &m_model;
    QLabel *m_title = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_disclaimer = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_close = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    ModelRowLayout *m_rows = nullptr;
};

}  // namespace pvx
