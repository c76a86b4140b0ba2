/*
 * Checks the playing of recordings: start, pause, seeking, the end, failures and the level meter.
 * Most tests steer a fake player by hand: a play makes the player, becomeReady() gives it a
 * duration, the test sets its position, and a tick of the fake ticker carries that position into
 * the card's state. The player, the state and the ReaderModel must then agree on whether something
 * plays. Tables of plain numbers cover the static calculations. Where Qt's own player is needed, a
 * second DictaphonePlayback is built on the fixture's state with a real ticker, and the test waits
 * for its results.
 */
#include "DictaphoneFixture.h"

#include "dictaphone/DictaphoneFailures.h"
#include "localization/UIStr.h"
#include "platform/MediaSynth.h"
#include "platform/QtAudioPlayback.h"
#include "reader/DictaphoneActivity.h"
#include "support/AudioTestMain.h"
#include "support/MediaFixtures.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DictaphonePlayback {

using namespace pvx;
using pvx::test::DictaphoneFixture;
using pvx::test::FakeAudioPlayback;

namespace {

// A row of the list on a file at path (made empty when there is none: the fake players read nothing).
DictaphoneRecording row(const QString &path, double duration = 20)
{
    // A file already at the path is left as it is, so a test can write real audio there first and
    // then ask for its row.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        // QVERIFY cannot be used here: on failure it returns without a value, which a function
        // returning a recording does not allow. The same holds for player() below.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("the file of a row cannot be made");
    }
    // Each call makes a new id, so two rows on the same path count as two different recordings.
    return DictaphoneRecording{QUuid::createUuid(), QStringLiteral("Rec"), QUrl::fromLocalFile(path),
                               QDateTime::currentDateTimeUtc(), duration};
}

// The player made last. The reference holds only as long as that player lives, so a test asks
// again after a play that makes a new one.
FakeAudioPlayback &player(DictaphoneFixture &f)
{
    FakeAudioPlayback *last = f.recordingPlayers.last();
    if (!last)
        qFatal("no player was made");
    return *last;
}

}  // namespace

// No slot leaves anything for the next: those that need a player build a fixture of their own,
// with its own folder, state and model.
class tst_DictaphonePlayback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anotherRowRestartsTheSameRowStops();
    void endStateKeepsTheRecording();
    void pauseKeepsThePosition();
    void seekTargets_data();
    void seekTargets();
    void jumpButtons();
    void dragHoldsAndReleaseSeeks();
    void sliderRange_data();
    void sliderRange();
    void failedOpenLeavesNothingLoaded();
    void refusalFromInsideLoad_data();
    void refusalFromInsideLoad();
    void failureReasonInTheInterfaceLanguage_data();
    void failureReasonInTheInterfaceLanguage();
    void missingOrBrokenFileOnTheRealPlayer_data();
    void missingOrBrokenFileOnTheRealPlayer();
    void levelsFollowThePosition();
    void decibelLevels_data();
    void decibelLevels();
    void realPlaybackOnTheNullSink();
};

