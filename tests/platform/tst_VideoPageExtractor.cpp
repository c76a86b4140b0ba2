/*
 * Checks the way from a video page to its audio streams: finding the yt-dlp tool, running it,
 * reading the JSON it prints and choosing a stream. The helpers format() and page() build that
 * JSON, which is either parsed directly or printed by the FakeYtDlp script. The code under test
 * reports failures as DomainError, and awaitTask() waits for the coroutines. The tests share one
 * temporary folder and the process environment, so file names must not clash and a variable set by
 * one test stays set for the next.
 */
#include "common/DomainError.h"
#include "platform/ExternalTools.h"
#include "platform/VideoPageExtractor.h"
#include "support/AwaitTask.h"
#include "support/FakeYtDlp.h"
#include "support/TestMain.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_VideoPageExtractor {

using namespace pvx;
using pvx::test::awaitTask;
using Stream = VideoPageExtractor::Stream;

namespace {

// An Undefined argument leaves its key out of the entry. That is a different case from the text
// "none", which yt-dlp writes for a stream without that codec, and the tests use both.
QJsonObject format(const QString &url, const QJsonValue &vcodec, const QJsonValue &acodec, const QJsonValue &ext,
                   const QJsonValue &abr)
{
    QJsonObject entry{{"url", url}};
    const auto put = [&entry](const char *key, const QJsonValue &value) {
        if (!value.isUndefined())
            entry.insert(QLatin1String(key), value);
    };
    put("vcodec", vcodec);
    put("acodec", acodec);
    put("ext", ext);
    put("abr", abr);
    return entry;
}

QByteArray page(const QJsonArray &formats)
{
    return QJsonDocument(QJsonObject{{"id", "abc"}, {"formats", formats}}).toJson(QJsonDocument::Compact);
}

// Waits for the task and returns the error it throws. The task is taken by value and moved on,
// because a QCoro task cannot be copied.
DomainError failureOf(QCoro::Task<QList<Stream>> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const DomainError &error) {
        return error;
    }
    // A task that succeeds gives this placeholder, so the caller's comparison fails with a
    // readable text.
    return DomainError(QString(), 0, QStringLiteral("no failure"));
}

}  // namespace

