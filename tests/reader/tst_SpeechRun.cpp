/*
 * Takes speech runs from text to files, with a fake backend giving the answers. startTTS turns the
 * model's blocks or working text into parts; each part is requested as MP3, stored, converted to
 * M4A and marked on its block, and at the end the parts become one combined file. The tests read
 * the outcome from the model's lastTTS properties, the recorded status lines and requests, and the
 * files on disk. Hooks of the fixture act in the middle of a run to stop it, rebuild the blocks or
 * give a bad answer. A started run goes on after startTTS returns, so results are checked only
 * once the busy flag is down.
 */
#include "ReaderRunFixture.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "support/FixedClock.h"
#include "common/Error.h"
#include "platform/MediaTools.h"
#include "reader/M4AConversion.h"
#include "reader/SpeechRun.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SpeechRun {

using namespace pvx;
using pvx::test::FakeBackend;
using pvx::test::paragraph;
using pvx::test::paragraphs;
using pvx::test::spokenText;
using pvx::test::ttsPath;
using Stage = ReaderModel::WorkStage;
using Reply = FakeBackend::Reply;

namespace {

// Upper limit for one wait, in milliseconds. The wait ends as soon as the busy flag drops, so only
// a run that hangs takes the full minute.
const int runTimeoutMs = 60000;

// Keeps the file names only, because the folder of a run contains a random UUID and its full path
// cannot be written down in advance.
QStringList fileNames(const QList<QUrl> &urls)
{
    QStringList names;
    for (const QUrl &url : urls)
        names.append(QFileInfo(url.toLocalFile()).fileName());
    return names;
}

// Lists the spoken texts in the order of the recorded requests. Only requests to the speech path
// count.
QStringList spoken(const FakeBackend &backend)
{
    QStringList texts;
    for (const FakeBackend::Request &request : backend.requests(ttsPath))
        texts.append(spokenText(request));
    return texts;
}

// Gives one mark per block in block order, so comparing the list checks the number of blocks as
// well.
QList<bool> spokenMarks(const ReaderModel &model)
{
    QList<bool> marks;
    for (const ReaderModel::TextBlock &block : model.canonicalBlocks())
        marks.append(block.ttsDone);
    return marks;
}

// A file that cannot be opened gives an empty array, just like a file with nothing in it.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// One fixture serves all tests: it is set up once and reset before each test or table row. Tests
// that need another interface language reset it again themselves.
class TestSpeechRun : public QObject
{
    Q_OBJECT

private:
    test::ReaderRunFixture f;

    // Looks the model up through the fixture at each call, so no reference to it is kept across
    // f.reset().
    ReaderModel &model() { return *f.model; }

    // Returns false only if the run is still busy when the time is up. A true result does not mean
    // success: a failed run, or a start refused while nothing is running, lowers or leaves the
    // flag down too, so callers check the error line separately. qWaitFor goes on processing
    // events while it polls the flag.
    bool speak(SpeechRun &run)
    {
        run.startTTS();
        return QTest::qWaitFor([&] { return !model().isTTSRunning(); }, runTimeoutMs);
    }

    // Three blocks of paragraphs 1 to 3, with translations as given ("" for none).
    void blocksWith(const QStringList &translations)
    {
        // The length of the list decides the number of paragraphs, and the loop relies on each of
        // them becoming one block.
        model().rebuildCanonicalBlocks(paragraphs(int(translations.size())));
        for (qsizetype i = 0; i < translations.size(); ++i) {
            // Null and blank differ here: QString() leaves the block untranslated, while a blank
            // string such as " \n " is set as its translation. The tables use both.
            if (!translations.at(i).isNull())
                model().setBlockTranslation(i, translations.at(i));
        }
    }

private Q_SLOTS:
    // If this check fails, QtTest runs none of the tests, so they can rely on a fixture that is
    // ready.
    void initTestCase() { QVERIFY(f.setUp(QStringLiteral("tst_SpeechRun"))); }

    void init() { f.reset(); }