void tst_DictaphonePlayback::anotherRowRestartsTheSameRowStops()
{
    DictaphoneFixture f;
    const DictaphoneRecording first = row(f.dir.filePath(QStringLiteral("a.m4a")));
    const DictaphoneRecording second = row(f.dir.filePath(QStringLiteral("b.m4a")));
    f.playback->togglePlayback(first);
    // Kept as a plain pointer, because the test looks at this player again after the second row
    // has replaced it.
    FakeAudioPlayback *a = &player(f);
    QCOMPARE(a->url, first.url);
    QVERIFY(a->playing);
    QCOMPARE(f.state->playingID(), first.id);
    QVERIFY(f.state->isPlaying());
    QVERIFY(f.model->isDictaphonePlayingBack());
    QVERIFY(f.pipeline->dictaphone().activity().isRunning());
    QVERIFY(f.playback->isPlaybackTimerActive());
    // One update every 50 ms, twenty a second.
    QCOMPARE(f.playbackTickers.made.constLast()->interval, std::chrono::milliseconds(50));
    a->becomeReady(20);
    a->positionSeconds = 7.5;
    // Setting the position on the fake changes nothing by itself; the tick is what copies time and
    // duration into the state and the model.
    QVERIFY(f.playbackTickers.tick());
    QCOMPARE(f.state->playbackTime(), 7.5);
    QCOMPARE(f.state->playbackDuration(), 20.0);
    // What remains is duration less position: 20 - 7.5 = 12.5.
    QCOMPARE(f.model->dictaphonePlaybackRemaining(), 12.5);

    // Another row: the first stops, the second starts from 0.
    f.playback->togglePlayback(second);
    // The replaced player can still be read, since it is deleted only when the event loop runs and
    // nothing has run it since the toggle.
    QVERIFY(!a->playing);
    FakeAudioPlayback *b = &player(f);
    // Both objects exist at this moment, so different addresses prove that a new player was made
    // and the old one not reused.
    QVERIFY(a != b);
    QCOMPARE(b->url, second.url);
    QVERIFY(b->playing);
    QCOMPARE(f.state->playingID(), second.id);
    QCOMPARE(f.state->playbackTime(), 0.0);
    QCOMPARE(f.state->playbackDuration(), 0.0);  // until the player knows
    QVERIFY(f.model->isDictaphonePlayingBack());

    // The same row again: nothing loaded.
    f.playback->togglePlayback(second);
    QVERIFY(!b->playing);
    // A toggle on the current row unloads the player and clears the playing id; togglePlayPause()
    // keeps both and only pauses.
    QVERIFY(!f.playback->player());
    QVERIFY(f.state->playingID().isNull());
    QVERIFY(!f.state->isPlaying());
    QVERIFY(!f.model->isDictaphonePlayingBack());
    QVERIFY(!f.playback->isPlaybackTimerActive());
    QCOMPARE(f.state->inputLevel(), -60.0f);
    QVERIFY(!f.pipeline->dictaphone().activity().isRunning());
    // Old players go once the event loop has run; reports from them change nothing meanwhile.
    QTRY_VERIFY(f.recordingPlayers.made.constFirst().isNull());
}

void tst_DictaphonePlayback::endStateKeepsTheRecording()
{
    DictaphoneFixture f;
    const DictaphoneRecording recording = row(f.dir.filePath(QStringLiteral("a.m4a")));
    f.playback->playRecording(recording);
    FakeAudioPlayback &p = player(f);
    p.becomeReady(5);
    // Ticked into the state below, so the 0.0 expected after the end cannot be a value that had
    // never moved.
    p.positionSeconds = 4.9;
    f.state->setInputLevel(-12);
    QVERIFY(f.playbackTickers.tick());
    // The end comes as a report from the player, not as a call on the playback. It has to stop the
    // timer and reset time and meter without unloading anything.
    p.reachEnd();
    QVERIFY(!f.state->isPlaying());
    QVERIFY(!f.model->isDictaphonePlayingBack());
    QCOMPARE(f.state->playbackTime(), 0.0);
    QCOMPARE(f.state->inputLevel(), -60.0f);
    QVERIFY(!f.playback->isPlaybackTimerActive());
    // The panel keeps showing the recording, and play/pause plays it again from the start.
    QCOMPARE(f.state->playingID(), recording.id);
    // The very same player, still loaded: that is what lets play/pause start again without opening
    // the file a second time.
    QCOMPARE(f.playback->player(), &p);
    f.playback->togglePlayPause();
    QCOMPARE(p.positionSeconds, 0.0);
    QVERIFY(p.playing);
    QVERIFY(f.state->isPlaying());
    QVERIFY(f.model->isDictaphonePlayingBack());
    QVERIFY(f.playback->isPlaybackTimerActive());
}

