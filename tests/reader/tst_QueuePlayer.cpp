/*
 * Drives QueuePlayer with fake playbacks that the tests steer by hand, and reads the outcome
 * mostly from the ReaderModel, where the player puts its queue, index, times, status and error
 * texts. init() builds a fresh chain for every test: defaults, model, then the player, which gets
 * its playbacks from m_players. The queue takes in existing files, so tests create or delete small
 * files to decide what can play. The effect of reachEnd() is checked at once, while fail() and
 * becomeReady() need settle() first, because their reports are queued.
 */
#include "common/UserDefaults.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderModel.h"
#include "support/FakeAudioPlayback.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_QueuePlayer {

using namespace pvx;
using pvx::test::FakeAudioPlayback;
using Stage = ReaderModel::WorkStage;

// The queue player against scripted players: queue building, the item it starts from, advancing,
// the ends of the queue, pause, the speech results, late reports of replaced items and stopping.
class TestQueuePlayer : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests, so files of earlier tests are still in it. file() therefore removes a
    // name before using it again.
    QTemporaryDir m_dir;
    // This and the next members are declared in order of dependence. C++ destroys them in reverse,
    // so the player goes before the factory, the model and the defaults it was built on.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<ReaderModel> m_model;
    // Its list `made` holds the playbacks created so far. Its size tells a test whether the player
    // started a new one or kept the old.
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<QueuePlayer> m_player;

    ReaderModel &model() { return *m_model; }
    QueuePlayer &player() { return *m_player; }
    // Null while nothing is loaded, since qobject_cast passes a null pointer on. Ask again after a
    // change of track: a pointer kept from before refers to the replaced playback, which is
    // deleted once the main loop runs.
    FakeAudioPlayback *current() { return qobject_cast<FakeAudioPlayback *>(m_player->currentPlayback()); }

    // A file `name` in the test folder; `exists` false leaves only its URL.
    QUrl file(const QString &name, bool exists = true)
    {
        const QString path = m_dir.filePath(name);
        // Done in both cases: with `exists` false, a file left under this name by an earlier test
        // or data row would otherwise still be found.
        QFile::remove(path);
        if (exists) {
            QFile out(path);
            // QVERIFY cannot be used here, because on failure it returns without a value and this
            // function has to return a URL. So the run is aborted.
            if (!out.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(path));
            out.write(name.toUtf8());
        }
        return QUrl::fromLocalFile(path);
    }

    QList<QUrl> files(const QStringList &names)
    {
        QList<QUrl> urls;
        for (const QString &name : names)
            urls.append(file(name));
        return urls;
    }

    // Runs the main loop until the queued status reports are applied.
    static void settle() { QCoreApplication::processEvents(); }

