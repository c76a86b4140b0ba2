/*
 * Tests the popup behind the menu bar icon: its process cards, its stop, open and quit buttons,
 * and the icon itself. Tests change the reader model or apply a state string to the board, and
 * MenuBarExtra passes the change on to its status view, whose cards, texts and widths are then
 * read back. Card changes are checked at once, whereas window sizes, real transcription runs and
 * animations need the event loop and are waited for. Tests that depend on visibility or layout
 * open the popup first through shownPopup().
 */
#include "common/UserDefaults.h"
#include "ModelStates.h"
#include "app/MenuBarPalette.h"
#include "app/ProcessBoard.h"
#include "app/ui/MenuBarExtra.h"
#include "app/ui/MenuBarStatusView.h"
#include "app/ui/ProcessNotificationCard.h"
#include "common/Animations.h"
#include "reader/ReaderModel.h"
#include "support/TestMain.h"

#include <QFrame>
#include <QUrl>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MenuBarStatusView {

using pvx::AppLanguage;
using pvx::MenuBarExtra;
using pvx::MenuBarStatusView;
using pvx::ProcessBoard;
using pvx::ProcessNotificationCard;
using pvx::ReaderModel;

// The board, the model in it and the extra are made anew for each test, so states and status lines
// do not carry over.
class TestMenuBarStatusView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<pvx::test::Board> m_board;
    // Points into m_board and owns nothing, so it is valid only between init() and cleanup().
    ReaderModel *m_model = nullptr;
    std::unique_ptr<MenuBarExtra> m_extra;

    // The view belongs to m_extra, so the pointer must not be kept beyond the test.
    MenuBarStatusView *view() { return m_extra->statusView(); }
    // Finds a button by its object name, so a name changed in the view has to be changed here too;
    // findChild() gives null when none matches.
    QPushButton *button(const char *name) { return view()->findChild<QPushButton *>(QLatin1String(name)); }

    // Gives the processes as raw names in the order of the cards, so one comparison checks both
    // which cards exist and how they are sorted.
    QStringList cardNames()
    {
        QStringList names;
        for (ProcessNotificationCard *card : view()->cards())
            names << ProcessBoard::toRaw(card->process());
        return names;
    }

    // Opens the popup and waits until it is really on screen, since child visibility and final
    // widths mean nothing before. Returns null if the window does not appear in time, which
    // callers check with QVERIFY.
    QFrame *shownPopup()
    {
        QFrame *popup = m_extra->popup();
        popup->show();
        if (!QTest::qWaitForWindowExposed(popup))
            return nullptr;
        return popup;
    }