void tst_DictaphonePlayback::pauseKeepsThePosition()
{
    DictaphoneFixture f;
    f.playback->playRecording(row(f.dir.filePath(QStringLiteral("a.m4a"))));
    FakeAudioPlayback &p = player(f);
    p.becomeReady(30);
    p.positionSeconds = 12;
    QVERIFY(f.playbackTickers.tick());
    // Set after the last tick, so that no tick can overwrite it before the pause; the -20 checked
    // below is then the value the pause left alone.
    f.state->setInputLevel(-20);
    f.playback->togglePlayPause();
    QVERIFY(!p.playing);
    QVERIFY(!f.state->isPlaying());
    QVERIFY(!f.model->isDictaphonePlayingBack());
    QVERIFY(!f.playback->isPlaybackTimerActive());
    // Pausing differs from reaching the end in two ways: the shown time stays at 12 instead of
    // going to 0, and the meter is not put back to its floor.
    QCOMPARE(f.state->playbackTime(), 12.0);
    QCOMPARE(f.state->inputLevel(), -20.0f);  // the meter keeps its last value
    f.playback->togglePlayPause();
    // The same player goes on from 12; a restart would show as 0 in the next check.
    QVERIFY(p.playing);
    QCOMPARE(p.positionSeconds, 12.0);  // not moved
    QVERIFY(f.playback->isPlaybackTimerActive());
    QVERIFY(f.model->isDictaphonePlayingBack());
}

void tst_DictaphonePlayback::seekTargets_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The target is position plus delta, kept between 0 and the duration. Here 4.2 - 10 = -5.8
    // becomes 0, and two rows down 57 + 10 = 67 becomes 60.
    QTest::newRow("-10 at 4.2 goes to 0") << 4.2 << -10.0 << 60.0 << 0.0;
    QTest::newRow("-10 at 25") << 25.0 << -10.0 << 60.0 << 15.0;
    QTest::newRow("+10 at 3 s before the end goes to the end") << 57.0 << 10.0 << 60.0 << 60.0;
    QTest::newRow("+10 in the middle") << 20.0 << 10.0 << 60.0 << 30.0;
    // A duration of 0 is a known bound and holds the target at 0, while the NaN of the next row
    // means unknown and sets no bound.
    QTest::newRow("+10 of a 0 s recording") << 0.0 << 10.0 << 0.0 << 0.0;
    // Comparisons with NaN are false and arithmetic on it gives NaN, so an unknown duration or
    // position needs a rule of its own; it does not come out right from a plain clamp.
    QTest::newRow("unknown duration: no upper bound") << 20.0 << 10.0 << nan << 30.0;
    QTest::newRow("unknown position counts as 0") << nan << 10.0 << 60.0 << 10.0;
}

void tst_DictaphonePlayback::seekTargets()
{
    QFETCH(double, current);
    QFETCH(double, delta);
    QFETCH(double, duration);
    QFETCH(double, expected);
    QCOMPARE(DictaphonePlayback::seekTarget(current, delta, duration), expected);
}

void tst_DictaphonePlayback::jumpButtons()
{
    DictaphoneFixture f;
    // Without a player the buttons do nothing.
    f.playback->seekForward();
    // Seeking back is just as harmless when no player exists: the shown time must not be touched
    // either.
    f.playback->seekBackward();
    QCOMPARE(f.state->playbackTime(), 0.0);

    f.playback->playRecording(row(f.dir.filePath(QStringLiteral("a.m4a"))));
    FakeAudioPlayback &p = player(f);
    // The duration must be known before the jumps, since it is the upper bound: without it,
    // forward from 57 would give 67 and not 60.
    p.becomeReady(60);
    p.positionSeconds = 4.2;
    f.playback->seekBackward();
    QCOMPARE(p.positionSeconds, 0.0);
    // The shown time changes with the jump itself; no tick lies between the call and this check.
    QCOMPARE(f.state->playbackTime(), 0.0);
    p.positionSeconds = 57;
    f.playback->seekForward();
    QCOMPARE(p.positionSeconds, 60.0);
    QCOMPARE(f.state->playbackTime(), 60.0);
}

