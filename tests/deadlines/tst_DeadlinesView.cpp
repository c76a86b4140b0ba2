/*
 * Drives the deadlines screen from end to end: an in-memory scene is filled with deadlines due
 * relative to 10 June 2026, then clicked, changed and compared with expected texts, card lists and
 * counters. Input reaches the screen in two ways, through its own buttons, cards and banners, or
 * through the manager and the settings underneath, and in both cases the widgets must follow
 * without being rebuilt. Waits are cut short by restarting the screen's own timers at zero, and
 * midnight is crossed by moving the book's clock. Table-driven tests take their rows from the
 * matching _data slot, and tests build their own book, so none relies on what another left behind.
 */
#include "DeadlineBook.h"

#include "common/DayWatcher.h"
#include "common/Icons.h"
#include "common/ui/DarkPalette.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/GlyphStandIn.h"
#include "deadlines/DeadlineCalendarModel.h"
#include "deadlines/DeadlineForm.h"
#include "deadlines/DeadlineTexts.h"
#include "deadlines/ui/CalendarDayButton.h"
#include "deadlines/ui/DeadlineCalendarView.h"
#include "deadlines/ui/DeadlineCardView.h"
#include "deadlines/ui/DeadlinesView.h"
#include "deadlines/ui/EditDeadlineSheet.h"
#include "localization/InterfaceLanguage.h"
#include "support/AwaitTask.h"
#include "support/MemoryClipboard.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlinesView {

using namespace pvx;
using pvx::test::budapestTime;
using pvx::test::DeadlineBook;
using pvx::test::DeadlineBookOptions;

namespace {

// A deadline due this many days from 10 June 2026 (the book's today), at 09:00.
Deadline dueIn(const QString &name, int days, bool completed = false)
{
    // Days are added to the local date, so the time stays 09:00: 3 gives 13 June, -1 gives 9 June,
    // which is already overdue.
    Deadline d = DeadlineBook::sample(name, budapestTime(2026, 6, 10, 9, 0).addDays(days));
    d.isCompleted = completed;
    // Clears any calendar event id the sample brings, so the deadline starts out tied to no event.
    d.calendarEventId.reset();
    return d;
}

// The book, the language the screen follows and the screen in a window.
struct Scene
{
    // The members are built in the order they are declared below, not in the order written here:
    // the language reads the book's settings and the services refer to both, so the book has to
    // come first. The deadlines are stored before the view is made, so the view's first layout
    // already has them.
    explicit Scene(const QString &code = QStringLiteral("en"), const DeadlineList &deadlines = {})
        : book(withLanguage(code)), language(book.defaults), services{*book.manager, book.clock, language}
    {
        book.store(deadlines);
        view = std::make_unique<DeadlinesView>(services);
        view->resize(700, 900);
        view->show();
    }

    // Static because it runs in the initializer list, before any member of the scene exists.
    static DeadlineBookOptions withLanguage(const QString &code)
    {
        DeadlineBookOptions options;
        options.language = code;
        return options;
    }

    // The first number counts the open deadlines, the second the urgent ones among them and the
    // last the completed ones. With five open, three of them urgent, and one done, the list starts
    // 5, 3 and ends in 1.
    QStringList counters() const
    {
        return {view->counterText(0), view->counterText(1), view->counterText(2), view->counterText(3)};
    }

    // Keeps the order in which the view hands out its cards, so comparing the result checks the
    // sorting of a section as well as its content.
    QStringList namesIn(DeadlineSection section) const
    {
        QStringList names;
        for (DeadlineCardView *card : view->sectionCards(section))
            names << card->deadline().name;
        return names;
    }

    // Returns a copy of the first deadline with this name, so names within one scene have to
    // differ. When there is none the result is a default deadline with an empty name, and callers
    // use that to tell whether a deadline exists.
    Deadline stored(const QString &name) const
    {
        for (const Deadline &d : book.manager->deadlines())
            if (d.name == name)
                return d;
        return {};
    }

    // This order matters at both ends. Members are destroyed in reverse, so the view goes first,
    // while the manager, the clock and the language it was given are still alive.
    DeadlineBook book;
    InterfaceLanguage language;
    DeadlineViewServices services;
    std::unique_ptr<DeadlinesView> view;
};

// Asks whether the widget would be seen if its window were, so hidden parents count but the state
// of the window itself does not. A null widget counts as not shown, which lets callers pass the
// result of a failed findChild or an absent banner.
bool shown(QWidget *widget)
{
    return widget && widget->isVisibleTo(widget->window());
}

// Runs a pending single-shot timer now, as its delay running out would.
void fire(QTimer *pending)
{
    // Guarded, because the timer may be deleted as a result of firing; the loop below then sees
    // null instead of a dangling pointer. A failed check here only leaves this helper: the test is
    // marked as failed but its next lines still run.
    QPointer<QTimer> timer(pending);
    QVERIFY(timer && timer->isActive());
    // Restarting with zero replaces the interval, so a test that wants to check the original delay
    // has to read it before calling this.
    timer->start(0);
    // Runs the event loop until the timer has fired. A single-shot timer is then either inactive
    // or already gone, and both count as done.
    QTRY_VERIFY(!timer || !timer->isActive());
}

// Lists the top level only. A submenu appears as its own title, so entries inside it have to be
// looked up with menuEntry.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            texts << QStringLiteral("--");
        else
            texts << action->text();
    }
    return texts;
}

