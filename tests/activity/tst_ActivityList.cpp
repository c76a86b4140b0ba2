/*
 * Tests Activity, one operation that can run, fail or be cancelled, and ActivityList, the model
 * that collects activities and decides which of them the board shows. The test functions build
 * their own activities and list on the stack, drive the activities through start, finish, fail and
 * abort, and check what the list, its roles and its signals report. Much of it turns on the
 * difference between the order of events, the order in the list and the fixed order of the kinds.
 * The last test drives an activity through the flags of another object instead of calling start
 * and finish.
 */
#include "activity/Activity.h"
#include "activity/ActivityList.h"
#include "common/SystemColors.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ActivityList {

using pvx::Activity;
using pvx::ActivityList;
using pvx::WatchedProcess;

namespace {

// A stand-in for a state object with a busy flag, as the proposal state has them.
class Flags : public QObject
{
    Q_OBJECT

public:
    bool first = false;
    bool second = false;

    // Emits even when the value stays the same, and the signal does not say which flag was set. A
    // follower therefore has to evaluate its own condition again on each emission.
    void setFirst(bool value)
    {
        first = value;
        Q_EMIT changed();
    }
    void setSecond(bool value)
    {
        second = value;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();
};

// A title function for activities without a kind. Hungarian has its own text and every other
// language gets the English one, which titleFollowsTheLanguage checks with German.
QString titleOf(pvx::AppLanguage language)
{
    return language == pvx::AppLanguage::hu ? QStringLiteral("Jogi adatbázis") : QStringLiteral("Legal database");
}

}  // namespace

class TestActivityList : public QObject
{
    Q_OBJECT

private:
    // Turns activities into their raw kind names, so that a failed comparison prints readable
    // words instead of pointers. An activity without a kind appears as "-" rather than being
    // dropped, which would hide it from the check.
    static QStringList kindsOf(const QList<Activity *> &activities)
    {
        QStringList kinds;
        for (const Activity *activity : activities)
            kinds << (activity->kind() ? pvx::toRaw(*activity->kind()) : QStringLiteral("-"));
        return kinds;
    }

private Q_SLOTS:
    // Qt Test pairs this function with the test of the same name without _data and runs that test
    // once per row. The title key travels as an int and is turned back into a key for the
    // comparison of the titles.
    void kindTableGivesTitleSymbolAndAccent_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("titleKey");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QColor>("accent");
        using K = pvx::UIStr::LabelKey;
        namespace C = pvx::SystemColors;
        QTest::newRow("transcribe") << "transcribe" << int(K::transcribeTitle) << "mic.fill" << C::yellow();
        QTest::newRow("translate") << "translate" << int(K::translateTitle) << "globe" << C::green();
        QTest::newRow("tts") << "tts" << int(K::ttsTitle) << "speaker.wave.2.fill" << C::blue();
        QTest::newRow("player") << "player" << int(K::playerTitle) << "play.fill" << C::brown();
        QTest::newRow("dictaphone") << "dictaphone" << int(K::dictaphoneTitle) << "recordingtape" << C::dictaphone();
        QTest::newRow("proposal") << "proposal" << int(K::proposalTitle) << "doc.text.fill" << C::purple();
    }

    void kindTableGivesTitleSymbolAndAccent()
    {
        QFETCH(QString, raw);
        QFETCH(int, titleKey);
        QFETCH(QString, symbol);
        QFETCH(QColor, accent);
        const std::optional<WatchedProcess> kind = pvx::fromRaw<WatchedProcess>(raw);
        // QVERIFY leaves the function when it fails, so the optional is not dereferenced below
        // while empty.
        QVERIFY(kind);
        // Converting there and back must give the same text, so the row checks both directions of
        // the mapping.
        QCOMPARE(pvx::toRaw(*kind), raw);
        Activity activity(*kind);
        QCOMPARE(int(*activity.titleKey()), titleKey);
        QCOMPARE(activity.symbolName(), symbol);
        QCOMPARE(activity.accent(), accent);
        QCOMPARE(activity.title(pvx::AppLanguage::en),
                 pvx::UIStr::label(pvx::UIStr::LabelKey(titleKey), pvx::AppLanguage::en));
    }

    void kindsKeepDeclarationOrderAndExactRawValues()
    {
        QStringList raws;
        // The order of allCases matters beyond this test: the board lists its activities in the
        // same sequence, as runningActivitiesFollowTheKindsOrder shows.
        for (WatchedProcess kind : pvx::allCases<WatchedProcess>())
            raws << pvx::toRaw(kind);
        // The extra parentheses keep the commas of the list from being read as separators of macro
        // arguments.
        QCOMPARE(raws, (QStringList{"transcribe", "translate", "tts", "player", "dictaphone", "proposal"}));
        // The raw names are matched exactly: a capital letter is as unknown as a name that does
        // not exist.
        QCOMPARE(pvx::fromRaw<WatchedProcess>(u"Proposal"), std::nullopt);
        QCOMPARE(pvx::fromRaw<WatchedProcess>(u"scanner"), std::nullopt);
    }