void tst_DictaphonePlayback::dragHoldsAndReleaseSeeks()
{
    DictaphoneFixture f;
    f.playback->playRecording(row(f.dir.filePath(QStringLiteral("a.m4a"))));
    FakeAudioPlayback &p = player(f);
    p.becomeReady(60);
    p.positionSeconds = 10;
    QVERIFY(f.playbackTickers.tick());
    // Dragging changes only the shown time and raises the seeking flag; the player hears nothing
    // of it until the release.
    f.playback->dragSlider(42);
    QVERIFY(f.state->isSeeking());
    QCOMPARE(f.state->playbackTime(), 42.0);
    // The player keeps playing where it was, and the ticks no longer move the shown time.
    p.positionSeconds = 10.05;
    // The tick is still delivered, so the timer runs on during a drag. The flag is what keeps
    // 10.05 from replacing the 42 under the user's finger.
    QVERIFY(f.playbackTickers.tick());
    QCOMPARE(f.state->playbackTime(), 42.0);
    QCOMPARE(p.positionSeconds, 10.05);
    QVERIFY(p.playing);
    // The release takes the time shown last as the target, moves the player there and lowers the
    // flag, after which ticks move the shown time again.
    f.playback->releaseSlider();
    QVERIFY(!f.state->isSeeking());
    QCOMPARE(p.positionSeconds, 42.0);
    // Had the player stayed at 10.05, this tick would throw the slider back to it.
    QVERIFY(f.playbackTickers.tick());
    QCOMPARE(f.state->playbackTime(), 42.0);

    // A release without a player only ends the drag.
    f.playback->stopPlayback();
    // With nothing loaded, a drag can still begin; the release must lower the flag all the same,
    // or later ticks would go on being held back.
    f.playback->dragSlider(3);
    f.playback->releaseSlider();
    QVERIFY(!f.state->isSeeking());
}

void tst_DictaphonePlayback::sliderRange_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("expected");
    // The maximum is kept at 0.01 or more in these rows, so the slider has a range above 0 even
    // while the duration is 0 or unknown.
    QTest::newRow("0 s") << 0.0 << 0.01;
    QTest::newRow("negative") << -3.0 << 0.01;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0.01;
    // A usable duration passes through unrounded, so the end of the slider is the end of the
    // recording.
    QTest::newRow("75.9 s") << 75.9 << 75.9;
}

void tst_DictaphonePlayback::sliderRange()
{
    QFETCH(double, duration);
    QFETCH(double, expected);
    QCOMPARE(DictaphonePlayback::sliderMaximum(duration), expected);
}

