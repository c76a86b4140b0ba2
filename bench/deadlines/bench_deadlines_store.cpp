// Saving the deadline book: one change of a book of 5,000 (and of 20,000) deadlines written to the
// user defaults file, as every add, completion or deletion does. Goal: under 50 ms for 5,000. The
// time is the real time of the call on the calling (main) thread, the file written and flushed.
// Also reading a book of 20,000 with one damaged byte, alone and as the whole start.

#include "common/Clock.h"
#include "common/UserDefaults.h"
#include "deadlines/DeadlineManager.h"
#include "deadlines/StoredDeadlineBook.h"
#include "platform/CalendarStore.h"
#include "platform/NotificationScheduler.h"
#include "platform/Notifications.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace {

using namespace pvx;

const QTimeZone budapest("Europe/Budapest");

class FixedClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 6, 10), QTime(10, 0), budapest).toUTC(); }
    QTimeZone timeZone() const override { return budapest; }
};

class SilentNotifications final : public Notifications
{
public:
    void post(const Notification &) override {}
};

// A book of realistic records: Hungarian names and clients, notes, six reminder ids and an event.
QList<Deadline> makeBook(int count, const Clock &clock)
{
    QList<Deadline> book;
    book.reserve(count);
    for (int i = 0; i < count; ++i) {
        Deadline d;
        d.id = QUuid::createUuid();
        d.name = QStringLiteral("Fellebbezés beadása – %1. számú ügy").arg(i);
        d.clientName = QStringLiteral("Kovács és Társa Kft. %1").arg(i % 97);
        d.caseID = QStringLiteral("P.%1/2026/12").arg(20000 + i);
        d.notes = QStringLiteral("Tárgyalás előtt egyeztetni az ügyféllel; iratokat átnézni.");
        d.dueDate = clock.now().addDays(1 + i % 300);
        d.createdAt = clock.now();
        d.isCompleted = i % 5 == 0;
        d.calendarEventId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        for (int r = 0; r < 6; ++r)
            d.notificationIds << QStringLiteral("%1-%2-9").arg(d.id.toString(QUuid::WithoutBraces)).arg(r);
        book << d;
    }
    return book;
}

struct Store
{
    explicit Store(int count)
        : defaults(QDir(scratch.path()).filePath(QStringLiteral("Parlavox/Parlavox.conf"))),
          calendar(QDir(scratch.path()).filePath(QStringLiteral("Calendar"))),
          scheduler(notifications, clock, QDir(scratch.path()).filePath(QStringLiteral("Pending.json"))),
          manager(defaults, clock, calendar, scheduler)
    {
        // A few other settings beside the book, as a real file holds.
        defaults.setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("hu"));
        defaults.setValue(QStringLiteral("cc_mac_deadlines"), false);
        defaults.setValue(QStringLiteral("dictaphoneInputGain"), 1.25);
        manager.setDeadlines(makeBook(count, clock));
        manager.saveDeadlines();
    }

    QTemporaryDir scratch;
    UserDefaults defaults;
    FixedClock clock;
    SilentNotifications notifications;
    CalendarStore calendar;
    NotificationScheduler scheduler;
    DeadlineManager manager;
};