    void titleFollowsTheLanguage()
    {
        // This constructor takes a title function, a symbol and a colour instead of a kind, so the
        // activity has neither a kind nor a title key.
        Activity update(&titleOf, QStringLiteral("arrow.down.circle"), Qt::blue);
        QCOMPARE(update.title(pvx::AppLanguage::hu), QStringLiteral("Jogi adatbázis"));
        QCOMPARE(update.title(pvx::AppLanguage::de), QStringLiteral("Legal database"));
        QCOMPARE(update.titleKey(), std::nullopt);
        QCOMPARE(update.kind(), std::nullopt);
    }

    // The fixed order of the board, whatever started first; a kind stands once, for its first
    // running activity; activities without a kind are listed but not among them.
    void runningActivitiesFollowTheKindsOrder()
    {
        ActivityList list;
        Activity analysis(WatchedProcess::proposal);
        Activity letter(WatchedProcess::proposal);
        Activity player(WatchedProcess::player);
        Activity transcription(WatchedProcess::transcribe);
        Activity update(&titleOf, QStringLiteral("arrow.down.circle"), Qt::blue);
        // The analysis is added before the letter, but further down the letter starts first. That
        // sets list order against starting order for two activities of the same kind.
        for (Activity *activity : {&analysis, &letter, &player, &transcription, &update})
            list.add(*activity);
        list.add(letter);  // added once only
        QCOMPARE(list.rowCount(), 5);

        QVERIFY(list.runningActivities().isEmpty());
        QVERIFY(!list.isAnyRunning());
        // An activity without a kind counts as running for isAnyRunning, yet runningActivities
        // stays empty, as it lists activities by kind.
        update.start();
        QVERIFY(list.runningActivities().isEmpty());
        QVERIFY(list.isAnyRunning());

        // Started in the order proposal, proposal, player, transcribe; expected are transcribe,
        // player, proposal. The two proposals fold into one entry.
        letter.start();
        analysis.start();
        player.start();
        transcription.start();
        QCOMPARE(kindsOf(list.runningActivities()), (QStringList{"transcribe", "player", "proposal"}));
        // The first running one of a kind in list order stands for it.
        QCOMPARE(list.runningOf(WatchedProcess::proposal), &analysis);
        // When the first of the two ends, the other, still running, takes its place. The kind
        // stops running only once both have finished.
        analysis.finish();
        QCOMPARE(list.runningOf(WatchedProcess::proposal), &letter);
        letter.finish();
        QVERIFY(!list.isRunning(WatchedProcess::proposal));
        QCOMPARE(kindsOf(list.runningActivities()), (QStringList{"transcribe", "player"}));
    }

