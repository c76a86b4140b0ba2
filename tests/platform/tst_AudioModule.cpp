#include "platform/PulseAudioCapture.h"
#include "platform/SharedLibraries.h"
#include "support/AudioTestMain.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <thread>

#include <dlfcn.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AudioModule {

using namespace pvx;

namespace {

// Whether the process has that library loaded (it is not loaded by asking).
bool isLoaded(const QString &library)
{
    void *handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

QString pactl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

}  // namespace

// The audio inputs through the audio module, against the audio server of scripts/test (a PulseAudio
// with a sine source named parlavox_sine). This program does not link Qt Multimedia: whatever of it
// is loaded here, the module brought.
class tst_AudioModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: nothing in this process has touched audio yet.
    void captureLoadsQtMultimediaOnFirstNeed()
    {
        // The module has no loader name of its own: it is known by its path.
        const QString module = platformModulePath(QStringLiteral("audio"));
        const QString multimedia = QStringLiteral("libQt6Multimedia.so.6");
        PulseAudioCapture capture;
        QVERIFY(!isLoaded(module));
        QVERIFY(!isLoaded(multimedia));

        const QList<AudioInputInfo> inputs = capture.inputs();
        QVERIFY(isLoaded(module));
        QVERIFY(isLoaded(multimedia));
        QVERIFY2(std::any_of(inputs.cbegin(), inputs.cend(),
                             [](const AudioInputInfo &input) {
                                 return input.id.contains(QLatin1String("parlavox_sine")) && !input.name.isEmpty();
                             }),
                 "no input named parlavox_sine: run the test through scripts/test");
        QVERIFY(capture.defaultInput().has_value());
    }

    // The format comes from the device and a capture delivers whole frames of it, on a thread of its
    // own, until stop() returns.
    void sineSourceDeliversWholeFrames()
    {
        PulseAudioCapture capture;
        std::optional<AudioInputInfo> sine;
        for (const AudioInputInfo &input : capture.inputs()) {
            if (input.id.contains(QLatin1String("parlavox_sine")))
                sine = input;
        }
        QVERIFY2(sine, "no input named parlavox_sine: run the test through scripts/test");
        QVERIFY(!capture.open(QStringLiteral("pvx-no-such-input")));
        std::unique_ptr<AudioCaptureSource> source = capture.open(sine->id);
        QVERIFY(source);
        const PcmFormat format = source->format();
        QVERIFY(format.isUsable());
        QCOMPARE(format.sampleRate, 44100);

        std::mutex mutex;
        qsizetype bytes = 0;
        bool wholeFrames = true;
        bool onMainThread = false;
        source->start([&](const QByteArray &pcm) {
            const std::lock_guard lock(mutex);
            bytes += pcm.size();
            wholeFrames = wholeFrames && pcm.size() % format.bytesPerFrame() == 0;
            onMainThread = onMainThread || QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        const auto received = [&] {
            const std::lock_guard lock(mutex);
            return bytes;
        };
        // A tenth of a second of sound.
        QTRY_VERIFY_WITH_TIMEOUT(received() >= format.bytesPerFrame() * format.sampleRate / 10, 15000);
        source->stop();
        const qsizetype stopped = received();
        QCoreApplication::processEvents();
        QCOMPARE(received(), stopped);
        const std::lock_guard lock(mutex);
        QVERIFY(wholeFrames);
        QVERIFY(!onMainThread);
    }

    // The recorders open their input on a thread of their own, which may be the first use of a
    // capture: it opens, and the capture goes on working from the main thread.
    void firstOpenFromAnotherThread()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        auto capture = std::make_unique<PulseAudioCapture>();
        std::unique_ptr<AudioCaptureSource> source;
        std::thread opener([&] { source = capture->open(QStringLiteral("parlavox_sine")); });
        opener.join();
        QVERIFY2(source, "no input named parlavox_sine: run the test through scripts/test");
        QVERIFY(source->format().isUsable());
        QVERIFY(!capture->inputs().isEmpty());
        source.reset();
        capture.reset();
        QCoreApplication::processEvents();
    }

    // An input that comes after the first lookup is in the next one: the list is the system's of the
    // moment, not the one seen first. (Qt 6.4 reports no change of PulseAudio's inputs, so
    // inputsChanged cannot be awaited here.)
    void laterInputIsListed()
    {
        PulseAudioCapture capture;
        const auto listed = [&capture] {
            const QList<AudioInputInfo> inputs = capture.inputs();
            return std::any_of(inputs.cbegin(), inputs.cend(), [](const AudioInputInfo &input) {
                return input.id == QLatin1String("pvx_audio_module_test");
            });
        };
        QVERIFY(!listed());
        // A new source on the server: a silent one of its own.
        const QString module = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source"),
                                      QStringLiteral("source_name=pvx_audio_module_test")});
        QVERIFY2(!module.isEmpty(), "pactl cannot reach the audio server: run the test through scripts/test");
        const auto unload = qScopeGuard([&] { pactl({QStringLiteral("unload-module"), module}); });
        QTRY_VERIFY_WITH_TIMEOUT(listed(), 15000);
        QVERIFY(capture.open(QStringLiteral("pvx_audio_module_test")));
    }

    // A run that used audio ends without the libraries' exit handlers (Qt Multimedia's can crash
    // while the audio server talks), yet with its status, its output and, in sanitizer builds, its
    // leak check; a run that did not ends as usual.
    void runEndsPastTheLibrariesExitHandlers_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("exitHandlersRun");
        QTest::addColumn<bool>("leakReported");
        QTest::newRow("no audio") << QStringLiteral("silent") << true << false;
        QTest::newRow("audio") << QStringLiteral("audio") << false << false;
#if defined(__SANITIZE_ADDRESS__)
        QTest::newRow("audio, a leak") << QStringLiteral("leak") << false << true;
#endif
    }

    void runEndsPastTheLibrariesExitHandlers()
    {
        QFETCH(QString, mode);
        QFETCH(bool, exitHandlersRun);
        QFETCH(bool, leakReported);
        QProcess child;
        child.start(QStringLiteral(PVX_AUDIO_CHILD), {mode});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        const QString errors = QString::fromUtf8(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(output.contains(QLatin1String("run finished")), qPrintable(output + errors));
        QCOMPARE(output.contains(QLatin1String("exit handlers ran")), exitHandlersRun);
        if (mode != QLatin1String("silent"))
            QVERIFY2(output.contains(QRegularExpression(QStringLiteral("inputs [1-9]"))), qPrintable(output + errors));
        QCOMPARE(errors.contains(QLatin1String("LeakSanitizer")), leakReported);
        if (leakReported)
            QVERIFY(child.exitCode() != 0 && child.exitCode() != 5);
        else
            QCOMPARE(child.exitCode(), 5);
    }
};

PVX_AUDIO_TEST_MAIN(tst_AudioModule)

} // namespace tst_AudioModule

#include "tst_AudioModule.moc"