private Q_SLOTS:
    void init()
    {
        m_board = std::make_unique<pvx::test::Board>();
        m_model = &m_board->model;
        // Fixes the language before the view is built; the Hungarian texts expected below rely on
        // it, and tests that want another language set it themselves.
        m_model->setUiLanguage(AppLanguage::hu);
        m_extra = std::make_unique<MenuBarExtra>(*m_model, m_board->activities);
    }

    void cleanup()
    {
        // The extra was built on references to the board's model and activities, so it has to go
        // before the board.
        m_extra.reset();
        m_model = nullptr;
        m_board.reset();
    }

    void idleBoardShowsTheEmptyCardAndTwoButtons()
    {
        QFrame *popup = shownPopup();
        QVERIFY(popup);
        QVERIFY(view()->cards().isEmpty());
        QVERIFY(view()->emptyCard()->isVisible());
        QCOMPARE(view()->findChild<QLabel *>(QStringLiteral("processBoardEmptyTitle"))->text(),
                 pvx::UIStr::label(pvx::UIStr::LabelKey::menuBarIdle, AppLanguage::hu));
        QVERIFY(!view()->isStatusDotShown());
        QCOMPARE(view()->borderColor(), pvx::MenuBarPalette::separator());
        QVERIFY(!button("menuBarStopButton")->isVisible());
        QPushButton *open = button("menuBarOpenButton");
        QPushButton *quit = button("menuBarQuitButton");
        QVERIFY(open->isVisible() && quit->isVisible());
        // Halves of the row (one hairline between them).
        QVERIFY(qAbs(open->width() - quit->width()) <= 1);
        // The two pixels leave room for the hairline and rounding. On a board 300 wide, for
        // example, widths of 149 and 150 pass both checks.
        QVERIFY(open->width() + quit->width() >= MenuBarStatusView::boardWidth - 2);
        QCOMPARE(view()->width(), MenuBarStatusView::boardWidth);
    }

    void runningProcessesGetCardsInOrderAndThirds()
    {
        QFrame *popup = shownPopup();
        QVERIFY(popup);
        const QString line = QStringLiteral("Translating… block 3/10 in progress (30%)");
        m_model->setStatusLine(line);
        m_model->setUiLanguage(AppLanguage::en);
        m_board->apply(QStringLiteral("proposal,translating"));
        // The proposal is named first in the state string but comes second here: the order is the
        // board's own, not that of the string.
        QCOMPARE(cardNames(), (QStringList{"translate", "proposal"}));
        QVERIFY(!view()->emptyCard()->isVisible());
        QVERIFY(view()->isStatusDotShown());
        // With several processes running, the border takes the accent of the translation, the
        // first card, at 35% opacity.
        QColor border = ProcessBoard::accent(pvx::WatchedProcess::translate);
        border.setAlphaF(0.35f);
        QCOMPARE(view()->borderColor(), border);

        ProcessNotificationCard *translate = view()->cards().at(0);
        ProcessNotificationCard *proposal = view()->cards().at(1);
        QCOMPARE(translate->title(), QStringLiteral("TRANSLATE"));
        QCOMPARE(translate->detail(), line);
        QVERIFY(translate->isBarShown());
        QVERIFY(!translate->isSpinnerShown());
        // The 30% of the status line becomes a fill of 0.3. The comparison is fuzzy because the
        // quotient need not equal the literal bit for bit.
        QVERIFY(qFuzzyCompare(translate->barFill(), 0.3));
        // Both cards show the same line, but its percentage belongs to the translation only; the
        // proposal has no measurable progress and keeps the spinner.
        QVERIFY(proposal->isSpinnerShown());
        QVERIFY(!proposal->isBarShown());
        QCOMPARE(proposal->detail(), line);

        // Stop, open and quit share the row in thirds.
        QTRY_VERIFY(button("menuBarStopButton")->isVisible());
        const int stop = button("menuBarStopButton")->width();
        const int open = button("menuBarOpenButton")->width();
        const int quit = button("menuBarQuitButton")->width();
        // A width that does not divide by three leaves a remainder, so neighbours may differ by
        // one pixel. The message prints all three widths when they differ by more.
        QVERIFY2(qAbs(stop - open) <= 1 && qAbs(open - quit) <= 1,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(stop).arg(open).arg(quit)));

        // 120 % fills the bar; the line is shown as it stands.
        m_model->setStatusLine(QStringLiteral("(120%)"));
        // 120 / 100 would be 1.2, so the fill is capped at 1.0 while the text keeps its 120%. The
        // card is the one fetched earlier, updated in place.
        QCOMPARE(translate->barFill(), 1.0);
        QCOMPARE(translate->detail(), QStringLiteral("(120%)"));
        // 25 digits: no progress, the spinner instead of the bar.
        m_model->setStatusLine(QStringLiteral("(1234567890123456789012345%)"));
        // 25 digits do not fit into a 64-bit integer, and such a number counts as no percentage at
        // all, not as a full bar.
        QVERIFY(translate->isSpinnerShown());
        QVERIFY(!translate->isBarShown());

        // A card that stays keeps its identity while another one goes.
        m_model->setIsTranslating(false);
        // Compares pointers: the remaining card has to be the same object, not a new one with the
        // same content. The translate pointer is not used after this, as its card has left the
        // list.
        QCOMPARE(view()->cards(), QList<ProcessNotificationCard *>{proposal});
        m_model->setUiLanguage(AppLanguage::ru);
        m_board->apply(QStringLiteral("transcribing,proposal"));
        QCOMPARE(view()->cards().at(0)->title(), QStringLiteral("ТРАНСКРИПЦИЯ"));
        // The transcription is inserted in front, which moves the proposal from first to second
        // place without making it anew.
        QCOMPARE(view()->cards().at(1), proposal);

        // The last one going brings the empty-state card back.
        m_board->apply(QString());
        QVERIFY(view()->cards().isEmpty());
        QVERIFY(view()->emptyCard()->isVisible());
        QVERIFY(!view()->isStatusDotShown());
        QVERIFY(!button("menuBarStopButton")->isVisible());
    }

    void playerAndDictaphoneCards()
    {
        m_model->setUiLanguage(AppLanguage::en);
        m_model->setPlayerQueueCount(3);
        m_model->setPlayerCurrentTime(30);
        m_model->setPlayerDuration(120);
        m_board->apply(QStringLiteral("player,playback,stage=dictating"));
        // Three states but two cards: playback and dictating share the dictaphone's.
        QCOMPARE(cardNames(), (QStringList{"player", "dictaphone"}));
        ProcessNotificationCard *player = view()->cards().at(0);
        // 30 of 120 gives the 25% in the text and the fill of 0.25; the queue length of 3 gives
        // the total after the slash.
        QCOMPARE(player->detail(), QStringLiteral("1 / 3  \u00B7  25%"));
        QCOMPARE(player->barFill(), 0.25);
        ProcessNotificationCard *dictaphone = view()->cards().at(1);
        QCOMPARE(dictaphone->detail(), QStringLiteral("00:00:00"));
        QVERIFY(dictaphone->isSpinnerShown());

        // An empty queue without a duration: title and spinner only.
        m_model->setPlayerQueueCount(0);
        m_model->setPlayerDuration(0);
        // With a duration of 0 there is no share to work out, so the card falls back from bar to
        // spinner, and an empty queue leaves no position to show.
        QCOMPARE(player->detail(), QString());
        QVERIFY(player->isSpinnerShown());
        QVERIFY(!player->isBarShown());
    }

    void longListsScroll()
    {
        QFrame *popup = shownPopup();
        QVERIFY(popup);
        const int idleHeight = view()->height();
        m_board->apply(QStringLiteral("transcribing,translating,tts,player,proposal,playback"));
        QCOMPARE(view()->cards().size(), 6);
        // Six cards need more room than the list may take: the area stops at its maximum height
        // while the content inside wants more, which is what makes it scroll.
        QCOMPARE(view()->scrollArea()->height(), MenuBarStatusView::listMaxHeight);
        QVERIFY(view()->scrollArea()->widget()->sizeHint().height() > MenuBarStatusView::listMaxHeight);
        QVERIFY(view()->height() > idleHeight);
        // The view has its new height at once; the popup window around it may follow only after
        // the event loop has run, hence the retry.
        QTRY_COMPARE(popup->height(), view()->height());
    }

    void stopButtonText_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("text");
        // A test row stores a value under its own type, which has to match the column's, hence the
        // explicit AppLanguage around each enumerator.
        QTest::newRow("German") << AppLanguage(AppLanguage::de) << QStringLiteral("\u25A0  Stopp");
        QTest::newRow("English") << AppLanguage(AppLanguage::en) << QStringLiteral("\u25A0  Stop");
        // A language without its own text falls back to the English one.
        QTest::newRow("French has no texts") << AppLanguage(AppLanguage::fr) << QStringLiteral("\u25A0  Stop");
    }

    // Only the text is read here, so the popup need not be open; the running speech is there so
    // that there is something to stop.
    void stopButtonText()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QString, text);
        m_model->setUiLanguage(language);
        m_board->apply(QStringLiteral("tts"));
        QCOMPARE(button("menuBarStopButton")->text(), text);
    }

    void stopStopsEverythingAndCloses()
    {
        QFrame *popup = shownPopup();
        QVERIFY(popup);
        m_board->apply(QStringLiteral("stage=dictating,proposal"));
        // Connected before the click, as the signal is sent while click() runs.
        QSignalSpy stopRequested(m_model, &ReaderModel::stopRequested);
        button("menuBarStopButton")->click();
        QCOMPARE(stopRequested.count(), 1);
        QCOMPARE(m_model->statusLine(), QStringLiteral("Leállítva."));
        QVERIFY(!popup->isVisible());
        // Neither the dictaphone's recording nor the proposal screen's work is stopped by it.
        QCOMPARE(cardNames(), (QStringList{"dictaphone", "proposal"}));
    }

    // A run that fails keeps its card, with the error text the main window shows as its detail and
    // neither bar nor spinner, until it runs again or the stop button puts it away.
    void failedRunKeepsItsCardUntilStop()
    {
        QFrame *popup = shownPopup();
        QVERIFY(popup);
        // A file that does not exist lets the run start properly and then fail by itself, with no
        // need for a fake error.
        m_model->setSelectedAudioURL(QUrl::fromLocalFile(QStringLiteral("/nonexistent/parlavox/missing.m4a")));
        m_board->pipeline.transcription().startTranscription();
        // The start is visible at once, before any event is handled, whereas the failure arrives
        // later through the event loop and is waited for below.
        QVERIFY(m_model->isTranscribing());
        QCOMPARE(cardNames(), QStringList{"transcribe"});
        QTRY_VERIFY_WITH_TIMEOUT(!m_model->isTranscribing(), 10000);
        QVERIFY2(m_model->errorMessage().startsWith(u"Transcribe error: "), qPrintable(m_model->errorMessage()));

        QCOMPARE(cardNames(), QStringList{"transcribe"});
        ProcessNotificationCard *card = view()->cards().at(0);
        QVERIFY(card->isFailed());
        QCOMPARE(card->detail(), m_model->errorMessage());
        QVERIFY(!card->isSpinnerShown());
        QVERIFY(!card->isBarShown());
        // Nothing runs: no dot, no accent on the border; the stop button puts the failure away.
        QVERIFY(!view()->isStatusDotShown());
        QCOMPARE(view()->borderColor(), pvx::MenuBarPalette::separator());
        // Nothing is running, yet the button has to stay: it is the way to put the failed card
        // away.
        QVERIFY(button("menuBarStopButton")->isVisible());

        // Starting again takes the failure's place with the running card.
        m_board->pipeline.transcription().startTranscription();
        // Checked straight after the start, before the second run has had a chance to fail in its
        // turn.
        QVERIFY(!view()->cards().at(0)->isFailed());
        QVERIFY(view()->cards().at(0)->isSpinnerShown());
        QTRY_VERIFY_WITH_TIMEOUT(!m_model->isTranscribing(), 10000);
        QVERIFY(view()->cards().at(0)->isFailed());

        button("menuBarStopButton")->click();
        QVERIFY(view()->cards().isEmpty());
        // The click has closed the popup, so isVisible() would be false for everything in it.
        // isVisibleTo() asks whether the card would show if the view did.
        QVERIFY(view()->emptyCard()->isVisibleTo(view()));
        QVERIFY(!popup->isVisible());
    }

    // A run the user stopped did not fail: no card stays behind.
    void stoppedRunLeavesNoCard()
    {
        m_model->setSelectedAudioURL(QUrl::fromLocalFile(QStringLiteral("/nonexistent/parlavox/missing.m4a")));
        m_board->pipeline.transcription().startTranscription();
        // Stops in the same turn as the start, before the event loop can report the missing file
        // as a failure.
        m_model->stopAll();
        // Lets the run finish first, because it is its late ending that could still leave a failed
        // card behind.
        QTRY_VERIFY_WITH_TIMEOUT(!m_model->isTranscribing(), 10000);
        QVERIFY(view()->cards().isEmpty());
    }

    void openAndQuitButtons()
    {
        QFrame *popup = shownPopup();
        QVERIFY(popup);
        QSignalSpy quit(m_extra.get(), &MenuBarExtra::quitRequested);
        // Quit is tried first since it leaves the popup open; the open button closes it, and the
        // two checks could not share one popup the other way round.
        button("menuBarQuitButton")->click();
        QCOMPARE(quit.count(), 1);
        QVERIFY(popup->isVisible());  // not dismissed first
        QSignalSpy open(m_extra.get(), &MenuBarExtra::openMainWindowRequested);
        button("menuBarOpenButton")->click();
        QCOMPARE(open.count(), 1);
        QVERIFY(!popup->isVisible());
    }

    void barAnimatesOverAQuarterSecond()
    {
        pvx::Animations::setEnabled(true);
        // Turns animations off again even when a failed check returns early. The other tests read
        // the bar right after a change and need it to jump.
        auto restore = qScopeGuard([] { pvx::Animations::setEnabled(false); });
        m_model->setStatusLine(QStringLiteral("(20%)"));
        m_board->apply(QStringLiteral("tts"));
        ProcessNotificationCard *card = view()->cards().at(0);
        QCOMPARE(card->barFill(), 0.2);  // a new card starts at its value
        m_model->setStatusLine(QStringLiteral("(80%)"));
        // Straight after the change the bar must still be on its way from 0.2. The duration itself
        // is not measured; the bar only has to arrive within two seconds.
        QVERIFY(card->barFill() < 0.8);
        QTRY_COMPARE_WITH_TIMEOUT(card->barFill(), 0.8, 2000);
    }

    void iconFollowsTheStateKey()
    {
        // Taken before any state is applied, as the value the scanner's key must differ from.
        const QString idleKey = m_extra->iconStateKey();
        QVERIFY(m_extra->isIconTemplate());
        QCOMPARE(m_extra->iconImage().height(), 22);
        m_board->apply(QStringLiteral("scanner"));
        QVERIFY(m_extra->iconStateKey() != idleKey);
        QVERIFY(!m_extra->isIconTemplate());
        // The scanner's teal is in the left half, though the board shows no card for it.
        bool teal = false;
        const QImage &image = m_extra->iconImage();
        // Looks for a single matching pixel and leaves both loops as soon as it is found.
        for (int y = 0; y < image.height() && !teal; ++y) {
            for (int x = 0; x < image.width() / 2 && !teal; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The scanner colour of 0.1, 0.8, 0.85 is about 26, 204, 217 in bytes, so the
                // limits leave some room for rounding while ruling out greys, whose channels are
                // equal. Half-transparent edge pixels are skipped.
                teal = c.alpha() == 255 && c.green() > 190 && c.blue() > 200 && c.red() < 40;
            }
        }
        QVERIFY(teal);
        QVERIFY(view()->cards().isEmpty());
        QVERIFY(!button("menuBarStopButton")->isVisible());
    }
};

PVX_WIDGETS_TEST_MAIN(TestMenuBarStatusView)

} // namespace tst_MenuBarStatusView

#include "tst_MenuBarStatusView.moc"