    void rolesShowEveryField()
    {
        ActivityList list;
        Activity translation(WatchedProcess::translate);
        Activity update(&titleOf, QStringLiteral("arrow.down.circle"), Qt::blue);
        // An empty canceller is enough to make the activity cancellable. The second activity gets
        // none, so the two rows show both values of CanCancelRole.
        translation.setCanceller([] {});
        list.add(translation);
        list.add(update);
        // The indexes are taken once and read again after every change. That works because no row
        // is added or removed from here on.
        const QModelIndex first = list.index(0);
        const QModelIndex second = list.index(1);

        QCOMPARE(first.data(ActivityList::ActivityRole).value<QObject *>(), &translation);
        QCOMPARE(first.data(ActivityList::TitleKeyRole).toInt(), int(pvx::UIStr::LabelKey::translateTitle));
        // A missing key must be an invalid variant, since a 0 could not be told from a real key.
        QVERIFY(!second.data(ActivityList::TitleKeyRole).isValid());
        QCOMPARE(first.data(ActivityList::SymbolNameRole).toString(), QStringLiteral("globe"));
        QCOMPARE(first.data(ActivityList::AccentRole).value<QColor>(), pvx::SystemColors::green());
        QCOMPARE(first.data(ActivityList::KindRole).toString(), QStringLiteral("translate"));
        QVERIFY(!second.data(ActivityList::KindRole).isValid());
        QCOMPARE(first.data(ActivityList::CanCancelRole).toBool(), true);
        QCOMPARE(second.data(ActivityList::CanCancelRole).toBool(), false);
        QVERIFY(!first.data(ActivityList::ProgressRole).isValid());

        // The spies are attached after the activities were added, so they record updates and not
        // the insertions.
        QSignalSpy rows(&list, &ActivityList::dataChanged);
        QSignalSpy changed(&list, &ActivityList::changed);
        translation.start();
        QCOMPARE(first.data(ActivityList::IsRunningRole).toBool(), true);
        translation.setProgress(1.3);  // not clamped
        QCOMPARE(first.data(ActivityList::ProgressRole).toDouble(), 1.3);
        translation.setDetail(QStringLiteral("block 3/10 (30%)"));
        QCOMPARE(first.data(ActivityList::DetailRole).toString(), QStringLiteral("block 3/10 (30%)"));
        QVERIFY(!rows.isEmpty());
        // The first two arguments are the corners of the changed range. Both must be row 0, which
        // shows that a change of the translation does not announce the other activity's row.
        for (const QList<QVariant> &signal : rows) {
            QCOMPARE(signal.at(0).value<QModelIndex>().row(), 0);
            QCOMPARE(signal.at(1).value<QModelIndex>().row(), 0);
        }
        // Start, progress and detail make at least three changes. The bound is open above, so an
        // additional signal for one of these steps would not break the test.
        QVERIFY(changed.count() >= 3);

        // A ratio that is no number is an unknown progress.
        translation.setProgress(std::numeric_limits<double>::quiet_NaN());
        // The progress was 1.3 before, so an invalid value here means that the old ratio was
        // withdrawn and not just that the new one was ignored.
        QVERIFY(!first.data(ActivityList::ProgressRole).isValid());
        translation.setProgress(std::numeric_limits<double>::infinity());
        QCOMPARE(translation.progress(), std::nullopt);

        translation.fail(QStringLiteral("Translate error: timed out"));
        QCOMPARE(first.data(ActivityList::IsRunningRole).toBool(), false);
        QCOMPARE(first.data(ActivityList::ErrorRole).toString(), QStringLiteral("Translate error: timed out"));
        QCOMPARE(first.data(ActivityList::FailureRole).toString(), QStringLiteral("Translate error: timed out"));
        QVERIFY(list.roleNames().contains(ActivityList::FailureRole));
        // The list has the rows 0 and 1, so asking for row 2 must give an invalid value.
        QVERIFY(!list.index(2).data(ActivityList::DetailRole).isValid());
    }

    // A failure stays with the list until the activity runs again or the failures are dismissed;
    // a success or an abort keeps nothing.
    void failureIsKeptUntilRestartOrDismissal()
    {
        ActivityList list;
        Activity intake(WatchedProcess::proposal);
        Activity tts(WatchedProcess::tts);
        list.add(intake);
        list.add(tts);
        QSignalSpy finished(&intake, &Activity::finished);

        // A failure needs a run to end. On an idle activity the call is dropped, without a
        // finished signal.
        intake.fail(QStringLiteral("not running: nothing happens"));
        QCOMPARE(finished.count(), 0);

        intake.start();
        intake.setDetail(QStringLiteral("page 2"));
        intake.fail(QStringLiteral("Egyik oldal szövegét sem sikerült felismerni."));
        QCOMPARE(finished.count(), 1);
        // The signal's first argument tells success, the second carries the message of the
        // failure.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(finished.at(0).at(1).toString(), QStringLiteral("Egyik oldal szövegét sem sikerült felismerni."));
        QCOMPARE(list.failedOf(WatchedProcess::proposal), &intake);
        // The board shows running activities and kept failures, while runningActivities leaves the
        // failed ones out. The two lists differ from this point until the next start.
        QCOMPARE(kindsOf(list.boardActivities()), QStringList{"proposal"});
        QVERIFY(list.runningActivities().isEmpty());

        // Running again takes the failure away, and clears the last run's values.
        intake.start();
        QCOMPARE(list.failureOf(intake), QString());
        QCOMPARE(intake.error(), QString());
        QCOMPARE(intake.detail(), QString());
        // The activity is on the board again, but now because it runs and no longer because it
        // failed.
        QCOMPARE(list.boardActivities(), QList<Activity *>{&intake});
        intake.finish();
        QCOMPARE(finished.last().at(0).toBool(), true);
        QVERIFY(list.boardActivities().isEmpty());

        // An abort ends the run without an error, so unlike fail it leaves nothing on the board.
        tts.start();
        tts.abort();
        QVERIFY(list.boardActivities().isEmpty());
        QCOMPARE(tts.error(), QString());

        intake.start();
        intake.fail(QStringLiteral("Elemzési hiba: x"));
        tts.start();
        tts.fail(QStringLiteral("TTS error: y"));
        // The intake failed before the speech activity, yet comes second: failures stand in the
        // order of the kinds, as running activities do, and not in the order in which they
        // happened.
        QCOMPARE(kindsOf(list.boardActivities()), (QStringList{"tts", "proposal"}));
        list.dismissFailures();
        QVERIFY(list.boardActivities().isEmpty());
        // The activity still knows its last error; only the list stopped showing it.
        QCOMPARE(tts.error(), QStringLiteral("TTS error: y"));
    }