    // Both sources are empty-handed: the blocks have no translation and the working text is only
    // white space. The refusal happens within startTTS, so there is nothing to wait for. The
    // unchanged generation shows that the blocks were not rebuilt from the blank text.
    void nothingToSpeak()
    {
        model().rebuildCanonicalBlocks(paragraphs(2));
        const quint64 generation = model().canonicalBlocksGeneration();
        model().setWorkingText(QStringLiteral(" \n\t"));
        // A run that really started would replace this stage with its own.
        model().setStage(Stage::importingAudio);
        SpeechRun run(model());

        run.startTTS();

        QCOMPARE(model().errorMessage(), QStringLiteral("Nothing to speak (no translated blocks, workingText empty)."));
        QCOMPARE(model().stage(), Stage::importingAudio);
        QVERIFY(!model().isTTSRunning());
        QCOMPARE(model().canonicalBlocksGeneration(), generation);
        QVERIFY(f.statuses.isEmpty());
        QCOMPARE(model().lastTTSSessionFolder(), QUrl());
    }

    // The parts: each block's translation, else its source text; a blank one is left out and the
    // part numbers of the files stay consecutive. Only the spoken blocks are marked.
    void partsFromTheBlocks_data()
    {
        QTest::addColumn<QStringList>("translations");  // null: no translation
        QTest::addColumn<QString>("working");
        QTest::addColumn<QStringList>("expectedTexts");
        QTest::addColumn<QList<bool>>("expectedMarks");
        // One translated block is enough for the blocks to be used. The second has none and gives
        // its source paragraph, and " Third.\n" is sent without the white space around it.
        QTest::newRow("translated and untranslated")
            << QStringList{QStringLiteral("First."), QString(), QStringLiteral(" Third.\n")} << QString()
            << QStringList{QStringLiteral("First."), paragraph(2), QStringLiteral("Third.")}
            << QList<bool>{true, true, true};
        // A blank translation still counts as one, so block 2 is skipped and does not fall back to
        // its source text. The two parts then come from blocks 1 and 3, which is why the marks are
        // true, false, true.
        QTest::newRow("blank translation left out")
            << QStringList{QStringLiteral("First."), QStringLiteral(" \n "), QStringLiteral("Third.")} << QString()
            << QStringList{QStringLiteral("First."), QStringLiteral("Third.")} << QList<bool>{true, false, true};
        // With no translation at all the working text is used and the blocks are rebuilt from it:
        // two blocks become three, and the three marks belong to the new ones.
        QTest::newRow("nothing translated: the working text")
            << QStringList{QString(), QString()} << QStringLiteral("\n") + paragraphs(3) + QStringLiteral("  ")
            << QStringList{paragraph(1), paragraph(2), paragraph(3)} << QList<bool>{true, true, true};
    }

    void partsFromTheBlocks()
    {
        QFETCH(QStringList, translations);
        QFETCH(QString, working);
        QFETCH(QStringList, expectedTexts);
        QFETCH(QList<bool>, expectedMarks);
        blocksWith(translations);
        model().setWorkingText(working);
        SpeechRun run(model());

        QVERIFY(speak(run));

        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(spoken(f.backend), expectedTexts);
        QCOMPARE(spokenMarks(model()), expectedMarks);
        QStringList mp3, m4a;
        for (qsizetype k = 0; k < expectedTexts.size(); ++k) {
            // Padded with zeros to three digits and counted from 0, so k = 1 gives
            // tts_part_001.mp3. The number is the position among the spoken parts, not the index
            // of the block.
            mp3.append(QStringLiteral("tts_part_%1.mp3").arg(k, 3, 10, QLatin1Char('0')));
            m4a.append(QStringLiteral("tts_part_%1.m4a").arg(k, 3, 10, QLatin1Char('0')));
        }
        QCOMPARE(fileNames(model().lastTTSMP3Parts()), mp3);
        QCOMPARE(fileNames(model().lastTTSM4AParts()), m4a);
        // The answers are stored unchanged, part k the k-th answer.
        for (qsizetype k = 0; k < expectedTexts.size(); ++k)
            QCOMPARE(contents(model().lastTTSMP3Parts().at(k).toLocalFile()), f.mp3(int(k) + 1));
        const QDir folder(model().lastTTSSessionFolder().toLocalFile());
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // make the comparison fail.
        QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
        QStringList expectedFiles = m4a + mp3 + QStringList{QStringLiteral("tts_combined.m4a")};
        // Both lists are sorted the same way, so the order in which the directory is listed does
        // not matter.
        files.sort();
        expectedFiles.sort();
        QCOMPARE(files, expectedFiles);
        QCOMPARE(model().lastTTSCombinedM4A().toLocalFile(), folder.filePath(QStringLiteral("tts_combined.m4a")));
    }

