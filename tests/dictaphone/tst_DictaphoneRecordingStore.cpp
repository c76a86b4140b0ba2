/*
 * Checks that dictaphone recordings survive a restart, a crash and a damaged folder. Each test
 * fills or spoils a temporary folder, often through one Run that goes out of scope, then builds
 * another Run over the same folder and compares the rows, files and error message it comes up
 * with. The Recordings folder and the settings file are what passes from one Run to the next;
 * clock, capture, tickers and dialogs are fakes made afresh. A Run's constructor returns once the
 * store has listed the folder, so rows can be checked straight after it, while the list file is
 * written later and has to be waited for.
 */
#include "DictaphoneFixture.h"

#include "common/PartFiles.h"
#include "dictaphone/DictaphoneCardController.h"
#include "dictaphone/DictaphoneRecordingStore.h"
#include "localization/UIStr.h"
#include "platform/M4AWriter.h"
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "platform/QtAudioPlayback.h"
#include "support/AudioTestMain.h"
#include "support/MediaFixtures.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DictaphoneRecordingStore {

using namespace pvx;
using pvx::test::sinePcm;

namespace {

// One run of the program's dictaphone over a recordings folder that outlives it: what a restart
// makes anew (defaults, model, pipeline, state, controller), with scripted inputs and a fixed clock.
struct Run
{
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ReaderModel> model;
    // Two separate factories: this one serves the reading pipeline, players serves the controller,
    // so players.last() is a player that the dictaphone asked for.
    test::FakeAudioPlaybackFactory queuePlayers;
    test::FakeAudioPlaybackFactory players;
    std::unique_ptr<ReaderPipeline> pipeline;
    std::unique_ptr<DictaphoneCardState> state;
    test::FakeAudioCapture capture;
    test::FixedClock clock;
    test::ManualTickerFactory tickers;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<DictaphoneCardController> controller;

    Run(const QTemporaryDir &dir, const QDateTime &now) : clock(now, QTimeZone("Europe/Budapest"))
    {
        // The settings file lies in the same directory as the recordings, so a second Run over dir
        // also starts with the settings of the first.
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("defaults.conf")));
        model = std::make_unique<ReaderModel>(*defaults);
        pipeline = std::make_unique<ReaderPipeline>(*model, queuePlayers.factory());
        state = std::make_unique<DictaphoneCardState>(*model, *defaults);
        // The fake offers one input and names that same one as the default; both are set before
        // the controller is built on the capture.
        capture.inputList = {{QStringLiteral("mic-a"), QStringLiteral("Mic A")}};
        capture.defaultDevice = AudioInputInfo{QStringLiteral("mic-a"), QStringLiteral("Mic A")};
        controller = std::make_unique<DictaphoneCardController>(
            *state, pipeline->intake(), capture, clock, players.factory(), tickers.factory(), dialogs,
            DictaphoneCardController::Folders{.recordings = dir.filePath(QStringLiteral("Recordings")),
                                              .tests = dir.filePath(QStringLiteral("Tests"))});
        // The listing can still be under way when the controller's constructor returns. isLoaded
        // is asked first because a spy made after the signal would wait the full 30 s for nothing.
        // A failed QVERIFY would only leave this constructor and let the test go on with a
        // half-started Run, so qFatal ends the program.
        if (!controller->store().isLoaded()) {
            QSignalSpy loaded(&controller->store(), &DictaphoneRecordingStore::loaded);
            if (!loaded.wait(30000))
                qFatal("the recordings were never listed");
        }
    }
    ~Run()
    {
        // The objects go in the reverse order of their making, so each is destroyed while those it
        // was built from still exist. The defaults, which the model and the state use, follow as a
        // plain member.
        controller.reset();
        state.reset();
        pipeline.reset();
        model.reset();
    }

    // Records seconds of sine and waits until the recording is listed.
    void record(double seconds)
    {
        // Each spy is made before the call that leads to its signal. QSignalSpy::wait counts only
        // what arrives while it waits, so both signals have to come through the event loop after
        // record() or stopRecording() has returned.
        DictaphoneRecorder &recorder = controller->recorder();
        QSignalSpy started(&recorder, &DictaphoneRecorder::startEnded);
        recorder.record();
        // A startEnded that arrives is not enough: its first argument tells whether the start
        // succeeded.
        if (!started.wait(30000) || !started.constFirst().constFirst().toBool())
            qFatal("the recording did not start");
        // The sound is pushed in one piece, without waiting in real time. The ticks stand for the
        // time passed, ten for each second: 0.6 s gives 6 ticks, 1.2 s gives 12.
        capture.push(sinePcm(seconds));
        tickers.tick(int(seconds * 10));
        QSignalSpy finished(&recorder, &DictaphoneRecorder::finishEnded);
        recorder.stopRecording();
        if (!finished.wait(30000))
            qFatal("the recording was never finished");
    }

    // Waits until the list file has been written after the last change.
    void waitForSave()
    {
        // The spy starts empty here, so a save that ended before this call does not count and the
        // wait would time out. Call it right after the change. A failed check leaves only this
        // helper: the test is marked failed, but its caller runs on.
        QSignalSpy saved(&controller->store(), &DictaphoneRecordingStore::saved);
        QVERIFY(saved.wait(10000));
    }
};

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2025, 3, 14), QTime(hour, minute), QTimeZone("Europe/Budapest"));
}

