#pragma once

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace pvx {

class ProposalScreen;

// The case history of the case form: a header whose trailing end shows the recognition badge,
// the dropped file's name with the character count (or the empty mark), or the drop hint; and
// the editor of the history text, which is also the drop target for history files.
class CaseHistorySection : public QWidget
{
    Q_OBJECT

public:
    explicit CaseHistorySection(ProposalScreen &screen, QWidget *parent = nullptr);

    // The text at the header's trailing end.
    QString headerStatus() const;
    QPlainTextEdit *editor() const { return m_editor; }
    QFrame *dropBox() const { return m_box; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    ProposalScreen &m_screen;
    QLabel *m_caption;
    QWidget *m_badge;
    QLabel *m_badgeText;
    QLabel *m_status;
    QFrame *m_box;
    QPlainTextEdit *m_editor;
};

}  // namespace pvx
