/*
 * Checks how a list of running activities becomes what a status board shows: which processes are
 * listed and in what order, the accent colour, and each one's progress and detail text. Before
 * each run a new board is built, holding a reader model and an activity list. A test names the
 * states that should run through apply, writes numbers or a status line into the model, and then
 * asks the static ProcessBoard functions for the result, giving them only the list. What is
 * written to the model must therefore reach the board through the activities.
 */
#include "ModelStates.h"
#include "app/MenuBarPalette.h"
#include "app/ProcessBoard.h"
#include "common/SystemColors.h"
#include "common/UserDefaults.h"
#include "dictaphone/DictaphoneAccent.h"
#include "reader/ReaderModel.h"
#include "support/TestMain.h"

#include <QtTest>

#include <limits>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ProcessBoard {

using pvx::Activity;
using pvx::ProcessBoard;
using pvx::ReaderModel;
using pvx::WatchedProcess;

// A test with a _data twin runs once per row, and QtTest calls init before each row, so rows may
// change the model freely and do not depend on their order.
class TestProcessBoard : public QObject
{
    Q_OBJECT

private:
    // Owns both the model and the list. References taken through model() or list() hold only until
    // the next init replaces the board, so they must stay local to one test.
    std::unique_ptr<pvx::test::Board> m_board;

    ReaderModel &model() { return m_board->model; }
    const pvx::ActivityList &list() { return m_board->activities; }

    // Keeps the order in which the board returns the processes, so comparing the result checks
    // order and duplicates as well as membership. An idle board gives an empty list.
    QStringList activeRaw()
    {
        QStringList raw;
        for (WatchedProcess p : ProcessBoard::activeProcesses(list()))
            raw << ProcessBoard::toRaw(p);
        return raw;
    }

private Q_SLOTS:
    void init()
    {
        m_board = std::make_unique<pvx::test::Board>();
        ReaderModel &reader = model();
        // This line has no percent sign, so progress read from it is none until a test sets its
        // own line.
        reader.setStatusLine(QStringLiteral("Kész."));
        reader.resetPlayerState();
        reader.setPlayerQueueCount(0);
        reader.setDictaphoneRecordingTime(0);
        reader.setDictaphonePlaybackRemaining(0);
    }

