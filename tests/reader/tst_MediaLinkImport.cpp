/*
 * Drives media link imports from the link text to the selected audio, with a local backend, a fake
 * yt-dlp and scripted save dialogs in place of the real ones. A link is classified first: YouTube
 * links have the tool describe the page and then download a stream, social links go to the tool,
 * and other links are fetched directly. The tests then compare what the model shows (status lines,
 * stages, error text, selection) with the files in the work folders. A failed import must leave
 * the earlier selection and the work folders as they were. The pipeline is rebuilt for every test,
 * and background work must have stopped before it is destroyed.
 */
#include "ReaderRunFixture.h"
#include "common/AppPaths.h"
#include "localization/UIStr.h"
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "reader/MediaLinkImport.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderPipeline.h"
#include "reader/VideoPageDownloads.h"
#include "support/AwaitTask.h"
#include "support/FakeAudioPlayback.h"
#include "support/FakeYtDlp.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MediaLinkImport {

using namespace pvx;
using Reply = test::FakeBackend::Reply;
using Stage = ReaderModel::WorkStage;

namespace {

// Upper limit, in milliseconds, for background work to stop after a test; the wait ends as soon as
// it has.
const int runTimeoutMs = 60000;

// A file that cannot be opened gives the same empty result as an empty file, so comparing with
// real media content fails in both cases.
QByteArray contentOf(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Hidden files are listed too, so a leftover with a leading dot is noticed. The names come sorted,
// which lets lists taken before and after an import be compared directly.
QStringList workFiles(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden);
}

// One entry of a page description.
QJsonObject stream(const QUrl &url, const QString &ext, int abr = -1, bool video = false)
{
    // Every entry names an audio codec, video ones included, so only "vcodec" tells an audio-only
    // stream from a video.
    QJsonObject entry{{"url", url.toString()}, {"ext", ext}, {"acodec", "mp4a.40.2"}};
    entry.insert("vcodec", video ? QStringLiteral("avc1") : QStringLiteral("none"));
    // A negative bitrate leaves the key out, while 0 is written as a real value; the stream choice
    // test needs both cases.
    if (abr >= 0)
        entry.insert("abr", abr);
    return entry;
}

QByteArray page(const QJsonArray &formats)
{
    return QJsonDocument(QJsonObject{{"formats", formats}}).toJson(QJsonDocument::Compact);
}

}  // namespace

// Media links imported on a real model: the loopback backend serves media and error pages, a fake
// yt-dlp stands in for the tool, videos and audio are made by MediaSynth, the save panel is scripted.
class TestMediaLinkImport : public QObject
{
    Q_OBJECT

private:
    test::ReaderRunFixture f;
    test::FakeAudioPlaybackFactory m_players;
    // Declared after the player factory it is built with, so it is also destroyed before it.
    std::unique_ptr<ReaderPipeline> m_pipeline;
    std::unique_ptr<test::ScriptedDialogs> m_dialogs;
    // Stage changes in the order they were signalled, filled by the connection made in init().
    QList<Stage> m_stages;
    QByteArray m_audio;  // an M4A tone
    QByteArray m_video;  // an MP4 video with sound

    ReaderModel &model() { return *f.model; }
    // Goes through the current pipeline, so it may only be called while one exists, and the
    // reference must not be kept across a rebuild.
    MediaLinkImport &linkImport() { return m_pipeline->linkImport(); }

    // Blocks until the import has ended; true means that audio was selected.
    bool import(const QString &link) { return test::awaitTask(linkImport().importFromURL(link)); }

    // Writes real media to disk and returns its bytes, so the backend can serve them and tests can
    // compare whole files.
    QByteArray made(const QString &name, bool video)
    {
        const QString path = f.path(name);
        if (video)
            MediaSynth::writeVideo(path, 1, true);
        else
            MediaSynth::writeAudio(path, MediaSynth::Tone{});
        return contentOf(path);
    }

