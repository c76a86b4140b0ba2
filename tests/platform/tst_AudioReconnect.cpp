// A sound server that starts after the program first looked at the audio inputs: a refresh (the
// capture's reconnect) reaches it, without a restart.

#include "platform/AudioEngine.h"
#include "platform/PulseAudioCapture.h"
#include "support/AudioTestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AudioReconnect {

using namespace pvx;

// The resident memory of this process, in kilobytes.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The threads of this process.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A PulseAudio server of the test's own, at an address nothing answers until it starts, in the
// test's own temporary folder (a socket's path must stay short, hence the short names); the test's
// capture finds it through PULSE_SERVER.
struct OwnServer
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/pa-XXXXXX")};
    QProcess process;
    QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));

    // False without the pulseaudio program or a folder for the server's socket.
    bool prepare()
    {
        const QString runtime = dir.filePath(QStringLiteral("r"));
        // Unix socket paths hold at most 107 bytes.
        if (QFile::encodeName(runtime + QStringLiteral("/pulse/native")).size() > 107) {
            qWarning("the test's temporary folder is too deep for a socket: %s", qPrintable(runtime));
            return false;
        }
        if (program.isEmpty() || !dir.isValid() || !QDir().mkpath(runtime)
            || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(runtime + QStringLiteral("/pulse/native")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.remove(QStringLiteral("PULSE_SERVER"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        return true;
    }

    // Starts the server with the native protocol and the modules given ("module-… arguments").
    bool start(const QStringList &modules)
    {
        QStringList arguments{QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                              QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                              QStringLiteral("--system=no")};
        for (const QString &module : modules + QStringList{QStringLiteral("module-native-protocol-unix auth-anonymous=1")})
            arguments << QStringLiteral("-L") << module;
        process.start(program, arguments);
        return process.waitForStarted(10000);
    }
};

class tst_AudioReconnect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneConnectionPerAppearance();
    void serverStartedLaterIsReachedByAReconnect();
    void serverWithoutDevicesCostsNothingPerRefresh();
};

// An engine that counts its connections; connected is what the server would make of it.
struct FakeEngine : AudioEngineInputs
{
    bool *serverUp = nullptr;
    bool connected = false;
    int *connections = nullptr;

    QList<AudioInputInfo> inputs() const override { return {}; }
    std::optional<AudioInputInfo> defaultInput() const override { return std::nullopt; }
    void setChangeCallback(std::function<void()>) override {}
    std::unique_ptr<AudioEngineCaptureSource> open(const QString &) override { return nullptr; }
    bool isConnected() const override { return connected; }
    bool reconnect() override
    {
        if (connected)
            return false;
        ++*connections;
        connected = *serverUp;
        return true;
    }
};

// The probe of the server is the test's.
class ProbedCapture : public PulseAudioCapture
{
public:
    ProbedCapture(EngineMaker maker, const bool &serverUp) : PulseAudioCapture(std::move(maker)), m_serverUp(serverUp) {}
    bool isSoundServerRunning() const override { return m_serverUp; }

private:
    const bool &m_serverUp;
};

void tst_AudioReconnect::oneConnectionPerAppearance()
{
    bool serverUp = false;
    int connections = 0;
    FakeEngine *engine = nullptr;
    ProbedCapture capture(
        [&]() -> std::unique_ptr<AudioEngineInputs> {
            auto made = std::make_unique<FakeEngine>();
            made->serverUp = &serverUp;
            made->connections = &connections;
            engine = made.get();
            return made;
        },
        serverUp);
    // No server: refreshes ask nothing of the engine.
    for (int i = 0; i < 100; ++i)
        capture.reconnect();
    QCOMPARE(connections, 0);
    // The server appears: one connection, however often the list is refreshed (a server without
    // any device included: connected is connected).
    serverUp = true;
    for (int i = 0; i < 100; ++i)
        capture.reconnect();
    QCOMPARE(connections, 1);
    // It goes away and comes back: one more.
    serverUp = false;
    engine->connected = false;
    for (int i = 0; i < 100; ++i)
        capture.reconnect();
    QCOMPARE(connections, 1);
    serverUp = true;
    for (int i = 0; i < 100; ++i)
        capture.reconnect();
    QCOMPARE(connections, 2);
}

void tst_AudioReconnect::serverStartedLaterIsReachedByAReconnect()
{
    OwnServer server;
    QVERIFY2(server.prepare(), "the test needs the pulseaudio program (scripts/deps.sh installs it)");

    PulseAudioCapture capture;
    QVERIFY(!capture.isSoundServerRunning());
    QVERIFY(capture.inputs().isEmpty());

    QVERIFY(server.start({QStringLiteral("module-null-sink sink_name=parlavox_later"),
                          QStringLiteral("module-sine-source source_name=parlavox_later_sine rate=44100")}));
    QTRY_VERIFY_WITH_TIMEOUT(capture.isSoundServerRunning(), 15000);
    // Without a reconnect Qt still lists nothing.
    QVERIFY(capture.inputs().isEmpty());
    capture.reconnect();
    QTRY_VERIFY_WITH_TIMEOUT(!capture.inputs().isEmpty(), 15000);
    bool sine = false;
    for (const AudioInputInfo &input : capture.inputs())
        sine = sine || input.id.contains(QLatin1String("parlavox_later_sine"));
    QVERIFY(sine);

    // A hundred refreshes against the connected server make no new connection (and no thread).
    const int threads = threadCount();
    for (int i = 0; i < 100; ++i)
        capture.reconnect();
    QCOMPARE(threadCount(), threads);

    // The server restarts: the inputs go, a refresh brings them back, and the sine records again.
    server.process.terminate();
    QVERIFY(server.process.waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(capture.inputs().isEmpty(), 15000);
    server.process.start(server.program, server.process.arguments());
    QVERIFY(server.process.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(capture.isSoundServerRunning(), 15000);
    capture.reconnect();
    QTRY_VERIFY_WITH_TIMEOUT(!capture.inputs().isEmpty(), 15000);
    std::unique_ptr<AudioCaptureSource> source = capture.open(QStringLiteral("parlavox_later_sine"));
    QVERIFY(source);
    std::atomic<qint64> bytes{0};
    source->start([&bytes](const QByteArray &pcm) { bytes += pcm.size(); });
    QTRY_VERIFY_WITH_TIMEOUT(bytes.load() > 0, 15000);
    source->stop();
    QCOMPARE(threadCount(), threads);

    server.process.terminate();
    QVERIFY(server.process.waitForFinished(10000));
}

// A server that answers but has no devices at all (a headless box, every card off): refreshes find
// it connected and leave it be, so a hundred of them start no thread and open no connection.
void tst_AudioReconnect::serverWithoutDevicesCostsNothingPerRefresh()
{
    OwnServer server;
    QVERIFY2(server.prepare(), "the test needs the pulseaudio program (scripts/deps.sh installs it)");
    QVERIFY(server.start({}));
    const auto stopServer = qScopeGuard([&server] {
        server.process.terminate();
        server.process.waitForFinished(10000);
    });

    PulseAudioCapture capture;
    QTRY_VERIFY_WITH_TIMEOUT(capture.isSoundServerRunning(), 15000);
    // The reconnect waits for the connection and its first (empty) list of inputs.
    capture.reconnect();
    QVERIFY(capture.inputs().isEmpty());

    const int threads = threadCount();
    const long before = residentKilobytes();
    for (int i = 0; i < 100; ++i) {
        capture.reconnect();
        QCoreApplication::processEvents();
    }
    QCOMPARE(threadCount(), threads);
    // Memory is a figure to read, not a bound: the test prints it for the record.
    qInfo("100 refreshes against a server without devices: %d threads before and after, resident %ld kB before, %ld kB after",
          threads, before, residentKilobytes());
}

PVX_AUDIO_TEST_MAIN(tst_AudioReconnect)

} // namespace tst_AudioReconnect

#include "tst_AudioReconnect.moc"
