/*
 * Runs a real AppDelegate against live top-level widgets and checks launch, window titling,
 * reopening and loss of activity. Each test builds its own delegate, while the prompt manager, the
 * lock, the shared defaults and Qt's list of top-level widgets belong to the process and carry
 * over from test to test. Qt Test calls the slots in the order they are declared, so
 * launchSequence has to stay the first test: it expects a prompt cache that is not yet loaded. The
 * titling tests call the delegate directly and need no running timer.
 */
#include "app/ui/AppDelegate.h"
#include "common/UserDefaults.h"
#include "prompts/PromptManager.h"
#include "settings/BiometricLockManager.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AppDelegate {

using pvx::AppDelegate;

namespace {
// The program's one app lock, made as the application makes its own.
pvx::BiometricLockManager &programLock()
{
    // The lock is built on the first call and never deleted, so it outlives each delegate that
    // holds it and no destructor runs for it at exit.
    static auto *lock = new pvx::BiometricLockManager(pvx::UserDefaults::shared());
    return *lock;
}
}  // namespace

class TestAppDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function or data row has returned, so stack and unique_ptr windows are
    // already gone. Only windows that nobody owns remain, and they would upset later tests that
    // read the window list.
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    // Runs first: it needs a process without windows, and the launch sequence runs once.
    void launchSequence()
    {
        AppDelegate delegate(pvx::PromptManager::shared(), programLock());
        delegate.applicationDidFinishLaunching();

        // The prompt bundle loads only after the launch handler has returned.
        QVERIFY(!pvx::PromptManager::shared().hasLoadedCache());
        // Spinning the event loop is what lets the postponed load run; the check above passes
        // because nothing has spun it since the launch handler returned.
        QTRY_VERIFY(pvx::PromptManager::shared().hasLoadedCache());

        // Without any window the timer keeps firing.
        QVERIFY(delegate.titleTimer());
        QCOMPARE(delegate.titleTimer()->interval(), 200);
        // 600 ms covers about three intervals of 200 ms, so a timer that took an empty window list
        // for "all titled" would have stopped by now.
        QTest::qWait(600);
        QVERIFY(delegate.titleTimer()->isActive());

        // The first tick that finds only titled windows stops it for good.
        auto untitled = std::make_unique<QWidget>();
        // The window is never shown, so the tick has to find hidden windows too.
        untitled->setWindowTitle(QStringLiteral("Item-0"));
        QTRY_COMPARE(untitled->windowTitle(), QStringLiteral("Parlavox"));
        QTRY_VERIFY(!delegate.titleTimer()->isActive());

        // With the timer stopped, a window made later is fixed when it takes the focus.
        auto later = std::make_unique<QWidget>();
        // Still empty because the stopped timer no longer renames anything; the title has to come
        // from the activation below.
        QCOMPARE(later->windowTitle(), QString());
        later->show();
        later->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(later.get()));
        QTRY_COMPARE(later->windowTitle(), QStringLiteral("Parlavox"));
        // Fixing a title on activation must not start the timer again.
        QVERIFY(!delegate.titleTimer()->isActive());
    }

    // Only the empty title and exactly "Item-0" are replaced. The rows that differ by case, a
    // trailing blank or one more digit guard against a looser match, such as a prefix or a trimmed
    // comparison.
    void titlesAreFixedExactly_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QStringLiteral("Parlavox");
        QTest::newRow("Item-0") << QStringLiteral("Item-0") << QStringLiteral("Parlavox");
        QTest::newRow("other case") << QStringLiteral("item-0") << QStringLiteral("item-0");
        QTest::newRow("trailing blank") << QStringLiteral("Item-0 ") << QStringLiteral("Item-0 ");
        QTest::newRow("other digits") << QStringLiteral("Item-00") << QStringLiteral("Item-00");
        QTest::newRow("own title") << QStringLiteral("UCC \u2194 Magyar jog")
                                   << QStringLiteral("UCC \u2194 Magyar jog");
    }

    void titlesAreFixedExactly()
    {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        AppDelegate delegate(pvx::PromptManager::shared(), programLock());
        QWidget window;
        window.setWindowTitle(title);
        delegate.fixWindowTitles();
        QCOMPARE(window.windowTitle(), expected);
        // Holds for each row, so a window whose title was already right is observed as well and
        // can be fixed if it changes later.
        QVERIFY(delegate.isObserving(&window));
    }

    void titleChangedBackIsFixedAgain()
    {
        AppDelegate delegate(pvx::PromptManager::shared(), programLock());
        QWidget window;
        window.setWindowTitle(QStringLiteral("Szerződés"));
        // A good title stays as it is, but this call also puts the window under observation, which
        // the later changes rely on.
        delegate.fixWindowTitle(&window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Szerződés"));

        window.setWindowTitle(QString());
        // The retrying compare allows the correction to arrive through the event loop instead of
        // within setWindowTitle.
        QTRY_COMPARE(window.windowTitle(), QStringLiteral("Parlavox"));
        window.setWindowTitle(QStringLiteral("Item-0"));
        QTRY_COMPARE(window.windowTitle(), QStringLiteral("Parlavox"));
        window.setWindowTitle(QStringLiteral("Fordítás"));
        // A retrying compare would pass at once here, as the title is already the expected one.
        // The fixed wait gives a wrong, late correction time to show itself.
        QTest::qWait(50);
        QCOMPARE(window.windowTitle(), QStringLiteral("Fordítás"));
    }

    void popupsAreNotWindows()
    {
        QWidget popup(nullptr, Qt::Popup);
        QWidget window;
        // Neither widget is shown, so the list must hold hidden windows and leave out the popup by
        // its window type.
        const QList<QWidget *> windows = AppDelegate::applicationWindows();
        QVERIFY(windows.contains(&window));
        QVERIFY(!windows.contains(&popup));
    }

    void reopenBringsBackAHiddenWindow_data()
    {
        QTest::addColumn<bool>("visibleBefore");
        QTest::newRow("no visible window") << false;
        QTest::newRow("window visible") << true;
    }

    void reopenBringsBackAHiddenWindow()
    {
        QFETCH(bool, visibleBefore);
        AppDelegate delegate(pvx::PromptManager::shared(), programLock());
        QWidget first;
        first.setWindowTitle(QStringLiteral("Parlavox"));
        // Fails if a window of an earlier test survived, since that one could then be reopened in
        // place of first.
        QCOMPARE(AppDelegate::applicationWindows(), QList<QWidget *>{&first});
        QWidget second;
        second.setWindowTitle(QStringLiteral("UCC \u2194 Magyar jog"));
        if (visibleBefore) {
            second.show();
            QVERIFY(QTest::qWaitForWindowExposed(&second));
        }
        // The answer is true in both rows; only the effect on the windows differs.
        QVERIFY(delegate.applicationShouldHandleReopen(visibleBefore));
        QCOMPARE(AppDelegate::applicationWindows(), (QList<QWidget *>{&first, &second}));
        // Without a visible window the first window comes back; otherwise nothing is reopened.
        QCOMPARE(first.isVisible(), !visibleBefore);
        // In the row without a visible window second stays hidden too: just one window comes back,
        // not all of them.
        QCOMPARE(second.isVisible(), visibleBefore);
    }

    void resigningActiveWithoutLockChangesNothing_data()
    {
        QTest::addColumn<bool>("lockSetting");
        QTest::newRow("lock off") << false;
        QTest::newRow("lock on, no biometrics") << true;
    }

    void resigningActiveWithoutLockChangesNothing()
    {
        QFETCH(bool, lockSetting);
        // This goes into the shared defaults that the lock was built on, and the value stays there
        // after the test.
        pvx::UserDefaults::shared().setValue(QStringLiteral("pvx.biometricEnabled"), lockSetting);
        AppDelegate delegate(pvx::PromptManager::shared(), programLock());
        delegate.applicationWillResignActive();
        // Leaves time for a lock that would be set through the event loop, so the check below does
        // not pass merely by being early.
        QTest::qWait(50);
        QVERIFY(!programLock().isLocked());
    }
};

// The .moc include below stands outside the namespace because the code moc generates already names
// the class with its namespace.
PVX_WIDGETS_TEST_MAIN(TestAppDelegate)

} // namespace tst_AppDelegate

#include "tst_AppDelegate.moc"

