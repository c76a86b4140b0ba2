/*
 * Runs whole video imports through ReaderPipeline and checks what they leave in the model: status
 * line, error, stage and selected audio. init() gives each test a reset fixture, a new pipeline
 * and an empty stage record; cleanup() stops what still runs before the pipeline goes. The tests
 * await importVideo(), which answers true or false, and then compare the model with the files in
 * two work folders, one for the copied videos and one for the extracted audio.
 */
#include "ReaderRunFixture.h"
#include "common/AppPaths.h"
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderPipeline.h"
#include "reader/VideoImport.h"
#include "support/AwaitTask.h"
#include "support/FakeAudioPlayback.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_VideoImport {

using namespace pvx;
using Stage = ReaderModel::WorkStage;

namespace {

// One minute for a stopped transcription or translation to wind down in cleanup().
const int runTimeoutMs = 60000;
const QString extracting = QStringLiteral("Audio kinyerése…");

QString videoAudioFolder()
{
    return AppPaths::workSubfolder(QStringLiteral("PVXVideoAudio"));
}

QString videoInputFolder()
{
    return AppPaths::workSubfolder(VideoImport::inputFolderName);
}

}  // namespace

// Video files imported on a real model and real runs, with videos made by MediaSynth and the real
// audio export.
class TestVideoImport : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the pipeline goes before the player factory and
    // the fixture's model, both of which it was built with.
    test::ReaderRunFixture f;
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    // The stages in the order the model reported them, filled by the connection made in init().
    QList<Stage> m_stages;

    // Looked up at each call rather than kept, so the tests work on the model the fixture holds at
    // that moment.
    ReaderModel &model() { return *f.model; }
    VideoImport &videoImport() { return m_pipeline->videoImport(); }

    // A video made in the test's folder under `name` (an MP4 inside whatever the name says).
    QUrl video(const QString &name, bool withAudio = true, double seconds = 1)
    {
        const QString path = f.path(QStringLiteral("videos/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The video is written under a name ending in .mp4 whatever `name` ends in, and takes its
        // real name by the rename below: "Verhandlung 1.mov" is first "Verhandlung
        // 1.mov.made.mp4".
        const QString made = path + QStringLiteral(".made.mp4");
        MediaSynth::writeVideo(made, seconds, withAudio);
        // QFile::rename() does not replace an existing file, so one left under this name has to go
        // first. It is no error if there is none.
        QFile::remove(path);
        // QVERIFY cannot be used in a function that returns a value, so a failed rename ends the
        // program here.
        if (!QFile::rename(made, path))
            qFatal("cannot name %s", qPrintable(path));
        return QUrl::fromLocalFile(path);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.setUp(QStringLiteral("tst_VideoImport"))); }

    void init()
    {
        m_pipeline.reset();
        f.reset(QStringLiteral("en"));
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        m_stages.clear();
        // Connected last, after the list is cleared, so that m_stages holds just the changes the
        // test itself causes. The stage is read from the model when the signal arrives.
        connect(&model(), &ReaderModel::stageChanged, &model(), [this] { m_stages.append(model().stage()); });
    }

    void cleanup()
    {
        model().stopAll();
        // automaticTranscription() can end with a run still going. The macro keeps the event loop
        // turning while that run stops; should it time out, the function returns here and the next
        // init() drops the pipeline.
        QTRY_VERIFY_WITH_TIMEOUT(!model().isTranscribing() && !model().isTranslating(), runTimeoutMs);
        m_pipeline.reset();
    }

    // The status names the user's own video in the interface language; the extraction text is the
    // same in every language.
    void importVideo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("imported");
        QTest::newRow("German") << "de"
                                << "Audio importiert: Verhandlung 1.mov";
        QTest::newRow("Hungarian") << "hu"
                                   << "Hang importálva: Verhandlung 1.mov";
        QTest::newRow("French takes English") << "fr"
                                              << "Audio imported: Verhandlung 1.mov";
        QTest::newRow("automatic takes English") << "auto"
                                                 << "Audio imported: Verhandlung 1.mov";
    }

    void importVideo()
    {
        QFETCH(QString, language);
        // init() has set up English, so the row's language needs a reset of its own, and the
        // pipeline is built again on the model that follows from it.
        f.reset(language);
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        // An old error that a successful import has to clear; the check for an empty message below
        // would prove nothing without it.
        model().setErrorMessage(QStringLiteral("earlier error"));
        const QUrl source = video(QStringLiteral("Verhandlung 1.mov"));

        QVERIFY(test::awaitTask(m_pipeline->videoImport().importVideo(source)));

        // By now the status line shows the final text, so the passing extraction status is looked
        // up in the fixture's record.
        QCOMPARE(f.statuses.first(), extracting);
        QTEST(model().statusLine(), "imported");
        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(model().stage(), Stage::idle);
        const QString audio = model().selectedAudioURL().toLocalFile();
        QCOMPARE(QFileInfo(audio).absolutePath(), videoAudioFolder());
        QCOMPARE(QFileInfo(audio).suffix(), QStringLiteral("m4a"));
        const MediaInfo info = MediaTools::probe(audio);
        QVERIFY(info.hasAudio);
        QVERIFY(!info.hasVideo);
        // The copied video stays in the work folder under its own name.
        QVERIFY(QFileInfo(videoInputFolder() + QStringLiteral("/Verhandlung 1.mov")).size() > 0);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("no audio track") << "mute"
                                        << "Video import failed: Video has no audio track.";
        QTest::newRow("missing file") << "missing"
                                      << "Video import failed: The file “gone.mp4” doesn’t exist.";
    }

    void failures()
    {
        QFETCH(QString, kind);
        // Both switches are on, so a transcription started in spite of the failure would show in
        // the last model check.
        model().setAutoPipelineEnabled(true);
        model().setPipelineMediaImportAutoTranscribe(true);
        const QUrl earlier = QUrl::fromLocalFile(f.path(QStringLiteral("earlier.m4a")));
        // Just a URL to recognise: no file is made for it, and the failed import must leave it
        // selected.
        model().setSelectedAudioURL(earlier);
        const QUrl source =
            kind == u"mute" ? video(QStringLiteral("mute.mp4"), false) : QUrl::fromLocalFile(f.path("gone.mp4"));

        QVERIFY(!test::awaitTask(videoImport().importVideo(source)));

        QTEST(model().errorMessage(), "error");
        // The whole list is compared, so a further or repeated status fails too. The missing file
        // also gets as far as the extraction status before it fails.
        QCOMPARE(f.statuses, (QStringList{extracting, QStringLiteral("Import failed.")}));
        QCOMPARE(m_stages, (QList<Stage>{Stage::importingAudio, Stage::idle}));
        QCOMPARE(model().selectedAudioURL(), earlier);
        QVERIFY(!model().isTranscribing());
        // The copy made before the failure stays.
        if (kind == u"mute")
            QVERIFY(QFileInfo::exists(videoInputFolder() + QStringLiteral("/mute.mp4")));
    }

    // The stage is idle before the automatic transcription starts, so it reads transcribing after.
    void automaticTranscription_data()
    {
        QTest::addColumn<bool>("autoPipeline");
        QTest::addColumn<bool>("autoTranscribe");
        QTest::addColumn<QList<Stage>>("stages");
        // With either switch off, the import ends at idle and no third stage may follow.
        const QList<Stage> toIdle{Stage::importingAudio, Stage::idle};
        QTest::newRow("both switches on")
            << true << true << QList<Stage>{Stage::importingAudio, Stage::idle, Stage::transcribing};
        QTest::newRow("automatic pipeline off") << false << true << toIdle;
        QTest::newRow("media transcription off") << true << false << toIdle;
    }

    void automaticTranscription()
    {
        QFETCH(bool, autoPipeline);
        QFETCH(bool, autoTranscribe);
        model().setAutoPipelineEnabled(autoPipeline);
        model().setPipelineMediaImportAutoTranscribe(autoTranscribe);
        QVERIFY(test::awaitTask(videoImport().importVideo(video(QStringLiteral("talk.mp4")))));
        QTEST(m_stages, "stages");
        // The import answers while the transcription it started is still running, so this is true
        // for the row with both switches on and false for the other two.
        QCOMPARE(model().isTranscribing(), autoPipeline && autoTranscribe);
    }

    // The second import of one video replaces its copy and gets an M4A of its own; importing the
    // work copy itself keeps it.
    void sameVideoTwiceAndTheCopyItself()
    {
        const QUrl source = video(QStringLiteral("twice.mp4"));
        QVERIFY(test::awaitTask(videoImport().importVideo(source)));
        const QUrl first = model().selectedAudioURL();
        QVERIFY(test::awaitTask(videoImport().importVideo(source)));
        const QUrl second = model().selectedAudioURL();
        QVERIFY(first != second);
        QVERIFY(QFileInfo::exists(first.toLocalFile()));
        // The pattern and the hidden files also catch a second copy such as "twice 2.mp4" or a
        // temporary file left beside the first.
        QCOMPARE(QDir(videoInputFolder()).entryList({QStringLiteral("twice*")}, QDir::Files | QDir::Hidden),
                 QStringList{"twice.mp4"});

        // Source and destination are now the same file. Clearing the destination before copying
        // would destroy the video being imported; the unchanged size shows that this does not
        // happen.
        const QUrl copy = QUrl::fromLocalFile(videoInputFolder() + QStringLiteral("/twice.mp4"));
        const qint64 size = QFileInfo(copy.toLocalFile()).size();
        QVERIFY(test::awaitTask(videoImport().importVideo(copy)));
        QCOMPARE(QFileInfo(copy.toLocalFile()).size(), size);
        QCOMPARE(model().statusLine(), QStringLiteral("Audio imported: twice.mp4"));
    }

    // A video import overtaken by a later audio import leaves that import's audio selected, even
    // though its own export ends last.
    void laterAudioImportKeepsItsSelection()
    {
        // A QCoro task starts running at the call, not when it is awaited, so the video import is
        // already under way here. Twenty seconds of video make its export long enough for the
        // short audio import to overtake it.
        QCoro::Task<bool> videoTask = videoImport().importVideo(video(QStringLiteral("long.mp4"), true, 20));
        const QString audioPath = f.path(QStringLiteral("in/dictation.m4a"));
        QDir().mkpath(QFileInfo(audioPath).absolutePath());
        MediaSynth::writeAudio(audioPath, MediaSynth::Tone{});
        QVERIFY(test::awaitTask(m_pipeline->intake().importAudio(QUrl::fromLocalFile(audioPath))));
        // Awaiting the video import last makes sure it has ended before the checks below, which
        // would otherwise miss a late change to the selection or the status. It answers false
        // because it was overtaken. The task can only be moved, not copied.
        QVERIFY(!test::awaitTask(std::move(videoTask)));
        QCOMPARE(model().selectedAudioURL().fileName(), QStringLiteral("dictation.m4a"));
        QCOMPARE(model().statusLine(), QStringLiteral("Audio imported: dictation.m4a"));
        QCOMPARE(model().stage(), Stage::idle);
    }
};

PVX_GUILESS_TEST_MAIN(TestVideoImport)

} // namespace tst_VideoImport

#include "tst_VideoImport.moc"