void tst_DictaphonePlayback::failedOpenLeavesNothingLoaded()
{
    DictaphoneFixture f;
    const DictaphoneRecording good = row(f.dir.filePath(QStringLiteral("a.m4a")));
    const DictaphoneRecording broken = row(f.dir.filePath(QStringLiteral("broken.m4a")));
    // Both files exist and have content. The card has a separate text for a file that is missing,
    // and the text checked here must come from the failure the player reports.
    for (const DictaphoneRecording &recording : {good, broken}) {
        QFile file(recording.url.toLocalFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not audio");
    }
    f.state->recordings().insertAtTop(good);
    f.state->recordings().insertAtTop(broken);
    // A good recording plays first, so the failure of the second has a playing state to clear and
    // not just an empty one.
    f.playback->playRecording(good);
    player(f).becomeReady(10);
    f.playback->playRecording(broken);
    FakeAudioPlayback &p = player(f);
    // The kind of the failure picks the text on the card; the player's English description does
    // not appear in it.
    p.fail(QStringLiteral("Resource not found"), AudioPlayback::Failure::resource);
    QCOMPARE(f.state->errorMessage(), QStringLiteral("Lejátszás hiba: a fájl nem nyitható meg vagy nem olvasható"));
    // A playback failure belongs to the card's own error line and leaves the error line of the
    // ReaderModel empty.
    QVERIFY(f.model->errorMessage().isEmpty());
    QVERIFY(!f.playback->player());
    QVERIFY(f.state->playingID().isNull());
    QVERIFY(!f.state->isPlaying());
    QVERIFY(!f.model->isDictaphonePlayingBack());
    QVERIFY(!f.playback->isPlaybackTimerActive());
    // The rows stay.
    QCOMPARE(f.state->recordings().rowCount(), 2);
    // A failure without a text of its own still says it failed.
    f.playback->playRecording(broken);
    // No description and no kind given: the card falls back to the general reason that the file
    // cannot be played.
    player(f).fail({});
    QCOMPARE(f.state->errorMessage(), QStringLiteral("Lejátszás hiba: a fájl nem játszható le"));
    // The failed player is dropped only after its report; it must not crash anything meanwhile.
    QTRY_VERIFY(f.recordingPlayers.last() == nullptr);
    // The next play clears the line.
    f.playback->playRecording(good);
    // The line is cleared when the play starts, before the new player has reported anything.
    QVERIFY(f.state->errorMessage().isEmpty());
}

void tst_DictaphonePlayback::refusalFromInsideLoad_data()
{
    QTest::addColumn<bool>("afterAnother");
    QTest::newRow("first play") << false;
    QTest::newRow("while another plays") << true;
}

void tst_DictaphonePlayback::refusalFromInsideLoad()
{
    // Some players report a file they cannot open from inside load(): the report stops the playback
    // and lets the player go before play() would be called on it.
    QFETCH(bool, afterAnother);
    DictaphoneFixture f;
    const QString path = f.dir.filePath(QStringLiteral("refused.m4a"));
    QFile file(path);
    // Opened only to create the file; it stays empty, which is enough because the fake players
    // read nothing.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const DictaphoneRecording other = row(path);
    // Same path but another id, so playing it is a start of a different recording and not a second
    // press on the same row.
    const DictaphoneRecording refused = row(path);
    if (afterAnother) {
        f.playback->playRecording(other);
        player(f).becomeReady(5);
    }
    // A second playback on the fixture's state whose players carry failureOnLoad, so their report
    // arrives while playRecording() is still busy loading.
    DictaphonePlayback playback(
        *f.state,
        [] {
            auto made = std::make_unique<FakeAudioPlayback>();
            made->failureOnLoad = QStringLiteral("Could not open file");
            return made;
        },
        f.playbackTickers.factory());
    // Both playbacks write to one state, so the fixture's own is stopped before the second starts.
    if (afterAnother)
        f.playback->stopPlayback();
    // No waiting follows: the failure is handled inside this call, and when it returns the state
    // must already be that of nothing loaded.
    playback.playRecording(refused);
    QCOMPARE(f.state->errorMessage(), QStringLiteral("Lejátszás hiba: a fájl nem nyitható meg vagy nem olvasható"));
    QVERIFY(!playback.player());
    QVERIFY(f.state->playingID().isNull());
    QVERIFY(!f.state->isPlaying());
    QVERIFY(!f.model->isDictaphonePlayingBack());
    QVERIFY(!playback.isPlaybackTimerActive());
}

void tst_DictaphonePlayback::failureReasonInTheInterfaceLanguage_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<AudioPlayback::Failure>("failure");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("reason");
    // A row stores exactly the type it is given, and that has to match the column. The bare
    // enumerator is therefore wrapped in an AppLanguage.
    const auto hu = AppLanguage(AppLanguage::hu);
    const auto en = AppLanguage(AppLanguage::en);
    QTest::newRow("resource, Hungarian") << hu << AudioPlayback::Failure::resource << "Could not open file"
                                         << "a fájl nem nyitható meg vagy nem olvasható";
    QTest::newRow("resource, English") << en << AudioPlayback::Failure::resource << "Could not open file"
                                       << "the file cannot be opened or read";
    QTest::newRow("format, Hungarian") << hu << AudioPlayback::Failure::format << "Not a supported format"
                                       << "a fájl formátuma nem játszható le";
    QTest::newRow("format, English") << en << AudioPlayback::Failure::format << "Not a supported format"
                                     << "the file's format cannot be played";
    QTest::newRow("access, Hungarian") << hu << AudioPlayback::Failure::accessDenied << "Access denied"
                                       << "nincs jogosultság a fájl olvasásához";
    QTest::newRow("access, English") << en << AudioPlayback::Failure::accessDenied << "Access denied"
                                     << "there is no permission to read the file";
    // The description names a library file; the card must show a plain sentence instead and leave
    // the name to the log.
    QTest::newRow("no audio module, English")
        << en << AudioPlayback::Failure::moduleMissing << "libpvx_module_audio.so: cannot open shared object file"
        << "the audio playback module could not be loaded";
    // Only the reason is German here; the test puts the Hungarian prefix in front of it, as in the
    // other rows.
    QTest::newRow("other, German") << AppLanguage(AppLanguage::de) << AudioPlayback::Failure::other
                                   << "Unknown error" << "die Datei lässt sich nicht abspielen";
}

