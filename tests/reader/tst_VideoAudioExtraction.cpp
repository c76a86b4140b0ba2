/*
 * Drives extractAudioFromVideo() on synthesised videos and on files that are no video, and checks
 * the M4A it makes or the error it throws. Each test writes its input into the shared temporary
 * folder, runs the coroutine to its end with awaitTask(), which passes on its result or its
 * exception, and then looks at the audio folder under the work folder. The failure tests compare
 * that folder's listing from before and after the call, so a half-made file would show. The last
 * test checks the error texts without running an export.
 */
#include "common/AppPaths.h"
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "reader/VEError.h"
#include "reader/VideoAudioExtraction.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_VideoAudioExtraction {

using namespace pvx;
using pvx::test::awaitTask;

namespace {

QString audioFolder()
{
    return AppPaths::workDir() + QStringLiteral("/PVXVideoAudio");
}

QStringList audioFiles()
{
    // Hidden files count too, so a leftover under a dot name is noticed. QDir sorts by name by
    // default, which lets two listings be compared directly.
    return QDir(audioFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class TestVideoAudioExtraction : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void soundOfAVideoBecomesANewM4A()
    {
        const QString video = m_dir.filePath(QStringLiteral("hearing.mp4"));
        MediaSynth::writeVideo(video, 2, true);

        const QString first = awaitTask(extractAudioFromVideo(video));
        const QString second = awaitTask(extractAudioFromVideo(video));

        // An upper-case UUID in groups of 8, 4, 4, 4 and 12 hex digits; the video's own name,
        // hearing, must not appear in it.
        const QRegularExpression name(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.m4a$"));
        for (const QString &path : {first, second}) {
            QCOMPARE(QFileInfo(path).absolutePath(), audioFolder());
            QVERIFY2(name.match(QFileInfo(path).fileName()).hasMatch(), qPrintable(path));
            const MediaInfo info = MediaTools::probe(path);
            QVERIFY(info.hasAudio);
            QVERIFY(!info.hasVideo);
            QCOMPARE(info.audioCodec, QStringLiteral("aac"));
            // AAC codes sound in frames of 1024 samples, so the length may miss the 2 seconds by
            // one frame: 1024 / 44100 is about 0.023 s.
            QVERIFY(std::abs(info.duration - 2) <= 1024.0 / 44100);
        }
        QVERIFY(first != second);
        // Qt reports the rights of the owner and of the current user separately, so mode 0700
        // shows as these six flags. The comparison is exact: a right for the group or for others
        // fails it.
        QCOMPARE(QFile::permissions(audioFolder()),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                     | QFileDevice::WriteUser | QFileDevice::ExeUser);
    }

    void videoWithoutSound()
    {
        const QString video = m_dir.filePath(QStringLiteral("mute.mp4"));
        MediaSynth::writeVideo(video, 1, false);
        // Taken before the call and not assumed empty, because other tests leave their M4A files
        // in the same folder.
        const QStringList before = audioFiles();
        try {
            awaitTask(extractAudioFromVideo(video));
            QFAIL("a video without sound has nothing to extract");
        } catch (const VEError &error) {
            QCOMPARE(error.kind(), VEError::Kind::noAudioTrack);
            QCOMPARE(error.description(), QStringLiteral("Video has no audio track."));
        }
        QCOMPARE(audioFiles(), before);
    }

    void unreadableFilesFailWithTheMediaError_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("<html>Not a video</html>\n").repeated(50);
    }

    void unreadableFilesFailWithTheMediaError()
    {
        QFETCH(QByteArray, content);
        const QString video = m_dir.filePath(QStringLiteral("bad.mov"));
        // Both rows use this one name; opening it with WriteOnly truncates what the row before
        // wrote.
        QFile f(video);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const QStringList before = audioFiles();
        QVERIFY_THROWS_EXCEPTION(MediaError, awaitTask(extractAudioFromVideo(video)));
        QCOMPARE(audioFiles(), before);
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::newRow("failed status") << 4 << QStringLiteral("Audio export failed (status 4).");
        QTest::newRow("cancelled status") << 5 << QStringLiteral("Audio export failed (status 5).");
        QTest::newRow("no audio") << -1 << QStringLiteral("Video has no audio track.");
        QTest::newRow("no session") << -2 << QStringLiteral("Could not create audio export session.");
    }

    void errorTexts()
    {
        QFETCH(int, which);
        QFETCH(QString, text);
        // The negative values pick the errors that carry no status; other values go in as the
        // status, so 4 must come back inside the text as "(status 4)".
        const VEError error = which == -1 ? VEError::noAudioTrack()
            : which == -2                 ? VEError::exportSessionFailed()
                                          : VEError::exportFailed(which);
        QCOMPARE(error.description(), text);
    }
};

PVX_GUILESS_TEST_MAIN(TestVideoAudioExtraction)

} // namespace tst_VideoAudioExtraction

#include "tst_VideoAudioExtraction.moc"