// A file made an hour ago.
void ageFile(const QString &path)
{
    // UTIME_OMIT leaves the access time as it is; the second entry sets the modification time 3600
    // s back from the real clock, not from the fixed clock of a Run.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// What a recording's writer killed after seconds of audio leaves: a copy of its temporary, taken
// while the writer still held it, under a temporary's name in folder.
QString killedRecording(const QString &folder, const QString &target, double seconds)
{
    QTemporaryDir scratch;
    const QString copy = QDir(folder).filePath(target + QStringLiteral(".parlavox-Kill01.part"));
    // The writer puts its temporary beside its target, so a scratch folder of its own makes that
    // the one .part file to find. It is declared after scratch and so ends before the folder is
    // removed.
    M4AWriter writer(scratch.filePath(target));
    writer.begin(PcmFormat{44100, 1, PcmFormat::Sample::int16});
    // The writer is fed a tenth of a second at a time, so 3.0 s makes 30 writes. It is never told
    // to finish, which leaves the temporary as a kill would.
    for (int i = 0; i < int(seconds * 10); ++i)
        writer.write(sinePcm(0.1));
    const QStringList parts = QDir(scratch.path()).entryList({QStringLiteral("*.part")}, QDir::Files);
    // The copy is a new file, so a flock on the original does not extend to it and the next start
    // finds it unheld. An empty result means that there was not exactly one temporary or that the
    // copy failed; callers check for it.
    if (parts.size() != 1 || !QFile::copy(scratch.filePath(parts.constFirst()), copy))
        return {};
    return copy;
}

// The permission bits of a file or folder.
unsigned modeOf(const QString &path)
{
    // A failed stat gives 0, which equals neither 0700 nor 0600, so a missing file fails the
    // comparison instead of passing it. The mask drops the file type bits.
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0u;
}

// A file system that refuses renameat2's no-replace flag (errno given by the test).
int refusingErrno = EINVAL;
// Behaves like a failed system call: it touches neither path, sets errno and returns -1. The store
// has to tell from errno alone whether another way is worth trying.
int refusingRename(const char *, const char *)
{
    errno = refusingErrno;
    return -1;
}

// What the list file in folder holds.
QList<DictaphoneRecording> storedList(const QString &folder)
{
    // Reads through the store's own decode. A list that cannot be opened gives an empty result, so
    // a test can poll this until the file appears with the expected rows.
    QFile file(QDir(folder).filePath(DictaphoneRecordingStore::listFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DictaphoneRecordingStore::decode(QJsonDocument::fromJson(file.readAll()), folder);
}

}  // namespace

class tst_DictaphoneRecordingStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listedAgainAfterARestart();
    void filesTheListDoesNotKnow();
    void leftoversAtTheNextStart();
    void killedRecordingIsListedAtTheNextStart();
    void recoveryWhereTheNoReplaceRenameIsRefused_data();
    void recoveryWhereTheNoReplaceRenameIsRefused();
    void takeWithoutSoundIsNotListedAfterARestart();
    void listFileThatIsNoList_data();
    void listFileThatIsNoList();
};

void tst_DictaphoneRecordingStore::listedAgainAfterARestart()
{
    QTemporaryDir dir;
    // Kept outside the block so that it outlives the first Run and can be compared with the rows
    // of the second.
    QList<DictaphoneRecording> before;
    {
        Run run(dir, at(9, 5));
        QCOMPARE(run.state->recordings().rowCount(), 0);
        run.record(0.6);
        // The clock stands still unless moved, so this gives the takes different dates and with
        // them a definite order.
        run.clock.advance(120);
        run.record(1.2);
        run.clock.advance(120);
        run.record(0.4);
        QCOMPARE(run.state->recordings().rowCount(), 3);
        // A rename and a deletion act on the kept recordings.
        const DictaphoneRecording renamed = run.state->recordings().at(1);
        // Rows are newest first: 0.4 s at row 0, 1.2 s at row 1, 0.6 s at row 2. The rename
        // therefore hits the 1.2 s take and the deletion the 0.4 s one, which leaves 1.2 s above
        // 0.6 s.
        run.controller->beginRename(renamed);
        run.state->setRenameText(QStringLiteral("  Ügyfél — tárgyalás\n"));
        run.controller->commitRename();
        const DictaphoneRecording deleted = run.state->recordings().at(0);
        run.controller->deleteRecording(deleted);
        QVERIFY(!QFileInfo::exists(deleted.url.toLocalFile()));
        run.waitForSave();
        before = run.state->recordings().items();
    }
    QCOMPARE(before.size(), 2);
    // The leading spaces are cut, but the line break at the end stays in the name and must also
    // come back unchanged from the list file.
    QCOMPARE(before.at(0).name, QStringLiteral("Ügyfél — tárgyalás\n"));
    QCOMPARE(before.at(1).name, QStringLiteral("Rec 2025-03-14 09:05"));

    // The folder is the user's own, and so is the list.
    const QString folder = dir.filePath(QStringLiteral("Recordings"));
    QCOMPARE(modeOf(folder), 0700u);
    QCOMPARE(modeOf(QDir(folder).filePath(DictaphoneRecordingStore::listFileName)), 0600u);

    // The next start lists them again: the same ids, names, files, dates and lengths, newest first.
    Run next(dir, at(18, 0));
    QCOMPARE(next.state->recordings().items(), before);
    QVERIFY(std::abs(next.state->recordings().at(0).duration - 1.2) < 0.05);
    QVERIFY(std::abs(next.state->recordings().at(1).duration - 0.6) < 0.05);
    // And they play.
    next.controller->playback().playRecording(next.state->recordings().at(1));
    QVERIFY(next.state->errorMessage().isEmpty());
    // The fake player keeps the address it was given, which shows that the row leads to the same
    // file as before the restart.
    QCOMPARE(next.players.last()->url, before.at(1).url);
}

void tst_DictaphoneRecordingStore::filesTheListDoesNotKnow()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recordings"));
    // The files are laid out before any Run exists, so the folder has to be made here first.
    QVERIFY(DictaphoneRecordingStore::prepareFolder(folder));
    // A recording the list never heard of (the program ended before writing it), one that is no
    // recording of ours, and a list with an entry whose file has gone and two it cannot read.
    const QString unknown = QDir(folder).filePath(QStringLiteral("f_dictaphone_1741939200.m4a"));
    MediaSynth::writeAudio(unknown, test::tone(0.8, 44100));
    // 09:00 in Budapest is 08:00 UTC in mid-March. The row must show the local time in its name
    // and hold the UTC time as its date.
    const QDateTime made = QDateTime(QDate(2025, 3, 14), QTime(9, 0), QTimeZone("Europe/Budapest"));
    QFile touched(unknown);
    // setFileTime works only on an open file. Without this step the file would carry the moment of
    // the test run as its modification time.
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(made, QFileDevice::FileModificationTime));
    touched.close();
    MediaSynth::writeAudio(QDir(folder).filePath(QStringLiteral("music.m4a")), test::tone(0.5, 44100));
    const QUuid goneId = QUuid::createUuid();
    QJsonArray entries;
    entries.append(QJsonObject{{"file", "dictaphone_1.m4a"},
                               {"id", goneId.toString(QUuid::WithoutBraces)},
                               {"name", "Eltűnt"},
                               {"date", "2025-03-14T08:00:00.000Z"},
                               {"duration", 3.0}});
    entries.append(QJsonObject{{"file", "../outside.m4a"},
                               {"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"name", "Kívül"},
                               {"date", "2025-03-14T08:00:00.000Z"},
                               {"duration", 3.0}});
    // This broken entry names the very file that is on disk. Dropping the entry must not drop the
    // recording: it is still listed once, under a name made from its date.
    entries.append(QJsonObject{{"file", "f_dictaphone_1741939200.m4a"}, {"name", 5}});
    QFile list(QDir(folder).filePath(DictaphoneRecordingStore::listFileName));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(QJsonDocument(QJsonObject{{"recordings", entries}}).toJson());
    list.close();

    Run run(dir, at(18, 0));
    QCOMPARE(run.state->recordings().rowCount(), 1);
    const DictaphoneRecording found = run.state->recordings().at(0);
    QCOMPARE(found.url, QUrl::fromLocalFile(unknown));
    QCOMPARE(found.name, QStringLiteral("Rec 2025-03-14 09:00"));
    QCOMPARE(found.date, made.toUTC());
    QVERIFY2(std::abs(found.duration - 0.8) < 0.05, qPrintable(QString::number(found.duration)));
    // The found file gets an id of its own and does not inherit the one of the entry whose file
    // has gone.
    QVERIFY(found.id != goneId);
    // The list now names what is there.
    QTRY_VERIFY(storedList(folder) == QList<DictaphoneRecording>{found});
}