void tst_DictaphonePlayback::failureReasonInTheInterfaceLanguage()
{
    // The player's own description is the media backend's English: the card gives the kind of the
    // failure in the interface language after the fixed prefix, and the description goes to the log.
    QFETCH(AppLanguage, language);
    QFETCH(AudioPlayback::Failure, failure);
    QFETCH(QString, description);
    QFETCH(QString, reason);
    DictaphoneFixture f;
    // Set before the failure is reported, since that is when the reason is put into words.
    f.model->setUiLanguage(language);
    const DictaphoneRecording recording = row(f.dir.filePath(QStringLiteral("take.m4a")));
    f.state->recordings().insertAtTop(recording);
    f.playback->playRecording(recording);
    // Announced before the failure, because Qt Test matches only messages that come later. It also
    // fails the test if the warning never appears, so this checks that the description reaches the
    // log. The description is escaped since it may hold characters such as dots that mean
    // something in a pattern.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("recording does not play.*") + QRegularExpression::escape(description)));
    player(f).fail(description, failure);
    QCOMPARE(f.state->errorMessage(), QStringLiteral("Lejátszás hiba: ") + reason);
    QVERIFY(!f.state->errorMessage().contains(description, Qt::CaseInsensitive));
    QVERIFY(!f.playback->player());
    QVERIFY(f.state->playingID().isNull());
}

void tst_DictaphonePlayback::missingOrBrokenFileOnTheRealPlayer_data()
{
    // There is one row per kind of file and language; in the rows called missing, the test writes
    // nothing to the path.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<AppLanguage>("language");
    QTest::newRow("missing") << QStringLiteral("missing") << AppLanguage(AppLanguage::hu);
    QTest::newRow("missing, English") << QStringLiteral("missing") << AppLanguage(AppLanguage::en);
    QTest::newRow("truncated") << QStringLiteral("truncated") << AppLanguage(AppLanguage::hu);
    QTest::newRow("truncated, English") << QStringLiteral("truncated") << AppLanguage(AppLanguage::en);
    QTest::newRow("not audio") << QStringLiteral("garbage") << AppLanguage(AppLanguage::hu);
    QTest::newRow("not audio, English") << QStringLiteral("garbage") << AppLanguage(AppLanguage::en);
}

