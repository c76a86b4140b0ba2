// Regression benchmark of the media work: a 60-minute speech-like recording split into 120 s M4A
// chunks, and 30 MP3 speech parts joined into one M4A, each next to the ffmpeg command-line tool
// doing the same work in the same run. Ours runs warm inside this process and its peak memory is the
// whole benchmark process's, so the time ratios (ours / CLI) and memory it prints only show a change
// in our code from one run to the next; the like-for-like comparison, process against process, is
// bench/compare. The split also runs on a 10-minute file: the rise of memory during a run must not
// grow with the input's length.

#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "reader/KWAudioSegmenter.h"
#include "reader/M4AConversion.h"
#include "support/AwaitTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Measure
{
    double seconds = 0;  // mean wall time of one run
    long peakKb = 0;     // peak resident size: of this process during our runs, of the child for the CLI
    long growthKb = 0;   // ours: how far the peak rose above the resident size at the start of a run
    int runs = 0;
};

std::map<std::string, Measure> results;
QTemporaryDir *workDir = nullptr;
QString ffmpegPath;

QString work(const QString &name)
{
    return workDir->filePath(name);
}

long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Resets the process's peak resident size to the current one (Linux 4.0 and later).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Runs the CLI to its end; returns its peak resident size in kB.
long runCli(const QStringList &args)
{
    std::vector<std::string> storage{ffmpegPath.toStdString(), "-hide_banner", "-v", "error", "-nostdin", "-y"};
    for (const QString &arg : args)
        storage.push_back(arg.toStdString());
    std::vector<char *> argv;
    for (std::string &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start ffmpeg");
    // The child's rusage peak would include this process's memory (the spawn shares it until exec), so
    // the child's own high-water mark is read while it runs.
    const QString statusPath = QStringLiteral("/proc/%1/status").arg(pid);
    long peak = 0;
    int status = 0;
    for (;;) {
        QFile file(statusPath);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    peak = std::max(peak, line.mid(6).trimmed().split(' ').value(0).toLong());
        }
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0)
            throw std::runtime_error("lost ffmpeg");
        usleep(5000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("ffmpeg failed");
    return peak;
}

void record(benchmark::State &state, const std::string &name, double seconds, long peakKb, long growthKb = 0)
{
    Measure &m = results[name];
    m.seconds = (m.seconds * m.runs + seconds) / (m.runs + 1);
    m.peakKb = std::max(m.peakKb, peakKb);
    m.growthKb = std::max(m.growthKb, growthKb);
    ++m.runs;
    state.SetIterationTime(seconds);
    state.counters["peak_MB"] = double(m.peakKb) / 1024.0;
}

void clearChunks(const QString &dir)
{
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
}

// --- split ----------------------------------------------------------------------------------------

void splitOurs(benchmark::State &state, const QString &input, const std::string &name)
{
    for (auto _ : state) {
        resetPeak();
        const long before = statusKb("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        const QStringList chunks = pvx::test::awaitTask(pvx::KWAudioSegmenter::split(input, 120));
        const double seconds = timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(chunks);
        const long peak = statusKb("VmHWM:");
        record(state, name, seconds, peak, peak - before);
    }
}

void splitCli(benchmark::State &state, const QString &input, bool copy, const std::string &name)
{
    if (ffmpegPath.isEmpty()) {
        state.SkipWithError("ffmpeg CLI not found");
        return;
    }
    const QString dir = work(QStringLiteral("cli-chunks"));
    for (auto _ : state) {
        clearChunks(dir);
        QStringList args{QStringLiteral("-i"),
                         input,
                         QStringLiteral("-f"),
                         QStringLiteral("segment"),
                         QStringLiteral("-segment_time"),
                         QStringLiteral("120"),
                         QStringLiteral("-reset_timestamps"),
                         QStringLiteral("1")};
        if (copy)
            args << QStringLiteral("-c") << QStringLiteral("copy");
        else
            args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a") << QStringLiteral("64k");
        args << dir + QStringLiteral("/chunk_%03d.m4a");
        QElapsedTimer timer;
        timer.start();
        const long peak = runCli(args);
        record(state, name, timer.nsecsElapsed() / 1e9, peak);
    }
}

// --- join -----------------------------------------------------------------------------------------

QStringList mp3Parts()
{
    QStringList parts;
    for (int i = 0; i < 30; ++i)
        parts << work(QStringLiteral("tts_part_%1.mp3").arg(i, 3, 10, QLatin1Char('0')));
    return parts;
}

void joinOurs(benchmark::State &state)
{
    const QStringList parts = mp3Parts();
    for (auto _ : state) {
        resetPeak();
        const long before = statusKb("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        pvx::test::awaitTask(pvx::mergeAudioFilesToM4A(parts, work(QStringLiteral("ours_combined.m4a"))));
        const long peak = statusKb("VmHWM:");
        record(state, "join 30 MP3 parts: ours", timer.nsecsElapsed() / 1e9, peak, peak - before);
    }
}

void joinCli(benchmark::State &state)
{
    if (ffmpegPath.isEmpty()) {
        state.SkipWithError("ffmpeg CLI not found");
        return;
    }
    const QString list = work(QStringLiteral("parts.txt"));
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the part list");
    for (const QString &part : mp3Parts())
        file.write("file '" + part.toUtf8() + "'\n");
    file.close();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const long peak =
            runCli({QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"),
                    QStringLiteral("-i"), list, QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
                    QStringLiteral("64k"), work(QStringLiteral("cli_combined.m4a"))});
        record(state, "join 30 MP3 parts: CLI", timer.nsecsElapsed() / 1e9, peak);
    }
}

void makeFixtures()
{
    QElapsedTimer timer;
    timer.start();
    pvx::MediaSynth::Tone speech;
    speech.shape = pvx::MediaSynth::Shape::speechLike;
    speech.channels = 1;

    speech.sampleRate = 44100;
    speech.seconds = 3600;
    pvx::MediaSynth::writeAudio(work(QStringLiteral("speech60-44k.m4a")), speech);
    speech.seconds = 600;
    pvx::MediaSynth::writeAudio(work(QStringLiteral("speech10-44k.m4a")), speech);
    speech.sampleRate = 48000;
    speech.seconds = 3600;
    pvx::MediaSynth::writeAudio(work(QStringLiteral("speech60-48k.m4a")), speech);

    speech.sampleRate = 24000;
    const QStringList parts = mp3Parts();
    for (int i = 0; i < parts.size(); ++i) {
        speech.seconds = 15 + (i % 7) * 2;
        pvx::MediaSynth::writeAudio(parts[i], speech);
    }
    std::printf("fixtures made in %.1f s\n", timer.elapsed() / 1000.0);
}

void speechWarmUp()
{
    pvx::MediaSynth::Tone speech;
    speech.shape = pvx::MediaSynth::Shape::speechLike;
    speech.sampleRate = 44100;
    speech.seconds = 30;
    pvx::MediaSynth::writeAudio(work(QStringLiteral("warm-up.m4a")), speech);
}

void printRatio(const char *what, const std::string &ours, const std::string &cli)
{
    const auto a = results.find(ours);
    const auto b = results.find(cli);
    if (a == results.end() || b == results.end() || b->second.seconds <= 0)
        return;
    std::printf("%-44s ours %6.2f s  CLI %6.2f s  ratio %.2f  peak RSS: ours %.1f MB (+%.1f MB in the run), "
                "CLI %.1f MB\n",
                what, a->second.seconds, b->second.seconds, a->second.seconds / b->second.seconds,
                a->second.peakKb / 1024.0, a->second.growthKb / 1024.0, b->second.peakKb / 1024.0);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    workDir = &dir;
    ffmpegPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    makeFixtures();
    // One small untimed split of the same kind of file first, so one-time set-up (thread pool, codec
    // tables, allocator arenas) is not counted in the first timed run.
    speechWarmUp();
    pvx::test::awaitTask(pvx::KWAudioSegmenter::split(work(QStringLiteral("warm-up.m4a")), 10));

    const QString s60 = work(QStringLiteral("speech60-44k.m4a"));
    const QString s10 = work(QStringLiteral("speech10-44k.m4a"));
    const QString c60 = work(QStringLiteral("speech60-48k.m4a"));
    auto add = [](const char *name, auto fn) {
        benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    };
    add("split 60 min 44.1 kHz (re-encode)/ours", [s60](benchmark::State &s) { splitOurs(s, s60, "split60 ours"); });
    add("split 60 min 44.1 kHz (re-encode)/CLI",
        [s60](benchmark::State &s) { splitCli(s, s60, false, "split60 cli"); });
    add("split 10 min 44.1 kHz (re-encode)/ours", [s10](benchmark::State &s) { splitOurs(s, s10, "split10 ours"); });
    add("split 10 min 44.1 kHz (re-encode)/CLI",
        [s10](benchmark::State &s) { splitCli(s, s10, false, "split10 cli"); });
    add("split 60 min 48 kHz (stream copy)/ours", [c60](benchmark::State &s) { splitOurs(s, c60, "copy60 ours"); });
    add("split 60 min 48 kHz (stream copy)/CLI", [c60](benchmark::State &s) { splitCli(s, c60, true, "copy60 cli"); });
    add("join 30 MP3 parts to M4A/ours", joinOurs);
    add("join 30 MP3 parts to M4A/CLI", joinCli);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Our peak is the whole benchmark process's (Qt, the libraries, the thread pool, the fixtures'
    // bookkeeping); the rise during a run is the export's own working memory, which must not depend on
    // whether the input lasts 10 or 60 minutes.
    std::printf("\nin-process ratios (ours warm / ffmpeg CLI; not like for like: bench/compare measures the goals)\n");
    printRatio("split 60 min into 120 s chunks (re-encode)", "split60 ours", "split60 cli");
    printRatio("split 10 min into 120 s chunks (re-encode)", "split10 ours", "split10 cli");
    printRatio("split 60 min into 120 s chunks (stream copy)", "copy60 ours", "copy60 cli");
    printRatio("join 30 MP3 parts into one M4A", "join 30 MP3 parts: ours", "join 30 MP3 parts: CLI");
    return 0;
}