    // The state column is a comma-separated text for apply, where a plain name starts a process
    // and "stage=" sets the pipeline's stage. The accent is that of the first process in board
    // order: "proposal,stage=dictating" lists dictaphone, then proposal, and takes the
    // dictaphone's colour although proposal was named first.
    void activeProcessesFollowDeclarationOrder_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QColor>("accent");
        // The colour expected whenever no watched process runs, even if some other activity does.
        const QColor separator = pvx::MenuBarPalette::separator();
        QTest::newRow("idle") << QString() << QStringList() << separator;
        QTest::newRow("scanner is not watched") << "scanner" << QStringList() << separator;
        QTest::newRow("importing audio is not watched") << "stage=importingAudio" << QStringList() << separator;
        // The stage alone does not list a transcription; the "transcribing" state does. Dictating
        // differs: there the stage is enough, as the next rows show.
        QTest::newRow("transcribing stage without flag") << "stage=transcribing" << QStringList() << separator;
        QTest::newRow("proposal before dictaphone whatever came first")
            << "proposal,stage=dictating" << QStringList{"dictaphone", "proposal"} << pvx::dictaphoneAccent();
        // Recording and playback both make the dictaphone active, but it must appear once.
        QTest::newRow("dictating and playing back is one card")
            << "playback,stage=dictating" << QStringList{"dictaphone"} << pvx::dictaphoneAccent();
        QTest::newRow("all six") << "proposal,player,tts,translating,transcribing,playback"
                                 << QStringList{"transcribe", "translate", "tts", "player", "dictaphone", "proposal"}
                                 << pvx::SystemColors::yellow();
        QTest::newRow("translation alone is green")
            << "translating" << QStringList{"translate"} << pvx::SystemColors::green();
        QTest::newRow("player alone is brown") << "player" << QStringList{"player"} << pvx::SystemColors::brown();
    }

    void activeProcessesFollowDeclarationOrder()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, expected);
        QFETCH(QColor, accent);
        m_board->apply(state);
        QCOMPARE(activeRaw(), expected);
        QCOMPARE(ProcessBoard::boardAccentColor(list()), accent);
        // The model's proposal flag is the proposal activity's.
        QCOMPARE(model().isProposalRunning(), expected.contains(u"proposal"));
    }

    void dictaphoneAccentIsTheDeepRed()
    {
        // The board's dictaphone card and the dictaphone's own card draw with the one colour object.
        QCOMPARE(&ProcessBoard::accent(WatchedProcess::dictaphone), &pvx::dictaphoneAccent());
        // The channels are compared as rounded hundredths because QColor stores them as 16-bit
        // integers, so 0.52 need not read back exactly. Full alpha does, and is compared directly.
        const QColor c = pvx::dictaphoneAccent();
        QCOMPARE(qRound(c.redF() * 100), 52);
        QCOMPARE(qRound(c.greenF() * 100), 2);
        QCOMPARE(qRound(c.blueF() * 100), 16);
        QCOMPARE(c.alphaF(), 1.0f);
    }

    // A percentage counts only when ASCII digits stand directly before the sign. The first number
    // with a sign decides alone: if it cannot be read, the result is none and later ones are not
    // tried. -1 can mean none because no row expects a negative value.
    void progressFromStatusLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("expected");  // -1: none
        QTest::newRow("translation format")
            << QStringLiteral("Translating… block 3/10 in progress (30%)") << qint64(30);
        QTest::newRow("first of two counts") << "50% done, 75% read" << qint64(50);
        QTest::newRow("120 percent is read as it stands") << "(120%)" << qint64(120);
        QTest::newRow("no percentage") << "Kész." << qint64(-1);
        QTest::newRow("percent without digits") << "% (%)" << qint64(-1);
        // This is 2^63 - 1, the last value that fits. The next row is one higher and must give
        // none, not wrap to a negative number.
        QTest::newRow("largest 64-bit number") << "9223372036854775807%" << qint64(9223372036854775807LL);
        QTest::newRow("one beyond 64 bits") << "9223372036854775808%" << qint64(-1);
        QTest::newRow("25 digits") << "(1234567890123456789012345%)" << qint64(-1);
        QTest::newRow("too large first, small later: none") << "99999999999999999999% then 40%" << qint64(-1);
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("(\u0664\u0660%)") << qint64(-1);
        QTest::newRow("Arabic-Indic first, ASCII later: none") << QStringLiteral("\u0665% 50%") << qint64(-1);
        QTest::newRow("mixed digits") << QStringLiteral("4\u0660%") << qint64(-1);
        QTest::newRow("fullwidth digits") << QStringLiteral("\uFF15\uFF10%") << qint64(-1);
        QTest::newRow("leading zeros") << "007%" << qint64(7);
        QTest::newRow("space before percent") << "40 %" << qint64(-1);
    }

    void progressFromStatusLine()
    {
        QFETCH(QString, line);
        QFETCH(qint64, expected);
        const std::optional<qint64> result = ProcessBoard::progressFromStatusLine(line);
        if (expected < 0)
            QVERIFY2(!result.has_value(), qPrintable(QString::number(result.value_or(0))));
        else
            QCOMPARE(result, std::optional<qint64>(expected));
    }

    void pipelineProgressAndDetailShareTheStatusLine()
    {
        ReaderModel &reader = model();
        const pvx::ActivityList &board = list();
        m_board->apply(QStringLiteral("transcribing,translating,tts,proposal"));
        const QString line = QStringLiteral("Translating… block 3/10 in progress (30%)");
        reader.setStatusLine(line);
        for (WatchedProcess p : {WatchedProcess::transcribe, WatchedProcess::translate, WatchedProcess::tts}) {
            // The percentage is divided by 100, so 30 gives 0.3, and the same line serves all
            // three processes at once.
            QCOMPARE(ProcessBoard::processProgress(p, board), std::optional<double>(0.3));
            QCOMPARE(ProcessBoard::processDetailText(p, board), line);
        }
        QCOMPARE(ProcessBoard::processDetailText(WatchedProcess::proposal, board), line);
        // The proposal shows the shared line as its detail but takes no progress from it, since
        // the percentage belongs to the reading pipeline.
        QCOMPARE(ProcessBoard::processProgress(WatchedProcess::proposal, board), std::nullopt);
        reader.setStatusLine(QStringLiteral("(130%)"));
        // Progress is not capped at 1, so whoever draws it must expect values above a full bar.
        QCOMPARE(ProcessBoard::processProgress(WatchedProcess::tts, board), std::optional<double>(1.3));
        reader.setStatusLine(QStringLiteral("(1234567890123456789012345%)"));
        QCOMPARE(ProcessBoard::processProgress(WatchedProcess::transcribe, board), std::nullopt);
        // A process that does not run has no card: no progress, no detail.
        m_board->apply(QStringLiteral("translating"));
        // Transcribing ran after the first apply and must be gone after the second: the named
        // states replace the earlier ones instead of adding to them.
        QCOMPARE(ProcessBoard::processDetailText(WatchedProcess::transcribe, board), QString());
        QCOMPARE(ProcessBoard::processProgress(WatchedProcess::transcribe, board), std::nullopt);
    }

    // Progress is current time over duration, and the detail is the one-based position, the queue
    // length and the percentage cut to a whole number. Index 1 of 5 at 40 of 100 seconds gives 0.4
    // and "2 / 5  ·  40%". Without a usable fraction progress is none, while the detail keeps the
    // position and shows 0%.
    void playerProgressAndDetail_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("progress");  // -1: none
        QTest::addColumn<QString>("detail");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("first of three, a quarter")
            << 0 << 3 << 30.0 << 120.0 << 0.25 << QStringLiteral("1 / 3  ·  25%");
        QTest::newRow("second of five, 40 percent")
            << 1 << 5 << 40.0 << 100.0 << 0.4 << QStringLiteral("2 / 5  ·  40%");
        // 99.99 percent must show as 99, so that 100% does not appear before the end.
        QTest::newRow("rounded toward zero") << 0 << 1 << 99.99 << 100.0 << 0.9999 << QStringLiteral("1 / 1  ·  99%");
        // An empty queue has no position to show, so the whole detail is empty instead of "1 / 0".
        QTest::newRow("empty queue, no duration") << 0 << 0 << 0.0 << 0.0 << -1.0 << QString();
        QTest::newRow("duration 0") << 2 << 4 << 12.0 << 0.0 << -1.0 << QStringLiteral("3 / 4  ·  0%");
        QTest::newRow("duration NaN") << 0 << 2 << 12.0 << nan << -1.0 << QStringLiteral("1 / 2  ·  0%");
        QTest::newRow("time NaN") << 0 << 2 << nan << 60.0 << -1.0 << QStringLiteral("1 / 2  ·  0%");
        QTest::newRow("time infinite") << 0 << 2 << inf << 60.0 << -1.0 << QStringLiteral("1 / 2  ·  0%");
        // 5 divided by infinity is 0, a finite number, so testing the quotient alone would miss
        // this case; the duration itself must be finite.
        QTest::newRow("duration infinite") << 0 << 2 << 5.0 << inf << -1.0 << QStringLiteral("1 / 2  ·  0%");
        QTest::newRow("negative time") << 0 << 2 << -5.0 << 60.0 << -1.0 << QStringLiteral("1 / 2  ·  0%");
        // Both inputs are finite, but the quotient of 1e310 overflows a double to infinity, which
        // has no valid conversion to an integer percentage.
        QTest::newRow("time beyond every integer")
            << 0 << 2 << 1e300 << 1e-10 << -1.0 << QStringLiteral("1 / 2  ·  0%");
    }

    void playerProgressAndDetail()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(double, current);
        QFETCH(double, duration);
        QFETCH(double, progress);
        QFETCH(QString, detail);
        ReaderModel &reader = model();
        m_board->apply(QStringLiteral("player"));
        reader.setPlayerQueueCount(count);
        reader.setPlayerQueueIndex(index);
        reader.setPlayerCurrentTime(current);
        reader.setPlayerDuration(duration);
        const std::optional<double> result = ProcessBoard::processProgress(WatchedProcess::player, list());
        if (progress < 0)
            QCOMPARE(result, std::nullopt);
        else
            QVERIFY(result && qFuzzyCompare(*result, progress));
        QCOMPARE(ProcessBoard::processDetailText(WatchedProcess::player, list()), detail);
    }

    // Seconds are cut, not rounded, and hours may grow past two digits. 3725.9 gives 1 hour with
    // 125 seconds left, hence "01:02:05". Negative, non-finite and hugely large times show as
    // zero.
    void dictaphoneDetail_data()
    {
        QTest::addColumn<bool>("playingBack");
        QTest::addColumn<double>("recording");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("detail");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("59.9 s") << false << 59.9 << 0.0 << "00:00:59";
        QTest::newRow("one hour") << false << 3600.0 << 0.0 << "01:00:00";
        QTest::newRow("3725.9 s") << false << 3725.9 << 0.0 << "01:02:05";
        QTest::newRow("over a hundred hours") << false << 360000.0 << 0.0 << "100:00:00";
        // The recording time is set as well, to prove that playback ignores it and shows what
        // remains.
        QTest::newRow("playback shows remaining") << true << 3725.9 << 0.0 << "00:00:00";
        QTest::newRow("playback remaining 61 s") << true << 10.0 << 61.0 << "00:01:01";
        QTest::newRow("NaN") << false << nan << 0.0 << "00:00:00";
        QTest::newRow("infinite") << false << std::numeric_limits<double>::infinity() << 0.0 << "00:00:00";
        QTest::newRow("negative") << false << -12.0 << 0.0 << "00:00:00";
        QTest::newRow("1e300 s") << false << 1e300 << 0.0 << "00:00:00";
    }

    void dictaphoneDetail()
    {
        QFETCH(bool, playingBack);
        QFETCH(double, recording);
        QFETCH(double, remaining);
        QFETCH(QString, detail);
        ReaderModel &reader = model();
        // The dictating stage is on in both cases, so the playback rows also check that playback
        // takes precedence over recording.
        m_board->apply(playingBack ? QStringLiteral("playback,stage=dictating") : QStringLiteral("stage=dictating"));
        reader.setDictaphoneRecordingTime(recording);
        reader.setDictaphonePlaybackRemaining(remaining);
        QCOMPARE(ProcessBoard::processDetailText(WatchedProcess::dictaphone, list()), detail);
        QCOMPARE(ProcessBoard::processProgress(WatchedProcess::dictaphone, list()), std::nullopt);
    }
};

PVX_GUILESS_TEST_MAIN(TestProcessBoard)

} // namespace tst_ProcessBoard

#include "tst_ProcessBoard.moc"