void tst_DictaphonePlayback::missingOrBrokenFileOnTheRealPlayer()
{
    // Qt's player on the test's audio server, with a file that is gone, one cut in half (no index)
    // and one that is no audio: no crash, the error line says it, nothing is loaded.
    QFETCH(QString, kind);
    QFETCH(AppLanguage, language);
    DictaphoneFixture f;
    f.model->setUiLanguage(language);
    const QString path = f.dir.filePath(QStringLiteral("take.m4a"));
    if (kind == QLatin1String("truncated")) {
        const QString whole = f.dir.filePath(QStringLiteral("whole.m4a"));
        // A valid file of 3 s is written first, so that the half copied from it is a real
        // recording broken off and not just noise.
        MediaSynth::writeAudio(whole, test::tone(3.0, 44100));
        QFile in(whole);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, so all bytes are on disk before the player
        // opens it.
        out.write(bytes.left(bytes.size() / 2));
    } else if (kind == QLatin1String("garbage")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(20000, 'x'));
    }
    // Qt's player and a real ticker this time; the fixture supplies the state, the model and the
    // folder, while its own playback stays unused.
    DictaphonePlayback playback(
        *f.state, [] { return std::make_unique<QtAudioPlayback>(); }, QtTicker::factory());
    // Not made with row(), which would create the file and so spoil the case where it is missing.
    const DictaphoneRecording recording{QUuid::createUuid(), QStringLiteral("Rec"), QUrl::fromLocalFile(path),
                                        QDateTime::currentDateTimeUtc(), 3};
    f.state->recordings().insertAtTop(recording);
    playback.playRecording(recording);
    // The real player reports through the event loop, in its own time, so the test polls for the
    // error line for up to 15 s.
    QTRY_VERIFY_WITH_TIMEOUT(!f.state->errorMessage().isEmpty(), 15000);
    QVERIFY2(f.state->errorMessage().startsWith(QStringLiteral("Lejátszás hiba: ")),
             qPrintable(f.state->errorMessage()));
    // Only the missing file has a predictable text, and it names the path. Which kind of failure
    // the other two produce is up to the media backend.
    if (kind == QLatin1String("missing")) {
        QCOMPARE(f.state->errorMessage(),
                 QStringLiteral("Lejátszás hiba: ")
                     + UIStr::label(UIStr::LabelKey::dictaphoneRecordingFileMissing, language).arg(path));
    } else {
        // Qt's own reason is not shown: one of ours, in the interface language, is.
        QStringList ours;
        // Each of these four kinds is accepted, because the backend may call a damaged file a
        // resource problem on one system and a format problem on another.
        for (const auto failure : {AudioPlayback::Failure::resource, AudioPlayback::Failure::format,
                                   AudioPlayback::Failure::accessDenied, AudioPlayback::Failure::other})
            ours.append(QStringLiteral("Lejátszás hiba: ") + DictaphoneFailures::playbackFailed(failure, language));
        QVERIFY2(ours.contains(f.state->errorMessage()), qPrintable(f.state->errorMessage()));
    }
    QVERIFY(!playback.player());
    QVERIFY(f.state->playingID().isNull());
    QVERIFY(!f.state->isPlaying());
    QCOMPARE(f.state->recordings().rowCount(), 1);
    // A second press on the same row does the same, and nothing crashes.
    playback.playRecording(recording);
    // Both conditions together: a play first clears the line, so a text with no player left means
    // that the second failure has come and been dealt with.
    QTRY_VERIFY_WITH_TIMEOUT(!f.state->errorMessage().isEmpty() && !playback.player(), 15000);
    // Gives reports still on their way from the dropped players time to arrive, to show that they
    // bring nothing back.
    QTest::qWait(200);
    QVERIFY(f.state->playingID().isNull());
}

void tst_DictaphonePlayback::levelsFollowThePosition()
{
    // A second of a sine at half scale: about -9 dBFS wherever the player is within it.
    DictaphoneFixture f;
    const QString path = f.dir.filePath(QStringLiteral("levels.m4a"));
    // Half scale means an RMS of 0.5 / sqrt(2) = 0.354, and 20 * log10(0.354) is about -9.03 dB.
    MediaSynth::writeAudio(path, test::tone(1.0, 44100));
    f.playback->playRecording(row(path));
    FakeAudioPlayback &p = player(f);
    p.becomeReady(1.0);
    p.positionSeconds = 0.5;
    QVERIFY(f.playbackTickers.tick());
    QCOMPARE(f.state->inputLevel(), -60.0f);  // the levels are not ready yet
    QSignalSpy ready(f.playback.get(), &DictaphonePlayback::levelsReady);
    // Asked first, because the levels may be ready already, and waiting for a signal that has been
    // sent would run into the timeout.
    QVERIFY(f.playback->hasLevels() || ready.wait(30000));
    // Finished levels alone do not move the meter; the next tick looks up the one for the current
    // position. The range checked is wide, as encoding alters the samples a little.
    QVERIFY(f.playbackTickers.tick());
    QVERIFY2(f.state->inputLevel() > -20.0f && f.state->inputLevel() < 0.5f,
             qPrintable(QString::number(f.state->inputLevel())));
    p.positionSeconds = 5.0;  // beyond the levels
    QVERIFY(f.playbackTickers.tick());
    QCOMPARE(f.state->inputLevel(), -60.0f);
    // 0.07 s falls in the second entry, so one entry covers 0.07 s at most. A NaN or negative
    // position has no entry and reads as the floor, just like one past the end.
    QCOMPARE(DictaphonePlayback::levelAt({-5.0f, -10.0f}, 0.07), -10.0f);
    QCOMPARE(DictaphonePlayback::levelAt({-5.0f, -10.0f}, std::numeric_limits<double>::quiet_NaN()), -60.0f);
    QCOMPARE(DictaphonePlayback::levelAt({-5.0f, -10.0f}, -1), -60.0f);
}