// Searches depth first, and a submenu's title is tried before the entries inside it. The text must
// match exactly; the result is null when nothing does, and the action still belongs to its menu.
QAction *menuEntry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction *inner = menuEntry(action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

// Noon in Budapest on a day of July 2026, held in UTC: day 3 becomes 10:00 UTC on 3 July, as
// summer time is two hours ahead. Noon keeps the date the same in both zones, so a banner can be
// checked by its day.
ExtractedDeadline detected(const QString &name, int day)
{
    return ExtractedDeadline{name, budapestTime(2026, 7, day, 12, 0).toUTC(), DeadlineCategory::targyalas};
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the table
// for the slot of the same name, which then runs once per row. Column names in the table and in
// QFETCH must agree in spelling and type, or the row fails at run time, not at compile time.
class TestDeadlinesView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the palette and the icon theme are in place before any
    // widget is built.
    void initTestCase()
    {
        DarkPalette::apply();
        Icons::installTheme();
    }

    // With nothing stored, the screen keeps only the add button, the tabs and the empty state.
    // Headers, counters and the copy button have nothing to refer to and must stay away.
    void emptyBook()
    {
        Scene scene;
        DeadlinesView &view = *scene.view;
        QVERIFY(!shown(view.copyButton()));
        QVERIFY(shown(view.addButton()));
        QCOMPARE(view.addButton()->toolTip(), QStringLiteral("New deadline"));
        QVERIFY(!shown(view.counterRow()));
        QVERIFY(shown(view.tabButton(0)) && shown(view.tabButton(1)));
        QCOMPARE(view.selectedTab(), 0);
        QVERIFY(shown(view.emptyState()));
        QVERIFY(!shown(view.dangerZone()) && !shown(view.openHeader()) && !shown(view.completedHeader()));
        // The full-width plus sign where a font draws it, else the plain one.
        const auto *hint = view.emptyState()->findChild<QLabel *>(QStringLiteral("emptyHint"));
        // Written with the full-width sign; the comparison swaps that one character when the
        // label's font cannot draw it. The rest of the hint must match in both cases, whatever
        // fonts the machine has.
        const QString expected = QString::fromUtf8("Click ＋ to add a new one,\nor import a document.");
        QCOMPARE(hint->text(),
                 pvx::fontDraws(hint->font(), U'\uFF0B') ? expected
                                                         : QString(expected).replace(QChar(0xFF0B), QLatin1Char('+')));
    }

    // Names stand in the order in which the cards must appear, not in the order stored.
    void sections_data()
    {
        QTest::addColumn<DeadlineList>("book");
        QTest::addColumn<QStringList>("counters");
        QTest::addColumn<QStringList>("urgent");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QStringList>("completed");
        QTest::addColumn<bool>("copyShown");
        QTest::addColumn<QString>("dangerLine");

        // Stored as a, b but expected as b, a: the one due three days ago comes before the one due
        // in two days. With nothing open there is nothing to copy, so the copy button is hidden.
        QTest::newRow("only completed") << DeadlineList{dueIn("a", 2, true), dueIn("b", -3, true)}
                                        << QStringList{"0", "0", "0", "2"} << QStringList{} << QStringList{}
                                        << QStringList{"b", "a"} << false << QString();
        // Urgent covers today up to two days ahead; three days ahead is merely active. Yesterday's
        // deadline is active too, not urgent, and leads that list by its date. The first counter
        // is therefore 5, three urgent plus two active.
        QTest::newRow("every kind") << DeadlineList{dueIn("today", 0), dueIn("tomorrow", 1),   dueIn("after", 2),
                                                    dueIn("three", 3), dueIn("yesterday", -1), dueIn("done", 5, true)}
                                    << QStringList{"5", "3", "1", "1"} << QStringList{"today", "tomorrow", "after"}
                                    << QStringList{"yesterday", "three"} << QStringList{"done"} << true
                                    << QString::fromUtf8("— 3 deadline within 48h");
    }

    // Checks one stored book against everything derived from it: the counters, the three sections,
    // and which headers and buttons appear.
    void sections()
    {
        QFETCH(DeadlineList, book);
        QFETCH(QStringList, counters);
        QFETCH(QStringList, urgent);
        QFETCH(QStringList, active);
        QFETCH(QStringList, completed);
        QFETCH(bool, copyShown);
        QFETCH(QString, dangerLine);
        Scene scene(QStringLiteral("en"), book);
        DeadlinesView &view = *scene.view;
        QVERIFY(shown(view.counterRow()));
        QCOMPARE(scene.counters(), counters);
        QCOMPARE(scene.namesIn(DeadlineSection::urgent), urgent);
        QCOMPARE(scene.namesIn(DeadlineSection::active), active);
        QCOMPARE(scene.namesIn(DeadlineSection::completed), completed);
        QCOMPARE(shown(view.copyButton()), copyShown);
        // The danger zone is there exactly when something is urgent, and its line is compared only
        // then, since a hidden zone promises no particular text.
        QCOMPARE(shown(view.dangerZone()), !urgent.isEmpty());
        if (!urgent.isEmpty())
            QCOMPARE(view.dangerLineText(), dangerLine);
        QCOMPARE(shown(view.openHeader()), !active.isEmpty());
        QVERIFY(!shown(view.emptyState()));
        // Holds for both rows because each has at least one completed deadline; a row without any
        // would need a column of its own here.
        QVERIFY(shown(view.completedHeader()));
        for (DeadlineCardView *card : view.sectionCards(DeadlineSection::completed)) {
            // The cast gives null both for a card without an effect and for one with another kind
            // of effect, so either fails the check below. The opacity is a floating-point number,
            // hence the fuzzy comparison.
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(card->graphicsEffect());
            QVERIFY(effect && qFuzzyCompare(effect->opacity(), 0.45));
        }
        // The calendar is given the open deadlines only.
        QCOMPARE(view.calendar()->model().deadlines().size(), urgent.size() + active.size());
    }

    // Covers the fallbacks as well as real translations: ru and auto show English on this screen,
    // while a code that is not known shows Hungarian.
    void languages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("danger");
        QTest::newRow("hu") << "hu" << QString::fromUtf8("AKTÍV") << "Lista" << QString::fromUtf8("VESZÉLYZÓNA");
        QTest::newRow("ru reads English") << "ru"
                                          << "ACTIVE"
                                          << "List"
                                          << "DANGER ZONE";
        QTest::newRow("auto reads English") << "auto"
                                            << "ACTIVE"
                                            << "List"
                                            << "DANGER ZONE";
        QTest::newRow("unknown reads Hungarian")
            << "xx" << QString::fromUtf8("AKTÍV") << "Lista" << QString::fromUtf8("VESZÉLYZÓNA");
        QTest::newRow("de") << "de"
                            << "AKTIV"
                            << "Liste"
                            << "GEFAHRENZONE";
        QTest::newRow("pl") << "pl"
                            << "AKTYWNE"
                            << "Lista" << QString::fromUtf8("STREFA ZAGROŻENIA");
    }

    // The scene starts in English and the setting changes only after the view is shown. The texts
    // must therefore follow the setting while the screen is open, not merely be right when it is
    // built.
    void languages()
    {
        QFETCH(QString, code);
        QFETCH(QString, active);
        QFETCH(QString, list);
        QFETCH(QString, danger);
        // One deadline due tomorrow is enough to bring up the danger zone, whose title is one of
        // the texts compared.
        Scene scene(QStringLiteral("en"), {dueIn("soon", 1)});
        // Written straight into the settings under the key the language is read from, with no call
        // to the view.
        scene.book.defaults.setValue(QStringLiteral("kw_uiLanguage"), code);
        DeadlinesView &view = *scene.view;
        QCOMPARE(view.counterLabel(0), active);
        QCOMPARE(view.tabButton(0)->text(), list);
        QCOMPARE(view.dangerZone()->findChild<QLabel *>(QStringLiteral("dangerTitle"))->text(), danger);
    }

    // Each press clears the look two seconds after itself; a later press cancels nothing.
    void copyAndItsReset()
    {
        // Declared before the scene, so it is there for the first press and outlives the view that
        // copies into it.
        test::MemoryClipboard clipboard;
        Scene scene(QStringLiteral("en"), {dueIn("soon", 1), dueIn("later", 9)});
        DeadlinesView &view = *scene.view;
        QTest::mouseClick(view.copyButton(), Qt::LeftButton);
        // The expected text comes from the manager, so this checks that the button copies that
        // very text in the interface language. The next check makes sure it is not simply empty on
        // both sides.
        QCOMPARE(clipboard.text(), scene.book.manager->copyAllActiveText(AppLanguage::en));
        QVERIFY(clipboard.text().contains(QStringLiteral("soon")));
        QVERIFY(view.isCopiedShown());
        QCOMPARE(view.copyButton()->toolTip(), QStringLiteral("Copied!"));
        // Pressed again while the first reset is still waiting, which leaves two timers of the
        // same name.
        QTest::mouseClick(view.copyButton(), Qt::LeftButton);
        const QList<QTimer *> resets = view.findChildren<QTimer *>(QStringLiteral("copiedReset"));
        QCOMPARE(resets.size(), 2);
        // Read before fire() sets the interval to zero.
        QCOMPARE(resets.at(0)->interval(), 2000);
        // Guarded, since it is used only after the event loop has run for the first timer.
        QPointer<QTimer> second = resets.at(1);
        // The first timer clears the look although the second press came later and its own timer
        // is still waiting.
        fire(resets.at(0));
        QVERIFY(!view.isCopiedShown());
        QCOMPARE(view.copyButton()->toolTip(), QStringLiteral("Copy all"));
        // The second timer then finds the look already cleared and must leave it so.
        fire(second);
        QVERIFY(!view.isCopiedShown());
    }

    // A reset still pending when the screen goes is dropped with it.
    void resetAfterTheScreenHasGone()
    {
        test::MemoryClipboard clipboard;
        auto scene = std::make_unique<Scene>(QStringLiteral("en"), DeadlineList{dueIn("soon", 1)});
        scene->view->copyAll();
        // Becomes null by itself when the timer is destroyed, which is what the last check looks
        // for.
        QPointer<QTimer> reset = scene->view->findChild<QTimer *>(QStringLiteral("copiedReset"));
        QVERIFY(reset);
        // Destroys the view alone. The book and the language stay alive, so the timer can only
        // have gone with the screen.
        scene->view.reset();
        QVERIFY(!reset);
    }

    // The click returns with the sheet open, so the test can look at it and has to close it again
    // itself.
    void addOpensTheSheet()
    {
        Scene scene;
        QTest::mouseClick(scene.view->addButton(), Qt::LeftButton);
        QVERIFY(scene.view->addSheet());
        QVERIFY(scene.view->addSheet()->isVisible());
        scene.view->addSheet()->close();
    }

    // Completing from a card moves that same card to the completed section and plays the confetti
    // once; clicks still reach the list beneath it.
    void completionMovesTheCardAndPlaysConfetti()
    {
        // One deadline is urgent and two are active. Completing the one in four days leaves two
        // open, one of them urgent, and one completed, which gives the counters 2, 1, 0, 1.
        Scene scene(QStringLiteral("en"), {dueIn("first", 1), dueIn("second", 4), dueIn("third", 12)});
        DeadlinesView &view = *scene.view;
        // Both pointers are taken before the change and compared after it. Equal pointers show
        // that the cards were moved and not made anew, so a sheet or timer belonging to a card
        // would survive the change.
        DeadlineCardView *second = view.card(scene.stored(QStringLiteral("second")).id);
        DeadlineCardView *third = view.card(scene.stored(QStringLiteral("third")).id);
        second->complete();
        QCOMPARE(view.card(scene.stored(QStringLiteral("second")).id), second);
        QCOMPARE(view.card(scene.stored(QStringLiteral("third")).id), third);
        QCOMPARE(scene.namesIn(DeadlineSection::completed), QStringList{"second"});
        // The dimming of the completed section is applied as the card moves, not only to cards
        // that start out there.
        QVERIFY(second->graphicsEffect());
        QCOMPARE(scene.counters(), (QStringList{"2", "1", "0", "1"}));

        QPointer<ConfettiView> confetti = view.confetti();
        QVERIFY(confetti && confetti->isVisible());
        QCOMPARE(confetti->pieces().size(), 60);
        // The confetti covers the whole screen, so without the transparency checked next it would
        // swallow the clicks meant for the cards.
        QCOMPARE(confetti->geometry(), view.rect());
        QVERIFY(confetti->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Taken in the view's own coordinates, as childAt expects.
        const QPoint onCard = third->mapTo(&view, third->rect().center());
        // childAt passes over widgets that are transparent for the mouse and returns the deepest
        // one it finds, so a label inside the card is as good an answer as the card itself.
        QWidget *hit = view.childAt(onCard);
        QVERIFY(hit && (hit == third || third->isAncestorOf(hit)));

        auto *end = confetti->findChild<QTimer *>(QStringLiteral("confettiEnd"));
        QVERIFY(end && end->interval() == 2500);
        // A second completion during the animation keeps the running confetti; it does not start
        // another over it.
        third->complete();
        QCOMPARE(view.confetti(), confetti.data());
        fire(end);
        // The view lets go of the confetti as soon as the timer ends, while the widget itself may
        // be deleted a little later, so the next line waits for that.
        QVERIFY(!view.confetti());
        QTRY_VERIFY(!confetti);
    }

    // A change the file does not take (here a full disk) is told right under the add button, in the
    // interface language; the card shows the change, and a retry once the disk has room writes it.
    void saveFailureIsToldUnderTheButtons_data()
    {
        // Two languages by six actions make twelve rows, named like "hu, add", so a failure tells
        // which pair broke.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("action");
        for (const char *code : {"hu", "en"}) {
            for (const char *action : {"add", "edit", "complete", "postpone", "delete", "accept"})
                QTest::addRow("%s, %s", code, action) << QString::fromLatin1(code) << QString::fromLatin1(action);
        }
    }

    // Each action takes its own way to the manager, but all must end in the same error line and
    // retry button, and in a book that holds the change in memory although the file does not.
    void saveFailureIsToldUnderTheButtons()
    {
        QFETCH(QString, code);
        QFETCH(QString, action);
        // Both deadlines are stored before the writer is replaced below, so the first save goes
        // through and no error line shows yet.
        Scene scene(code, {dueIn("first", 3), dueIn("second", 9)});
        DeadlinesView &view = *scene.view;
        QVERIFY(!shown(view.saveErrorLine()) && !shown(view.retryButton()));
        // The system's own wording of the error, so the check below works on whatever platform and
        // locale the test runs.
        const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
        // Stands between the settings and the disk: it reports the error text and returns false,
        // and nothing is written until the writer is taken away again.
        scene.book.defaults.setWriter([full](const QString &, const QByteArray &, QString *error) {
            *error = full;
            return false;
        });
        // A copy, taken before the action, so its id still serves after the deadline was changed
        // or deleted.
        const Deadline first = scene.stored(QStringLiteral("first"));
        if (action == QLatin1String("add") || action == QLatin1String("edit")) {
            // The sheets' form, as their save button runs it.
            const std::shared_ptr<DeadlineForm> form = action == QLatin1String("add")
                ? DeadlineForm::adding(*scene.book.manager, scene.book.clock)
                : DeadlineForm::editing(*scene.book.manager, scene.book.clock, first);
            form->setName(QStringLiteral("changed"));
            QSignalSpy finished(form.get(), &DeadlineForm::finished);
            form->save();
            // The save finishes through a signal that may come later, so the event loop runs until
            // it has arrived exactly once.
            QTRY_COMPARE(finished.count(), 1);
            // The form counts as finished and the change is in the book even though writing
            // failed.
            QVERIFY(!scene.stored(QStringLiteral("changed")).name.isEmpty());
        } else if (action == QLatin1String("complete")) {
            view.card(first.id)->complete();
        } else if (action == QLatin1String("postpone")) {
            view.card(first.id)->postpone(1);
        } else if (action == QLatin1String("delete")) {
            scene.book.manager->deleteDeadline(first);
        } else {
            // The entry is set before the flag that brings up the banner, so the banner has
            // something to show.
            scene.book.manager->setPendingExtracted(detected(QStringLiteral("detected"), 20));
            scene.book.manager->setShowDetectedBanner(true);
            QVERIFY(view.detectedBanner());
            // Accepting is a task; waiting for it here makes sure the failed save has happened
            // before the error line is looked for.
            test::awaitTask(scene.book.manager->acceptExtracted(*scene.book.manager->pendingExtracted()));
        }
        // Resolves the code by the fallback rule of the interface, so the expected texts are in
        // the language the screen uses.
        const AppLanguage language = AppLanguage::fromCodeOrHungarian(code);
        QTRY_VERIFY(shown(view.saveErrorLine()));
        QVERIFY(shown(view.retryButton()));
        // Compares the whole sentence; the next line checks that the system's reason is really
        // part of it.
        QCOMPARE(view.saveErrorLine()->text(), pvx::bookSaveFailedText(full, language));
        QVERIFY(view.saveErrorLine()->text().contains(full));
        QCOMPARE(view.retryButton()->text(), pvx::bookSaveRetryText(language));
        // Right under the buttons, above the counters, not clipped.
        QVERIFY(view.saveErrorLine()->mapTo(&view, QPoint(0, 0)).y()
                > view.addButton()->mapTo(&view, QPoint(0, 0)).y());
        // A wrapped label needs the height that belongs to its width. If the layout gave it less,
        // the last lines of a long message would be cut off.
        QVERIFY(view.saveErrorLine()->height() >= view.saveErrorLine()->heightForWidth(view.saveErrorLine()->width()));
        // The screen shows the change that was not written.
        const DeadlineList changed = scene.book.manager->deadlines();

        // An empty writer brings back normal writing, as when the disk has room again.
        scene.book.defaults.setWriter({});
        view.retryButton()->click();
        // Checked without waiting: the retry is over when the click returns, and a success takes
        // the line away at once.
        QVERIFY(!shown(view.saveErrorLine()));
        QVERIFY(scene.book.manager->saveError().isEmpty());
        // A second reader opened on the same file. Comparing it with the settings in memory shows
        // that the retry reached the disk.
        UserDefaults reread(scene.book.defaults.filePath());
        QCOMPARE(reread.data(scene.book.manager->saveKey()), scene.book.defaults.data(scene.book.manager->saveKey()));
        // The retry writes the book as it stands; it neither undoes the failed change nor applies
        // it twice.
        QCOMPARE(scene.book.manager->deadlines(), changed);
    }

    // A damaged stored book is told once, in the run that repaired it.
    void damagedBookIsToldOnce()
    {
        // Built by hand instead of through Scene, because the damaged data has to be loaded before
        // the view exists.
        DeadlineBook book;
        Deadline a = DeadlineBook::sample(QStringLiteral("ép"), budapestTime(2026, 7, 1, 9, 0));
        Deadline b = DeadlineBook::sample(QStringLiteral("XX"), budapestTime(2026, 7, 2, 9, 0));
        // Puts the stored array together from two valid records, so the damage done next is the
        // only thing wrong with it.
        QByteArray stored = "[" + toJson(a) + "," + toJson(b) + "]";
        // The byte FF never occurs in valid UTF-8, so it spoils the text of one name while the
        // structure of the JSON stays whole. The X after it is no hex digit and so ends the
        // escape.
        stored.replace("\"XX\"", "\"X\xffX\"");
        book.defaults.setData(book.manager->saveKey(), stored);
        // The manager already exists, so the data put under its key is read only when it loads
        // again.
        book.manager->loadDeadlines();
        InterfaceLanguage language(book.defaults);
        DeadlinesView view({*book.manager, book.clock, language});
        view.resize(700, 900);
        view.show();
        // Both records survive, as a bad byte inside a name does not cost the record.
        QCOMPARE(book.manager->deadlines().size(), 2);
        QVERIFY(shown(view.damagedNotice()));
        const QString copy = book.setAsideFolder() + QStringLiteral("/pvx_deadlines_v3.unreadable");
        // Two entries loaded and none lost, with the path of the copy that was set aside. The
        // texts are Hungarian because no language was chosen for this book.
        QCOMPARE(view.damagedNotice()->text(), pvx::bookDamagedText({2, 0, copy, QString()}, AppLanguage::hu));
        QVERIFY(view.damagedNotice()->text().contains(QStringLiteral("2 határidő betöltődött")));
        QVERIFY(view.damagedNotice()->text().endsWith(copy));
        // The repaired book was written back without an error, so only the notice about the damage
        // shows.
        QVERIFY(!shown(view.saveErrorLine()));

        // The next start reads the repaired book and says nothing.
        DeadlineManager again(book.defaults, book.clock, *book.calendar, *book.scheduler, book.setAsideFolder());
        // Both records are read back from the repaired data, and an empty path means that nothing
        // had to be set aside this time.
        QCOMPARE(again.deadlines().size(), 2);
        QVERIFY(again.damagedBook().keptIn.isEmpty());
    }

    // A damaged stored book that lost a record says how many entries are not shown.
    void damagedBookSaysWhatWasLost()
    {
        DeadlineBook book;
        Deadline a = DeadlineBook::sample(QStringLiteral("ép"), budapestTime(2026, 7, 1, 9, 0));
        Deadline b = DeadlineBook::sample(QStringLiteral("XX"), budapestTime(2026, 7, 2, 9, 0));
        Deadline c = DeadlineBook::sample(QStringLiteral("ok"), budapestTime(2026, 7, 3, 9, 0));
        QByteArray stored = "[" + toJson(a) + "," + toJson(b) + "," + toJson(c) + "]";
        // Removes the closing quote of the middle name, so the string runs on and that record can
        // no longer be read. The records on both sides of it must still be found.
        stored.replace("\"XX\"", "\"XX");
        book.defaults.setData(book.manager->saveKey(), stored);
        book.manager->loadDeadlines();
        InterfaceLanguage language(book.defaults);
        DeadlinesView view({*book.manager, book.clock, language});
        view.resize(700, 900);
        view.show();
        // The first and the last record come back complete and in their order; the middle one is
        // left out, not replaced by an empty entry.
        QCOMPARE(book.manager->deadlines(), DeadlineList({a, c}));
        QVERIFY(shown(view.damagedNotice()));
        const QString copy = book.setAsideFolder() + QStringLiteral("/pvx_deadlines_v3.unreadable");
        // Two entries loaded and one lost, so the notice also carries the sentence about entries
        // that cannot be read.
        QCOMPARE(view.damagedNotice()->text(), pvx::bookDamagedText({2, 1, copy, QString()}, AppLanguage::hu));
        QVERIFY(view.damagedNotice()->text().contains(QStringLiteral("1 bejegyzés nem olvasható")));
    }

    // Two thousand deadlines: one completion updates the cards in place.
    void largeBookKeepsItsCards()
    {
        DeadlineList book;
        // Entries 0 to 99 are open and the other 1900 completed. Due days run from 3 to 42, so
        // nothing falls into the danger zone and the second counter stays 0.
        for (int i = 0; i < 2000; ++i)
            book << dueIn(QStringLiteral("d%1").arg(i), 3 + i % 40, i >= 100);
        Scene scene(QStringLiteral("hu"), book);
        DeadlinesView &view = *scene.view;
        QCOMPARE(view.sectionCards(DeadlineSection::completed).size(), 1900);
        // Counts all cards under the view, whatever section they are in, so a card left behind or
        // made twice would show up in the total.
        const QList<DeadlineCardView *> before = view.findChildren<DeadlineCardView *>();
        QCOMPARE(before.size(), 2000);
        view.sectionCards(DeadlineSection::active).first()->complete();
        // Still 2000 right after the completion, without running the event loop: had the cards
        // been rebuilt, old ones waiting for deletion would raise the number.
        QCOMPARE(view.findChildren<DeadlineCardView *>().size(), 2000);
        QCOMPARE(view.sectionCards(DeadlineSection::completed).size(), 1901);
        QCOMPARE(scene.counters(), (QStringList{"99", "0", "0", "1901"}));
    }

    // The flag decides first: without it no banner shows, whatever is pending. With it, a filled
    // list wins over a single entry, and with nothing pending there is still no banner.
    void banners_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("listSize");
        QTest::addColumn<QString>("expected");
        QTest::newRow("single") << true << true << 0 << "single";
        QTest::newRow("both pending: only the multiple") << true << true << 2 << "multi";
        QTest::newRow("list only") << true << false << 3 << "multi";
        QTest::newRow("flag off") << false << true << 2 << "none";
        QTest::newRow("nothing pending") << true << false << 0 << "none";
    }

    // The view exists before the manager is given any entries, so the banners have to appear in
    // answer to the manager's changes.
    void banners()
    {
        QFETCH(bool, flag);
        QFETCH(bool, single);
        QFETCH(int, listSize);
        QFETCH(QString, expected);
        Scene scene(QStringLiteral("de"));
        DeadlineManager &manager = *scene.book.manager;
        if (single)
            manager.setPendingExtracted(detected(QStringLiteral("Tárgyalás"), 3));
        ExtractedDeadlineList list;
        for (int i = 0; i < listSize; ++i)
            list << detected(QStringLiteral("Entry %1").arg(i), 4 + i);
        // Set even when empty, which is the case of a single entry alone.
        manager.setPendingExtractedList(list);
        manager.setShowDetectedBanner(flag);
        DeadlinesView &view = *scene.view;
        // The getters return null while their banner is absent, so each row also checks that the
        // other banner is not there.
        QCOMPARE(bool(view.detectedBanner()), expected == QStringLiteral("single"));
        QCOMPARE(bool(view.multiBanner()), expected == QStringLiteral("multi"));
        if (view.multiBanner()) {
            // The number in the title is the size of the list: 3 entries give "3 FRISTEN ERKANNT".
            QCOMPARE(view.multiBanner()->titleText(), QStringLiteral("%1 FRISTEN ERKANNT").arg(listSize));
            QCOMPARE(view.multiBanner()->skipButton()->text(), QString::fromUtf8("Überspringen"));
        }
        if (view.detectedBanner()) {
            // The fixed keys have no German text and read as written.
            QCOMPARE(view.detectedBanner()->titleText(), QString::fromUtf8("HATÁRIDŐ ÉSZLELVE"));
            QCOMPARE(view.detectedBanner()->skipButton()->text(), QStringLiteral("Kihagyom"));
            QCOMPARE(view.detectedBanner()->addButton()->text(), QString::fromUtf8("Hinzufügen"));
            // The name is bold and followed by the date, 3 July for day 3. The month stays
            // Hungarian although the interface is German.
            QCOMPARE(view.detectedBanner()->lineText(), QString::fromUtf8("<b>Tárgyalás</b> — júl. 3."));
        }
    }

    // Skipping only lowers the flag. The entry stays pending, so raising the flag again brings
    // back a banner with the same entry.
    void skipKeepsThePendingEntries()
    {
        Scene scene(QStringLiteral("hu"));
        DeadlineManager &manager = *scene.book.manager;
        // The name carries tags of its own, as text from an imported document might.
        const ExtractedDeadline entry = detected(QStringLiteral("<i>Beadvány</i>"), 9);
        manager.setPendingExtracted(entry);
        manager.setShowDetectedBanner(true);
        DeadlinesView &view = *scene.view;
        QVERIFY(view.detectedBanner());
        // The document's text never reads as markup.
        QVERIFY(view.detectedBanner()->lineText().startsWith(QStringLiteral("<b>&lt;i&gt;Beadvány")));
        QTest::mouseClick(view.detectedBanner()->skipButton(), Qt::LeftButton);
        QVERIFY(!manager.showDetectedBanner());
        // The getter returns an optional, so this checks both that an entry is still there and
        // that it is unchanged.
        QCOMPARE(manager.pendingExtracted(), std::optional(entry));
        QVERIFY(!view.detectedBanner());
        manager.setShowDetectedBanner(true);
        QVERIFY(view.detectedBanner());
        QCOMPARE(view.detectedBanner()->extracted(), entry);
    }

    // The add buttons stay off until the book has stored the entries: a second click adds nothing.
    void addAllOnceOnADoubleClick_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("single") << 1;
        QTest::newRow("multiple") << 3;
    }

    // The second click falls into the time between the first one and the storing of the entries,
    // when the banner is still on the screen.
    void addAllOnceOnADoubleClick()
    {
        QFETCH(int, entries);
        Scene scene(QStringLiteral("en"));
        DeadlineManager &manager = *scene.book.manager;
        ExtractedDeadlineList list;
        for (int i = 0; i < entries; ++i)
            list << detected(QStringLiteral("Entry %1").arg(i), 4 + i);
        // One entry goes the way of the single banner, several go the way of the list, so the two
        // kinds of banner are both covered.
        if (entries == 1)
            manager.setPendingExtracted(list.first());
        else
            manager.setPendingExtractedList(list);
        manager.setShowDetectedBanner(true);
        // Hold the access check, as a slow notification service would.
        scene.book.notifications.held = true;
        // The two getters return different types, and the cast to their common base gives the
        // conditional a single type.
        DetectedBannerFrame *banner =
            entries == 1 ? static_cast<DetectedBannerFrame *>(scene.view->detectedBanner()) : scene.view->multiBanner();
        QVERIFY(banner);
        QTest::mouseClick(banner->addButton(), Qt::LeftButton);
        // The button is off as soon as the first click returns, before the storing has gone on.
        QVERIFY(!banner->addButton()->isEnabled());
        QTest::mouseClick(banner->addButton(), Qt::LeftButton);
        // Lets the event loop run while the check is held, so a wrongly accepted second click
        // would have time to start its own adding.
        QTest::qWait(20);
        // Lets the first adding go on. The banner may be deleted from here on, so its pointer is
        // not used again.
        scene.book.notifications.held = false;
        QTRY_VERIFY(!manager.showDetectedBanner());
        // Exactly as many deadlines as entries: had both clicks counted, there would be twice as
        // many.
        QTRY_COMPARE(manager.deadlines().size(), entries);
        QVERIFY(!manager.pendingExtracted() && manager.pendingExtractedList().isEmpty());
        QVERIFY(!scene.view->detectedBanner() && !scene.view->multiBanner());
    }

    // The mascot follows the days left, and a completed deadline has its own whatever its date.
    // The unit word goes only with days still to come, and the box only with today.
    void cardDayCounter_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("mascot");
        QTest::addColumn<bool>("todayBox");
        QTest::addColumn<bool>("unit");
        QTest::newRow("completed") << 4 << true << "monkey_done" << false << false;
        QTest::newRow("today") << 0 << false << "monkey_fire" << true << false;
        QTest::newRow("yesterday") << -1 << false << "monkey_cry" << false << false;
        QTest::newRow("in 2 days") << 2 << false << "monkey_panic" << false << true;
        QTest::newRow("in 3 days") << 3 << false << "monkey_worried" << false << true;
        QTest::newRow("in 7 days") << 7 << false << "monkey_chill" << false << true;
    }

    // For today the box takes the place of the number, so exactly one of the two is shown in each
    // row.
    void cardDayCounter()
    {
        QFETCH(int, days);
        QFETCH(bool, completed);
        QFETCH(QString, mascot);
        QFETCH(bool, todayBox);
        QFETCH(bool, unit);
        Scene scene(QStringLiteral("ru"), {dueIn("x", days, completed)});
        DeadlineCardView *card = scene.view->card(scene.stored(QStringLiteral("x")).id);
        QCOMPARE(card->mascotName(), mascot);
        auto *today = card->findChild<QLabel *>(QStringLiteral("cardToday"));
        auto *count = card->findChild<QLabel *>(QStringLiteral("cardDayCount"));
        auto *unitWord = card->findChild<QLabel *>(QStringLiteral("cardDayUnit"));
        QCOMPARE(shown(today), todayBox);
        QCOMPARE(shown(count), !todayBox);
        QCOMPARE(shown(unitWord), unit);
        // The texts are compared in all rows, even where the label is hidden. Under ru the box
        // keeps its Hungarian word while the unit reads English.
        QCOMPARE(today->text(), QStringLiteral("MA"));
        QCOMPARE(unitWord->text(), QStringLiteral("DAY"));
        QCOMPARE(count->text(), dueBadgeText(card->deadline(), AppLanguage::ru, scene.book.clock));
    }

    // The status capsule keeps its own height whatever room its card is given (a list of one card
    // stretches it): a small pill, never a tall box.
    void statusPillKeepsItsHeight_data()
    {
        QTest::addColumn<int>("cards");
        QTest::newRow("one card") << 1;
        QTest::newRow("three cards") << 3;
    }

    void statusPillKeepsItsHeight()
    {
        QFETCH(int, cards);
        DeadlineList deadlines;
        // Ten days ahead and more, so all the cards land in the active section and none in the
        // danger zone.
        for (int i = 0; i < cards; ++i)
            deadlines.append(dueIn(QStringLiteral("x%1").arg(i), 10 + i));
        Scene scene(QStringLiteral("hu"), deadlines);
        // Much taller than one card needs, so the layout has spare height to hand out and a status
        // label that could stretch would do so.
        scene.view->resize(700, 1400);
        QCoreApplication::processEvents();
        DeadlineCardView *card = scene.view->card(scene.stored(QStringLiteral("x0")).id);
        auto *status = card->findChild<QLabel *>(QStringLiteral("cardStatus"));
        QVERIFY(shown(status));
        // Waits until the layout has given the label a size; a height of zero would pass the next
        // check without proving anything.
        QTRY_VERIFY(status->height() > 0);
        QVERIFY2(status->height() <= status->sizeHint().height(),
                 qPrintable(QStringLiteral("%1 px tall, %2 px wanted").arg(status->height()).arg(status->sizeHint().height())));
    }

    // Completing and postponing are offered only for an open deadline. The separator before the
    // delete entry is there in both cases.
    void cardMenu_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("open, ru") << "ru" << false
                                  << QStringList{"Edit", "Copy to clipboard", "Complete", "Snooze", "--", "Delete"};
        QTest::newRow("completed, en") << "en" << true << QStringList{"Edit", "Copy to clipboard", "--", "Delete"};
        QTest::newRow("open, unknown code") << "xx" << false
                                            << QStringList{QString::fromUtf8("Szerkesztés"),
                                                           QString::fromUtf8("Másolás vágólapra"),
                                                           "Teljesítve",
                                                           QString::fromUtf8("Halasztás"),
                                                           "--",
                                                           QString::fromUtf8("Törlés")};
        QTest::newRow("open, de") << "de" << false
                                  << QStringList{"Bearbeiten", "In Zwischenablage", "Erledigt", "Verschieben", "--",
                                                 QString::fromUtf8("Löschen")};
    }

    void cardMenu()
    {
        QFETCH(QString, code);
        QFETCH(bool, completed);
        QFETCH(QStringList, entries);
        Scene scene(code, {dueIn("x", 5, completed)});
        DeadlineCardView *card = scene.view->card(scene.stored(QStringLiteral("x")).id);
        // The menu belongs to the caller, so it is held here and deleted at the end. It is read
        // without being opened, which would wait for the user.
        std::unique_ptr<QMenu> menu(card->makeContextMenu());
        QCOMPARE(menuTexts(menu.get()), entries);
    }

    // The month entry adds thirty days: 31 January moves to 2 March in a common year.
    void postponeByAMonth()
    {
        Deadline d = dueIn("x", 0);
        // In winter Budapest is one hour ahead, so this is 09:00 UTC. Both dates lie before the
        // change to summer time, so the hour stays the same.
        d.dueDate = budapestTime(2027, 1, 31, 10, 0).toUTC();
        Scene scene(QStringLiteral("en"), {d});
        DeadlineCardView *card = scene.view->card(d.id);
        std::unique_ptr<QMenu> menu(card->makeContextMenu());
        // The entry sits in a submenu, as the top level of the menu does not list it; menuEntry
        // goes down to find it.
        QAction *month = menuEntry(menu.get(), QStringLiteral("+ 1 month"));
        QVERIFY(month);
        month->trigger();
        // January has no days left and February 2027 takes 28 of the thirty, so two remain and the
        // date is 2 March.
        QTRY_COMPARE(scene.stored(QStringLiteral("x")).dueDate, budapestTime(2027, 3, 2, 10, 0).toUTC());
        // The same card takes over the new date, both in the book and in the copy of the deadline
        // it holds.
        QCOMPARE(scene.view->card(d.id), card);
        QCOMPARE(card->deadline().dueDate, budapestTime(2027, 3, 2, 10, 0).toUTC());
    }

    // The separator needs both a client and a case, and the notes give way when the case type has
    // its chip: the first row has notes, yet they are not expected.
    void cardLines_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("caseID");
        QTest::addColumn<bool>("caseType");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("visible");  // of client, separator, case, chip, notes
        QTest::newRow("client and case, type and notes")
            << "Kovács Kft."
            << "P.1/2026" << true << "n" << QStringList{"client", "separator", "case", "chip"};
        QTest::newRow("case only, notes") << ""
                                          << "P.1/2026" << false << "n" << QStringList{"case", "notes"};
        QTest::newRow("client only, nothing else") << "Kovács Kft."
                                                   << "" << false << "" << QStringList{"client"};
        QTest::newRow("neither") << ""
                                 << "" << false << "" << QStringList{};
    }

    void cardLines()
    {
        QFETCH(QString, client);
        QFETCH(QString, caseID);
        QFETCH(bool, caseType);
        QFETCH(QString, notes);
        QFETCH(QStringList, visible);
        Deadline d = dueIn("x", 9);
        d.clientName = client;
        d.caseID = caseID;
        // Clears the type the sample sets, as the chip depends on whether there is a type at all.
        if (!caseType)
            d.caseType.reset();
        d.notes = notes;
        Scene scene(QStringLiteral("hu"), {d});
        DeadlineCardView *card = scene.view->card(d.id);
        auto *clientLabel = card->findChild<ElidedLabel *>(QStringLiteral("cardClient"));
        // Filled in the same fixed order as the expected lists, so the two can be compared
        // directly.
        QStringList actual;
        if (shown(clientLabel))
            actual << "client";
        if (shown(card->findChild<QLabel *>(QStringLiteral("cardPartsSeparator"))))
            actual << "separator";
        if (shown(card->findChild<ElidedLabel *>(QStringLiteral("cardCaseID"))))
            actual << "case";
        if (shown(card->findChild<QWidget *>(QStringLiteral("cardCaseTypeChip"))))
            actual << "chip";
        if (shown(card->findChild<ElidedLabel *>(QStringLiteral("cardNotes"))))
            actual << "notes";
        QCOMPARE(actual, visible);
    }

    void longAndMarkupNamesStayOnOneLine()
    {
        Deadline d = dueIn("x", 9);
        // Far wider than the 700 pixels of the view, and with tags at the front, which must appear
        // as typed.
        d.name = QStringLiteral("<b>Fellebbezés</b> ") + QString(300, QLatin1Char('a'));
        d.clientName = QString(200, QLatin1Char('k'));
        Scene scene(QStringLiteral("hu"), {d});
        DeadlineCardView *card = scene.view->card(d.id);
        auto *name = card->findChild<ElidedLabel *>(QStringLiteral("cardName"));
        QVERIFY(name->displayedText().startsWith(QStringLiteral("<b>Fellebbezés</b>")));
        // Shorter than the name, so the label has cut it to fit.
        QVERIFY(name->displayedText().size() < d.name.size());
        // A label asking for the full width of its text would push the card out beyond the view.
        QVERIFY(card->width() <= scene.view->width());
    }

    void cardCopy()
    {
        test::MemoryClipboard clipboard;
        // Something is already on the clipboard, so the check below shows that the copy replaces
        // it.
        clipboard.setText(QStringLiteral("earlier"));
        Scene scene(QStringLiteral("de"), {dueIn("x", 9)});
        DeadlineCardView *card = scene.view->card(scene.stored(QStringLiteral("x")).id);
        card->copyToClipboard();
        QCOMPARE(clipboard.text(), formatDeadlineText(card->deadline(), AppLanguage::de, scene.book.clock.timeZone()));
        QVERIFY(card->isCopiedShown());
        // The card has a reset timer of its own, apart from the one of the screen's copy button.
        fire(card->findChild<QTimer *>(QStringLiteral("cardCopiedReset")));
        QVERIFY(!card->isCopiedShown());
    }

    // The box speaks the interface language (the fixed keys have an entry in each language).
    void deleteAsksFirst_data()
    {
        // The rows pair both answers with several languages; the texts are those of the question
        // and of its two buttons.
        QTest::addColumn<QString>("code");
        QTest::addColumn<Dialogs::Button>("answer");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("texts");  // question, delete, cancel
        QTest::newRow("cancelled, en") << "en" << Dialogs::Button::cancel << true
                                       << QStringList{"Delete this deadline?", "Delete", "Cancel"};
        QTest::newRow("confirmed, en") << "en" << Dialogs::Button::yes << false
                                       << QStringList{"Delete this deadline?", "Delete", "Cancel"};
        QTest::newRow("confirmed, hu")
            << "hu" << Dialogs::Button::yes << false
            << QStringList{QString::fromUtf8("Biztosan törlöd?"), QString::fromUtf8("Törlés"), QString::fromUtf8("Mégse")};
        QTest::newRow("cancelled, pl") << "pl" << Dialogs::Button::cancel << true
                                       << QStringList{QString::fromUtf8("Usunąć ten termin?"), QString::fromUtf8("Usuń"),
                                                      QStringLiteral("Anuluj")};
    }

    void deleteAsksFirst()
    {
        QFETCH(QString, code);
        QFETCH(Dialogs::Button, answer);
        QFETCH(bool, kept);
        QFETCH(QStringList, texts);
        test::ScriptedDialogs dialogs;
        // The answer has to be waiting before the question is asked, since confirmDelete goes on
        // with it at once.
        dialogs.messageAnswers.enqueue(answer);
        Scene scene(code, {dueIn("x", 9), dueIn("y", 10)});
        // Taken now, because after a confirmed delete the deadline can no longer be found by its
        // name.
        const QUuid id = scene.stored(QStringLiteral("x")).id;
        scene.view->card(id)->confirmDelete();
        QCOMPARE(dialogs.messageRequests.size(), 1);
        const Dialogs::MessageRequest &asked = dialogs.messageRequests.first();
        QCOMPARE(asked.title, texts.at(0));
        QCOMPARE(asked.buttonTexts.value(Dialogs::Button::yes), texts.at(1));
        QCOMPARE(asked.buttonTexts.value(Dialogs::Button::cancel), texts.at(2));
        // Named, and Enter keeps it.
        QCOMPARE(asked.informativeText, QStringLiteral("x"));
        QCOMPARE(asked.defaultButton, std::optional(Dialogs::Button::cancel));
        // When the deadline is gone, stored() returns a default one whose id differs, so the
        // comparison gives false, as does the expected value.
        QCOMPARE(scene.stored(QStringLiteral("x")).id == id, kept);
        QCOMPARE(bool(scene.view->card(id)), kept);
        // The other deadline stays in any case, so two become one at most.
        QCOMPARE(scene.book.manager->deadlines().size(), kept ? 2 : 1);
    }

    void editOpensTheSheet()
    {
        Scene scene(QStringLiteral("en"), {dueIn("x", 9)});
        DeadlineCardView *card = scene.view->card(scene.stored(QStringLiteral("x")).id);
        std::unique_ptr<QMenu> menu(card->makeContextMenu());
        // Triggered without opening the menu, which is enough to run the entry.
        menuEntry(menu.get(), QStringLiteral("Edit"))->trigger();
        QVERIFY(card->editSheet());
        card->editSheet()->close();
    }

    // Left open over midnight, the screen counts from the new day without any change to the book:
    // a timer runs to the next local midnight (and looks again at least once a minute, as a suspend
    // or a clock change moves midnight under it), and the screen looks whenever it is shown.
    void dayCountsMoveOnAtMidnight()
    {
        // Due on 20 June and 13 June, so each midnight passed takes one day off both counts.
        Scene scene(QStringLiteral("hu"), {dueIn("later", 10), dueIn("soon", 3)});
        scene.view->setSelectedTab(1);
        // Looks the card up anew on each call, so it gives the right label even if the card has
        // moved to another section.
        const auto dayCount = [&](const QString &name) {
            return scene.view->card(scene.stored(name).id)->findChild<QLabel *>(QStringLiteral("cardDayCount"))->text();
        };
        const auto isToday = [&](int day) { return scene.view->calendar()->dayButton(day)->day().isToday; };
        QCOMPARE(dayCount(QStringLiteral("later")), QStringLiteral("10"));
        // At three days the nearer one is still active; a single day less makes it urgent.
        QCOMPARE(scene.namesIn(DeadlineSection::active), (QStringList{"soon", "later"}));
        QVERIFY(isToday(10));
        auto *timer = scene.view->findChild<QTimer *>(QStringLiteral("dayWatcher"));
        QVERIFY(timer && timer->isActive());
        // Even with hours to go until midnight, the wait never exceeds the longest allowed.
        QVERIFY(timer->interval() <= DayWatcher::longestWaitMs);

        // Runs the timer now, as its wait running out would; it is set again at once.
        const auto lookNow = [timer] {
            // The spy is connected before the timer starts, so the timeout cannot slip by unseen.
            // A failed check here leaves only the lambda.
            QSignalSpy looked(timer, &QTimer::timeout);
            timer->start(0);
            QVERIFY(looked.wait(5000));
        };

        // Ten seconds before midnight the timer is set to midnight.
        scene.book.clock.set(budapestTime(2026, 6, 10, 23, 59).addSecs(50));
        lookNow();
        QVERIFY(timer->isActive());
        // Ten seconds are left on the book's clock; the range leaves a little room around 10,000
        // ms. This wait is shorter than the longest allowed, so it is midnight that sets it.
        QVERIFY2(timer->interval() > 9'000 && timer->interval() <= 10'100,
                 qPrintable(QString::number(timer->interval())));
        QCOMPARE(dayCount(QStringLiteral("later")), QStringLiteral("10"));

        // One second into 11 June: the counts go from 10 to 9 and from 3 to 2, which moves the
        // nearer deadline into the danger zone.
        scene.book.clock.set(budapestTime(2026, 6, 11, 0, 0).addSecs(1));
        lookNow();
        QCOMPARE(dayCount(QStringLiteral("later")), QStringLiteral("9"));
        QCOMPARE(scene.namesIn(DeadlineSection::urgent), QStringList{"soon"});
        // Both are still open and one is now urgent, although nothing in the book has changed.
        QCOMPARE(scene.counters(), (QStringList{"2", "1", "0", "0"}));
        QVERIFY(!isToday(10));
        QVERIFY(isToday(11));

        // Hidden while the machine slept over the next midnight, and shown again: at once.
        scene.view->hide();
        // The clock moves while the view is hidden and no timer is run, so the new count of 8 can
        // only come from the view being shown again.
        scene.book.clock.set(budapestTime(2026, 6, 12, 7, 30));
        scene.view->show();
        QCOMPARE(dayCount(QStringLiteral("later")), QStringLiteral("8"));
        QVERIFY(isToday(12));
    }

    // A due date outside the current year shows its year on the card, in every section (the danger
    // zone's too), and on the detected-deadline banner.
    void yearShownOutsideThisYear_data()
    {
        // Measured from the book's year 2026. The row due on 11 June is one day ahead and so
        // covers a card in the danger zone.
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three years past") << budapestTime(2023, 12, 30, 11, 0)
                                          << QString::fromUtf8("2023. dec. 30. · 11:00");
        QTest::newRow("this year, danger zone") << budapestTime(2026, 6, 11, 9, 0) << QString::fromUtf8("jún. 11. · 09:00");
        QTest::newRow("next year") << budapestTime(2027, 1, 4, 9, 30) << QString::fromUtf8("2027. jan. 4. · 09:30");
    }

    // The same date is checked in two places, on the card with its time and on the banner without
    // it.
    void yearShownOutsideThisYear()
    {
        QFETCH(QDateTime, due);
        QFETCH(QString, expected);
        Deadline d = DeadlineBook::sample(QStringLiteral("x"), due);
        d.calendarEventId.reset();
        Scene scene(QStringLiteral("en"), {d});
        DeadlineCardView *card = scene.view->card(d.id);
        QVERIFY(card);
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("cardDue"))->text(), expected);

        ExtractedDeadline found;
        found.name = QStringLiteral("y");
        found.dueDate = due.toUTC();
        scene.book.manager->setPendingExtracted(found);
        scene.book.manager->setShowDetectedBanner(true);
        QVERIFY(scene.view->detectedBanner());
        // Takes the part before the dot, so "2027. jan. 4. · 09:30" is looked for as "2027. jan.
        // 4." at the end of the banner's line.
        QVERIFY2(scene.view->detectedBanner()->lineText().endsWith(expected.section(QString::fromUtf8(" · "), 0, 0)),
                 qPrintable(scene.view->detectedBanner()->lineText()));
    }

    // The completed deadline is left out of the calendar, so one of the two remains.
    void calendarTab()
    {
        Scene scene(QStringLiteral("en"), {dueIn("open", 3), dueIn("done", 4, true)});
        QTest::mouseClick(scene.view->tabButton(1), Qt::LeftButton);
        QCOMPARE(scene.view->selectedTab(), 1);
        QVERIFY(shown(scene.view->calendar()));
        QCOMPARE(scene.view->calendar()->model().deadlines().size(), 1);
    }
};

// Placed inside the namespace, where the class can be named without a qualifier.
PVX_WIDGETS_TEST_MAIN(TestDeadlinesView)

} // namespace tst_DeadlinesView

#include "tst_DeadlinesView.moc"
