/*
 * Shows the deadlines on two pages, a list with three sections of cards and a calendar, with
 * counters and store messages above them. Model signals lead to refresh, which places the cards,
 * recounts and feeds the calendar, while the manager's signals touch only the banners or the store
 * lines. Cards are kept by deadline id and moved between sections instead of being rebuilt. The
 * constructor creates the widgets first and ends with refreshTexts, which fills them all and so
 * needs them to exist.
 */
#include "deadlines/ui/DeadlinesView.h"

#include "common/Clipboard.h"
#include "common/DayWatcher.h"
#include "common/Icons.h"
#include "common/ui/GlyphStandIn.h"
#include "common/ui/Style.h"
#include "common/ui/Visibility.h"
#include "deadlines/DeadlineCalendarModel.h"
#include "deadlines/DeadlineManager.h"
#include "deadlines/DeadlineTexts.h"
#include "deadlines/ui/AddDeadlineSheet.h"
#include "deadlines/ui/ConfettiView.h"
#include "deadlines/ui/DeadlineBanners.h"
#include "deadlines/ui/DeadlineCalendarView.h"
#include "deadlines/ui/DeadlineCardView.h"
#include "deadlines/ui/EditDeadlineSheet.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"

#include <QButtonGroup>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pvx {

namespace {

using UIStr::LabelKey;

constexpr int listCopiedResetMs = 2000;
constexpr int confettiMs = 2500;
constexpr double completedOpacity = 0.45;

}  // namespace