void tst_DictaphonePlayback::decibelLevels_data()
{
    QTest::addColumn<double>("rms");
    QTest::addColumn<float>("expected");
    // The level is 20 * log10(rms): 1.0 gives 0 and 0.5 gives about -6.02.
    QTest::newRow("full scale") << 1.0 << 0.0f;
    QTest::newRow("half") << 0.5 << -6.02f;
    QTest::newRow("silence") << 0.0 << -60.0f;
    // 1e-6 would be -120 dB and is raised to the floor of -60. Silence needs the same floor, as
    // the logarithm of 0 is minus infinity.
    QTest::newRow("below the floor") << 1e-6 << -60.0f;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << -60.0f;
}

void tst_DictaphonePlayback::decibelLevels()
{
    QFETCH(double, rms);
    QFETCH(float, expected);
    const std::vector<float> levels = DictaphonePlayback::decibelLevels({rms});
    QCOMPARE(levels.size(), size_t(1));
    // An absolute tolerance, because the expected -6.02 is itself rounded from -6.0206.
    QVERIFY2(std::abs(levels.front() - expected) < 0.01f, qPrintable(QString::number(levels.front())));
}

void tst_DictaphonePlayback::realPlaybackOnTheNullSink()
{
    // scripts/test gives the tests an audio server whose default output is a null sink.
    DictaphoneFixture f;
    const QString path = f.dir.filePath(QStringLiteral("real.m4a"));
    MediaSynth::writeAudio(path, test::tone(1.5, 44100));
    DictaphonePlayback playback(
        *f.state, [] { return std::make_unique<QtAudioPlayback>(); }, QtTicker::factory());
    playback.playRecording(row(path));
    // True straight after the call, before the player has opened the file: the state says what was
    // asked for, and a failure would take it back later.
    QVERIFY(f.state->isPlaying());
    // The duration is known only once the file is loaded, and the encoded length need not be
    // exactly 1.5 s.
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(f.state->playbackDuration() - 1.5) < 0.1, 15000);
    // This and the next condition hold only while the tone runs, because at the end the time goes
    // back to 0 and the meter to its floor. They have to be seen within its 1.5 s.
    QTRY_VERIFY_WITH_TIMEOUT(f.state->playbackTime() > 0.2, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(f.state->inputLevel() > -30.0f, 15000);
    // Played to its end: the recording stays current, nothing plays.
    QTRY_VERIFY_WITH_TIMEOUT(!f.state->isPlaying(), 15000);
    // Tells a normal end from a failure, which also stops the playing but clears the id and sets
    // the error line.
    QVERIFY(!f.state->playingID().isNull());
    QVERIFY(!f.model->isDictaphonePlayingBack());
    QCOMPARE(f.state->inputLevel(), -60.0f);
    QVERIFY(f.state->errorMessage().isEmpty());
    // After the end the recording is still loaded, so it takes an explicit stop to let the player
    // go.
    playback.stopPlayback();
}

PVX_AUDIO_TEST_MAIN(tst_DictaphonePlayback)

} // namespace tst_DictaphonePlayback

#include "tst_DictaphonePlayback.moc"