    // A given text is spoken as it is cut into pieces, whatever the blocks hold; the blocks, their
    // translations and their spoken marks stay as they were. A blank text is refused.
    void speaksAGivenText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expectedTexts");  // empty: refused
        QTest::newRow("one piece") << QStringLiteral("  Csak ez a rész.\n")
                                   << QStringList{QStringLiteral("Csak ez a rész.")};
        // The paragraphs are cut apart just as working text is, giving one request for each.
        QTest::newRow("two pieces") << paragraphs(2) << QStringList{paragraph(1), paragraph(2)};
        QTest::newRow("blank") << QStringLiteral(" \n\t") << QStringList{};
    }

    void speaksAGivenText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expectedTexts);
        // These blocks and the working text below are what startTTS would choose from. If the run
        // used either of them instead of the given text, it would show in the recorded requests.
        blocksWith({QStringLiteral("First."), QString(), QStringLiteral("Third.")});
        const QList<ReaderModel::TextBlock> before = model().canonicalBlocks();
        const quint64 generation = model().canonicalBlocksGeneration();
        model().setWorkingText(QStringLiteral("Munkaszöveg."));
        SpeechRun run(model());

        run.startTTSOfText(text);
        // The helper speak cannot be used because it calls startTTS. For the blank text the flag
        // never goes up and the wait ends at once.
        QVERIFY(QTest::qWaitFor([&] { return !model().isTTSRunning(); }, runTimeoutMs));

        QCOMPARE(spoken(f.backend), expectedTexts);
        QCOMPARE(model().canonicalBlocksGeneration(), generation);
        // The given text has no block of its own to mark, so the marks stay false even after a
        // successful run.
        QCOMPARE(spokenMarks(model()), (QList<bool>{false, false, false}));
        for (qsizetype k = 0; k < before.size(); ++k)
            QCOMPARE(model().canonicalBlocks().at(k).translatedText, before.at(k).translatedText);
        QCOMPARE(model().workingText(), QStringLiteral("Munkaszöveg."));
        // The row with the blank text ends here. Its message differs from the one startTTS gives
        // when it finds nothing, and no run folder has been set.
        if (expectedTexts.isEmpty()) {
            QCOMPARE(model().errorMessage(), QStringLiteral("Nothing to speak (no blocks)."));
            QCOMPARE(model().lastTTSSessionFolder(), QUrl());
            return;
        }
        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(model().lastTTSM4AParts().size(), expectedTexts.size());
        QVERIFY(QFileInfo(model().lastTTSCombinedM4A().toLocalFile()).size() > 0);
    }

    // Every status line of a run; one part is copied to the combined file, several are joined
    // into one as long as their sum.
    void statusesAndTheCombinedFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("hu, 1 part") << QStringLiteral("hu") << 1
                                    << QStringList{
                                           QStringLiteral("TTS: 1 rész — indítás…"),
                                           QStringLiteral("TTS… 1/1 rész (0%)"),
                                           QStringLiteral("TTS… 1/1 rész m4a konverzió…"),
                                           QStringLiteral("TTS… 1/1 rész kész (100%)"),
                                           QStringLiteral("TTS: összesített m4a építése…"),
                                           QStringLiteral("TTS kész — 1 rész + összesített m4a."),
                                       };
        // The percentage is the share of finished parts, rounded down: of 3 parts, 1 gives 33, 2
        // give 66 and 3 give 100. A part begins with the figure at which the one before it ended,
        // so "part 2/3 in progress" again shows 33%.
        QTest::newRow("en, 3 parts") << QStringLiteral("en") << 3
                                     << QStringList{
                                            QStringLiteral("TTS: 3 part(s) — starting…"),
                                            QStringLiteral("TTS… part 1/3 in progress (0%)"),
                                            QStringLiteral("TTS… part 1/3 converting to m4a…"),
                                            QStringLiteral("TTS… part 1/3 done (33%)"),
                                            QStringLiteral("TTS… part 2/3 in progress (33%)"),
                                            QStringLiteral("TTS… part 2/3 converting to m4a…"),
                                            QStringLiteral("TTS… part 2/3 done (66%)"),
                                            QStringLiteral("TTS… part 3/3 in progress (66%)"),
                                            QStringLiteral("TTS… part 3/3 converting to m4a…"),
                                            QStringLiteral("TTS… part 3/3 done (100%)"),
                                            QStringLiteral("TTS: building combined m4a…"),
                                            QStringLiteral("TTS done — 3 part(s) + combined m4a ready."),
                                        };
        QTest::newRow("hu, 3 parts") << QStringLiteral("hu") << 3
                                     << QStringList{
                                            QStringLiteral("TTS: 3 rész — indítás…"),
                                            QStringLiteral("TTS… 1/3 rész (0%)"),
                                            QStringLiteral("TTS… 1/3 rész m4a konverzió…"),
                                            QStringLiteral("TTS… 1/3 rész kész (33%)"),
                                            QStringLiteral("TTS… 2/3 rész (33%)"),
                                            QStringLiteral("TTS… 2/3 rész m4a konverzió…"),
                                            QStringLiteral("TTS… 2/3 rész kész (66%)"),
                                            QStringLiteral("TTS… 3/3 rész (66%)"),
                                            QStringLiteral("TTS… 3/3 rész m4a konverzió…"),
                                            QStringLiteral("TTS… 3/3 rész kész (100%)"),
                                            QStringLiteral("TTS: összesített m4a építése…"),
                                            QStringLiteral("TTS kész — 3 rész + összesített m4a."),
                                        };
    }

    void statusesAndTheCombinedFile()
    {
        QFETCH(QString, language);
        QFETCH(int, parts);
        QFETCH(QStringList, expected);
        // init has already reset the fixture, but without the language of this row. The reset has
        // to come before the text is set and the run is made, since both use the model that the
        // fixture holds afterwards.
        f.reset(language);
        model().setWorkingText(paragraphs(parts));
        SpeechRun run(model());

        QVERIFY(speak(run));

        // The whole list is compared, so a status that is missing, repeated or out of order fails
        // the test.
        QCOMPARE(f.statuses, expected);
        QCOMPARE(model().stage(), Stage::idle);
        const QString combined = model().lastTTSCombinedM4A().toLocalFile();
        const QList<QUrl> m4a = model().lastTTSM4AParts();
        QCOMPARE(m4a.size(), parts);
        // A single part can be compared byte for byte. Joining several writes a new stream, so
        // there only the codec and the length are compared.
        if (parts == 1) {
            QCOMPARE(contents(combined), contents(m4a.first().toLocalFile()));
            return;
        }
        double sum = 0;
        for (const QUrl &part : m4a)
            sum += MediaTools::probe(part.toLocalFile()).duration;
        const MediaInfo info = MediaTools::probe(combined);
        QCOMPARE(info.audioCodec, QStringLiteral("aac"));
        // An AAC frame holds 1024 samples, so the joined length may differ from the sum of the
        // parts by one frame at most. At 44100 Hz, for example, that is about 0.023 s.
        QVERIFY2(std::abs(info.duration - sum) <= 1024.0 / info.sampleRate,
                 qPrintable(QStringLiteral("%1 s joined from parts of %2 s").arg(info.duration).arg(sum)));
        // Parts of 0.5, 1 and 1.5 s in that order.
        QVERIFY(std::abs(sum - 3.0) < 0.2);
    }

    // The stop flag is read before each part: a stop during part 1 ends the run before part 2
    // with that part kept; a stop during the last part no longer matters.
    void stop_data()
    {
        QTest::addColumn<int>("stopAtRequest");
        QTest::addColumn<int>("partsWritten");
        QTest::addColumn<bool>("succeeds");
        // The stop arrives with request 1, whose part is still stored, converted and marked. The
        // flag is then read before part 2, which is never requested.
        QTest::newRow("before part 2") << 1 << 1 << false;
        // At request 3 of 3 no further part follows, so the flag is not read again and the
        // combined file is still built.
        QTest::newRow("during the last part") << 3 << 3 << true;
    }

    void stop()
    {
        QFETCH(int, stopAtRequest);
        QFETCH(int, partsWritten);
        QFETCH(bool, succeeds);
        model().setWorkingText(paragraphs(3));
        // The hook is called in the middle of the run. The count already includes the request at
        // hand, so stopAtRequest = 1 means the first one.
        f.onRequest = [&](const FakeBackend::Request &) {
            if (f.backend.requestCount(ttsPath) == stopAtRequest)
                model().stopAll();
        };
        SpeechRun run(model());

        QVERIFY(speak(run));

        QCOMPARE(f.backend.requestCount(ttsPath), partsWritten);
        QCOMPARE(model().lastTTSMP3Parts().size(), partsWritten);
        QCOMPARE(model().lastTTSM4AParts().size(), partsWritten);
        // Marks are set part by part, not at the end, so a cancelled run keeps those of the parts
        // it finished.
        QCOMPARE(spokenMarks(model()).count(true), partsWritten);
        QCOMPARE(model().stage(), Stage::idle);
        if (succeeds) {
            QCOMPARE(model().errorMessage(), QString());
            QCOMPARE(model().statusLine(), QStringLiteral("TTS done — 3 part(s) + combined m4a ready."));
            QVERIFY(QFileInfo(model().lastTTSCombinedM4A().toLocalFile()).size() > 0);
        } else {
            QCOMPARE(model().errorMessage(), QStringLiteral("TTS error: TTS cancelled."));
            QCOMPARE(model().statusLine(), QStringLiteral("TTS failed."));
            // The combined file is built after the last part only, so a run stopped earlier has
            // neither the property nor the file.
            QCOMPARE(model().lastTTSCombinedM4A(), QUrl());
            QVERIFY(!QFileInfo::exists(
                QDir(model().lastTTSSessionFolder().toLocalFile()).filePath(QStringLiteral("tts_combined.m4a"))));
        }
    }

    // An answer that the client already refuses (an error status, a body that is not MP3) fails
    // with the client's text; one that passes the client but is no audio fails in the conversion
    // with the media layer's text. The stage another operation set meanwhile stays.
    void badAnswers_data()
    {
        QTest::addColumn<Reply>("reply");
        // Shows how far the answer got: 0 if the client refused it before anything was stored, 1
        // if the bytes were stored and the conversion then failed.
        QTest::addColumn<int>("mp3Written");
        QTest::addColumn<QString>("clientError");  // empty: the conversion's own text
        QTest::newRow("HTML page") << Reply::text("<html><body>Service unavailable</body></html>", 200, "text/html")
                                   << 0 << QStringLiteral("OpenAI decode error: The reply is not MP3 audio");
        // An empty body is not refused by the client. It is stored as an MP3 of zero bytes and
        // listed, and the run fails only at the conversion.
        QTest::newRow("empty body") << Reply::text(QByteArray(), 200, "audio/mpeg") << 1 << QString();
        QTest::newRow("HTTP 502") << Reply::text("Bad Gateway", 502) << 0
                                  << QStringLiteral("OpenAI HTTP 502: Bad Gateway");
    }

    void badAnswers()
    {
        QFETCH(Reply, reply);
        QFETCH(int, mp3Written);
        QFETCH(QString, clientError);
        model().setWorkingText(paragraphs(2));
        // The stage is changed while the answer is being made, after the run has set its own. It
        // plays the part of another operation that takes over, and it must survive the failure.
        f.speaker = [&](int, const QString &) {
            model().setStage(Stage::importingAudio);
            return reply;
        };
        SpeechRun run(model());

        QVERIFY(speak(run));

        QString expected = clientError;
        if (expected.isEmpty()) {
            // The same bytes through the same conversion give the media layer's own text.
            const QString mp3 = f.path(QStringLiteral("bad.mp3"));
            QFile file(mp3);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reply.body);
            file.close();
            try {
                // The conversion's error comes out of the wait as an exception, so QFAIL is
                // reached only if the conversion succeeds. The text can match that of the run only
                // because it does not depend on the file path: bad.mp3 is not the name the run
                // used.
                test::awaitTask(exportAudioToM4A(mp3, f.path(QStringLiteral("bad.m4a"))));
                QFAIL("the conversion of a non-audio answer succeeded");
            } catch (const Error &error) {
                expected = error.description();
            }
        }
        QCOMPARE(model().errorMessage(), QStringLiteral("TTS error: ") + expected);
        QCOMPARE(model().statusLine(), QStringLiteral("TTS failed."));
        QCOMPARE(model().stage(), Stage::importingAudio);
        QCOMPARE(f.backend.requestCount(ttsPath), 1);  // no further part is asked for
        QCOMPARE(model().lastTTSMP3Parts().size(), mp3Written);
        QVERIFY(model().lastTTSM4AParts().isEmpty());
        QCOMPARE(model().lastTTSCombinedM4A(), QUrl());
        // The run folder stays set after the failure, even when no part was stored in it.
        QVERIFY(model().lastTTSSessionFolder().isValid());
    }

    // A run folder that cannot be made fails the run before any lastTTS property changes.
    void uncreatableRunFolder()
    {
        model().setWorkingText(paragraph(1));
        const QUrl earlier = QUrl::fromLocalFile(QStringLiteral("/earlier/tts-run"));
        const QList<QUrl> earlierParts{QUrl::fromLocalFile(QStringLiteral("/earlier/tts-run/tts_part_000.mp3"))};
        // Stands for the results of an earlier run. The paths need not exist, as they are only
        // compared after the failure.
        model().setLastTTSSessionFolder(earlier);
        model().setLastTTSMP3Parts(earlierParts);
        model().setLastTTSCombinedM4A(earlier);
        const QString blocker = AppPaths::workDir() + QStringLiteral("/ParlavoxTTS");
        // The folder may still hold runs of other tests. It has to go first, because a file cannot
        // be opened for writing under the name of an existing directory.
        QDir(blocker).removeRecursively();
        QFile file(blocker);  // a file where the parent folder should be
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SpeechRun run(model());

        QVERIFY(speak(run));
        // Removed before the results are checked: a failing check leaves the test at once, and the
        // file would then keep later runs from making their folders.
        QFile::remove(blocker);

        // Only the fixed beginning is compared, because the rest of the message varies.
        QVERIFY2(model().errorMessage().startsWith(QStringLiteral("TTS error: Cannot create the TTS folder ")),
                 qPrintable(model().errorMessage()));
        QCOMPARE(model().statusLine(), QStringLiteral("TTS failed."));
        QCOMPARE(f.backend.requestCount(ttsPath), 0);
        QCOMPARE(model().lastTTSSessionFolder(), earlier);
        QCOMPARE(model().lastTTSMP3Parts(), earlierParts);
        QCOMPARE(model().lastTTSCombinedM4A(), earlier);
        QCOMPARE(model().stage(), Stage::idle);
    }

    // Run folders: "tts-" + local time + "-" + an upper-case UUID under ParlavoxTTS; two runs in the
    // same second get two folders.
    void runFolderNames()
    {
        // 23:59:07 UTC on 9 March is 00:59:07 on 10 March in Budapest, which is one hour ahead
        // before summer time begins. Both the day and the hour therefore show whether local time
        // is used.
        const test::FixedClock clock(QDateTime(QDate(2025, 3, 9), QTime(23, 59, 7), QTimeZone::utc()),
                               QTimeZone(QByteArrayLiteral("Europe/Budapest")));
        QCOMPARE(SpeechRun::ttsSessionTimestamp(clock), QStringLiteral("20250310-005907"));
        model().setWorkingText(paragraph(1));
        SpeechRun run(model(), clock);

        QVERIFY(speak(run));
        const QString first = model().lastTTSSessionFolder().toLocalFile();
        // The same run object can be started again once it has finished. The clock stands still,
        // so both names carry the same timestamp and only the UUID keeps them apart.
        QVERIFY(speak(run));
        const QString second = model().lastTTSSessionFolder().toLocalFile();

        // The anchors make the pattern cover the whole name, and the classes take capital letters
        // only, so a UUID in lower case or in braces would not match.
        const QRegularExpression name(
            QStringLiteral("^tts-20250310-005907-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        for (const QString &folder : {first, second}) {
            QVERIFY2(name.match(QFileInfo(folder).fileName()).hasMatch(), qPrintable(folder));
            QCOMPARE(QFileInfo(folder).absolutePath(), AppPaths::workDir() + QStringLiteral("/ParlavoxTTS"));
        }
        QVERIFY(first != second);
        QVERIFY(QFileInfo::exists(first + QStringLiteral("/tts_combined.m4a")));  // earlier runs stay
    }

    // Blocks rebuilt during a run belong to another text: no mark lands on them and the run goes on.
    void blocksRebuiltDuringTheRun_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::newRow("shorter") << QStringLiteral("Egy rövid új szöveg.");
        // Only the case of a letter changes, so neither the number of blocks nor the length of the
        // text tells the new blocks from the old ones.
        QTest::newRow("same length") << paragraphs(3).replace(QStringLiteral("bíróság"), QStringLiteral("Bíróság"));
    }

    void blocksRebuiltDuringTheRun()
    {
        QFETCH(QString, replacement);
        model().setWorkingText(paragraphs(3));
        f.onRequest = [&](const FakeBackend::Request &) {
            // By request 2 the first part is finished and its mark is set on the old blocks. The
            // rebuild drops that mark, and the later parts must not set one on the new blocks, so
            // the count at the end is 0.
            if (f.backend.requestCount(ttsPath) == 2)
                model().rebuildCanonicalBlocks(replacement);
        };
        SpeechRun run(model());

        QVERIFY(speak(run));

        QCOMPARE(model().errorMessage(), QString());
        // The parts are fixed when the run starts: all three old paragraphs are still requested,
        // even if the new text is a single sentence.
        QCOMPARE(f.backend.requestCount(ttsPath), 3);
        QCOMPARE(spokenMarks(model()).count(true), 0);
        QVERIFY(model().lastTTSCombinedM4A().isValid());
    }

    // A second start while a run is active is refused before it rebuilds anything.
    void secondStartIsRefusedWithNothingChanged()
    {
        f.reset(QStringLiteral("pl"));
        model().setWorkingText(paragraphs(2));
        SpeechRun run(model());
        // There is no wait after this start, so the second one below meets a run that is still
        // active.
        run.startTTS();
        QVERIFY(model().isTTSRunning());
        // Read after the first start, which has rebuilt the blocks from the working text. Any
        // later change would have to come from the second start.
        const quint64 generation = model().canonicalBlocksGeneration();
        // No block is translated, so a second start that got past the refusal would rebuild the
        // blocks from this text and change the generation.
        model().setWorkingText(QStringLiteral("Inny tekst."));

        // A separate object, so the refusal has to come from the busy flag in the model they
        // share.
        SpeechRun other(model());
        other.startTTS();

        QCOMPARE(model().statusLine(), QStringLiteral("TTS już trwa."));
        QCOMPARE(model().canonicalBlocksGeneration(), generation);
        QVERIFY(QTest::qWaitFor([&] { return !model().isTTSRunning(); }, runTimeoutMs));
        QCOMPARE(model().errorMessage(), QString());
        // Two requests and two marks belong to the two paragraphs of the first run. The refused
        // start added no request and did not disturb the run.
        QCOMPARE(f.backend.requestCount(ttsPath), 2);
        QCOMPARE(spokenMarks(model()), (QList<bool>{true, true}));
    }
};

PVX_GUILESS_TEST_MAIN(TestSpeechRun)

} // namespace tst_SpeechRun

#include "tst_SpeechRun.moc"