void tst_DictaphoneRecordingStore::leftoversAtTheNextStart()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recordings"));
    QVERIFY(DictaphoneRecordingStore::prepareFolder(folder));
    // A recording killed after 3 s; one killed before anything could be written; a filter pass cut
    // short (its recording is there); a temporary some writer still holds.
    const QString killed = killedRecording(folder, QStringLiteral("dictaphone_1741939200.m4a"), 3.0);
    QVERIFY(!killed.isEmpty());
    const QString empty = QDir(folder).filePath(QStringLiteral("dictaphone_1741939300.m4a.parlavox-Empty1.part"));
    QFile emptyFile(empty);
    QVERIFY(emptyFile.open(QIODevice::WriteOnly));
    // The file has a size but holds no audio, so looking for a length of zero would not be enough
    // to sort it out.
    emptyFile.write(QByteArray(512, '\0'));
    emptyFile.close();
    const QString filterLeft =
        QDir(folder).filePath(QStringLiteral("f_dictaphone_1741939400.m4a.parlavox-Filt01.part"));
    // The bytes are the same as in killed and would play just as well. What differs is the f_ name
    // and the finished recording beside it, so this one is removed rather than recovered. Both
    // copies are taken before the Run, which moves killed away.
    QVERIFY(QFile::copy(killed, filterLeft));
    const QString recordingOfFilter = QDir(folder).filePath(QStringLiteral("dictaphone_1741939400.m4a"));
    MediaSynth::writeAudio(recordingOfFilter, test::tone(0.5, 44100));
    const QString held = QDir(folder).filePath(QStringLiteral("dictaphone_1741939500.m4a.parlavox-Held01.part"));
    QVERIFY(QFile::copy(killed, held));
    // An hour of age makes it look abandoned, so that only the lock can be what keeps it.
    ageFile(held);
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // A flock belongs to the open file description, so it also stands against another open of the
    // file within this same process. It has to be held until the Run below has finished its
    // listing.
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);

    Run run(dir, at(18, 0));
    ::close(fd);
    // The killed recording plays up to about a second before the kill: listed, under its own name.
    const QList<DictaphoneRecording> &rows = run.state->recordings().items();
    // The two rows are the recovered take and the finished recording; the empty, the filter and
    // the held temporaries add none.
    QCOMPARE(rows.size(), 2);
    const auto recovered = std::find_if(rows.cbegin(), rows.cend(), [](const DictaphoneRecording &r) {
        return r.url.fileName() == QLatin1String("dictaphone_1741939200.m4a");
    });
    QVERIFY(recovered != rows.cend());
    // Of the 3.0 s written at least 1.9 s must have survived; the upper bound leaves 0.05 s for
    // rounding in the file.
    QVERIFY2(recovered->duration >= 1.9 && recovered->duration <= 3.05,
             qPrintable(QString::number(recovered->duration)));
    QVERIFY(std::any_of(rows.cbegin(), rows.cend(),
                        [&](const DictaphoneRecording &r) { return r.url == QUrl::fromLocalFile(recordingOfFilter); }));
    // The one that does not play is gone, and said; so is the cut filter pass, without a word.
    QVERIFY(!QFileInfo::exists(empty));
    QVERIFY(!QFileInfo::exists(filterLeft));
    QVERIFY(QFileInfo::exists(held));
    // The whole message is compared, so it names the one lost take by its target name and says
    // nothing of the filter pass or the held file.
    QCOMPARE(run.state->errorMessage(),
             QStringLiteral("Felvétel hiba: ")
                 + UIStr::label(UIStr::LabelKey::dictaphoneInterruptedNotSaved, run.model->uiLanguage())
                       .arg(QStringLiteral("dictaphone_1741939300.m4a")));
}

