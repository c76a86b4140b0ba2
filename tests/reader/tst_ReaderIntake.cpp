/*
 * Drives the reader's intakes end to end and checks what each leaves in the model and on disk.
 * Before each test a new pipeline is built on the fixture's model with a fake player factory, and
 * stage changes are recorded from then on. A test writes source files, calls an intake (awaiting
 * it where it is a coroutine), then compares selected URLs, texts, status, error and recorded
 * stages. After each test, running work is stopped before the pipeline is destroyed. The copy
 * tests call the static copy function directly and look only at folders and file contents.
 */
#include "ReaderRunFixture.h"
#include "common/AppPaths.h"
#include "common/Error.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderPipeline.h"
#include "support/AwaitTask.h"
#include "support/FakeAudioPlayback.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <sys/file.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ReaderIntake {

using namespace pvx;
using Stage = ReaderModel::WorkStage;

namespace {

// Upper limit in milliseconds for waiting until a stopped run has ended. The wait polls and
// returns as soon as the flags drop, so the full minute is spent only when a run hangs.
const int runTimeoutMs = 60000;

// Gives an empty array for a file that cannot be opened as well as for an empty one. Callers
// therefore compare with non-empty content, so a missing file fails the comparison.
QByteArray contentOf(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace

// The intakes on a real model and real runs (the loopback backend behind them), real files and
// real document extraction; the player is the scripted one.
class TestReaderIntake : public QObject
{
    Q_OBJECT

private:
    // Declared before the pipeline, as is the player factory: members are destroyed in reverse
    // order, so the pipeline goes first and never outlives the model or factory it was built with.
    test::ReaderRunFixture f;
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    // Each stage the model reported since init(), in order. Tests compare the whole list, so an
    // extra, missing or swapped stage change fails them.
    QList<Stage> m_stages;

    // Looks the model up through the fixture on each call instead of keeping a reference, so the
    // tests always reach the one the fixture holds now.
    ReaderModel &model() { return *f.model; }
    ReaderIntake &intake() { return m_pipeline->intake(); }

    // A file in a folder of the test's own (made when missing) holding `content`.
    QString write(const QString &relativePath, const QByteArray &content)
    {
        // The result of mkpath is not looked at, since a folder that could not be made shows up as
        // a failed open just below. That ends the program through qFatal, because QVERIFY would
        // need a plain return and this function has to return a path.
        const QString path = f.path(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        // The content reaches the disk when the QFile is destroyed on return, so callers can read
        // or copy the file at once. Writing to an existing path replaces its content.
        out.write(content);
        return path;
    }

    QUrl writeUrl(const QString &relativePath, const QByteArray &content)
    {
        return QUrl::fromLocalFile(write(relativePath, content));
    }

    static QString workFolder(const QString &name) { return AppPaths::workSubfolder(name); }

    // Lets a run that an intake started end before the next test.
    void stopRuns()
    {
        // Asking the runs to stop does not mean they have stopped, hence the wait for both flags.
        // If the wait times out, the macro returns from this helper only, and cleanup() still goes
        // on to destroy the pipeline.
        model().stopAll();
        QTRY_VERIFY_WITH_TIMEOUT(!model().isTranscribing() && !model().isTranslating(), runTimeoutMs);
    }

private Q_SLOTS:
    // When this check fails, Qt Test skips the test functions, so none of them runs on a half-made
    // fixture.
    void initTestCase() { QVERIFY(f.setUp(QStringLiteral("tst_ReaderIntake"))); }

    // Qt Test calls this before each test function and again before each data row, so rows do not
    // see each other's model state.
    void init()
    {
        // The pipeline was constructed on the fixture's model, so it has to be gone before the
        // fixture is reset. The new one is built only after that.
        m_pipeline.reset();
        f.reset(QStringLiteral("en"));
        // Players made by an earlier test are dropped, so checks such as "no player was made" or
        // "the last player" speak about the current test alone.
        m_players.made.clear();
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        // Cleared after the pipeline is built and before the connection is made, so stage changes
        // during setup are not recorded. The model is the connection's context object, which ends
        // the connection when that model is destroyed.
        m_stages.clear();
        connect(&model(), &ReaderModel::stageChanged, &model(), [this] { m_stages.append(model().stage()); });
    }

    void cleanup()
    {
        // Runs are ended while the pipeline behind them still exists; the other order would
        // destroy it under a run that is still going. Tests may therefore leave a transcription or
        // translation running.
        stopRuns();
        m_pipeline.reset();
    }

    // --- The copy step ---------------------------------------------------------------------

    void copyReplacesTheCopyOfTheSameName()
    {
        const QString folder = f.path(QStringLiteral("work-same"));
        QDir().mkpath(folder);
        // Only the last part of the source path names the copy: one/take.m4a and two/take.m4a both
        // become work-same/take.m4a, so the second call returns the same path with new content.
        const QString first = ReaderIntake::copyFile(write(QStringLiteral("one/take.m4a"), "first"), folder);
        const QString second = ReaderIntake::copyFile(write(QStringLiteral("two/take.m4a"), "second"), folder);
        QCOMPARE(second, first);
        QCOMPARE(contentOf(second), QByteArray("second"));
        // Hidden files are listed too, so a temporary left under a dotted name would also show.
        // The permission check then masks the group and other read bits and expects neither to be
        // set on the copy.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"take.m4a"});
        QCOMPARE(QFileInfo(second).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    // What a copy killed on its way left beside its destination goes with the next copy into that
    // folder; a copy still being written (its temporary held) stays.
    void copyRemovesWhatAKilledCopyLeft()
    {
        const QString folder = f.path(QStringLiteral("work-leftover"));
        QDir().mkpath(folder);
        const QString killed = write(QStringLiteral("work-leftover/take.m4a.parlavox-Kill01.part"), "half");
        const QString held = write(QStringLiteral("work-leftover/other.m4a.parlavox-Held01.part"), "going on");
        // Both temporaries get a modification time one hour back, so age cannot tell them apart
        // and only the lock taken below makes the difference. The file must be open for
        // setFileTime to work.
        for (const QString &path : {killed, held}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(
                file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        // The lock belongs to this open file and lasts until it is closed, so holder has to stay
        // in scope across the copy. It conflicts with a lock attempt through another open of the
        // same file, even within one process. LOCK_NB makes a failure to get it show at once
        // instead of blocking the test.
        QFile holder(held);
        QVERIFY(holder.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
        ReaderIntake::copyFile(write(QStringLiteral("three/take.m4a"), "whole"), folder);
        // QDir sorts by name, so the expected order is fixed: the held temporary first, then the
        // finished copy. The killed temporary must be gone.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"other.m4a.parlavox-Held01.part", "take.m4a"}));
        QCOMPARE(contentOf(QDir(folder).filePath(QStringLiteral("take.m4a"))), QByteArray("whole"));
    }

    // A file picked from the work folder itself is its own copy; it must survive the intake.
    void copyOfTheDestinationItselfKeepsIt()
    {
        const QString folder = f.path(QStringLiteral("work-self"));
        const QString inside = write(QStringLiteral("work-self/take.m4a"), "only copy");
        QCOMPARE(ReaderIntake::copyFile(inside, folder), inside);
        QCOMPARE(contentOf(inside), QByteArray("only copy"));

        // Reached through another path spelling too.
        const QString detour = folder + QStringLiteral("/../work-self/./take.m4a");
        // Canonical paths resolve the dots, so this compares which file was returned and not how
        // its path is spelled. A file that is gone has an empty canonical path, which is why the
        // content is checked as well.
        QCOMPARE(QFileInfo(ReaderIntake::copyFile(detour, folder)).canonicalFilePath(),
                 QFileInfo(inside).canonicalFilePath());
        QCOMPARE(contentOf(inside), QByteArray("only copy"));
    }

    // Sources that cannot be copied: the earlier copy of that name stays and nothing half-written
    // is left behind.
    void failedCopyKeepsTheEarlierOne_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("description");
        // Sources without a leading slash are taken below the fixture's folder. An empty
        // description means that the wording is not compared, only that some message was given.
        QTest::newRow("missing") << "missing/take.m4a"
                                 << "The file “take.m4a” doesn’t exist.";
        QTest::newRow("a folder") << "folder/take.m4a/"
                                  << "“take.m4a” is not a file.";
        // A file that cannot be read, whoever runs the test (root included).
        QTest::newRow("unreadable") << "/proc/sys/vm/drop_caches"
                                    << "";
    }

    void failedCopyKeepsTheEarlierOne()
    {
        QFETCH(QString, source);
        QFETCH(QString, description);
        // Each row has a folder of its own, such as work-fail-missing, so the listing at the end
        // sees only that row's files.
        const QString folderName = QStringLiteral("work-fail-") + QString::fromUtf8(QTest::currentDataTag());
        const QString folder = f.path(folderName);
        QDir().mkpath(f.path(QStringLiteral("folder/take.m4a")));
        // cleanPath drops the trailing slash of the folder row: "folder/take.m4a/" becomes
        // "folder/take.m4a" and the name "take.m4a". Without it fileName() would be empty, and the
        // earlier copy would not have the name the failed copy aims at.
        const QString name = QFileInfo(QDir::cleanPath(source)).fileName();
        write(folderName + '/' + name, "earlier");
        const QString path = source.startsWith('/') ? source : f.path(source);

        // Stays empty when copyFile returns normally, so the check after the catch also fails if
        // no error was thrown.
        QString thrown;
        try {
            ReaderIntake::copyFile(path, folder);
        } catch (const Error &error) {
            thrown = error.description();
        }
        QVERIFY(!thrown.isEmpty());
        if (!description.isEmpty())
            QCOMPARE(thrown, description);
        QCOMPARE(contentOf(folder + '/' + name), QByteArray("earlier"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // --- Documents -------------------------------------------------------------------------

    void importDocument()
    {
        // Set beforehand so that the empty error message checked below shows the import cleared
        // it.
        model().setErrorMessage(QStringLiteral("earlier error"));
        const QUrl source = writeUrl(QStringLiteral("docs/Szerződés.txt"), "\n  A felek megállapodnak.\t\n\n");
        QVERIFY(test::awaitTask(intake().importDocument(source)));

        const QString copy = workFolder(ReaderIntake::documentsFolderName) + QStringLiteral("/Szerződés.txt");
        QCOMPARE(model().selectedDocumentURL(), QUrl::fromLocalFile(copy));
        QVERIFY(QFile::exists(copy));
        // The white space around the sentence is trimmed before the text is stored. What remains
        // has 22 characters, the number in the status line; á takes two bytes in UTF-8, so a byte
        // count would give 23.
        QCOMPARE(model().workingText(), QStringLiteral("A felek megállapodnak."));
        QCOMPARE(model().inputText(), QStringLiteral("A felek megállapodnak."));
        QCOMPARE(model().canonicalBlocks().size(), 1);
        QCOMPARE(model().canonicalBlocksSourceText(), QStringLiteral("A felek megállapodnak."));
        QCOMPARE(model().statusLine(), QStringLiteral("Document imported: Szerződés.txt (22 chars)"));
        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(m_stages, (QList<Stage>{Stage::importingDocument, Stage::idle}));
        // The progress text is replaced by the result when the import ends, so it can only be
        // found in the recorded statuses.
        QCOMPARE(f.statuses.first(), QStringLiteral("Importing document…"));
    }

    // Failures leave the texts and blocks alone; only an extraction failure keeps the new copy as
    // the selected document.
    void importDocumentFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // Both the expected return value and whether the selected document changes. An import
        // whose copy succeeded returns true even when no text could be extracted.
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("status");

        // The no-break space at the end counts as white space too, so nothing is left after
        // trimming.
        QTest::newRow("white space only")
            << "blank.txt" << QByteArray(" \n\t\r\n \u00a0") << true << "Document import: extracted text is empty."
            << "Document imported, but text is empty.";
        // The file is empty as well, yet the type is what gets reported, so the unsupported type
        // takes precedence over the empty text.
        QTest::newRow("unsupported type")
            << "notes.xyz" << QByteArray() << true << "Document import failed: Unsupported document type: .xyz"
            << "Document import failed.";
        QTest::newRow("damaged pdf") << "scan.pdf" << QByteArray("not a pdf at all") << true
                                     << "Document import failed: Cannot open PDF."
                                     << "Document import failed.";
        // The name column also selects how the source is made: empty stands for a file that is
        // never written, "/" for a folder named like a document, and other names are written with
        // the given content.
        QTest::newRow("missing source") << "" << QByteArray() << false
                                        << "Document import failed: The file “gone.txt” doesn’t exist."
                                        << "Document import failed.";
        QTest::newRow("a folder") << "/" << QByteArray() << false
                                  << "Document import failed: “folder.txt” is not a file."
                                  << "Document import failed.";
    }

    void importDocumentFailures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, copied);
        model().rebuildCanonicalBlocks(QStringLiteral("Earlier text."));
        model().setWorkingText(QStringLiteral("Earlier text."));
        model().setInputText(QStringLiteral("Earlier text."));
        // Only a value to recognise later; no such file is created.
        const QUrl earlierDocument = QUrl::fromLocalFile(f.path(QStringLiteral("earlier.txt")));
        model().setSelectedDocumentURL(earlierDocument);
        // Kept to show that the blocks were not rebuilt. Comparing their text alone would miss a
        // rebuild from the same text.
        const auto generation = model().canonicalBlocksGeneration();

        QUrl source;
        if (name.isEmpty())
            source = QUrl::fromLocalFile(f.path(QStringLiteral("docs/gone.txt")));
        else if (name == "/") {
            QDir().mkpath(f.path(QStringLiteral("docs/folder.txt")));
            source = QUrl::fromLocalFile(f.path(QStringLiteral("docs/folder.txt")));
        } else
            source = writeUrl(QStringLiteral("docs/") + name, content);

        QCOMPARE(test::awaitTask(intake().importDocument(source)), copied);

        QTEST(model().errorMessage(), "error");
        QTEST(model().statusLine(), "status");
        QCOMPARE(model().stage(), Stage::idle);
        QCOMPARE(model().workingText(), QStringLiteral("Earlier text."));
        QCOMPARE(model().inputText(), QStringLiteral("Earlier text."));
        QCOMPARE(model().canonicalBlocksGeneration(), generation);
        // For blank.txt the selection moves to the copy in the documents folder, although the
        // import gave no text. For gone.txt there is no copy, and the earlier document stays
        // selected.
        QCOMPARE(model().selectedDocumentURL(),
                 copied ? QUrl::fromLocalFile(workFolder(ReaderIntake::documentsFolderName) + '/' + name)
                        : earlierDocument);
    }

    // --- Audio -----------------------------------------------------------------------------

    void importAudioAndTheAutomaticTranscription_data()
    {
        QTest::addColumn<bool>("autoPipeline");
        QTest::addColumn<bool>("autoTranscribe");
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<QList<Stage>>("stages");

        // Idle is part of both lists: the import finishes its own stage before a transcription may
        // start, and the failed copy returns to idle as well.
        const QList<Stage> toIdle{Stage::importingAudio, Stage::idle};
        const QList<Stage> toTranscription{Stage::importingAudio, Stage::idle, Stage::transcribing};
        QTest::newRow("both switches on") << true << true << true << toTranscription;
        QTest::newRow("automatic pipeline off") << false << true << true << toIdle;
        QTest::newRow("media transcription off") << true << false << true << toIdle;
        QTest::newRow("failed copy starts nothing") << true << true << false << toIdle;
    }

    void importAudioAndTheAutomaticTranscription()
    {
        QFETCH(bool, autoPipeline);
        QFETCH(bool, autoTranscribe);
        QFETCH(bool, sourceExists);
        model().setAutoPipelineEnabled(autoPipeline);
        model().setPipelineMediaImportAutoTranscribe(autoTranscribe);
        const QUrl earlier = QUrl::fromLocalFile(f.path(QStringLiteral("earlier.m4a")));
        model().setSelectedAudioURL(earlier);
        model().setErrorMessage(QStringLiteral("earlier error"));
        const QUrl source = sourceExists ? writeUrl(QStringLiteral("in/hearing.m4a"), "audio")
                                         : QUrl::fromLocalFile(f.path(QStringLiteral("in/gone.m4a")));

        QCOMPARE(test::awaitTask(intake().importAudio(source)), sourceExists);

        // Compared right after the import returns, while a transcription it started is still
        // running. cleanup() stops that run.
        QTEST(m_stages, "stages");
        QCOMPARE(f.statuses.first(), QStringLiteral("Importing audio…"));
        if (sourceExists) {
            const QString copy = workFolder(ReaderIntake::audioFolderName) + QStringLiteral("/hearing.m4a");
            QCOMPARE(model().selectedAudioURL(), QUrl::fromLocalFile(copy));
            QCOMPARE(contentOf(copy), QByteArray("audio"));
            // Searched in the whole list, because a transcription that has started may already
            // have replaced the status line.
            QVERIFY(f.statuses.contains(QStringLiteral("Audio imported: hearing.m4a")));
            QCOMPARE(model().isTranscribing(), autoPipeline && autoTranscribe);
        } else {
            QCOMPARE(model().selectedAudioURL(), earlier);
            QCOMPARE(model().errorMessage(), QStringLiteral("Import failed: The file “gone.m4a” doesn’t exist."));
            QCOMPARE(model().statusLine(), QStringLiteral("Import failed."));
            QVERIFY(!model().isTranscribing());
        }
    }

    void importingTheSameAudioTwiceReplacesTheCopy()
    {
        // The fixture starts in English, so the Hungarian status checked below shows that the
        // language is taken from the model at the time of the import.
        model().setUiLanguage(AppLanguage::hu);
        const QUrl source = writeUrl(QStringLiteral("in/same.m4a"), "take one");
        QVERIFY(test::awaitTask(intake().importAudio(source)));
        const QUrl first = model().selectedAudioURL();
        // Both takes are eight bytes long, so the size would not show whether the copy was
        // replaced; the content does.
        write(QStringLiteral("in/same.m4a"), "take two");
        QVERIFY(test::awaitTask(intake().importAudio(source)));
        QCOMPARE(model().selectedAudioURL(), first);
        QCOMPARE(contentOf(first.toLocalFile()), QByteArray("take two"));
        QCOMPARE(model().statusLine(), QStringLiteral("Hang importálva: same.m4a"));

        // The copy itself imported again is used as it is.
        QVERIFY(test::awaitTask(intake().importAudio(first)));
        QCOMPARE(model().selectedAudioURL(), first);
        QCOMPARE(contentOf(first.toLocalFile()), QByteArray("take two"));
    }

    // Two intakes of one kind overlapping: the one started last decides, whichever copy ends first.
    void theLaterIntakeWins()
    {
        // QCoro tasks start running when they are called, so the order of these four calls is the
        // order in which the intakes start. Awaiting the second ones first does not change it.
        QCoro::Task<bool> firstAudio = intake().importAudio(writeUrl(QStringLiteral("in/first.m4a"), "1"));
        QCoro::Task<bool> secondAudio = intake().importAudio(writeUrl(QStringLiteral("in/second.m4a"), "2"));
        QCoro::Task<bool> firstDocument = intake().importDocument(writeUrl(QStringLiteral("in/first.txt"), "First."));
        QCoro::Task<bool> secondDocument =
            intake().importDocument(writeUrl(QStringLiteral("in/second.txt"), "Second."));
        QVERIFY(test::awaitTask(std::move(secondAudio)));
        QVERIFY(test::awaitTask(std::move(secondDocument)));
        // An overtaken intake still returns true, since its copy succeeded; it just no longer
        // changes the selection.
        QVERIFY(test::awaitTask(std::move(firstAudio)));
        QVERIFY(test::awaitTask(std::move(firstDocument)));

        // Audio and documents are decided separately: the later of each kind is selected, although
        // both kinds were in progress together.
        QCOMPARE(model().selectedAudioURL().fileName(), QStringLiteral("second.m4a"));
        QCOMPARE(model().selectedDocumentURL().fileName(), QStringLiteral("second.txt"));
        QCOMPARE(model().workingText(), QStringLiteral("Second."));
        QCOMPARE(model().stage(), Stage::idle);
    }

    // The end step every audio intake shares: idle comes before the automatic transcription.
    void audioEndStep()
    {
        model().setAutoPipelineEnabled(true);
        model().setPipelineMediaImportAutoTranscribe(true);
        model().setStage(Stage::importingAudio);
        // Setting the stage above was itself recorded, so the list is emptied to hold only what
        // the end step does.
        m_stages.clear();
        const QUrl audio = writeUrl(QStringLiteral("video-audio.m4a"), "audio");
        // A plain call, not a task: the selection and both stage changes are done when it returns.
        // The URL is selected as given, without another copy.
        intake().finishAudioIntake(audio);
        QCOMPARE(model().selectedAudioURL(), audio);
        QCOMPARE(m_stages, (QList<Stage>{Stage::idle, Stage::transcribing}));
    }

    // --- Player files ----------------------------------------------------------------------

    void sameNamedPlayerFilesStayApart()
    {
        // The third file is never written. One failed copy does not stop the others: it is left
        // out and the queue holds two items.
        const QList<QUrl> sources{writeUrl(QStringLiteral("day1/memo.m4a"), "monday"),
                                  writeUrl(QStringLiteral("day2/memo.m4a"), "tuesday"),
                                  QUrl::fromLocalFile(f.path(QStringLiteral("day3/memo.m4a")))};
        QVERIFY(test::awaitTask(intake().importAudioFilesToPlayer(sources)));

        const QList<QUrl> queue = model().playerQueueURLs();
        QCOMPARE(queue.size(), 2);
        // The titles keep the source names and may repeat, while the copies need different paths,
        // or tuesday's file would overwrite monday's.
        QCOMPARE(m_pipeline->player().playerQueueTitles(), (QStringList{"memo.m4a", "memo.m4a"}));
        QVERIFY(queue.at(0) != queue.at(1));
        QCOMPARE(contentOf(queue.at(0).toLocalFile()), QByteArray("monday"));
        QCOMPARE(contentOf(queue.at(1).toLocalFile()), QByteArray("tuesday"));
        for (const QUrl &copy : queue)
            QVERIFY(copy.toLocalFile().startsWith(workFolder(ReaderIntake::playerFolderName) + '/'));
        // The first queued copy becomes the selected audio and is also the one the newest player
        // was made for.
        QCOMPARE(model().selectedAudioURL(), queue.at(0));
        QCOMPARE(m_players.last()->url, queue.at(0));
        QCOMPARE(model().statusLine(), QStringLiteral("Playing: memo.m4a"));
        QCOMPARE(model().stage(), Stage::idle);
    }

    void playerFilesThatAllFailChangeNothing()
    {
        // The spies cover both calls below. With several files, failures are told by the return
        // value alone, and an empty list counts as a failure too.
        QSignalSpy status(&model(), &ReaderModel::statusLineChanged);
        QSignalSpy error(&model(), &ReaderModel::errorMessageChanged);
        const QList<QUrl> sources{QUrl::fromLocalFile(f.path(QStringLiteral("no/a.m4a"))),
                                  QUrl::fromLocalFile(f.path(QStringLiteral("no/b.m4a")))};
        QVERIFY(!test::awaitTask(intake().importAudioFilesToPlayer(sources)));
        QVERIFY(!test::awaitTask(intake().importAudioFilesToPlayer({})));
        QCOMPARE(status.count(), 0);
        QCOMPARE(error.count(), 0);
        QVERIFY(model().selectedAudioURL().isEmpty());
        QVERIFY(m_players.made.isEmpty());
    }

    void importAudioToPlayer()
    {
        // Unlike the list import, a single file that fails sets an error message. The status line
        // is left as it was, which this earlier text makes visible.
        model().setStatusLine(QStringLiteral("earlier"));
        QVERIFY(!test::awaitTask(intake().importAudioToPlayer(QUrl::fromLocalFile(f.path("no/x.m4a")))));
        QCOMPARE(model().errorMessage(), QStringLiteral("Player import failed: The file “x.m4a” doesn’t exist."));
        QCOMPARE(model().statusLine(), QStringLiteral("earlier"));
        QVERIFY(m_players.made.isEmpty());

        QVERIFY(test::awaitTask(intake().importAudioToPlayer(writeUrl(QStringLiteral("pick/closing.mp3"), "mp3"))));
        QCOMPARE(model().playerQueueCount(), 1);
        QCOMPARE(model().selectedAudioURL(), model().playerQueueURLs().first());
        QCOMPARE(model().selectedAudioURL().fileName(), QStringLiteral("closing.mp3"));
        QCOMPARE(model().statusLine(), QStringLiteral("Playing: closing.mp3"));
        QVERIFY(model().isPlayerPlaying());
    }

    // --- Scanner text ----------------------------------------------------------------------

    void scannerDestinations_data()
    {
        QTest::addColumn<ScanDestination>("destination");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("toWorkingText");
        QTest::addColumn<bool>("toProposal");
        QTest::addColumn<QString>("status");

        // Trimmed, the scanned text "Hétfőn 9-kor." has 13 characters: six in the word, one space
        // and six in "9-kor.". The white space around it is not counted, nor are the extra bytes
        // of é and ő.
        QTest::newRow("working text") << ScanDestination::workingText << "en" << true << false
                                      << "Scanner: 13 chars imported (working text).";
        QTest::newRow("translate") << ScanDestination::translate << "de" << true << false
                                   << "Scanner: 13 Zeichen importiert (translate).";
        QTest::newRow("proposal") << ScanDestination::proposal << "hu" << false << true
                                  << "Szkenner: 13 kar. importálva (proposal).";
        // The two save destinations put the text in neither the working text nor the proposal.
        QTest::newRow("save PDF") << ScanDestination::savePDF << "en" << false << false << "Kész.";
        QTest::newRow("save DOCX") << ScanDestination::saveDOCX << "en" << false << false << "Kész.";
    }

    void scannerDestinations()
    {
        QFETCH(ScanDestination, destination);
        QFETCH(QString, language);
        QFETCH(bool, toWorkingText);
        QFETCH(bool, toProposal);
        model().setUiLanguage(*AppLanguage::fromCode(language));
        // A text other than the scan, so that a destination which leaves the working text alone
        // can be told from one that clears it. The input text is not set, so it is expected to be
        // empty there.
        model().setWorkingText(QStringLiteral("before"));
        model().setErrorMessage(QStringLiteral("earlier error"));

        intake().applyScannerText(QStringLiteral("\n  Hétfőn 9-kor. \n"), destination);

        const QString scanned = QStringLiteral("Hétfőn 9-kor.");
        QCOMPARE(model().workingText(), toWorkingText ? scanned : QStringLiteral("before"));
        QCOMPARE(model().inputText(), toWorkingText ? scanned : QString());
        QCOMPARE(model().canonicalBlocks().size(), toWorkingText ? 1 : 0);
        QCOMPARE(model().proposalOriginalText(), toProposal ? scanned : QString());
        QTEST(model().statusLine(), "status");
        // A successful scanner intake leaves an earlier error in place.
        QCOMPARE(model().errorMessage(), QStringLiteral("earlier error"));
        // Holds for the translate destination too: with the switches as the fixture leaves them,
        // the text is imported but no translation starts.
        QVERIFY(!model().isTranslating());
    }

    void blankScannerTextOnlySetsTheError()
    {
        for (ScanDestination destination : {ScanDestination::workingText, ScanDestination::proposal}) {
            // Made anew for each destination, so the count belongs to that call alone. The line
            // separator U+2028 in the text counts as white space like the rest.
            QSignalSpy status(&model(), &ReaderModel::statusLineChanged);
            intake().applyScannerText(QStringLiteral(" \r\n\t\u2028 "), destination);
            QCOMPARE(model().errorMessage(), QStringLiteral("Scanner: OCR did not produce any text."));
            QCOMPARE(status.count(), 0);
            QCOMPARE(model().workingText(), QString());
            QCOMPARE(model().proposalOriginalText(), QString());
        }
    }

    void scannerTextStartsTheTranslationUnderTheThreeSwitches_data()
    {
        QTest::addColumn<bool>("autoPipeline");
        QTest::addColumn<bool>("scannerTranslate");
        QTest::addColumn<bool>("translate");
        QTest::addColumn<bool>("starts");
        // The only row that starts a translation. Each of the other rows turns off exactly one
        // switch, which shows that every one of them is needed.
        QTest::newRow("all three") << true << true << true << true;
        QTest::newRow("no automatic pipeline") << false << true << true << false;
        QTest::newRow("no scanner switch") << true << false << true << false;
        QTest::newRow("translation off") << true << true << false << false;
    }

    void scannerTextStartsTheTranslationUnderTheThreeSwitches()
    {
        QFETCH(bool, autoPipeline);
        QFETCH(bool, scannerTranslate);
        QFETCH(bool, translate);
        model().setAutoPipelineEnabled(autoPipeline);
        model().setPipelineScannerAutoTranslate(scannerTranslate);
        model().setPipelineTranslateEnabled(translate);
        intake().applyScannerText(test::paragraph(1), ScanDestination::translate);
        // Checked directly after the call, as the translation is started before applyScannerText
        // returns. cleanup() ends the run.
        QTEST(model().isTranslating(), "starts");
    }

    // --- Hand-offs to the legal side -------------------------------------------------------

    void sendToLegal()
    {
        // Covers the first two sends, one with the working text still empty and one with only
        // white space. Neither may signal or name a source.
        QSignalSpy pending(&model(), &ReaderModel::pendingLegalTextChanged);
        intake().sendWorkingToLegal();
        model().setWorkingText(QStringLiteral(" \n "));
        intake().sendWorkingToLegal();
        QCOMPARE(pending.count(), 0);
        QCOMPARE(model().pendingLegalTextSource(), QString());

        model().setWorkingText(QStringLiteral("  Ptk. 6:142. §\n"));
        intake().sendWorkingToLegal();
        QCOMPARE(model().pendingLegalText(), QStringLiteral("Ptk. 6:142. §"));
        QCOMPARE(model().pendingLegalTextSource(), QStringLiteral("working"));

        // The working text still holds the earlier passage, so receiving this one shows that the
        // transcribed hand-off reads the input text.
        model().setInputText(QStringLiteral("Átirat."));
        intake().sendTranscribedToLegal();
        QCOMPARE(model().pendingLegalText(), QStringLiteral("Átirat."));
        QCOMPARE(model().pendingLegalTextSource(), QStringLiteral("transcribed"));
    }
};

PVX_GUILESS_TEST_MAIN(TestReaderIntake)

} // namespace tst_ReaderIntake

#include "tst_ReaderIntake.moc"
