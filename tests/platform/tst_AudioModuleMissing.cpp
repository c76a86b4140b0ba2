#include "platform/PulseAudioCapture.h"
#include "platform/QtAudioPlayback.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AudioModuleMissing {

using namespace pvx;

// The audio classes when the audio module cannot be opened (ctest points the module folder at
// nothing): no inputs, nothing to record from, every item fails with the loader's reason, and the
// log says so once.
class tst_AudioModuleMissing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captureHasNoInputs()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Audio is not available: .*libpvx_module_audio\\.so")));
        PulseAudioCapture capture;
        QVERIFY(capture.inputs().isEmpty());
        QVERIFY(!capture.defaultInput());
        QVERIFY(!capture.open(QStringLiteral("parlavox_sine")));
        // Asking to record is still answered, as the dictaphone waits for the answer.
        bool answered = false;
        capture.requestAccess([&answered](bool) { answered = true; });
        QTRY_VERIFY(answered);
    }

    void playerFailsWithTheReason()
    {
        // Said once: the first use above has said it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Audio is not available")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("item.m4a"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1024, '\0'));
        file.close();

        for (int item = 0; item < 2; ++item) {
            QtAudioPlayback player;
            QSignalSpy status(&player, &AudioPlayback::statusChanged);
            player.load(QUrl::fromLocalFile(path));
            // Not from inside load(): the caller connects and loads, then hears of it.
            QCOMPARE(status.size(), 0);
            QTRY_COMPARE(status.size(), 1);
            QCOMPARE(status.at(0).at(0).value<AudioPlayback::Status>(), AudioPlayback::Status::failed);
            const QString reason = status.at(0).at(1).toString();
            QVERIFY2(reason.contains(QLatin1String("libpvx_module_audio.so")), qPrintable(reason));
            QCOMPARE(status.at(0).at(2).value<AudioPlayback::Failure>(), AudioPlayback::Failure::moduleMissing);
            player.play();
            player.seek(1.0);
            player.pause();
            QVERIFY(std::isnan(player.position()));
            QVERIFY(std::isnan(player.duration()));
            QCoreApplication::processEvents();
            QCOMPARE(status.size(), 1);
        }
    }
};

PVX_GUILESS_TEST_MAIN(tst_AudioModuleMissing)

} // namespace tst_AudioModuleMissing

#include "tst_AudioModuleMissing.moc"