void tst_DictaphoneRecordingStore::killedRecordingIsListedAtTheNextStart()
{
    // A child records the test server's sine source (scripts/test loads it) and is killed 3.5 s in.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recordings"));
    QVERIFY(DictaphoneRecordingStore::prepareFolder(folder));
    QProcess child;
    // The child's errors go straight to the test's own output, while its standard output stays
    // readable for the line awaited below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(PVX_KILL_CHILD), {folder});
    QVERIFY(child.waitForStarted(10000));
    QByteArray said;
    // Each poll adds what has come in since the last one. It also ends when the child stops, so a
    // child that fails at once is reported with its words instead of after 30 s.
    QTRY_VERIFY_WITH_TIMEOUT(
        (said += child.readAllStandardOutput()).contains('\n') || child.state() == QProcess::NotRunning, 30000);
    QVERIFY2(said.startsWith("recording"), said.constData());
    QTest::qWait(3500);
    // SIGKILL cannot be caught, so the child gets no chance to finish or remove its file.
    // CrashExit below confirms that the signal ended it and not an exit of its own.
    QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // What it left: the temporary of its recording, nothing in place.
    const QStringList left = QDir(folder).entryList(QDir::Files);
    QCOMPARE(left.size(), 1);
    QVERIFY2(PartFiles::targetName(left.constFirst()).startsWith(QStringLiteral("dictaphone_")),
             qPrintable(left.constFirst()));

    // The next start lists it, and it plays its first seconds.
    Run run(dir, at(18, 0));
    QCOMPARE(run.state->recordings().rowCount(), 1);
    const DictaphoneRecording recording = run.state->recordings().at(0);
    QCOMPARE(recording.url.fileName(), PartFiles::targetName(left.constFirst()));
    // One level for each quarter of a second, so their number gives the decoded length: 10 levels
    // are 2.5 s, and the listed duration may differ from that by less than 0.3 s.
    const std::vector<double> levels = MediaTools::rmsLevels(recording.url.toLocalFile(), 0.25);
    QVERIFY2(
        recording.duration >= 1.5 && std::abs(recording.duration - double(levels.size()) * 0.25) < 0.3,
        qPrintable(QStringLiteral("%1 listed, %2 decoded").arg(recording.duration).arg(double(levels.size()) * 0.25)));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.m4a.*.part")}, QDir::Files), QStringList());
    QVERIFY(run.state->errorMessage().isEmpty());
    QVERIFY(levels.size() >= 6);
    // Windows 1 to 5 cover 0.25 s to 1.5 s; each must hold sound, since a file of the right length
    // could still be silent. The size check above keeps the index in range.
    for (size_t i = 1; i < 6; ++i)
        QVERIFY2(levels[i] > 0.05, qPrintable(QStringLiteral("%1: %2").arg(i).arg(levels[i])));
    // The Run's own players are fakes, so a second playback with a real player and ticker is set
    // on the same state. Its time has to pass one second, which shows that the recovered file
    // really plays.
    DictaphonePlayback playback(
        *run.state, [] { return std::make_unique<QtAudioPlayback>(); }, QtTicker::factory());
    playback.playRecording(recording);
    QTRY_VERIFY_WITH_TIMEOUT(run.state->playbackTime() > 1.0, 15000);
    QVERIFY(run.state->errorMessage().isEmpty());
    playback.stopPlayback();
}

