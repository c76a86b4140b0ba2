#pragma once

#include "deadlines/DeadlineScreenModel.h"
#include "deadlines/ui/AddDeadlineSheet.h"
#include "deadlines/ui/ConfettiView.h"
#include "deadlines/ui/DeadlineBanners.h"
#include "deadlines/ui/DeadlineViewServices.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace pvx {

class DayWatcher;
class DeadlineCalendarView;
class DeadlineCardView;

// The deadline book's screen, the content of the deadlines card: copy and add buttons, the four
// counters, the switch between the list and the calendar, and the list in three sections (danger
// zone, open, completed) under the detected-deadline banners. It changes no deadline itself.
//
// Cards are kept per deadline id: a change of the book updates and moves the cards it touches and
// makes or drops only the cards of added or removed deadlines, so completing one of two thousand
// costs little.
class DeadlinesView : public QWidget
{
    Q_OBJECT

public:
    explicit DeadlinesView(const DeadlineViewServices &services, QWidget *parent = nullptr);
    ~DeadlinesView() override;

    DeadlineScreenModel &model() const { return *m_model; }

    QToolButton *copyButton() const { return m_copy; }
    QToolButton *addButton() const { return m_add; }
    bool isCopiedShown() const { return m_copiedAll; }
    QWidget *counterRow() const { return m_counterRow; }
    // The number shown by a counter: 0 open, 1 urgent, 2 overdue, 3 completed.
    QString counterText(int counter) const;
    QString counterLabel(int counter) const;
    QPushButton *tabButton(int tab) const;
    int selectedTab() const;
    void setSelectedTab(int tab);

    DeadlineCardView *card(const QUuid &id) const { return m_cards.value(id); }
    // The cards of a section, top to bottom.
    const QList<DeadlineCardView *> &sectionCards(DeadlineSection section) const
    {
        return m_sectionCards.at(std::size_t(section));
    }
    QWidget *dangerZone() const { return m_danger; }
    QString dangerLineText() const;
    QWidget *openHeader() const { return m_openHeader; }
    QWidget *completedHeader() const { return m_completedHeader; }
    QWidget *emptyState() const { return m_empty; }
    // The line under the buttons that says the book could not be written (hidden while it could),
    // with its retry button; and the one-time notice that a damaged stored book was repaired.
    QLabel *saveErrorLine() const { return m_saveError; }
    QPushButton *retryButton() const { return m_retry; }
    QLabel *damagedNotice() const { return m_damaged; }
    DeadlineDetectedBanner *detectedBanner() const { return m_single; }
    MultiDeadlineBanner *multiBanner() const { return m_multi; }
    DeadlineCalendarView *calendar() const { return m_calendar; }
    AddDeadlineSheet *addSheet() const { return m_addSheet; }
    // The confetti over the screen; null while none plays.
    ConfettiView *confetti() const { return m_confetti; }

    void copyAll();
    void openAddSheet();
    // What a card calls after its deadline was completed: the confetti plays, once.
    void celebrate();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeButtonRow();
    QWidget *makeStoreLines();
    void refreshStoreLines();
    QWidget *makeCounterRow();
    QWidget *makeSwitch();
    void buildList();
    QWidget *makeDangerBanner(QWidget *parent);
    QWidget *makeSectionHeader(const QString &name, QWidget *parent);
    QWidget *makeEmptyState(QWidget *parent);
    void refresh();
    void refreshTexts();
    void refreshCounters();
    void refreshBanners();
    void placeCards();
    void setCopied(bool copied);
    void endConfetti();
    // Day counts, sections and today's cell after the local day changed.
    void refreshDay();

    const DeadlineViewServices m_services;
    DeadlineScreenModel *m_model = nullptr;

    QToolButton *m_copy = nullptr;
    QToolButton *m_add = nullptr;
    bool m_copiedAll = false;
    QWidget *m_storeLines = nullptr;
    QLabel *m_saveError = nullptr;
    QPushButton *m_retry = nullptr;
    QLabel *m_damaged = nullptr;
    QWidget *m_counterRow = nullptr;
    std::array<QLabel *, 4> m_counterValues{};
    std::array<QLabel *, 4> m_counterLabels{};
    QButtonGroup *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    QScrollArea *m_listScroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_bannerLayout = nullptr;
    QPointer<DeadlineDetectedBanner> m_single;
    QPointer<MultiDeadlineBanner> m_multi;
    AppLanguage m_bannerLanguage;
    QWidget *m_danger = nullptr;
    QLabel *m_dangerTitle = nullptr;
    QLabel *m_dangerLine = nullptr;
    QWidget *m_openHeader = nullptr;
    QWidget *m_completedHeader = nullptr;
    QWidget *m_empty = nullptr;
    std::array<QWidget *, 3> m_sectionHolders{};
    std::array<QVBoxLayout *, 3> m_sectionLayouts{};
    std::array<QList<DeadlineCardView *>, 3> m_sectionCards;
    QHash<QUuid, DeadlineCardView *> m_cards;
    DeadlineCalendarView *m_calendar = nullptr;
    QPointer<AddDeadlineSheet> m_addSheet;
    QPointer<ConfettiView> m_confetti;
    DayWatcher *m_dayWatcher = nullptr;
};

}  // namespace pvx