// The services are references, so the manager, the clock and the language have to outlive this
// screen. The model is a child of the screen and goes with it.
DeadlinesView::DeadlinesView(const DeadlineViewServices &services, QWidget *parent)
    : QWidget(parent), m_services(services),
      m_model(new DeadlineScreenModel(services.manager, services.clock, services.language, this))
{
    setObjectName(QStringLiteral("deadlinesView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeButtonRow());
    column->addWidget(makeStoreLines());
    column->addWidget(makeCounterRow());
    column->addWidget(makeSwitch());

    m_pages = new QStackedWidget(this);
    m_listScroll = new QScrollArea(m_pages);
    m_listScroll->setObjectName(QStringLiteral("deadlinesListScroll"));
    m_listScroll->setWidgetResizable(true);
    m_listScroll->setFrameShape(QFrame::NoFrame);
    m_listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the width of the cards the same as the list grows and
    // shrinks.
    m_listScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Style::setTransparentScrollArea(m_listScroll);
    buildList();
    // The list becomes page 0 and the calendar page 1. The tab buttons use the same numbers, so
    // this order is fixed.
    m_pages->addWidget(m_listScroll);
    m_calendar = new DeadlineCalendarView(services, m_pages);
    m_pages->addWidget(m_calendar);
    column->addWidget(m_pages, 1);

    connect(m_model, &DeadlineScreenModel::deadlinesChanged, this, &DeadlinesView::refresh);
    connect(m_model, &DeadlineScreenModel::languageChanged, this, &DeadlinesView::refreshTexts);
    DeadlineManager &manager = services.manager;
    // One change may send several of these signals. refreshBanners compares before it replaces, so
    // running it again does no harm.
    connect(&manager, &DeadlineManager::showDetectedBannerChanged, this, &DeadlinesView::refreshBanners);
    connect(&manager, &DeadlineManager::pendingExtractedChanged, this, &DeadlinesView::refreshBanners);
    connect(&manager, &DeadlineManager::pendingExtractedListChanged, this, &DeadlinesView::refreshBanners);
    connect(&manager, &DeadlineManager::saveErrorChanged, this, &DeadlinesView::refreshStoreLines);
    connect(&manager, &DeadlineManager::damagedBookChanged, this, &DeadlinesView::refreshStoreLines);
    // The counts of days move on at midnight, also in a window left open overnight.
    m_dayWatcher = new DayWatcher(services.clock, this);
    connect(m_dayWatcher, &DayWatcher::dayChanged, this, &DeadlinesView::refreshDay);
    // Also the first fill: it goes on to the store lines, the cards and counts, and the banners.
    refreshTexts();
}

DeadlinesView::~DeadlinesView() = default;

// Counters run from 0 to 3: open, urgent, overdue, completed. The captions use the same order.
QString DeadlinesView::counterText(int counter) const
{
    return m_counterValues.at(std::size_t(counter))->text();
}

QString DeadlinesView::counterLabel(int counter) const
{
    return m_counterLabels.at(std::size_t(counter))->text();
}

// An id that is not in the group gives null.
QPushButton *DeadlinesView::tabButton(int tab) const
{
    return qobject_cast<QPushButton *>(m_tabs->button(tab));
}

int DeadlinesView::selectedTab() const
{
    return m_pages->currentIndex();
}

// The tab has to be 0 or 1, as the group has no button for other ids. Button and page are both set
// here, so they cannot drift apart.
void DeadlinesView::setSelectedTab(int tab)
{
    m_tabs->button(tab)->setChecked(true);
    m_pages->setCurrentIndex(tab);
}

QString DeadlinesView::dangerLineText() const
{
    return m_dangerLine->text();
}

// Sets again what depends on the language. The section titles and the empty state are found by
// object name, so renaming one of those labels has to be done here too.
void DeadlinesView::refreshTexts()
{
    const AppLanguage language = m_model->language();
    auto text = [language](LabelKey key) { return UIStr::label(key, language); };
    m_add->setToolTip(text(LabelKey::deadlinesAdd));
    const LabelKey counters[] = {LabelKey::deadlinesActive, LabelKey::deadlinesUrgent, LabelKey::deadlinesOverdue,
                                 LabelKey::deadlinesDone};
    // The order of these keys has to match the values in refreshCounters, because caption and
    // number are paired by index alone.
    for (std::size_t i = 0; i < 4; ++i)
        m_counterLabels[i]->setText(text(counters[i]).toUpper());
    m_tabs->button(0)->setText(text(LabelKey::deadlinesListTab));
    m_tabs->button(1)->setText(text(LabelKey::deadlinesCalendarTab));
    m_dangerTitle->setText(text(LabelKey::deadlinesDangerTitle));
    m_openHeader->findChild<QLabel *>(QStringLiteral("sectionTitle"))
        ->setText(text(LabelKey::deadlinesActive).toUpper());
    m_completedHeader->findChild<QLabel *>(QStringLiteral("sectionTitle"))
        ->setText(text(LabelKey::deadlinesCompletedSection).toUpper());
    m_empty->findChild<QLabel *>(QStringLiteral("emptyTitle"))->setText(text(LabelKey::deadlinesEmptyTitle));
    auto *hint = m_empty->findChild<QLabel *>(QStringLiteral("emptyHint"));
    hint->setText(withStandIn(text(LabelKey::deadlinesEmptyHint), hint->font(), U'\uFF0B', U'+'));
    // Applies the present state again, so the tooltip changes language while a copied look still
    // running is kept.
    setCopied(m_copiedAll);
    refreshStoreLines();
    // The constant view keeps the loop from detaching the shared hash, which would copy it.
    for (DeadlineCardView *card : std::as_const(m_cards))
        card->refresh();
    refresh();
    refreshBanners();
}

// The save error and the damaged book are independent and may show together. Their container is
// hidden when neither applies, so it takes no space.
void DeadlinesView::refreshStoreLines()
{
    const AppLanguage language = m_model->language();
    const DeadlineManager &manager = m_services.manager;
    const QString error = manager.saveError();
    m_saveError->setText(error.isEmpty() ? QString() : bookSaveFailedText(error, language));
    m_retry->setText(bookSaveRetryText(language));
    setShown(m_saveError, !error.isEmpty());
    setShown(m_retry, !error.isEmpty());
    const DamagedBookReport &damaged = manager.damagedBook();
    // A report with an empty keptIn counts as no damage.
    const bool wasDamaged = !damaged.keptIn.isEmpty();
    m_damaged->setText(wasDamaged ? bookDamagedText(damaged, language) : QString());
    setShown(m_damaged, wasDamaged);
    setShown(m_storeLines, !error.isEmpty() || wasDamaged);
}

void DeadlinesView::refresh()
{
    placeCards();
    refreshCounters();
    const DeadlineCounts counts = m_model->counts();
    // The open count includes the urgent deadlines, which have a section of their own. With 5 open
    // and 2 urgent, the header of the open section says 3 while the first counter says 5.
    const int active = counts.open - counts.urgent;
    setShown(m_copy, counts.open > 0);
    setShown(m_counterRow, m_model->rowCount() > 0);
    setShown(m_danger, counts.urgent > 0);
    m_dangerLine->setText(DeadlineScreenModel::dangerLine(counts.urgent, m_model->language()));
    setShown(m_openHeader, active > 0);
    m_openHeader->findChild<QLabel *>(QStringLiteral("sectionCount"))->setText(QStringLiteral("\u2014 %1").arg(active));
    setShown(m_empty, m_model->rowCount() == 0);
    setShown(m_completedHeader, counts.completed > 0);
    m_completedHeader->findChild<QLabel *>(QStringLiteral("sectionCount"))
        ->setText(QStringLiteral("\u2014 %1").arg(counts.completed));
    // Completed deadlines do not reach the calendar.
    m_calendar->setDeadlines(m_model->openDeadlines());
}

void DeadlinesView::refreshCounters()
{
    const DeadlineCounts counts = m_model->counts();
    const int values[] = {counts.open, counts.urgent, counts.overdue, counts.completed};
    for (std::size_t i = 0; i < 4; ++i)
        m_counterValues[i]->setText(QString::number(values[i]));
}

// Works in two passes. The first matches cards to deadlines by id, reusing, creating or dropping
// them; the second rebuilds only the sections whose cards changed.
void DeadlinesView::placeCards()
{
    const QList<Deadline> &deadlines = m_model->items();
    std::array<QList<DeadlineCardView *>, 3> wanted;
    QHash<QUuid, DeadlineCardView *> kept;
    kept.reserve(deadlines.size());
    // The callback of a card checks this pointer first, so a call that comes after the screen has
    // gone does nothing.
    QPointer<DeadlinesView> self(this);
    for (const Deadline &deadline : deadlines) {
        // Ids are unique in a healthy book; a repeated one shows once rather than moving one card
        // into two places.
        if (kept.contains(deadline.id))
            continue;
        // Taking the card out of the old hash is what leaves only the cards of vanished deadlines
        // in it after the loop.
        DeadlineCardView *card = m_cards.take(deadline.id);
        if (card == nullptr) {
            card = new DeadlineCardView(
                m_services, deadline,
                [self] {
                    if (self)
                        self->celebrate();
                },
                m_list);
        } else {
            card->setDeadline(deadline);
        }
        kept.insert(deadline.id, card);
        // The section serves as the index into the lists, layouts and holders alike, so its values
        // have to stay 0 to 2. Within a section the model's order is kept.
        wanted[std::size_t(sectionOf(deadline, m_services.clock))].append(card);
    }
    // What is left belongs to deadlines that are gone. Later, not now: the card may be the one
    // whose menu action removed its deadline.
    for (DeadlineCardView *gone : std::as_const(m_cards)) {
        gone->hide();
        gone->deleteLater();
    }
    m_cards = std::move(kept);

    for (std::size_t s = 0; s < 3; ++s) {
        // Compares the cards and their order, not their contents, which setDeadline has already
        // updated. A, B turning into B, A rebuilds the section; an edit that moves nothing leaves
        // the layout alone.
        if (wanted[s] == m_sectionCards[s])
            continue;
        QVBoxLayout *layout = m_sectionLayouts[s];
        // This deletes the layout items only; the card widgets live on and are added again below.
        while (layout->count() > 0)
            delete layout->takeAt(layout->count() - 1);
        const bool dimmed = s == std::size_t(DeadlineSection::completed);
        for (DeadlineCardView *card : std::as_const(wanted[s])) {
            if (card->parentWidget() != m_sectionHolders[s])
                card->setParent(m_sectionHolders[s]);
            // Having an effect is the only mark of a dimmed card, so a card given one for another
            // reason would be taken for dimmed.
            const bool isDimmed = card->graphicsEffect() != nullptr;
            if (dimmed && !isDimmed) {
                auto *effect = new QGraphicsOpacityEffect(card);
                effect->setOpacity(completedOpacity);
                card->setGraphicsEffect(effect);
            } else if (!dimmed && isDimmed) {
                // Passing null also deletes the old effect, so a reopened deadline returns to full
                // strength.
                card->setGraphicsEffect(nullptr);
            }
            layout->addWidget(card);
            // Changing the parent hides a widget, and a new card starts hidden, so each one has to
            // be shown here.
            card->show();
        }
        m_sectionCards[s] = std::move(wanted[s]);
    }
}

// Shows at most one kind of banner. A list that is not empty wins over a single entry, so with
// both pending only the multiple banner appears.
void DeadlinesView::refreshBanners()
{
    DeadlineManager &manager = m_services.manager;
    const bool show = manager.showDetectedBanner();
    const ExtractedDeadlineList &list = manager.pendingExtractedList();
    const OptionalExtractedDeadline &single = manager.pendingExtracted();
    const bool wantMulti = show && !list.isEmpty();
    const bool wantSingle = show && single.has_value() && list.isEmpty();
    // A banner is made anew for new pending entries or a new language; one that shows the same
    // entries stays, so its accept state survives unrelated changes. A banner may be the sender of
    // the change (its skip button), so it is let go later, not deleted here.
    const AppLanguage language = m_model->language();
    const bool sameLanguage = language == m_bannerLanguage;
    m_bannerLanguage = language;
    // The order of the tests matters: wantSingle implies that the entry has a value, so it is read
    // only when it is there.
    if (m_single && !(wantSingle && sameLanguage && m_single->extracted() == *single)) {
        m_single->hide();
        m_single->deleteLater();
        m_single = nullptr;
    }
    if (m_multi && !(wantMulti && sameLanguage && m_multi->list() == list)) {
        m_multi->hide();
        m_multi->deleteLater();
        m_multi = nullptr;
    }
    if (wantSingle && !m_single) {
        m_single = new DeadlineDetectedBanner(m_services, *single, m_list);
        m_bannerLayout->addWidget(m_single);
    }
    if (wantMulti && !m_multi) {
        m_multi = new MultiDeadlineBanner(m_services, list, m_list);
        m_bannerLayout->addWidget(m_multi);
    }
    // The gap below goes away with the banner, so the list starts flush when there is none.
    m_bannerLayout->setContentsMargins(0, 0, 0, wantSingle || wantMulti ? 16 : 0);
}

void DeadlinesView::copyAll()
{
    const QString text = m_services.manager.copyAllActiveText(m_model->language());
    Clipboard::instance().setText(text);
    setCopied(true);
    // Every press clears the look two seconds after itself and cancels no earlier reset. The timer
    // is the screen's child, so a reset due after the screen has gone never runs.
    auto *reset = new QTimer(this);
    reset->setObjectName(QStringLiteral("copiedReset"));
    reset->setSingleShot(true);
    connect(reset, &QTimer::timeout, this, [this, reset] {
        setCopied(false);
        reset->deleteLater();
    });
    // Pressed at 0 s and again at 1.5 s, the button loses its look at 2 s; the second reset, at
    // 3.5 s, finds it already cleared.
    reset->start(listCopiedResetMs);
}

// The state is stored as well as shown, so that refreshTexts can apply it again.
void DeadlinesView::setCopied(bool copied)
{
    m_copiedAll = copied;
    const AppLanguage language = m_model->language();
    m_copy->setIcon(Icons::tintedIcon(copied ? QStringLiteral("checkmark") : QStringLiteral("square.and.arrow.up"), 14,
                                      Style::white(0.45)));
    m_copy->setToolTip(UIStr::label(copied ? LabelKey::deadlinesCopied : LabelKey::deadlinesCopyAll, language));
}

void DeadlinesView::openAddSheet()
{
    if (m_addSheet)
        return;
    auto *sheet = new AddDeadlineSheet(m_services, std::nullopt, window());
    // Opening does not block, so the sheet outlives this call and frees itself when it is closed.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_addSheet = sheet;
    sheet->open();
}

void DeadlinesView::celebrate()
{
    // A completion while the confetti plays neither restarts nor lengthens it.
    if (m_confetti)
        return;
    QRandomGenerator *generator = QRandomGenerator::global();
    m_confetti = new ConfettiView(m_services.clock, makeConfettiPieces(*generator), confettiColors(), this);
    m_confetti->setGeometry(rect());
    m_confetti->raise();
    m_confetti->show();
    // The timer belongs to the confetti, so if the confetti goes early its end never fires for a
    // later one.
    auto *end = new QTimer(m_confetti);
    end->setObjectName(QStringLiteral("confettiEnd"));
    end->setSingleShot(true);
    connect(end, &QTimer::timeout, this, &DeadlinesView::endConfetti);
    end->start(confettiMs);
}

void DeadlinesView::endConfetti()
{
    // The call comes from a timer that is a child of the confetti, so deleting at once would
    // destroy the sender during its own signal. The pointer is cleared right away, and the next
    // completion can start anew.
    if (m_confetti)
        m_confetti->deleteLater();
    m_confetti = nullptr;
}

// A new day alters no stored deadline, yet day counts and sections depend on the clock, so the
// cards, the sections and the calendar are each brought up to date here.
void DeadlinesView::refreshDay()
{
    for (DeadlineCardView *card : std::as_const(m_cards))
        card->refresh();
    refresh();
    m_calendar->model().refreshDay();
}

void DeadlinesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A screen that comes back after the day changed (its timer may have slept with the machine)
    // shows the new day at once.
    m_dayWatcher->check();
}

void DeadlinesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The confetti lies over the screen outside its layout, so its size has to be followed by
    // hand.
    if (m_confetti)
        m_confetti->setGeometry(rect());
}

}  // namespace pvx

#include "moc_DeadlinesView.cpp"
