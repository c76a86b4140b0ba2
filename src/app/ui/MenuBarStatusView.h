#pragma once

#include "app/ProcessBoard.h"

#include <QFrame>
#include <QMap>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace pvx {

class ActivityList;
class ProcessNotificationCard;
class ReaderModel;

// The small dark window behind the status-area icon: a header with the product name and a status
// dot, the board of running processes (one card each, or the empty-state card), and a row of
// buttons to stop everything, bring the main window back and quit. Derived afresh from the activity
// list on every change (the model gives the interface language); it changes nothing but through the
// stop button.
//
// A process whose activity failed keeps its card, with the error as its detail and neither bar nor
// spinner, until it runs again or the stop button is pressed; while such a card is shown the stop
// button is too, so the failure can be put away.
class MenuBarStatusView : public QFrame
{
    Q_OBJECT

public:
    static constexpr int boardWidth = 340;
    static constexpr int listMaxHeight = 300;
    static constexpr int footerHeight = 40;
    static constexpr int cornerRadius = 16;

    MenuBarStatusView(ReaderModel &model, ActivityList &activities, QWidget *parent = nullptr);

    // The cards shown, in board order.
    QList<ProcessNotificationCard *> cards() const;
    QWidget *emptyCard() const { return m_emptyCard; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The window's outline colour (the accent while something runs, dimmed).
    QColor borderColor() const;
    bool isStatusDotShown() const;

Q_SIGNALS:
    void openMainWindowRequested();
    void quitRequested();
    // The window showing this view should close.
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Header: icon, product name, status dot, "NOW".
    QHBoxLayout *buildHeader();
    // The board: the cards, or the empty card, in a scroll area that grows up to its limit.
    QScrollArea *buildBoard();
    // Button row: stop (while something runs), open, quit.
    QWidget *buildFooter();
    void refresh();
    void fitList();

    ReaderModel &m_model;
    ActivityList &m_activities;
    QWidget *m_outline = nullptr;
    QWidget *m_dot = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_emptyCard = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptySubtitle = nullptr;
    QMap<WatchedProcess, ProcessNotificationCard *> m_cards;
    QPushButton *m_stop = nullptr;
    QWidget *m_stopHairline = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_quit = nullptr;
};

}  // namespace pvx