void tst_DictaphoneRecordingStore::recoveryWhereTheNoReplaceRenameIsRefused_data()
{
    // refusal is the errno that the replaced rename reports; movedAtOnce tells whether the first
    // start still gets the take into place.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("movedAtOnce");
    QTest::newRow("flag not taken (NFS, CIFS): link and unlink") << int(EINVAL) << true;
    QTest::newRow("no move at all: kept for the next start") << int(EIO) << false;
}

void tst_DictaphoneRecordingStore::recoveryWhereTheNoReplaceRenameIsRefused()
{
    QFETCH(int, refusal);
    QFETCH(bool, movedAtOnce);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recordings"));
    QVERIFY(DictaphoneRecordingStore::prepareFolder(folder));
    const QString killed = killedRecording(folder, QStringLiteral("dictaphone_1741939200.m4a"), 3.0);
    QVERIFY(!killed.isEmpty());
    // Made an hour old so that the cleanups after a new recording meet a temporary that looks
    // abandoned and must still keep it.
    ageFile(killed);
    const QString target = QDir(folder).filePath(QStringLiteral("dictaphone_1741939200.m4a"));

    refusingErrno = refusal;
    // The store moves leftovers while it starts, so the replacement has to be in place before the
    // Run is built.
    DictaphoneRecordingStore::renameNoReplace = &refusingRename;
    {
        Run run(dir, at(18, 0));
        // With EINVAL the take is listed and its temporary gone; with EIO there is no row and the
        // temporary stays. In neither case may both or none of the two files be there.
        QCOMPARE(run.state->recordings().rowCount(), movedAtOnce ? 1 : 0);
        QCOMPARE(QFileInfo::exists(target), movedAtOnce);
        QCOMPARE(QFileInfo::exists(killed), !movedAtOnce);
        // A new recording and the list saves after it: their cleanups leave the temporary alone.
        run.record(1.0);
        run.waitForSave();
        QCOMPARE(QFileInfo::exists(killed), !movedAtOnce);
        // Recordings are the user's alone.
        QCOMPARE(modeOf(run.state->recordings().at(0).url.toLocalFile()), 0600u);
    }
    // The pointer is static and outlasts the Run, so without this line the next start would be
    // refused as well and the EIO row would never get its take.
    DictaphoneRecordingStore::renameNoReplace = &DictaphoneRecordingStore::systemRenameNoReplace;
    // The next start (with a file system that moves) lists the take in every case.
    Run again(dir, at(19, 0));
    // The recovered take and the one recorded in the first Run.
    QCOMPARE(again.state->recordings().rowCount(), 2);
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(!QFileInfo::exists(killed));
    const double length = MediaTools::probe(target).duration;
    QVERIFY2(length >= 1.9, qPrintable(QString::number(length)));
}

