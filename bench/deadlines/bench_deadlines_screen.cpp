// The deadlines screen over a book of 2,000 deadlines (1,900 completed): applying one completion to
// a screen already built, against building that screen anew. Goal: under a tenth of the build.

#include "common/Clock.h"
#include "common/UserDefaults.h"
#include "deadlines/DeadlineManager.h"
#include "deadlines/ui/DeadlinesView.h"
#include "localization/InterfaceLanguage.h"
#include "platform/CalendarStore.h"
#include "platform/NotificationScheduler.h"
#include "platform/Notifications.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

namespace {

using namespace pvx;

const QTimeZone budapest("Europe/Budapest");

// Time stands still here, so due dates counted from now stay the same distance away however long a
// run lasts.
class FixedClock final : public Clock
{
public:
    // Budapest is on summer time in June, so 10:00 there is returned as 08:00 UTC.
    QDateTime now() const override { return QDateTime(QDate(2026, 6, 10), QTime(10, 0), budapest).toUTC(); }
    QTimeZone timeZone() const override { return budapest; }
};

class SilentNotifications final : public Notifications
{
public:
    void post(const Notification &) override {}
};

struct Book
{
    Book()
        : defaults(QDir(scratch.path()).filePath(QStringLiteral("bench.conf"))),
          calendar(QDir(scratch.path()).filePath(QStringLiteral("Calendar"))),
          scheduler(notifications, clock, QDir(scratch.path()).filePath(QStringLiteral("Pending.json"))),
          manager(defaults, clock, calendar, scheduler), language(defaults)
    {
        // Records 0 to 99 stay open and the other 1,900 are completed. Due dates run from 1 to 60
        // days ahead and then repeat: record 59 is due in 60 days, record 60 tomorrow again.
        for (int i = 0; i < 2000; ++i) {
            Deadline d;
            d.id = QUuid::createUuid();
            d.name = QStringLiteral("Határidő %1").arg(i);
            d.clientName = QStringLiteral("Ügyfél %1").arg(i % 37);
            d.dueDate = clock.now().addDays(1 + i % 60);
            d.createdAt = clock.now();
            d.isCompleted = i >= 100;
            before << d;
        }
        // The completion is made before any sorting, while index 0 is still record 0, so this list
        // has 99 open and 1,901 completed deadlines. Both lists then pass through the manager's
        // sort and are read back, which keeps sorting out of the timed loops.
        after = before;
        after[0].isCompleted = true;
        manager.setDeadlines(before);
        manager.sortDeadlines();
        before = manager.deadlines();
        manager.setDeadlines(after);
        manager.sortDeadlines();
        after = manager.deadlines();
    }

    DeadlineViewServices services() { return {manager, clock, language}; }

    // Members are constructed in this order: the directory must exist before the paths below are
    // taken from it, and the manager comes after the four objects it is given.
    QTemporaryDir scratch;
    UserDefaults defaults;
    FixedClock clock;
    SilentNotifications notifications;
    CalendarStore calendar;
    NotificationScheduler scheduler;
    DeadlineManager manager;
    InterfaceLanguage language;
    QList<Deadline> before;
    QList<Deadline> after;
};

Book &book()
{
    // Built on the first call, which comes from a benchmark and so after main has made the
    // QApplication. The benchmarks share it, so each sets its own list before timing.
    static auto *shared = new Book;
    return *shared;
}

// One completion applied and undone per iteration: two store changes on the same screen.
void BM_ApplyCompletion(benchmark::State &state)
{
    Book &b = book();
    b.manager.setDeadlines(b.before);
    DeadlinesView view(b.services());
    view.resize(560, 900);
    for (auto _ : state) {
        b.manager.setDeadlines(b.after);
        b.manager.setDeadlines(b.before);
        // No event loop runs here, so objects released with deleteLater would pile up across
        // iterations; their deletion is counted in the time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ApplyCompletion)->Unit(benchmark::kMillisecond);

void BM_BuildScreen(benchmark::State &state)
{
    Book &b = book();
    b.manager.setDeadlines(b.after);
    for (auto _ : state) {
        // The view is local to the loop body, so its destruction is timed too.
        DeadlinesView view(b.services());
        view.resize(560, 900);
        benchmark::DoNotOptimize(view.sectionCards(DeadlineSection::completed).size());
    }
}
BENCHMARK(BM_BuildScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the QApplication is constructed, so this must come first.
    // A value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