// One deadline completed and opened again per iteration, each change saved: two saves.
void BM_SaveBook(benchmark::State &state)
{
    Store store(int(state.range(0)));
    QList<Deadline> list = store.manager.deadlines();
    for (auto _ : state) {
        list[1].isCompleted = !list[1].isCompleted;
        store.manager.setDeadlines(list);
        store.manager.saveDeadlines();
    }
    state.counters["deadlines"] = double(state.range(0));
}
BENCHMARK(BM_SaveBook)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A card's collapse flag written beside a book of 5,000: the whole file is written again, the
// book's text taken as it was.
void BM_WriteFlagBesideBook(benchmark::State &state)
{
    Store store(int(state.range(0)));
    bool collapsed = false;
    for (auto _ : state) {
        collapsed = !collapsed;
        store.defaults.setValue(QStringLiteral("cc_mac_deadlines"), collapsed);
    }
}
BENCHMARK(BM_WriteFlagBesideBook)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the stored book at start: the file parsed and every record decoded.
void BM_LoadBook(benchmark::State &state)
{
    Store store(int(state.range(0)));
    const QString file = QDir(store.scratch.path()).filePath(QStringLiteral("Parlavox/Parlavox.conf"));
    for (auto _ : state) {
        UserDefaults reread(file);
        DeadlineManager manager(reread, store.clock, store.calendar, store.scheduler);
        benchmark::DoNotOptimize(manager.deadlines().size());
    }
}
BENCHMARK(BM_LoadBook)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading a stored book with one quote lost in the middle record (second argument 1): the whole
// value is read by salvage, record by record, taking its bearings again after the damaged one.
// Beside it the same book undamaged (0).
void BM_ReadDamagedBook(benchmark::State &state)
{
    FixedClock clock;
    const QList<Deadline> book = makeBook(int(state.range(0)), clock);
    QByteArray stored = StoredDeadlineBook::write(book, {});
    if (state.range(1) != 0) {
        const QByteArray middle = toJson(book.at(book.size() / 2));
        stored.remove(stored.indexOf(middle) + middle.indexOf("\",\"category\""), 1);
    }
    qsizetype read = 0;
    for (auto _ : state) {
        const StoredDeadlineBook salvaged = StoredDeadlineBook::read(stored, clock);
        read = salvaged.deadlines.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["deadlines"] = double(state.range(0));
    state.counters["read"] = double(read);
}
BENCHMARK(BM_ReadDamagedBook)->Args({20000, 1})->Args({20000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole start with a stored book of 20,000 whose middle record holds one byte that is no UTF-8:
// the settings file read, the book salvaged, its original copied to a file of its own and read back,
// the repaired book written. With a second argument of 1 the file also holds a copy an earlier
// version kept in the settings file itself, which this start moves into a file. Each iteration
// starts from the damaged file again; putting it back is not timed.
void BM_StartWithDamagedBook(benchmark::State &state)
{
    QTemporaryDir scratch;
    const QString config = QDir(scratch.path()).filePath(QStringLiteral("Parlavox/Parlavox.conf"));
    const QString data = QDir(scratch.path()).filePath(QStringLiteral("Data"));
    FixedClock clock;
    SilentNotifications notifications;
    CalendarStore calendar(QDir(scratch.path()).filePath(QStringLiteral("Calendar")));
    NotificationScheduler scheduler(notifications, clock, QDir(scratch.path()).filePath(QStringLiteral("Pending.json")));
    const QList<Deadline> book = makeBook(int(state.range(0)), clock);
    QByteArray stored = StoredDeadlineBook::write(book, {});
    const QByteArray middle = toJson(book.at(book.size() / 2));
    stored[stored.indexOf(middle) + middle.indexOf("Fellebbez") + 3] = '\xff';
    QByteArray damagedFile;
    {
        UserDefaults defaults(config);
        defaults.setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("hu"));
        defaults.setData(QStringLiteral("pvx_deadlines_v3"), stored);
        if (state.range(1) != 0)
            defaults.setData(QStringLiteral("pvx_deadlines_v3.unreadable"), stored.left(stored.size() / 2));
        QFile file(config);
        file.open(QIODevice::ReadOnly);
        damagedFile = file.readAll();
    }
    qsizetype read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(data).removeRecursively();
        {
            QFile file(config);
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(damagedFile);
        }
        state.ResumeTiming();
        UserDefaults defaults(config);
        DeadlineManager manager(defaults, clock, calendar, scheduler, data);
        read = manager.deadlines().size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["deadlines"] = double(state.range(0));
    state.counters["read"] = double(read);
    state.counters["fileMB"] = double(QFileInfo(config).size()) / 1e6;
}
BENCHMARK(BM_StartWithDamagedBook)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