void tst_DictaphoneRecordingStore::takeWithoutSoundIsNotListedAfterARestart()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recordings"));
    {
        Run run(dir, at(18, 0));
        DictaphoneRecorder &recorder = run.controller->recorder();
        QSignalSpy started(&recorder, &DictaphoneRecorder::startEnded);
        // The recorder is driven by hand because Run::record always pushes sound. Here the ticks
        // pass with nothing captured.
        recorder.record();
        QVERIFY(started.wait(30000));
        run.tickers.tick(5);
        QSignalSpy finished(&recorder, &DictaphoneRecorder::finishEnded);
        recorder.stopRecording();
        QVERIFY(finished.wait(30000));
        QCOMPARE(run.state->recordings().rowCount(), 0);
        run.record(1.0);
        QCOMPARE(run.state->recordings().rowCount(), 1);
        run.waitForSave();
    }
    // Both files are there; only the one with sound is a recording.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.m4a")}, QDir::Files).size(), 2);
    Run again(dir, at(19, 0));
    QCOMPARE(again.state->recordings().rowCount(), 1);
    QVERIFY(again.state->recordings().at(0).duration > 0.9);
}

void tst_DictaphoneRecordingStore::listFileThatIsNoList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a device") << QStringLiteral("device");
    QTest::newRow("a pipe nobody writes") << QStringLiteral("fifo");
    QTest::newRow("larger than any list") << QStringLiteral("huge");
    QTest::newRow("an entry naming another file") << QStringLiteral("other");
    QTest::newRow("a folder: the save fails, and says so") << QStringLiteral("folder");
}

