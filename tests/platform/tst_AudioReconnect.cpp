// A sound server that starts after the program first looked at the audio inputs: a refresh (the
// capture's reconnect) reaches it, without a restart.

#include "platform/QtAudioCapture.h"
#include "support/AudioTestMain.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AudioReconnect {

using namespace pvx;

class tst_AudioReconnect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serverStartedLaterIsReachedByAReconnect();
};

void tst_AudioReconnect::serverStartedLaterIsReachedByAReconnect()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    QVERIFY2(!pulseaudio.isEmpty(), "the test needs the pulseaudio program (scripts/deps.sh installs it)");
    // A server of the test's own, at an address nothing answers yet (the path must stay short).
    QTemporaryDir dir(QStringLiteral("/tmp/pvx-reconnect-XXXXXX"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("runtime"))));
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString socket = dir.filePath(QStringLiteral("runtime/pulse/native"));
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));

    QtAudioCapture capture;
    QVERIFY(!capture.isSoundServerRunning());
    QVERIFY(capture.inputs().isEmpty());

    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("PULSE_SERVER"));
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(pulseaudio,
                 {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                  QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"), QStringLiteral("-L"),
                  QStringLiteral("module-null-sink sink_name=parlavox_later"), QStringLiteral("-L"),
                  QStringLiteral("module-sine-source source_name=parlavox_later_sine rate=44100"), QStringLiteral("-L"),
                  QStringLiteral("module-native-protocol-unix auth-anonymous=1")});
    QVERIFY(server.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(capture.isSoundServerRunning(), 15000);
    // Without a reconnect Qt still lists nothing.
    QVERIFY(capture.inputs().isEmpty());
    capture.reconnect();
    QTRY_VERIFY_WITH_TIMEOUT(!capture.inputs().isEmpty(), 15000);
    bool sine = false;
    for (const AudioInputInfo &input : capture.inputs())
        sine = sine || input.id.contains(QLatin1String("parlavox_later_sine"));
    QVERIFY(sine);

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

PVX_AUDIO_TEST_MAIN(tst_AudioReconnect)

} // namespace tst_AudioReconnect

#include "tst_AudioReconnect.moc"