// The tool lookup, the runs of external tools and the stream list of a video page, with a stand-in
// yt-dlp script.
class TestVideoPageExtractor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void toolSearchFolders()
    {
        qunsetenv("PARLAVOX_TOOL_FOLDERS");
        QCOMPARE(ExternalTools::toolSearchFolders(),
                 (QStringList{"/usr/bin", "/usr/local/bin", QDir::homePath() + "/.local/bin"}));
        // The variable replaces the default folders rather than adding to them. It is split at
        // colons, and a leading ~ becomes the home folder, so "~/two" is looked up as "two" under
        // it.
        qputenv("PARLAVOX_TOOL_FOLDERS", "/opt/one:~/two::/three");
        QCOMPARE(ExternalTools::toolSearchFolders(), (QStringList{"/opt/one", QDir::homePath() + "/two", "/three"}));
        // The variable is left set on purpose of the tests that follow: a lookup in the configured
        // folders then goes to this path and not to a yt-dlp installed on the machine.
        qputenv("PARLAVOX_TOOL_FOLDERS", "/nonexistent/parlavox-test-tools");
    }

    void findToolPath_data()
    {
        QTest::addColumn<QStringList>("present");  // "<folder>/<name>" entries made before the lookup
        QTest::addColumn<QString>("found");        // folder/name expected, empty for none
        QTest::newRow("first folder wins") << QStringList{"a/yt-dlp", "b/yt-dlp"} << "a/yt-dlp";
        QTest::newRow("only in the second") << QStringList{"b/yt-dlp"} << "b/yt-dlp";
        QTest::newRow("a folder of that name is no tool") << QStringList{"a/yt-dlp/", "b/yt-dlp"} << "b/yt-dlp";
        QTest::newRow("in neither") << QStringList{"c/yt-dlp"} << "";
        // Executability is not asked: the run reports a tool that cannot start.
        QTest::newRow("plain file counts") << QStringList{"a/yt-dlp"} << "a/yt-dlp";
    }

    void findToolPath()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, found);
        // Each row gets a folder named after its tag. With a shared one, files made by earlier
        // rows would be found by later ones.
        const QString root = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()));
        for (const QString &entry : present) {
            // A trailing slash asks for a folder instead of a file. "a/yt-dlp/" thus puts a folder
            // where the tool would be, and the lookup has to go on to "b".
            if (entry.endsWith(u'/')) {
                QDir().mkpath(root + u'/' + entry);
                continue;
            }
            // Opening a file for writing does not create its parent folders, so they are made
            // first. The file stays empty and is not marked executable.
            QDir().mkpath(QFileInfo(root + u'/' + entry).absolutePath());
            QFile file(root + u'/' + entry);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const std::optional<QString> path =
            ExternalTools::findToolPath(QStringLiteral("yt-dlp"), {root + "/a", root + "/b"});
        // The lookup gives a full path, so the root is put before the expected entry. No result is
        // compared as an empty string.
        QCOMPARE(path.value_or(QString()), found.isEmpty() ? QString() : root + u'/' + found);
    }

    // Both output streams are read while the tool runs: a tool that writes far more than a pipe
    // holds to both of them still ends, and nothing is lost.
    void runDrainsBothStreams()
    {
        const QString tool = m_dir.filePath(QStringLiteral("talkative"));
        // The tool writes to standard output, then to standard error, then to standard output
        // again. A runner that read one stream to its end before the other would wait forever,
        // since the tool would be stuck on the full error pipe and never close its output.
        test::FakeYtDlp::writeTool(tool,
                                   "#!/bin/sh\n"
                                   "head -c 1000000 /dev/zero | tr '\\0' o\n"
                                   "head -c 1000000 /dev/zero | tr '\\0' e >&2\n"
                                   "head -c 1000000 /dev/zero | tr '\\0' o\n"
                                   "exit 3\n");
        const ExternalTools::Run run = awaitTask(ExternalTools::run(tool, {}));
        // A non-zero exit status is handed back in the Run and is not thrown as an error; only a
        // tool that cannot start throws.
        QCOMPARE(run.exitStatus, 3);
        QVERIFY(!run.crashed);
        QCOMPARE(run.standardOutput, QByteArray(2000000, 'o'));
        QCOMPARE(run.standardError, QByteArray(1000000, 'e'));
    }

    // Arguments reach the tool as they are, one each, never through a shell.
    void runPassesArgumentsAsTheyAre()
    {
        const QString tool = m_dir.filePath(QStringLiteral("echo-args"));
        // The brackets make the borders between arguments visible, so "a b" split in two would
        // show as [a][b].
        test::FakeYtDlp::writeTool(tool, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\n");
        const ExternalTools::Run run =
            awaitTask(ExternalTools::run(tool, {"a b", "$(touch x)", "-o", "--", "; rm -rf /"}));
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.standardOutput, QByteArray("[a b][$(touch x)][-o][--][; rm -rf /]"));
    }

    void launchFailure_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << false;
        QTest::newRow("not executable") << true;
    }

    // The QFAIL is reached only when run() returns normally, as it leaves the test function at
    // once. The tag in the file name keeps the "missing" row from finding the other row's file.
    void launchFailure()
    {
        QFETCH(bool, exists);
        const QString tool = m_dir.filePath(QStringLiteral("not-a-tool-") + QString::fromUtf8(QTest::currentDataTag()));
        if (exists) {
            // QFile creates the file without execute permission, so a valid script is there but
            // cannot be started.
            QFile file(tool);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nexit 0\n");
        }
        try {
            awaitTask(ExternalTools::run(tool, {}));
            QFAIL("a tool that cannot start fails");
        } catch (const DomainError &error) {
            QCOMPARE(error.domain(), QStringLiteral("Process"));
            QVERIFY(!error.description().isEmpty());
        }
    }

    // The description is the last non-empty line of the error output, unchanged. Where there is no
    // such line, or the output is not valid UTF-8, a fixed Hungarian text takes its place.
    void ytDlpExitError_data()
    {
        QTest::addColumn<QByteArray>("errorOutput");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("description");
        QTest::newRow("last line with text")
            << QByteArray("WARNING: slow\nERROR: Video unavailable\n\n") << 1 << "ERROR: Video unavailable";
        QTest::newRow("lines are not trimmed") << QByteArray("first\n  spaced  \n") << 2 << "  spaced  ";
        QTest::newRow("nothing written") << QByteArray() << 1 << "Ismeretlen hiba (yt-dlp)";
        QTest::newRow("only empty lines") << QByteArray("\n\n") << 1 << "Ismeretlen hiba (yt-dlp)";
        // The bytes 0xff and 0xfe never occur in UTF-8. The readable part of the line is given up
        // too, while the status 101 still becomes the error's code.
        QTest::newRow("not UTF-8") << QByteArray("ERROR: \xff\xfe bad\n") << 101 << "Ismeretlen hiba (yt-dlp)";
        QTest::newRow("Hungarian text") << QByteArray("HIBA: nem érhető el\n") << 1
                                        << QString::fromUtf8("HIBA: nem érhető el");
    }

    void ytDlpExitError()
    {
        QFETCH(QByteArray, errorOutput);
        QFETCH(int, status);
        // The Run is filled in by hand, since the error depends on its status and error output and
        // no process is needed.
        ExternalTools::Run run;
        run.exitStatus = status;
        run.standardError = errorOutput;
        const DomainError error = ExternalTools::ytDlpExitError(run);
        QCOMPARE(error.domain(), QStringLiteral("yt-dlp"));
        QCOMPARE(error.code(), status);
        QTEST(error.description(), "description");
    }

    // Eight entries go in and five come out, in their order. The file and ftp addresses and the
    // entry without a URL are dropped, so indexes 0 to 4 below stand for v, a1, a2, n and x.
    void parseStreams()
    {
        const QJsonValue absent = QJsonValue::Undefined;
        const QByteArray json = page({
            format("https://media.example/v", "avc1", "mp4a", "mp4", 128),
            format("https://media.example/a1", "none", "mp4a.40.2", "m4a", 129.9),
            format("https://media.example/a2", absent, "opus", "webm", absent),
            format("https://media.example/n", "none", "none", "mhtml", absent),
            format("https://media.example/x", "vp9", absent, absent, absent),
            // Only web addresses are taken from a page description.
            format("file:///etc/passwd", "none", "mp4a", "m4a", 300),
            format("ftp://media.example/a", "none", "mp4a", "m4a", 300),
            QJsonObject{{"vcodec", "none"}, {"acodec", "mp4a"}},
        });
        const QList<Stream> streams = VideoPageExtractor::parseStreams(json);
        QCOMPARE(streams.size(), 5);
        QCOMPARE(streams[0].videoCodec, std::optional<QString>("avc1"));
        QVERIFY(!streams[0].isAudioOnly());
        // The text "none" is read as no codec, the same as a missing key.
        QVERIFY(!streams[1].videoCodec);
        // The bitrate 129.9 is cut to 129, not rounded to 130.
        QCOMPARE(streams[1].averageBitrate, std::optional<int>(129));
        QVERIFY(streams[1].isAudioOnly());
        // This entry has no vcodec key at all, and it still counts as audio only.
        QVERIFY(streams[2].isAudioOnly());
        QVERIFY(!streams[2].averageBitrate);
        QVERIFY(!streams[3].audioCodec);
        // Lacking video is not enough: a stream without an audio codec either is not audio only.
        QVERIFY(!streams[3].isAudioOnly());
        QCOMPARE(streams[4].fileExtension, QStringLiteral("unknown"));

        const QList<Stream> audio = VideoPageExtractor::audioOnly(streams);
        QCOMPARE(audio.size(), 2);
        QCOMPARE(audio[0].url, QUrl("https://media.example/a1"));
        QCOMPARE(audio[1].url, QUrl("https://media.example/a2"));
        // Unreadable text gives an empty list here without throwing. It is streams() that turns
        // such output into an error, as streamsFailures() checks.
        QVERIFY(VideoPageExtractor::parseStreams("not json").isEmpty());
    }

    void highestAudioBitrate_data()
    {
        QTest::addColumn<QList<int>>("bitrates");  // -1: missing
        QTest::addColumn<int>("chosen");           // index; -1: none
        QTest::newRow("greatest") << QList<int>{64, 160, 128} << 1;
        QTest::newRow("first of equals") << QList<int>{160, 160} << 0;
        // The missing bitrate ties with the real 0, and the first of equals wins, so index 0 is
        // chosen.
        QTest::newRow("missing counts as 0") << QList<int>{-1, 0} << 0;
        QTest::newRow("missing below any bitrate") << QList<int>{-1, 1} << 1;
        QTest::newRow("none") << QList<int>{} << -1;
    }

    void highestAudioBitrate()
    {
        QFETCH(QList<int>, bitrates);
        QFETCH(int, chosen);
        QList<Stream> streams;
        // This stream has the greatest bitrate of the list but also a video codec, so it must be
        // passed over. In the row "none" it is the only stream, and nothing may be chosen.
        Stream video;
        video.videoCodec = QStringLiteral("avc1");
        video.audioCodec = QStringLiteral("mp4a");
        video.averageBitrate = 999;
        streams.append(video);
        for (int k = 0; k < bitrates.size(); ++k) {
            Stream stream;
            // The URL carries the index within the row's bitrates, which identifies the chosen
            // stream although the video stream shifts the list by one.
            stream.url = QUrl(QStringLiteral("https://media.example/%1").arg(k));
            stream.audioCodec = QStringLiteral("opus");
            if (bitrates[k] >= 0)
                stream.averageBitrate = bitrates[k];
            streams.append(stream);
        }
        const std::optional<Stream> best = VideoPageExtractor::highestAudioBitrate(streams);
        QCOMPARE(best.has_value(), chosen >= 0);
        if (best)
            QCOMPARE(best->url, QUrl(QStringLiteral("https://media.example/%1").arg(chosen)));
    }

    // The page is described by the tool in one run with the page after "--".
    void streamsThroughTheTool()
    {
        test::FakeYtDlp tool;
        tool.setPage(page({format("https://media.example/a", "none", "mp4a", "m4a", 128)}));
        const QString ytDlp = tool.ytDlpFolder() + "/yt-dlp";
        const QList<Stream> streams =
            awaitTask(VideoPageExtractor(QStringLiteral("https://www.youtube.com/watch?v=abc"), ytDlp).streams());
        QCOMPARE(streams.size(), 1);
        QCOMPARE(streams[0].url, QUrl("https://media.example/a"));
        // The "--" ends the options, so a page text that starts with a dash cannot be taken for
        // one. Comparing the whole list of calls also shows that the tool ran just once.
        const QList<QStringList> expected{{"-J", "--no-playlist", "--", "https://www.youtube.com/watch?v=abc"}};
        QCOMPARE(tool.calls(), expected);
    }

    // The two rows fail at different stages. A non-zero status gives yt-dlp's own domain and its
    // last error line, while status 0 with unreadable output gives the extractor's domain and
    // message.
    void streamsFailures_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("description");
        QTest::newRow("tool fails") << QByteArray() << 1 << "yt-dlp"
                                    << "ERROR: Private video";
        QTest::newRow("not a description") << QByteArray("<html>") << 0 << "VideoPageExtractor"
                                           << "The video page’s streams could not be read.";
    }

    void streamsFailures()
    {
        QFETCH(QByteArray, output);
        QFETCH(int, status);
        test::FakeYtDlp tool;
        // Both rows write the same error output. In the second the status is 0, so that text must
        // not turn up in the description.
        tool.setPage(output, status, "WARNING: x\nERROR: Private video\n");
        const DomainError error = failureOf(
            VideoPageExtractor(QStringLiteral("https://youtu.be/abc"), tool.ytDlpFolder() + "/yt-dlp").streams());
        QTEST(error.domain(), "domain");
        QTEST(error.description(), "description");
    }
};

PVX_GUILESS_TEST_MAIN(TestVideoPageExtractor)

} // namespace tst_VideoPageExtractor

#include "tst_VideoPageExtractor.moc"