private Q_SLOTS:
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
        // Has to be stored before the model is built, so that the model starts with English and
        // the English texts expected below fit.
        m_defaults->setValue(ReaderModel::uiLanguageKey, QStringLiteral("en"));
        m_model = std::make_unique<ReaderModel>(*m_defaults);
        // Forgets the playbacks of the previous test, so that checks of the list's size count from
        // zero.
        m_players.made.clear();
        m_player = std::make_unique<QueuePlayer>(*m_model, m_players.factory());
    }

    void cleanup()
    {
        // The player goes first because it refers to the model. Without this, init() would replace
        // the model while the previous player was still alive.
        m_player.reset();
        m_model.reset();
    }

    // Files marked "-" are missing. The start item is the caller's URL at the clamped index, else
    // the next existing one, else the nearest earlier one; the status names the caller's title only
    // for the item it meant.
    void playQueueStartsAtTheMeantItem_data()
    {
        // `start` counts in the list the caller passes, missing files included; `count` and
        // `index` refer to the queue that is left without them.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("status");

        const QStringList abc{"a.m4a", "b.m4a", "c.m4a"};
        QTest::newRow("all there") << abc << 1 << 3 << 1 << "b.m4a"
                                   << "Playing: Title";
        // The queue becomes a, c. The caller's item 2 is c, now at index 1, and it keeps the
        // caller's title because it is the one that was meant.
        QTest::newRow("second missing, start 2 plays the third")
            << QStringList{"a.m4a", "-b.m4a", "c.m4a"} << 2 << 2 << 1 << "c.m4a"
            << "Playing: Title";
        // -4 is clamped to 0. In the next row 17 is clamped to 2, the last item. A clamped item
        // still counts as the meant one and keeps the title.
        QTest::newRow("negative start") << abc << -4 << 3 << 0 << "a.m4a"
                                        << "Playing: Title";
        QTest::newRow("start beyond the end") << abc << 17 << 3 << 2 << "c.m4a"
                                              << "Playing: Title";
        // Item 1 is missing, so c plays from index 1 of the queue a, c. The title given was for b,
        // so the status shows the file name instead.
        QTest::newRow("meant item gone: the next one")
            << QStringList{"a.m4a", "-b.m4a", "c.m4a"} << 1 << 2 << 1 << "c.m4a"
            << "Playing: c.m4a";
        // Nothing follows the missing c, so the search turns back to b, at index 1 of the queue a,
        // b.
        QTest::newRow("meant last item gone: the one before")
            << QStringList{"a.m4a", "b.m4a", "-c.m4a"} << 2 << 2 << 1 << "b.m4a"
            << "Playing: b.m4a";
        // Both items have the same URL. Finding the start by its URL alone would give index 0; the
        // second one was meant, so it must be 1.
        QTest::newRow("same file twice") << QStringList{"a.m4a", "a.m4a"} << 1 << 2 << 1 << "a.m4a"
                                         << "Playing: Title";
    }

    void playQueueStartsAtTheMeantItem()
    {
        QFETCH(QStringList, names);
        QFETCH(int, start);
        QList<QUrl> urls;
        for (const QString &name : names)
            urls.append(name.startsWith('-') ? file(name.mid(1), false) : file(name));

        player().playQueue(urls, start, QStringLiteral("Title"));

        // QTEST compares with the named column of the current data row, so that column needs no
        // QFETCH.
        QTEST(model().playerQueueCount(), "count");
        QCOMPARE(model().playerQueueURLs().size(), model().playerQueueCount());
        QTEST(model().playerQueueIndex(), "index");
        QVERIFY(current());
        QTEST(current()->url.fileName(), "played");
        // The index in the model and the loaded file must belong together, whichever way the start
        // was found.
        QCOMPARE(current()->url, model().playerQueueURLs().at(model().playerQueueIndex()));
        QVERIFY(current()->playing);
        QVERIFY(model().isPlayerPlaying());
        QTEST(model().statusLine(), "status");
        QVERIFY(player().isTicking());
    }

    void playQueueWithoutExistingFiles()
    {
        // Something plays first, so the failing call below has a queue, a playback and a running
        // timer to clear away.
        player().playQueue(files({"a.m4a"}), 0, QStringLiteral("a.m4a"));
        // Emptied so that the message checked below can come from the second call alone.
        model().setErrorMessage({});
        player().playQueue({file("gone.m4a", false), file("also-gone.m4a", false)}, 0, QStringLiteral("x"));

        QCOMPARE(model().errorMessage(), QStringLiteral("Playback queue is empty."));
        QCOMPARE(model().statusLine(), QStringLiteral("Play failed."));
        QCOMPARE(model().playerQueueCount(), 0);
        QVERIFY(!model().isPlayerPlaying());
        QVERIFY(!player().currentPlayback());
        QVERIFY(!player().isTicking());

        // An empty list ends the same way as a list of missing files.
        player().playQueue({}, 0, QStringLiteral("x"));
        QCOMPARE(model().statusLine(), QStringLiteral("Play failed."));
    }

    void endOfItemAdvancesAndTheLastOneStays()
    {
        player().playQueue(files({"a.m4a", "b.m4a", "c.m4a"}), 0, QStringLiteral("a.m4a"));
        current()->reachEnd();
        // Checked without settle(): the player has to move on while reachEnd() is still running.
        QCOMPARE(model().playerQueueIndex(), 1);
        QCOMPARE(current()->url.fileName(), QStringLiteral("b.m4a"));
        QCOMPARE(model().statusLine(), QStringLiteral("Playing: b.m4a"));
        QVERIFY(model().isPlayerPlaying());

        // The third file goes while the second plays: it is passed over and the queue ends.
        QFile::remove(model().playerQueueURLs().at(2).toLocalFile());
        FakeAudioPlayback *second = current();
        second->reachEnd();
        // The last playback is kept loaded at the end of the queue, which is what lets play/pause
        // start it again below.
        QCOMPARE(current(), second);
        QVERIFY(!model().isPlayerPlaying());
        QCOMPARE(model().statusLine(), QStringLiteral("Playback finished."));
        QCOMPARE(model().playerQueueIndex(), 1);
        // Still 3 although the third file is gone: with nothing left to move to, the queue stays
        // as it was. Compare endOfItemSkipsVanishedFiles(), where a later file exists and the
        // missing one is dropped from the count.
        QCOMPARE(model().playerQueueCount(), 3);
        QVERIFY(player().isTicking());

        // After the end play/pause starts the same player again.
        player().togglePlayPause();
        // The same object as before, so the finished item was resumed and not loaded anew.
        QCOMPARE(current(), second);
        QVERIFY(second->playing);
        QCOMPARE(model().statusLine(), QStringLiteral("Playing."));
    }

    void endOfItemSkipsVanishedFiles()
    {
        player().playQueue(files({"a.m4a", "b.m4a", "c.m4a"}), 0, QStringLiteral("a.m4a"));
        QFile::remove(model().playerQueueURLs().at(1).toLocalFile());
        current()->reachEnd();
        QCOMPARE(current()->url.fileName(), QStringLiteral("c.m4a"));
        // b has been dropped from the queue, so c, formerly at index 2, is now at index 1. Count,
        // index and titles have to change together.
        QCOMPARE(model().playerQueueCount(), 2);
        QCOMPARE(model().playerQueueIndex(), 1);
        QCOMPARE(player().playerQueueTitles(), (QStringList{"a.m4a", "c.m4a"}));
    }

    void previousAndNextAtTheEndsChangeNothing_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("next");
        QTest::newRow("previous on the first") << 0 << false;
        QTest::newRow("next on the last") << 2 << true;
    }

    void previousAndNextAtTheEndsChangeNothing()
    {
        QFETCH(int, start);
        QFETCH(bool, next);
        player().playQueue(files({"a.m4a", "b.m4a", "c.m4a"}), start, QStringLiteral("Title"));
        FakeAudioPlayback *before = current();
        // Set up after playQueue(), so that its own status and index changes are not counted.
        QSignalSpy status(&model(), &ReaderModel::statusLineChanged);
        QSignalSpy index(&model(), &ReaderModel::playerQueueIndexChanged);

        next ? player().playNextTrack() : player().playPreviousTrack();

        QCOMPARE(current(), before);
        QCOMPARE(status.count(), 0);
        QCOMPARE(index.count(), 0);
        // One playback in all: the item at the end of the queue is not restarted either.
        QCOMPARE(m_players.made.size(), 1);
    }

    void previousAndNextMoveOneItem()
    {
        player().playQueue(files({"a.m4a", "b.m4a", "c.m4a"}), 1, QStringLiteral("b.m4a"));
        player().playNextTrack();
        QCOMPARE(model().playerQueueIndex(), 2);
        QCOMPARE(model().statusLine(), QStringLiteral("Playing: c.m4a"));
        // Two steps back from index 2, by way of 1 to 0.
        player().playPreviousTrack();
        player().playPreviousTrack();
        QCOMPARE(model().playerQueueIndex(), 0);
        QCOMPARE(current()->url.fileName(), QStringLiteral("a.m4a"));

        // Without a queue neither does anything.
        player().stopPlayback();
        // The queue is empty after stopPlayback(), so there is no neighbour to move to and no
        // playback may be created.
        player().playNextTrack();
        player().playPreviousTrack();
        QVERIFY(!player().currentPlayback());
    }

    void togglePlayPause()
    {
        QSignalSpy status(&model(), &ReaderModel::statusLineChanged);
        // Nothing is loaded yet, so the call must not even touch the status line.
        player().togglePlayPause();
        QCOMPARE(status.count(), 0);
        QVERIFY(!model().isPlayerPlaying());

        // Switched while the player exists: its texts have to follow the model's current language,
        // not the one it was built with.
        model().setUiLanguage(AppLanguage::de);
        player().playQueue(files({"a.m4a"}), 0, QStringLiteral("a.m4a"));
        QCOMPARE(model().statusLine(), QStringLiteral("Wiedergabe: a.m4a"));
        player().togglePlayPause();
        QVERIFY(!model().isPlayerPlaying());
        QVERIFY(!current()->playing);
        QCOMPARE(model().statusLine(), QStringLiteral("Pausiert."));
        player().togglePlayPause();
        QVERIFY(model().isPlayerPlaying());
        QVERIFY(current()->playing);
        // Resuming gives the short text without a title; the title appears when an item is
        // started.
        QCOMPARE(model().statusLine(), QStringLiteral("Wiedergabe."));
    }

    // What the last speech run left, in the order it is looked for.
    void playLastTTS_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<bool>("combined");
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("missingParts");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("error");

        // The three parts exist too, but the combined file comes first, so the queue has a single
        // item.
        QTest::newRow("combined file") << Stage::idle << true << 3 << 0 << 1 << "Playing: tts_combined.m4a"
                                       << "";
        QTest::newRow("parts without a combined file")
            << Stage::idle << false << 3 << 0 << 3 << "Playing: TTS parts (3)"
            << "";
        // The first of four parts is missing. The number in the status counts the three that can
        // play, not the four recorded.
        QTest::newRow("only the existing parts") << Stage::idle << false << 4 << 1 << 3 << "Playing: TTS parts (3)"
                                                 << "";
        // Both parts and the combined file are missing, so there is an error and the queue stays
        // empty.
        QTest::newRow("nothing to play") << Stage::idle << false << 2 << 2 << 0 << "Play failed."
                                         << "No TTS audio to play.";
        // The files are there, but the speech stage is still active, so the call does nothing: no
        // queue, no error, and the status the model started with.
        QTest::newRow("speech run still going") << Stage::tts << true << 3 << 0 << 0 << "Kész."
                                                << "";
    }

    void playLastTTS()
    {
        QFETCH(Stage, stage);
        QFETCH(bool, combined);
        QFETCH(int, parts);
        QFETCH(int, missingParts);

        QList<QUrl> partURLs;
        // The missing parts are the first ones: with 4 parts and 1 missing, part 000 has no file
        // and 001 to 003 do. The number is padded with zeros to three digits.
        for (int k = 0; k < parts; ++k)
            partURLs.append(file(QStringLiteral("tts_part_%1.m4a").arg(k, 3, 10, QLatin1Char('0')), k >= missingParts));
        model().setLastTTSM4AParts(partURLs);
        // The URL is set in every row, even when its file does not exist. So the choice has to
        // depend on the file and not on whether a URL is recorded.
        model().setLastTTSCombinedM4A(file(QStringLiteral("tts_combined.m4a"), combined));
        model().setStage(stage);

        player().playLastTTS();

        QTEST(model().playerQueueCount(), "count");
        QTEST(model().statusLine(), "status");
        QTEST(model().errorMessage(), "error");
    }

    void playSelectedAudio()
    {
        player().playSelectedAudio();
        QCOMPARE(model().errorMessage(), QStringLiteral("Nincs importált hangfájl."));
        // The error is set, but the status line keeps the text the model started with.
        QCOMPARE(model().statusLine(), QStringLiteral("Kész."));

        // Cleared so that the same message, expected again below, must have been set anew.
        model().setErrorMessage({});
        // A URL is set but its file does not exist, which has to end like no selection at all.
        model().setSelectedAudioURL(file("gone.m4a", false));
        player().playSelectedAudio();
        QCOMPARE(model().errorMessage(), QStringLiteral("Nincs importált hangfájl."));
        QVERIFY(!player().currentPlayback());

        // The space in the name shows that the status uses the plain file name and not the encoded
        // form of the URL.
        model().setSelectedAudioURL(file("voice memo.m4a"));
        player().playSelectedAudio();
        QCOMPARE(current()->url, model().selectedAudioURL());
        QCOMPARE(model().statusLine(), QStringLiteral("Playing: voice memo.m4a"));
    }

    void failureOfTheCurrentItem_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("error");
        QTest::newRow("with a description") << "Could not open file"
                                            << "Player item failed: Could not open file";
        // With no description, the word "unknown" fills the place, so the message does not end
        // after the colon.
        QTest::newRow("without one") << ""
                                     << "Player item failed: unknown";
    }

    void failureOfTheCurrentItem()
    {
        QFETCH(QString, description);
        player().playQueue(files({"a.m4a", "b.m4a"}), 0, QStringLiteral("a.m4a"));
        current()->fail(description);
        // The failure is reported through the main loop, so nothing below would hold before this
        // call.
        settle();
        QTEST(model().errorMessage(), "error");
        QCOMPARE(model().statusLine(), QStringLiteral("Playback failed."));
        QVERIFY(!model().isPlayerPlaying());
        // The queue stays on the failed item.
        QCOMPARE(model().playerQueueIndex(), 0);
        // No second playback: unlike the end of an item, a failure does not move on to b.
        QCOMPARE(m_players.made.size(), 1);
    }

    // Reports of an item that has been replaced arrive after the change: they must not land on
    // the item that plays now.
    void reportsOfAReplacedItemAreDropped()
    {
        player().playQueue(files({"a.m4a", "b.m4a", "c.m4a"}), 0, QStringLiteral("a.m4a"));
        // A QPointer becomes null when its object is deleted, so the test can tell whether the
        // replaced playback still exists without touching freed memory.
        QPointer<FakeAudioPlayback> first = current();
        first->fail(QStringLiteral("late failure"));
        // The failure is still queued when the track changes; its report is delivered by settle()
        // below, when b is already playing.
        player().playNextTrack();
        QVERIFY(first);  // still on its way out
        // If this end were taken for that of b, the queue would move on to index 2.
        first->reachEnd();
        settle();

        QCOMPARE(model().errorMessage(), QString());
        QVERIFY(model().isPlayerPlaying());
        QCOMPARE(model().playerQueueIndex(), 1);
        QCOMPARE(model().statusLine(), QStringLiteral("Playing: b.m4a"));

        // The replaced player is gone once the main loop has run; the current one still reports.
        QTRY_VERIFY(!first);
        // Shows that the player has not stopped listening altogether: the duration of the current
        // playback still reaches the model.
        current()->becomeReady(4.5);
        settle();
        QCOMPARE(model().playerDuration(), 4.5);
    }

    void positionTicks()
    {
        QCOMPARE(QueuePlayer::tickIntervalMs, 250);
        player().playQueue(files({"a.m4a"}), 0, QStringLiteral("a.m4a"));
        // Not known yet: both stay 0.
        player().handleTimeTick();
        // The tick is called directly here, so there is no need to wait for the timer.
        QCOMPARE(model().playerCurrentTime(), 0.0);
        QCOMPARE(model().playerDuration(), 0.0);

        current()->positionSeconds = 1.25;
        current()->durationSeconds = 3.0;
        // No tick is called by hand here. The check waits for the player's own timer, which shows
        // that it really runs.
        QTRY_COMPARE(model().playerCurrentTime(), 1.25);
        QCOMPARE(model().playerDuration(), 3.0);

        // A ready report without a finite duration keeps the one known.
        current()->durationSeconds = std::numeric_limits<double>::infinity();
        // Sent by hand, so that the report arrives with the infinite duration just set. Taking it
        // over would replace the known 3.0.
        Q_EMIT current()->statusChanged(AudioPlayback::Status::readyToPlay, {}, AudioPlayback::Failure::none);
        settle();
        QCOMPARE(model().playerDuration(), 3.0);

        player().seek(2.0);
        QCOMPARE(current()->positionSeconds, 2.0);
        // seek() updates the model at once; a view need not wait up to 250 ms for the next tick.
        QCOMPARE(model().playerCurrentTime(), 2.0);
    }

    void stopAllClearsThePlayer()
    {
        // Starts at index 1, and the position and duration are made non-zero below, so that the
        // zeros checked after the stop prove a reset and not just untouched values.
        player().playQueue(files({"a.m4a", "b.m4a"}), 1, QStringLiteral("b.m4a"));
        current()->positionSeconds = 0.75;
        current()->becomeReady(2.0);
        settle();
        player().handleTimeTick();
        QPointer<FakeAudioPlayback> playing = current();

        // Called on the model and not on the player, so this also checks that the two are
        // connected.
        model().stopAll();

        QVERIFY(!model().isPlayerPlaying());
        QCOMPARE(model().playerCurrentTime(), 0.0);
        QCOMPARE(model().playerDuration(), 0.0);
        QCOMPARE(model().playerQueueIndex(), 0);
        QCOMPARE(model().playerQueueCount(), 0);
        QVERIFY(model().playerQueueURLs().isEmpty());
        QVERIFY(player().playerQueueTitles().isEmpty());
        QVERIFY(!player().currentPlayback());
        QVERIFY(!player().isTicking());
        // The player has let go of the playback, but it still exists because the main loop has not
        // run since. It must have been paused exactly once, or it would go on sounding until
        // deleted.
        QVERIFY(playing && playing->pauseCalls == 1);
        // Its late end changes nothing.
        playing->reachEnd();
        // If the late end still reached the player, the text for a finished queue could replace
        // this one.
        QCOMPARE(model().statusLine(), QStringLiteral("Stopped."));
    }
};

PVX_GUILESS_TEST_MAIN(TestQueuePlayer)

} // namespace tst_QueuePlayer

#include "tst_QueuePlayer.moc"