    // Creates missing parent folders and replaces an existing file, so every data row starts from
    // the same content.
    QString mediaFile(const QString &name, const QByteArray &content)
    {
        const QString path = f.path(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        // QVERIFY returns without a value and cannot be used in a function that returns a path, so
        // a failed write stops the program instead.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        out.write(content);
        return path;
    }

private Q_SLOTS:
    // The sample media is made once and kept as bytes, since most download tests serve the same
    // content.
    void initTestCase()
    {
        QVERIFY(f.setUp(QStringLiteral("tst_MediaLinkImport")));
        m_audio = made(QStringLiteral("tone.m4a"), false);
        m_video = made(QStringLiteral("clip.mp4"), true);
    }

    // Runs before every test and data row. The old pipeline goes first because it was built on the
    // model, and the new one is made after the reset.
    void init()
    {
        m_pipeline.reset();
        f.reset(QStringLiteral("en"));
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        m_dialogs = std::make_unique<test::ScriptedDialogs>();
        m_stages.clear();
        // Connected only after the reset, so stage changes caused by the reset are not recorded.
        connect(&model(), &ReaderModel::stageChanged, &model(), [this] { m_stages.append(model().stage()); });
        // A folder that does not exist, so that results do not depend on tools installed on the
        // machine.
        qputenv("PARLAVOX_TOOL_FOLDERS", "/nonexistent/parlavox-test-tools");
    }

    // A test may end while a transcription is still running, as automaticTranscription() does, so
    // work is stopped and waited for before the pipeline goes.
    void cleanup()
    {
        model().stopAll();
        QTRY_VERIFY_WITH_TIMEOUT(!model().isTranscribing() && !model().isTranslating(), runTimeoutMs);
        m_pipeline.reset();
        m_dialogs.reset();
    }

    // --- Link classification -----------------------------------------------------------------

    void classification_data()
    {
        // The route is "youtube", "social" or "direct", where "direct" means that neither check
        // accepts the link.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");
        QTest::newRow("watch page") << "https://www.youtube.com/watch?v=abc"
                                    << "youtube";
        QTest::newRow("without scheme") << "youtube.com/watch?v=abc"
                                        << "youtube";
        QTest::newRow("host in capitals") << "https://WWW.YouTube.COM/watch?v=abc"
                                          << "youtube";
        QTest::newRow("shorts on a subdomain") << "https://m.youtube.com/shorts/abc"
                                               << "youtube";
        QTest::newRow("short link") << "https://youtu.be/abc"
                                    << "youtube";
        // The host alone does not decide: a channel page has no single video, so it is not taken
        // as a YouTube link.
        QTest::newRow("channel page") << "https://www.youtube.com/@court"
                                      << "direct";
        // The domain must be the whole host or follow a dot; ending in the same letters is not
        // enough.
        QTest::newRow("look-alike host") << "https://notyoutube.com/watch?v=abc"
                                         << "direct";
        // Here the domain stands at the front of the host, but the host ends in example.net, and
        // the end decides.
        QTest::newRow("domain as a subdomain elsewhere") << "https://youtube.com.example.net/watch"
                                                         << "direct";
        // Only host and path count, so a YouTube address inside the query changes nothing.
        QTest::newRow("pattern in the query") << "https://example.net/a.mp3?from=youtube.com/watch"
                                              << "direct";
        // What stands before the @ is a user name; the host of this link is example.net.
        QTest::newRow("domain as user name") << "https://youtube.com@example.net/watch"
                                             << "direct";
        QTest::newRow("other scheme") << "ftp://youtube.com/watch?v=abc"
                                      << "direct";
        QTest::newRow("X") << "https://x.com/court/status/1"
                           << "social";
        // Both "netflix.com" and "dropbox.com" end in the letters "x.com", so a plain suffix
        // comparison would take them for X.
        QTest::newRow("host ending in x's letters") << "https://netflix.com/title/1"
                                                    << "direct";
        QTest::newRow("Dropbox file") << "https://www.dropbox.com/s/abc/hearing.mp3"
                                      << "direct";
        // X needs a path, since its bare start page shows no single post. The fb.watch row below
        // is accepted without one.
        QTest::newRow("X without path") << "https://x.com"
                                        << "direct";
        QTest::newRow("Twitter on a subdomain") << "https://mobile.twitter.com/a/status/1"
                                                << "social";
        QTest::newRow("Instagram") << "https://www.instagram.com/reel/abc/"
                                   << "social";
        QTest::newRow("TikTok") << "tiktok.com/@a/video/1"
                                << "social";
        QTest::newRow("Facebook") << "https://www.FACEBOOK.com/watch/?v=1"
                                  << "social";
        QTest::newRow("Facebook short link") << "https://fb.watch"
                                             << "social";
        QTest::newRow("Vimeo") << "https://vimeo.com/123"
                               << "social";
        QTest::newRow("media file") << "https://files.example.net/hearing.mp3"
                                    << "direct";
    }

    void classification()
    {
        QFETCH(QString, link);
        QFETCH(QString, route);
        const bool youTube = MediaLinkImport::isYouTubeLink(link);
        const bool social = MediaLinkImport::isSocialVideoLink(link);
        QCOMPARE(youTube, route == u"youtube");
        // The social check is left open for YouTube links, so its answer is compared only when the
        // first check said no.
        if (!youTube)
            QCOMPARE(social, route == u"social");
    }

    void invalidLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces and line breaks") << "  \n\t ";
        QTest::newRow("space inside") << "https://exa mple.net/a.mp3";
    }

