#include "common/UserDefaults.h"
#include "platform/MediaSynth.h"
#include "platform/QtAudioPlayback.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "support/AudioTestMain.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_QueuePlayerPlayback {

using namespace pvx;

// Real playback through Qt Multimedia: generated audio played to its end on the default output.
// Headless machines need an audio server with a null sink; scripts/test starts one (PulseAudio,
// reached through PULSE_SERVER). Without any output device the test fails and says so.
class TestQueuePlayerPlayback : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString tone(const QString &name, double seconds)
    {
        const QString path = m_dir.filePath(name);
        if (!QFile::exists(path)) {
            MediaSynth::Tone tone;
            tone.seconds = seconds;
            tone.sampleRate = 44100;
            MediaSynth::writeAudio(path, tone);
        }
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QtAudioPlayback::preferFFmpegBackend();
        if (QMediaDevices::audioOutputs().isEmpty())
            QFAIL("No audio output device. Real playback needs an audio server; scripts/test starts a PulseAudio "
                  "null sink and points PULSE_SERVER at it (install pulseaudio, see scripts/deps.sh).");
    }

    void playsToTheEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("m4a") << "one-second.m4a";
        QTest::newRow("mp3") << "one-second.mp3";
    }

    // The whole path: the pipeline's own player factory, the item's ready report with its length,
    // position updates while it plays, and the end of the queue.
    void playsToTheEnd()
    {
        QFETCH(QString, name);
        QFile::remove(m_dir.filePath(QStringLiteral("defaults.conf")));
        UserDefaults defaults(m_dir.filePath(QStringLiteral("defaults.conf")));
        defaults.setValue(ReaderModel::uiLanguageKey, QStringLiteral("en"));
        ReaderModel model(defaults);
        ReaderPipeline pipeline(model);
        QList<double> positions;
        connect(&model, &ReaderModel::playerCurrentTimeChanged, &model,
                [&] { positions.append(model.playerCurrentTime()); });

        pipeline.player().playQueue({QUrl::fromLocalFile(tone(name, 1.0))}, 0, name);
        QVERIFY(model.isPlayerPlaying());
        QCOMPARE(model.statusLine(), QStringLiteral("Playing: ") + name);

        QTRY_VERIFY_WITH_TIMEOUT(!model.isPlayerPlaying(), 20000);
        QCOMPARE(model.errorMessage(), QString());
        QCOMPARE(model.statusLine(), QStringLiteral("Playback finished."));
        QVERIFY2(model.playerDuration() > 0.9 && model.playerDuration() < 1.2,
                 qPrintable(QString::number(model.playerDuration())));
        QVERIFY(!positions.isEmpty());
        // The finished item stays loaded.
        QCOMPARE(model.playerQueueCount(), 1);
        QVERIFY(pipeline.player().currentPlayback());
    }

    void damagedFileFails()
    {
        const QString path = m_dir.filePath(QStringLiteral("damaged.m4a"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(4096, 'x'));
        out.close();
        QFile::remove(m_dir.filePath(QStringLiteral("defaults.conf")));
        UserDefaults defaults(m_dir.filePath(QStringLiteral("defaults.conf")));
        defaults.setValue(ReaderModel::uiLanguageKey, QStringLiteral("en"));
        ReaderModel model(defaults);
        ReaderPipeline pipeline(model);

        pipeline.player().playQueue({QUrl::fromLocalFile(path)}, 0, QStringLiteral("damaged.m4a"));

        QTRY_VERIFY_WITH_TIMEOUT(!model.errorMessage().isEmpty(), 20000);
        QVERIFY2(model.errorMessage().startsWith(QStringLiteral("Player item failed: ")),
                 qPrintable(model.errorMessage()));
        QCOMPARE(model.statusLine(), QStringLiteral("Playback failed."));
        QVERIFY(!model.isPlayerPlaying());
    }
};

PVX_AUDIO_TEST_MAIN(TestQueuePlayerPlayback)

} // namespace tst_QueuePlayerPlayback

#include "tst_QueuePlayerPlayback.moc"