void tst_DictaphoneRecordingStore::listFileThatIsNoList()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recordings"));
    QVERIFY(DictaphoneRecordingStore::prepareFolder(folder));
    const QString recording = QDir(folder).filePath(QStringLiteral("dictaphone_1741939200.m4a"));
    MediaSynth::writeAudio(recording, test::tone(0.5, 44100));
    const QString notes = QDir(folder).filePath(QStringLiteral("notes.txt"));
    QFile notesFile(notes);
    QVERIFY(notesFile.open(QIODevice::WriteOnly));
    QVERIFY(notesFile.write("client notes\n") > 0);
    notesFile.close();
    const QString list = QDir(folder).filePath(DictaphoneRecordingStore::listFileName);
    const QByteArray listName = QFile::encodeName(list);
    if (kind == QLatin1String("device")) {
        // /dev/zero never comes to an end, so a read of the whole file through this link would not
        // return.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), list));
    } else if (kind == QLatin1String("fifo")) {
        // Opening a pipe for reading normally blocks until somebody opens it for writing, which
        // nobody does here.
        QCOMPARE(::mkfifo(listName.constData(), 0600), 0);
    } else if (kind == QLatin1String("huge")) {
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize sets the length without writing the content, one byte past the limit, so the
        // smallest size that is too large is tested.
        QVERIFY(file.resize(DictaphoneRecordingStore::listFileLimit + 1));
    } else if (kind == QLatin1String("other")) {
        // Every field is well formed, so the file name alone can be the reason to refuse the
        // entry. If it were listed, deleting its row would reach notes.txt.
        QJsonObject entry;
        entry.insert(QStringLiteral("file"), QStringLiteral("notes.txt"));
        entry.insert(QStringLiteral("id"), QStringLiteral("{6c1a3a4e-0b43-4a4c-9d5b-3f3d0f1f0a11}"));
        entry.insert(QStringLiteral("name"), QStringLiteral("Notes"));
        entry.insert(QStringLiteral("date"), QStringLiteral("2025-03-14T08:00:00.000Z"));
        entry.insert(QStringLiteral("duration"), 12.0);
        QJsonObject top;
        top.insert(QStringLiteral("recordings"), QJsonArray{entry});
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QJsonDocument(top).toJson()) > 0);
    } else {
        // A file cannot be renamed over a folder or written into its place, so reading and saving
        // the list both fail.
        QVERIFY(QDir().mkdir(list));
    }

    // The start lists the recording, and only it, without blocking or reading without end.
    Run run(dir, at(18, 0));
    QCOMPARE(run.state->recordings().rowCount(), 1);
    QCOMPARE(run.state->recordings().at(0).url, QUrl::fromLocalFile(recording));
    if (kind == QLatin1String("folder")) {
        // The save comes after the start, so its message is polled for. The label is compared only
        // up to its first bracket; the path is checked here on its own.
        QTRY_VERIFY(run.state->errorMessage().contains(QDir::toNativeSeparators(list)));
        QVERIFY2(run.state->errorMessage().startsWith(QStringLiteral("Felvétel hiba: ")
                                                      + UIStr::label(UIStr::LabelKey::dictaphoneListNotSaved,
                                                                     run.model->uiLanguage())
                                                            .section(QLatin1Char('('), 0, 0)),
                 qPrintable(run.state->errorMessage()));
    }
    // Deleting every row never touches the other file.
    run.state->recordings().setItems({});
    // Gives work that the emptied rows may have set off time to run, so that the check does not
    // pass merely by coming too early.
    QTest::qWait(200);
    QVERIFY(QFileInfo::exists(notes));
}

PVX_AUDIO_TEST_MAIN(tst_DictaphoneRecordingStore)

} // namespace tst_DictaphoneRecordingStore

#include "tst_DictaphoneRecordingStore.moc"