    // A link that cannot be used is refused before anything starts: only the error text is set,
    // while the status line, the stages and the backend stay untouched.
    void invalidLink()
    {
        QFETCH(QString, link);
        model().setStatusLine(QStringLiteral("earlier status"));
        QVERIFY(!import(link));
        QCOMPARE(model().errorMessage(), QStringLiteral("Invalid URL."));
        QCOMPARE(model().statusLine(), QStringLiteral("earlier status"));
        QVERIFY(m_stages.isEmpty());
        QCOMPARE(f.backend.requestCount(), 0);
    }

    // --- Direct downloads ----------------------------------------------------------------------

    // The work file's extension comes from the link's last path segment when it is a plain short
    // name; the file is offered for saving and, the panel cancelled, becomes the selected audio.
    void directDownload_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::newRow("m4a") << "/media/hearing.m4a"
                             << "m4a";
        QTest::newRow("query left out") << "/media/hearing.m4a?download=1"
                                        << "m4a";
        QTest::newRow("no extension") << "/media/hearing"
                                      << "mp3";
        // The ten characters of "extension1" are more than is taken for an extension, so the file
        // gets the fallback "mp3".
        QTest::newRow("extension too long") << "/media/hearing.extension1"
                                            << "mp3";
        QTest::newRow("not letters or digits") << "/media/hearing.m-4a"
                                               << "mp3";
        // Decoded, this ending reads "a/../b". With slashes and dots in it, it is no plain
        // extension, and the file name must not be built from it.
        QTest::newRow("encoded path parts") << "/media/hearing.a%2F..%2Fb"
                                            << "mp3";
    }

    void directDownload()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        // A default reply answers every path, so the rows can vary the link without registering
        // each one.
        f.backend.setDefaultReply(Reply::text(m_audio, 200, "audio/mp4"));
        QSignalSpy progress(&model(), &ReaderModel::mediaDownloadProgress);

        // Joined as plain text, so the encoded parts reach the import just as the row spells them.
        QVERIFY(import(f.backend.root() + path));

        const QString file = model().selectedAudioURL().toLocalFile();
        QCOMPARE(QFileInfo(file).absolutePath(), AppPaths::workDir());
        // The name is "pvx_dl_", then 36 characters of upper-case hex digits and dashes, then the
        // expected extension. The random part keeps downloads of the same link apart.
        QVERIFY2(QRegularExpression(QStringLiteral("^pvx_dl_[0-9A-F-]{36}\\.") + extension + "$")
                     .match(QFileInfo(file).fileName())
                     .hasMatch(),
                 qPrintable(file));
        QCOMPARE(contentOf(file), m_audio);
        // The whole list is compared, so an extra or repeated status line fails as well.
        QCOMPARE(f.statuses, (QStringList{"Downloading…", "Audio imported: " + QFileInfo(file).fileName()}));
        QCOMPARE(m_stages, (QList<Stage>{Stage::importingAudio, Stage::idle}));
        // No answer was queued, which counts as a cancelled panel. The import still succeeds and
        // selects the work file.
        QCOMPARE(m_dialogs->saveRequests.size(), 1);
        QCOMPARE(m_dialogs->saveRequests[0].suggestedName, QFileInfo(file).fileName());
        QVERIFY(!progress.isEmpty());
        // The last progress signal must report the full size, or the display would stop short of
        // the end.
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(m_audio.size()));
    }

    // A downloaded video is reduced to its sound, and the M4A is what is offered and selected.
    void directVideoDownload()
    {
        // The ending is in capitals on purpose: the download must still be recognised as a video.
        f.backend.setReply(QStringLiteral("/media/clip.MP4"), Reply::text(m_video, 200, "video/mp4"));
        QVERIFY(import(f.backend.url(QStringLiteral("/media/clip.MP4")).toString()));
        const QString audio = model().selectedAudioURL().toLocalFile();
        // The extracted sound goes to its own subfolder, not to the work folder that holds direct
        // downloads.
        QCOMPARE(QFileInfo(audio).absolutePath(), AppPaths::workSubfolder(QStringLiteral("PVXVideoAudio")));
        QVERIFY(MediaTools::probe(audio).hasAudio);
        QVERIFY(!MediaTools::probe(audio).hasVideo);
        QCOMPARE(f.statuses,
                 (QStringList{"Downloading…", "Extracting audio…", "Audio imported: " + QFileInfo(audio).fileName()}));
        QCOMPARE(m_dialogs->saveRequests[0].suggestedName, QFileInfo(audio).fileName());
    }

    // Error pages and oversized bodies are failures that leave no work file; the failure text is
    // localised.
    void directDownloadFailures_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("error");
        QTest::newRow("not found") << Reply::text("<html>Not found</html>", 404, "text/html") << "en"
                                   << "Download failed: The server answered with HTTP status 404.";
        // Only the words in front follow the interface language; the detail after the colon stays
        // in English.
        QTest::newRow("forbidden, German") << Reply::text("denied", 403) << "de"
                                           << "Download fehlgeschlagen: The server answered with HTTP status 403.";
        // The limit set in the test is 1000 bytes, which the message shows as 0 MB.
        QTest::newRow("announced above the limit") << Reply::oversized(5000) << "en"
                                                   << "Download failed: The download is larger than the limit of 0 MB.";
        // This reply announces no length, so the excess can only be noticed while the 5000 bytes
        // arrive.
        QTest::newRow("found above the limit") << Reply::withoutLength(QByteArray(5000, 'a')) << "hu"
                                               << "Letöltés sikertelen: The download is larger than the limit of 0 MB.";
    }

    void directDownloadFailures()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, language);
        f.reset(language);
        // The reset for the row's language comes after init() has built its pipeline, so a new one
        // is made, and the download limit is set on that one.
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        linkImport().setDownloadLimit(1000);
        const QUrl earlier = QUrl::fromLocalFile(f.path(QStringLiteral("earlier.m4a")));
        model().setSelectedAudioURL(earlier);
        // Automatic transcription is switched on so that the check below means something: a failed
        // import must not start it.
        model().setAutoPipelineEnabled(true);
        model().setPipelineMediaImportAutoTranscribe(true);
        // Work files of earlier tests may still be there, so the folder is compared with its state
        // before the import, not with an empty one.
        const QStringList before = workFiles(AppPaths::workDir(), QStringLiteral("pvx_dl_*"));
        f.backend.setReply(QStringLiteral("/media/hearing.mp3"), reply);

        QVERIFY(!import(f.backend.url(QStringLiteral("/media/hearing.mp3")).toString()));

        QTEST(model().errorMessage(), "error");
        QCOMPARE(model().statusLine(), UIStr::importFailed(model().uiLanguage()));
        QCOMPARE(model().stage(), Stage::idle);
        // The earlier selection must survive a failed import. Only its address is compared, so the
        // file need not exist.
        QCOMPARE(model().selectedAudioURL(), earlier);
        QVERIFY(m_dialogs->saveRequests.isEmpty());
        QVERIFY(!model().isTranscribing());
        QCOMPARE(workFiles(AppPaths::workDir(), QStringLiteral("pvx_dl_*")), before);
    }

    // --- The save panel ------------------------------------------------------------------------

    // The panel's texts follow the interface language; whatever the answer, the work file stays.
    void saveDownloadedAudio_data()
    {
        QTest::addColumn<QString>("answer");  // the chosen path relative to the test folder; "" cancels
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancelled") << "" << false;
        QTest::newRow("confirmed") << "saved/Anhörung.m4a" << true;
        QTest::newRow("confirmed over an older file") << "saved/older.m4a" << true;
        // The chosen target is the work file itself. Saving must report success and keep the
        // content, so the file must not be removed or emptied before it is copied.
        QTest::newRow("confirmed onto the work file") << "work/download.m4a" << true;
        // A missing folder is not created; the save gives no path, just as a cancelled panel does.
        QTest::newRow("folder that is not there") << "missing/Anhörung.m4a" << false;
    }

    void saveDownloadedAudio()
    {
        QFETCH(QString, answer);
        QFETCH(bool, saved);
        const QString work = mediaFile(QStringLiteral("work/download.m4a"), m_audio);
        mediaFile(QStringLiteral("saved/older.m4a"), "older");
        // An empty answer becomes a null string, which the scripted panel hands back as cancelled.
        const QString target = answer.isEmpty() ? QString() : f.path(answer);
        m_dialogs->saveAnswers.enqueue(target);

        // The language is passed in here as German while the model was reset to English, so the
        // panel texts must follow the argument.
        const std::optional<QString> result = test::awaitTask(linkImport().saveDownloadedAudio(work, AppLanguage::de));

        QCOMPARE(result.has_value(), saved);
        if (saved) {
            QCOMPARE(*result, target);
            QCOMPARE(contentOf(target), m_audio);
        }
        // Checked for every row: saving copies the work file and does not move it.
        QCOMPARE(contentOf(work), m_audio);
        QCOMPARE(m_dialogs->saveRequests.size(), 1);
        const Dialogs::SaveRequest &request = m_dialogs->saveRequests[0];
        QCOMPARE(request.title, QStringLiteral("Audiodatei speichern"));
        QCOMPARE(request.confirmLabel, QStringLiteral("Speichern"));
        QCOMPARE(request.message, QStringLiteral("Speicherort für die heruntergeladene Audiodatei wählen."));
        QCOMPARE(request.suggestedName, QStringLiteral("download.m4a"));
        QCOMPARE(request.nameFilters.size(), 5);
    }

    // A confirmed copy becomes the selected audio and the status names it.
    void confirmedSaveIsSelected()
    {
        const QString target = f.path(QStringLiteral("kept/hearing copy.m4a"));
        // The folder is made first, because a save into a missing folder is refused.
        QDir().mkpath(QFileInfo(target).absolutePath());
        m_dialogs->saveAnswers.enqueue(target);
        f.backend.setDefaultReply(Reply::text(m_audio, 200, "audio/mp4"));
        const QStringList before = workFiles(AppPaths::workDir(), QStringLiteral("pvx_dl_*"));
        QVERIFY(import(f.backend.url(QStringLiteral("/media/talk.m4a")).toString()));
        QCOMPARE(model().selectedAudioURL(), QUrl::fromLocalFile(target));
        QCOMPARE(model().statusLine(), QStringLiteral("Audio imported: hearing copy.m4a"));
        QCOMPARE(contentOf(target), m_audio);
        // Exactly one more work file than before: the download stays in the work folder although
        // the saved copy is the one selected.
        QCOMPARE(workFiles(AppPaths::workDir(), QStringLiteral("pvx_dl_*")).size(), before.size() + 1);
    }

    // The end step of every audio intake: idle before the automatic transcription starts.
    void automaticTranscription()
    {
        model().setAutoPipelineEnabled(true);
        model().setPipelineMediaImportAutoTranscribe(true);
        f.backend.setDefaultReply(Reply::text(m_audio, 200, "audio/mp4"));
        QVERIFY(import(f.backend.url(QStringLiteral("/media/talk.m4a")).toString()));
        // Idle must come between the import and the transcription; going straight from one to the
        // other would change this list. It also shows that the transcription has started by the
        // time the import returns.
        QCOMPARE(m_stages, (QList<Stage>{Stage::importingAudio, Stage::idle, Stage::transcribing}));
        QVERIFY(model().isTranscribing());
    }

    // A link import overtaken by a later audio import leaves that import's audio selected and asks
    // nothing, even though its download ends last.
    void laterAudioImportKeepsItsSelection()
    {
        // Sent in small pieces, so this download is still running while the other import begins
        // and ends.
        f.backend.setReply(QStringLiteral("/media/slow.m4a"), Reply::trickled(QByteArray(40, 'a'), 10));
        QCoro::Task<bool> linkTask = linkImport().importFromURL(f.backend.url("/media/slow.m4a").toString());
        // Waits until the download has reached the backend, so the audio import is certain to be
        // the later one.
        QVERIFY(f.backend.waitForRequests(1));
        const QString audio = mediaFile(QStringLiteral("in/dictation.m4a"), m_audio);
        QVERIFY(test::awaitTask(m_pipeline->intake().importAudio(QUrl::fromLocalFile(audio))));
        // The overtaken import reports false even though its download ran to the end.
        QVERIFY(!test::awaitTask(std::move(linkTask)));
        QCOMPARE(model().selectedAudioURL().fileName(), QStringLiteral("dictation.m4a"));
        // The older import must not write its own status over that of the newer one.
        QCOMPARE(model().statusLine(), QStringLiteral("Audio imported: dictation.m4a"));
        QVERIFY(m_dialogs->saveRequests.isEmpty());
    }

    // --- YouTube pages -------------------------------------------------------------------------

    // The m4a audio stream of greatest bitrate (missing counting as 0, the first of equals) is
    // downloaded into PVXYouTube by the application; the tool only describes the page.
    void youTubeStreamChoice_data()
    {
        QTest::addColumn<QList<int>>("m4aBitrates");  // -1: missing
        QTest::addColumn<int>("chosen");
        QTest::newRow("greatest") << QList<int>{64, 160, 128} << 1;
        QTest::newRow("first of equals") << QList<int>{128, 128} << 0;
        // The missing bitrate ties with 0, and the first of equals wins. If missing ranked below
        // 0, the second stream would be chosen.
        QTest::newRow("missing counts as 0") << QList<int>{-1, 0} << 0;
        QTest::newRow("missing below any") << QList<int>{-1, 48} << 1;
    }

    void youTubeStreamChoice()
    {
        QFETCH(QList<int>, m4aBitrates);
        QFETCH(int, chosen);
        test::FakeYtDlp tool;
        tool.install();
        // Two decoys with higher bitrates, 500 and 400, than any m4a in the rows: the first is a
        // video and the second has the wrong format, so neither may be picked.
        QJsonArray formats{stream(f.backend.url("/yt/video"), "mp4", 500, true),
                           stream(f.backend.url("/yt/webm"), "webm", 400)};
        // The index is part of the path, so the request received by the backend tells which stream
        // was chosen.
        for (int k = 0; k < m4aBitrates.size(); ++k)
            formats.append(stream(f.backend.url(QStringLiteral("/yt/m4a%1").arg(k)), "m4a", m4aBitrates[k]));
        tool.setPage(page(formats));
        f.backend.setDefaultReply(Reply::text(m_audio, 200, "audio/mp4"));

        QVERIFY(import(QStringLiteral("https://www.youtube.com/watch?v=abc")));

        // A single request shows that no other stream was tried on the way.
        QCOMPARE(f.backend.requestCount(), 1);
        QCOMPARE(f.backend.lastRequest().path, QStringLiteral("/yt/m4a%1").arg(chosen));
        const QString file = model().selectedAudioURL().toLocalFile();
        QCOMPARE(QFileInfo(file).absolutePath(), AppPaths::workSubfolder(VideoPageDownloads::youTubeFolderName));
        QCOMPARE(QFileInfo(file).suffix(), QStringLiteral("m4a"));
        QCOMPARE(contentOf(file), m_audio);
        // One call, for the page description. A second one would mean that the tool had done the
        // download.
        QCOMPARE(tool.calls().size(), 1);
        QCOMPARE(f.statuses.first(), QStringLiteral("Downloading from YouTube…"));
    }

    // When the application's own download does not work out, yt-dlp is run for the same link.
    void youTubeFallsBackToYtDlp_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("audioOnly");
        QTest::newRow("stream answers 403") << "m4a" << Reply::text("denied", 403) << true;
        // The download itself succeeds here; what fails is reading sound from it, and that must
        // lead to yt-dlp as well.
        QTest::newRow("webm without readable audio") << "webm" << Reply::text("not media", 200) << true;
        // The only stream contains video, so it is not requested and the reply is not used.
        QTest::newRow("no audio-only stream") << "mp4" << Reply::text("unused", 200) << false;
    }

    void youTubeFallsBackToYtDlp()
    {
        QFETCH(QString, ext);
        QFETCH(Reply, reply);
        QFETCH(bool, audioOnly);
        test::FakeYtDlp tool;
        tool.install();
        tool.setPage(page({stream(f.backend.url("/yt/stream"), ext, 128, !audioOnly)}));
        tool.setDownload(mediaFile(QStringLiteral("tool-output.m4a"), m_audio));
        f.backend.setReply(QStringLiteral("/yt/stream"), reply);
        const QStringList before = workFiles(AppPaths::workSubfolder(VideoPageDownloads::youTubeFolderName), "*");

        QVERIFY(import(QStringLiteral("https://youtu.be/abc")));

        const QList<QStringList> calls = tool.calls();
        // The first call describes the page, the second downloads.
        QCOMPARE(calls.size(), 2);
        // The tool gets the link as the user gave it, not the address of the stream that failed.
        QCOMPARE(calls[1].constLast(), QStringLiteral("https://youtu.be/abc"));
        const QString file = model().selectedAudioURL().toLocalFile();
        QVERIFY2(QFileInfo(file).fileName().startsWith(QStringLiteral("pvx_yt_")), qPrintable(file));
        QCOMPARE(contentOf(file), m_audio);
        // Nothing of the failed download is left in PVXYouTube.
        QCOMPARE(workFiles(AppPaths::workSubfolder(VideoPageDownloads::youTubeFolderName), "*"), before);
    }

    // A webm stream whose sound can be read is reduced to M4A and the webm goes.
    void youTubeWebmIsExtracted()
    {
        test::FakeYtDlp tool;
        tool.install();
        tool.setPage(page({stream(f.backend.url("/yt/webm"), "webm", 160)}));
        // The media layer reads the content, whatever the name says.
        f.backend.setReply(QStringLiteral("/yt/webm"), Reply::text(m_video, 200, "video/webm"));
        const QString youTube = AppPaths::workSubfolder(VideoPageDownloads::youTubeFolderName);
        const QStringList before = workFiles(youTube, "*");

        QVERIFY(import(QStringLiteral("https://www.youtube.com/shorts/abc")));

        const QString audio = model().selectedAudioURL().toLocalFile();
        QCOMPARE(QFileInfo(audio).absolutePath(), AppPaths::workSubfolder(QStringLiteral("PVXVideoAudio")));
        QVERIFY(MediaTools::probe(audio).hasAudio);
        QCOMPARE(workFiles(youTube, "*"), before);
        // One call again: the extraction worked, so the tool was not asked to download.
        QCOMPARE(tool.calls().size(), 1);
    }

    // --- yt-dlp --------------------------------------------------------------------------------

    // The tool gets exactly these arguments: ffmpeg's folder (not the file), the output path, and
    // the link last, after "--".
    void ytDlpArguments()
    {
        test::FakeYtDlp tool;
        tool.install();
        tool.setDownload(mediaFile(QStringLiteral("tool-output.m4a"), m_audio));
        // The query contains "-o=" to look like an option. The link must still arrive in one piece
        // as the last argument, where "--" keeps it from being read as one.
        const QString link = QStringLiteral("https://vimeo.com/123?-o=/etc/x");

        QVERIFY(import(link));

        const QList<QStringList> calls = tool.calls();
        // A social link needs no page description, so the download is the only call.
        QCOMPARE(calls.size(), 1);
        const QStringList arguments = calls[0];
        // Checked before the list is indexed below, since the output path is taken from position
        // 9.
        QCOMPARE(arguments.size(), 12);
        const QString output = arguments[9];
        // The output name has a random part, so it is taken from the call itself for this
        // comparison and then checked for folder and pattern on its own.
        QCOMPARE(arguments,
                 (QStringList{"-x", "--audio-format", "m4a", "--audio-quality", "0", "--no-playlist",
                              "--ffmpeg-location", tool.ffmpegFolder(), "-o", output, "--", link}));
        QCOMPARE(QFileInfo(output).absolutePath(), AppPaths::workDir());
        QVERIFY(QRegularExpression(QStringLiteral("^pvx_yt_[0-9A-F-]{36}\\.m4a$"))
                    .match(QFileInfo(output).fileName())
                    .hasMatch());
        // The selected file is the very path given to the tool, so the download is not moved or
        // renamed afterwards.
        QCOMPARE(model().selectedAudioURL(), QUrl::fromLocalFile(output));
        QCOMPARE(f.statuses.first(), QStringLiteral("Downloading from social media…"));
        QCOMPARE(model().statusLine(), "Audio imported: " + QFileInfo(output).fileName());
    }

    void ytDlpFailures_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("tools");  // "both", "yt-dlp only", "none"
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("writesFile");
        QTest::addColumn<QByteArray>("errorOutput");
        QTest::addColumn<QString>("error");
        const QString social = QStringLiteral("https://www.tiktok.com/@a/video/1");
        const QString youTube = QStringLiteral("https://www.youtube.com/watch?v=abc");
        // The last line that is not blank is reported: the warning before it and the empty line
        // after it are passed over.
        QTest::newRow("last error line") << social << "both" << 1 << false
                                         << QByteArray("WARNING: a\nERROR: [TikTok] 1: Unable to extract\n\n")
                                         << "Download failed: ERROR: [TikTok] 1: Unable to extract";
        // With no output to quote, a fixed Hungarian text stands in; the tool messages stay
        // Hungarian under an English interface too.
        QTest::newRow("nothing written") << social << "both" << 2 << false << QByteArray()
                                         << "Download failed: Ismeretlen hiba (yt-dlp)";
        // The byte 0xff cannot occur in UTF-8, so the output is not quoted and the same fixed text
        // is used.
        QTest::newRow("not UTF-8") << social << "both" << 1 << false << QByteArray("ERROR: \xff\n")
                                   << "Download failed: Ismeretlen hiba (yt-dlp)";
        // Exit status 0 is not enough; the output file must exist as well.
        QTest::newRow("exit 0 without a file") << social << "both" << 0 << false << QByteArray()
                                               << "Download failed: A yt-dlp nem hozott létre hangfájlt.";
        // In this row and the next two the fake tool is set to write a file with status 0, so the
        // failure can only come from the check for the programs.
        QTest::newRow("ffmpeg missing")
            << social << "yt-dlp only" << 0 << true << QByteArray()
            << "Download failed: Az ffmpeg nincs telepítve.\nTelepítsd: sudo apt install ffmpeg";
        QTest::newRow("yt-dlp missing")
            << social << "none" << 0 << true << QByteArray()
            << "Download failed: A yt-dlp nincs telepítve.\nTelepítsd: sudo apt install yt-dlp";
        // YouTube links need the tool for the page description already, so they end with the same
        // message as the others.
        QTest::newRow("YouTube without yt-dlp")
            << youTube << "none" << 0 << true << QByteArray()
            << "Download failed: A yt-dlp nincs telepítve.\nTelepítsd: sudo apt install yt-dlp";
    }

    void ytDlpFailures()
    {
        QFETCH(QString, link);
        QFETCH(QString, tools);
        QFETCH(int, status);
        QFETCH(bool, writesFile);
        QFETCH(QByteArray, errorOutput);
        // Turns the row's text into the set of programs to install; anything other than the first
        // two texts means none.
        test::FakeYtDlp tool(tools == u"both"              ? test::FakeYtDlp::Tools::ytDlpAndFfmpeg
                                 : tools == u"yt-dlp only" ? test::FakeYtDlp::Tools::ytDlpOnly
                                                           : test::FakeYtDlp::Tools::none);
        tool.install();
        // An empty path tells the fake tool to write no file, while the exit status and error
        // output still come from the row.
        tool.setDownload(writesFile ? mediaFile(QStringLiteral("tool-output.m4a"), m_audio) : QString(), status,
                         errorOutput);
        const QUrl earlier = QUrl::fromLocalFile(f.path(QStringLiteral("earlier.m4a")));
        model().setSelectedAudioURL(earlier);

        QVERIFY(!import(link));

        // Every failure leaves the same state: the error text from the row, a general status line,
        // the earlier selection, the idle stage and no save panel.
        QTEST(model().errorMessage(), "error");
        QCOMPARE(model().statusLine(), QStringLiteral("Import failed."));
        QCOMPARE(model().selectedAudioURL(), earlier);
        QCOMPARE(model().stage(), Stage::idle);
        QVERIFY(m_dialogs->saveRequests.isEmpty());
    }
};

PVX_GUILESS_TEST_MAIN(TestMediaLinkImport)

} // namespace tst_MediaLinkImport

#include "tst_MediaLinkImport.moc"
