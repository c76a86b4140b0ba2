// The deadline calendar's folder with many events: what one change (an event saved, an event
// removed) costs on the calling thread, the combined calendar included. Goal: a change at 2,000
// events well under a frame's worth of work after the first one, which reads the folder once.

#include "platform/CalendarStore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include <map>
#include <memory>

namespace {

using namespace pvx;

CalendarStore::Event event(int i)
{
    CalendarStore::Event e;
    e.title = QStringLiteral("[Nem rutin] Határidő %1").arg(i);
    e.start = QDateTime(QDate(2026, 6, 10), QTime(10, 0), QTimeZone::utc()).addDays(i % 365);
    e.end = e.start.addSecs(3600);
    e.notes = QStringLiteral("Parlavox Deadline Manager\nÜgyfél: Ügyfél %1\nÜgyirat: P.%2/2026").arg(i % 37).arg(i);
    e.alarmOffsets = {-86400, -7200};
    return e;
}

// A folder of that many events, made once per size and kept for the run.
struct Folder
{
    explicit Folder(int count) : path(QDir(scratch.path()).filePath(QStringLiteral("Calendar")))
    {
        CalendarStore store(path);
        for (int i = 0; i < count; ++i)
            store.save(event(i));
    }

    QTemporaryDir scratch;
    QString path;
};

Folder &folder(int count)
{
    static std::map<int, std::unique_ptr<Folder>> folders;
    std::unique_ptr<Folder> &slot = folders[count];
    if (!slot)
        slot = std::make_unique<Folder>(count);
    return *slot;
}

// One save per iteration on a store that has made a change before; the event is removed again
// outside the timing.
void BM_CalendarSave(benchmark::State &state)
{
    CalendarStore store(folder(int(state.range(0))).path);
    store.remove(*store.save(event(-1)));
    for (auto _ : state) {
        const std::optional<QString> id = store.save(event(-2));
        state.PauseTiming();
        if (!id) {
            state.SkipWithError("save failed");
            break;
        }
        store.remove(*id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CalendarSave)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// One removal per iteration; the event is saved outside the timing.
void BM_CalendarRemove(benchmark::State &state)
{
    CalendarStore store(folder(int(state.range(0))).path);
    store.remove(*store.save(event(-1)));
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<QString> id = store.save(event(-3));
        if (!id) {
            state.SkipWithError("save failed");
            break;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.remove(*id));
    }
}
BENCHMARK(BM_CalendarRemove)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The first change of a run: a fresh store saves one event (removed again outside the timing).
void BM_CalendarFirstChange(benchmark::State &state)
{
    const QString path = folder(int(state.range(0))).path;
    for (auto _ : state) {
        CalendarStore store(path);
        const std::optional<QString> id = store.save(event(-4));
        state.PauseTiming();
        if (!id) {
            state.SkipWithError("save failed");
            break;
        }
        store.remove(*id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CalendarFirstChange)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