    void cancelAllReachesEachRunningActivitysCanceller()
    {
        ActivityList list;
        Activity running(WatchedProcess::transcribe);
        Activity idle(WatchedProcess::translate);
        Activity uncancellable(WatchedProcess::proposal);
        int runningCancels = 0;
        int idleCancels = 0;
        // This canceller ends its own activity during the call, so the list's state changes while
        // cancelAll is still at work. The activities after it must be handled as usual.
        running.setCanceller([&] {
            ++runningCancels;
            running.abort();  // stops at once
        });
        idle.setCanceller([&] { ++idleCancels; });
        for (Activity *activity : {&running, &idle, &uncancellable})
            list.add(*activity);
        running.start();
        uncancellable.start();

        list.cancelAll();
        QCOMPARE(runningCancels, 1);
        QCOMPARE(idleCancels, 0);
        QVERIFY(!running.isRunning());
        // An activity without a canceller is passed over, not stopped, so it goes on running and
        // stays on the board.
        QVERIFY(uncancellable.isRunning());
        // A stopped run is no failure.
        QVERIFY(list.boardActivities() == QList<Activity *>{&uncancellable});
        running.cancel();  // not running: the canceller is not asked
        QCOMPARE(runningCancels, 1);
    }

    void destroyedActivityLeavesTheList()
    {
        ActivityList list;
        Activity stays(WatchedProcess::player);
        // Held by a pointer so that the test can destroy it at a chosen moment while the list is
        // still in use.
        auto goes = std::make_unique<Activity>(WatchedProcess::proposal);
        list.add(*goes);
        list.add(stays);
        goes->start();
        // The list now holds a kept failure of the activity about to go. The empty board at the
        // end shows that this record goes with it and leaves no dangling pointer behind.
        goes->fail(QStringLiteral("x"));
        QSignalSpy removed(&list, &ActivityList::rowsRemoved);
        goes.reset();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(list.rowCount(), 1);
        // The player moves up from row 1 to row 0, and asking for the row that is gone gives a
        // null pointer.
        QCOMPARE(list.at(0), &stays);
        QCOMPARE(list.at(1), nullptr);
        QVERIFY(list.boardActivities().isEmpty());
    }

    // An operation whose flags live on a state object: the activity runs while any of them is up
    // and ends, with the announced failure, only when the last one drops.
    void followingBusyFlags()
    {
        Flags flags;
        Activity facts(WatchedProcess::proposal);
        ActivityList list;
        list.add(facts);
        // Takes the object to watch, the condition that means busy, and the signals after which
        // the condition is evaluated again. No start or finish is called in this test; the
        // activity's runs follow from the flags.
        facts.followBusy(&flags, [&flags] { return flags.first || flags.second; }, {&Flags::changed});
        QSignalSpy finished(&facts, &Activity::finished);

        flags.setFirst(true);
        QVERIFY(facts.isRunning());
        flags.setSecond(true);
        // In followed mode a failure is announced and held back while a flag is still up, whereas
        // failureIsKeptUntilRestartOrDismissal shows it ending a directly started run at once.
        facts.fail(QStringLiteral("Tényállás hiba: üres válasz"));
        flags.setFirst(false);
        QVERIFY(facts.isRunning());  // the merge still works
        QCOMPARE(finished.count(), 0);
        // With the last flag down the condition turns false. The run ends exactly once and hands
        // over the message announced earlier.
        flags.setSecond(false);
        QVERIFY(!facts.isRunning());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(1).toString(), QStringLiteral("Tényállás hiba: üres válasz"));
        QCOMPARE(list.failureOf(facts), QStringLiteral("Tényállás hiba: üres válasz"));

        // A new run forgets an announcement of the last one.
        flags.setFirst(true);
        QCOMPARE(list.failureOf(facts), QString());
        // This run had no announcement of its own, so it ends as a success with an empty error.
        // Had the old message been kept, it would count as a failure here.
        flags.setFirst(false);
        QCOMPARE(finished.last().at(0).toBool(), true);
        QCOMPARE(facts.error(), QString());
    }
};

PVX_GUILESS_TEST_MAIN(TestActivityList)

} // namespace tst_ActivityList

#include "tst_ActivityList.moc"
