#pragma once

#include <QPushButton>
#include <QWidget>

class QLabel;
class QListView;
class QPlainTextEdit;

namespace pvx {

class CrossRefSpinner;
class GlossaryEntryListModel;
class LatinTermFinder;
class UCCCrossRefViewState;

// The Analyze button: a sparkle and the button text, or a spinner and the running text, on an
// indigo-to-purple gradient whose strength tells whether a run can start.
class LatinAnalyzeButton : public QPushButton
{
    Q_OBJECT

public:
    enum class Look { empty, running, ready };

    explicit LatinAnalyzeButton(QWidget *parent);
    void setLook(Look look, const QString &text);
    Look look() const { return m_look; }
    QString labelText() const;

private:
    Look m_look = Look::empty;
    CrossRefSpinner *m_spinner = nullptr;
    QLabel *m_symbol = nullptr;
    QLabel *m_label = nullptr;
};

// The glossary browser's AI analysis pane: the editor for the legal text with its character count
// and Clear button, the Analyze button, the error row, and the entries found (the browser's entry
// rows) or the not-found notice. A view over the window's state; the finder runs the analysis.
class LatinTermPane : public QWidget
{
    Q_OBJECT

public:
    LatinTermPane(UCCCrossRefViewState &state, LatinTermFinder &finder, QWidget *parent = nullptr);

private:
    QWidget *makeInputBlock();
    QWidget *makeResults();
    void retranslate();
    void followInput();
    void followRun();
    void followResults();

    UCCCrossRefViewState &m_state;
    LatinTermFinder &m_finder;
    QLabel *m_heading = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QWidget *m_countRow = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_clear = nullptr;
    LatinAnalyzeButton *m_analyze = nullptr;
    QWidget *m_errorRow = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_results = nullptr;
    QLabel *m_resultCount = nullptr;
    GlossaryEntryListModel *m_model = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_notice = nullptr;
};

}  // namespace pvx
