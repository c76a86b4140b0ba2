#include "app/AppServices.h"
#include "deadlines/DeadlineManager.h"
#include "proposal/screen/ui/ProposalView.h"
#include "activity/Activity.h"
#include "activity/ActivityList.h"
#include "app/AppMenuCommands.h"
#include "app/SingleInstance.h"
#include "app/ui/AppDelegate.h"
#include "app/ui/AppMenuBar.h"
#include "app/ui/ContentViewGate.h"
#include "app/ui/CrossRefWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MenuBarExtra.h"
#include "app/ui/MenuBarStatusView.h"
#include "app/ui/ParlavoxApp.h"
#include "app/ui/ProcessNotificationCard.h"
#include "common/NotificationCenter.h"
#include "common/UserDefaults.h"
#include "common/WindowOpener.h"
#include "crossref/ui/UCCCrossRefView.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "legaldb/ValidityCheckService.h"
#include "mainwindow/ui/ContentView.h"
#include "proposal/ProposalState.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/DictaphoneActivity.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "deadlines/DeadlineTexts.h"
#include "localization/InterfaceLanguage.h"
#include "settings/BiometricLockManager.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ParlavoxApp {

using namespace pvx;

class TestParlavoxApp : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppServices> services;
    std::unique_ptr<ParlavoxApp> app;

private Q_SLOTS:
    void initTestCase()
    {
        // The tests run on a 1920 × 1080 offscreen screen, so default sizes fit unshrunk.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().width() >= 1440);
        // A deadline book left by an earlier run, which the services' one store reads at start.
        UserDefaults::shared().setData(
            QStringLiteral("pvx_deadlines_v3"),
            QByteArrayLiteral(R"([{"id":"0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9","name":"Stored before start","dueDate":800000000}])"));
        // A desktop with a status area: closing the window keeps the application.
        services = std::make_unique<AppServices>();
        app = std::make_unique<ParlavoxApp>(*services, nullptr, [] { return true; });
        app->launch();
    }

    void cleanupTestCase()
    {
        app.reset();
        services.reset();
    }

    void mainWindowScene()
    {
        MainWindow *main = app->mainWindow();
        QVERIFY(main);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QCOMPARE(main->windowTitle(), QStringLiteral("Parlavox"));
        QCOMPARE(main->size(), QSize(1440, 900));
        const QRect screen = main->screen()->availableGeometry();
        QCOMPARE(main->geometry().center(), screen.center());
        // Every scene shares the run's one model.
        QCOMPARE(&main->model(), &app->model());
        QCOMPARE(&main->gate()->findChild<ContentView *>()->model(), &app->model());
        QCOMPARE(app->model().statusLine(), QStringLiteral("Kész."));
    }

    void closingTheMainWindowKeepsTheAppRunning()
    {
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        bool loopAlive = false;
        QTimer::singleShot(100, this, [&loopAlive] { loopAlive = true; });

        QVERIFY(app->mainWindow()->close());
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        QTRY_VERIFY(loopAlive);
        QCOMPARE(quitting.count(), 0);
        QVERIFY(app->mainWindow());  // hidden, not destroyed
        QVERIFY(!app->mainWindow()->isVisible());
        QVERIFY(!app->hasVisibleWindows());

        // The status item's button brings it back.
        MenuBarStatusView *status = app->menuBarExtra()->statusView();
        status->findChild<QPushButton *>(QStringLiteral("menuBarOpenButton"))->click();
        QTRY_VERIFY(app->mainWindow()->isVisible());
    }

    void withoutStatusAreaClosingTheLastWindowQuits()
    {
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        {
            ParlavoxApp bare(*services, nullptr, [] { return false; });
            QVERIFY(bare.quitsWithLastWindow());
            QVERIFY(QApplication::quitOnLastWindowClosed());
        }
        QApplication::setQuitOnLastWindowClosed(false);
        WindowOpener::setInstance(app.get());
    }

    // A minimised window comes back from a second start and from the status item's open button.
    void minimisedWindowIsRestored_data()
    {
        QTest::addColumn<bool>("fromStatusItem");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("second start") << false << false;
        QTest::newRow("status item") << true << false;
        QTest::newRow("maximised stays maximised") << true << true;
    }

    void minimisedWindowIsRestored()
    {
        QFETCH(bool, fromStatusItem);
        QFETCH(bool, maximised);
        MainWindow *main = app->mainWindow();
        main->show();
        main->setWindowState(maximised ? Qt::WindowMaximized : Qt::WindowNoState);
        main->showMinimized();
        QVERIFY(main->isMinimized());
        SingleInstance first(QStringLiteral("parlavox-test-restore"));
        SingleInstance second(QStringLiteral("parlavox-test-restore"));
        if (fromStatusItem) {
            app->menuBarExtra()->statusView()->findChild<QPushButton *>(QStringLiteral("menuBarOpenButton"))->click();
        } else {
            QVERIFY(first.claim());
            connect(&first, &SingleInstance::reopenRequested, app.get(), &ParlavoxApp::reopen);
            QVERIFY(!second.claim());
        }
        QTRY_VERIFY(!main->isMinimized());
        QVERIFY(main->isVisible());
        QCOMPARE(main->isMaximized(), maximised);
        main->setWindowState(Qt::WindowNoState);
        main->resize(MainWindow::defaultSize);
    }

    void secondStartBringsTheWindowBack()
    {
        SingleInstance first(QStringLiteral("parlavox-test-app"));
        QVERIFY(first.claim());
        connect(&first, &SingleInstance::reopenRequested, app.get(), &ParlavoxApp::reopen);
        app->mainWindow()->close();
        QVERIFY(!app->mainWindow()->isVisible());

        SingleInstance second(QStringLiteral("parlavox-test-app"));
        QVERIFY(!second.claim());
        QTRY_VERIFY(app->mainWindow()->isVisible());
    }

    void crossReferenceWindowOnDemand()
    {
        QVERIFY(!app->crossRefWindow());
        UserDefaults::shared().setValue(QStringLiteral("ucc_launch_direction"), QStringLiteral("Magyar → UCC"));

        QWidget *window = app->openWindow(QStringLiteral("ucc-crossref"));
        QVERIFY(window);
        QCOMPARE(window, app->crossRefWindow());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("UCC \u2194 Magyar jog"));
        QCOMPARE(window->objectName(), QStringLiteral("ucc-crossref"));
        QCOMPARE(window->size(), QSize(1100, 700));
        // The one-shot mode is taken and removed when the window shows.
        QCOMPARE(app->crossRefWindow()->view()->direction(), UCCCrossRefView::Direction::huToUCC);
        QVERIFY(!UserDefaults::shared().contains(QStringLiteral("ucc_launch_direction")));

        // Closing it keeps the application; opening again reuses it.
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        window->close();
        QTest::qWait(50);
        QCOMPARE(quitting.count(), 0);
        QCOMPARE(app->openWindow(QStringLiteral("ucc-crossref")), window);
        QVERIFY(window->isVisible());
    }

    // The menu's command reaches the main window as a notification; the window opens the
    // cross-reference window through the application.
    void menuNotificationOpensTheCrossReferenceWindow()
    {
        QWidget *window = app->openWindow(QStringLiteral("ucc-crossref"));
        window->close();
        QVERIFY(!window->isVisible());
        NotificationCenter::shared().post(NotificationCenter::openUCCWindow);
        QVERIFY(window->isVisible());
        QCOMPARE(app->crossRefWindow(), window);
    }

    // Each opening of a closed window starts anew and reads the stored mode: a raw value switches the
    // mode and is removed; any other text is ignored and left in place; without one the window
    // starts in the first mode, whatever it showed before the close.
    void storedModeOnOpening_data()
    {
        QTest::addColumn<QString>("stored");  // empty: nothing stored
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("consumed");
        using Direction = UCCCrossRefView::Direction;
        QTest::newRow("to Hungarian") << QStringLiteral("UCC → Magyar") << int(Direction::uccToHU) << true;
        QTest::newRow("to Geneva") << QStringLiteral("UCC → Genfi Egyezmény") << int(Direction::uccToGenf) << true;
        QTest::newRow("from Hungarian") << QStringLiteral("Magyar → UCC") << int(Direction::huToUCC) << true;
        QTest::newRow("glossary") << QStringLiteral("Zirudi Razoz") << int(Direction::glossary) << true;
        QTest::newRow("case name") << QStringLiteral("huToUCC") << int(Direction::uccToHU) << false;
        QTest::newRow("short tile title") << QStringLiteral("UCC → Genfi") << int(Direction::uccToHU) << false;
        QTest::newRow("nothing stored") << QString() << int(Direction::uccToHU) << false;
    }

    void storedModeOnOpening()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QFETCH(bool, consumed);
        const QString key = QStringLiteral("ucc_launch_direction");
        QWidget *window = app->openWindow(QStringLiteral("ucc-crossref"));
        app->crossRefWindow()->view()->setDirection(UCCCrossRefView::Direction::glossary);
        window->close();
        UserDefaults::shared().remove(key);
        if (!stored.isEmpty())
            UserDefaults::shared().setValue(key, stored);

        QCOMPARE(app->openWindow(QStringLiteral("ucc-crossref")), window);
        QCOMPARE(int(app->crossRefWindow()->view()->direction()), mode);
        QCOMPARE(UserDefaults::shared().contains(key), !consumed && !stored.isEmpty());
        UserDefaults::shared().remove(key);
    }

    // A tile of the main window's Zirudi Razoz card switches the mode of the open window as it
    // brings it forward; the menu's command (no stored mode) keeps the mode it has.
    void tileSwitchesTheOpenWindowAndTheMenuKeepsIt()
    {
        using Direction = UCCCrossRefView::Direction;
        QWidget *window = app->openWindow(QStringLiteral("ucc-crossref"));
        UCCCrossRefView *view = app->crossRefWindow()->view();
        view->setDirection(Direction::uccToHU);
        QVERIFY(window->isVisible());
        auto *content = app->mainWindow()->gate()->findChild<ContentView *>();
        QVERIFY(content);

        const QList<std::pair<const char *, Direction>> tiles{{"tile_uccToGenf", Direction::uccToGenf},
                                                              {"tile_glossary", Direction::glossary},
                                                              {"tile_huToUCC", Direction::huToUCC}};
        QWidget *card = content->card(CardType::corpusIuris);
        for (const auto &[name, direction] : tiles) {
            auto *tile = card->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(tile, name);
            tile->click();
            QCOMPARE(view->direction(), direction);
            QVERIFY(window->isVisible());
            QVERIFY(!UserDefaults::shared().contains(QStringLiteral("ucc_launch_direction")));
        }

        NotificationCenter::shared().post(NotificationCenter::openUCCWindow);
        QCOMPARE(view->direction(), Direction::huToUCC);
        QCOMPARE(app->crossRefWindow(), window);
    }

    // The menu bar is the main window's; the model follows the focused window.
    void menuBarFollowsTheFocusedWindow()
    {
        MainWindow *main = app->mainWindow();
        auto *bar = qobject_cast<AppMenuBar *>(main->menuBar());
        QVERIFY(bar);
        QStringList titles;
        for (QAction *menu : bar->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{"Fájl", "Folyamat", "Jogi asszisztens", "Nézet"}));
        QCOMPARE(bar->action(QStringLiteral("menuQuit"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        app->model().setWorkingText(QStringLiteral("Munkaszöveg"));
        QTRY_VERIFY(bar->action(QStringLiteral("menuExportWorking"))->isEnabled());
        QVERIFY(bar->action(QStringLiteral("menuStopAll"))->isEnabled());

        QWidget *crossRef = app->openWindow(QStringLiteral("ucc-crossref"));
        QVERIFY(QTest::qWaitForWindowActive(crossRef));
        QTRY_VERIFY(!bar->action(QStringLiteral("menuExportWorking"))->isEnabled());
        QVERIFY(!bar->action(QStringLiteral("menuStopAll"))->isEnabled());
        QVERIFY(!bar->action(QStringLiteral("menuUILanguage"))->isEnabled());
        QVERIFY(bar->action(QStringLiteral("menuImportAudio"))->isEnabled());
        QVERIFY(bar->action(QStringLiteral("appearance.dark"))->isEnabled());

        // "Megnyitás" brings back a closed main window, which takes the model back with the focus.
        main->close();
        bar->action(QStringLiteral("menuLegalOpen"))->trigger();
        QVERIFY(main->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(main));
        QTRY_VERIFY(bar->action(QStringLiteral("menuExportWorking"))->isEnabled());
        crossRef->close();
        app->model().setWorkingText(QString());
    }

    void menusActAsWithoutAModelWhileLocked()
    {
        MainWindow *main = app->mainWindow();
        auto *bar = qobject_cast<AppMenuBar *>(main->menuBar());
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        app->model().setWorkingText(QStringLiteral("Bizalmas munkaszöveg"));
        app->model().setOutputText(QStringLiteral("Confidential"));
        QTRY_VERIFY(bar->action(QStringLiteral("menuExportWorking"))->isEnabled());

        bool recognise = false;
        BiometricLockManager &lock = services->lock();
        lock.setBiometrics([] { return true; }, [&recognise](QString) -> QCoro::Task<bool> { co_return recognise; });
        lock.lockNow();
        for (const char *key : {"menuExportWorking", "menuExportTranslated", "menuTranslate", "menuTTS", "menuStopAll",
                                "menuWorkingToLegal", "menuUILanguage"})
            QVERIFY2(!bar->action(QLatin1String(key))->isEnabled(), key);
        // Triggered all the same (a shortcut): nothing is posted.
        QSignalSpy posted(&NotificationCenter::shared(), &NotificationCenter::posted);
        app->menuCommands().trigger(QStringLiteral("menuExportWorking"));
        QCOMPARE(posted.count(), 0);

        // A failed check keeps them so; a recognised one gives the model back.
        QCoro::waitFor(lock.authenticate(QStringLiteral("test")));
        QVERIFY(!bar->action(QStringLiteral("menuExportWorking"))->isEnabled());
        recognise = true;
        QCoro::waitFor(lock.authenticate(QStringLiteral("test")));
        QVERIFY(!lock.isLocked());
        QVERIFY(bar->action(QStringLiteral("menuExportWorking"))->isEnabled());
        lock.setBiometrics({}, {});
        app->model().setWorkingText(QString());
        app->model().setOutputText(QString());
    }

    void appearanceMarkIsTheCommandsOwn()
    {
        auto *bar = qobject_cast<AppMenuBar *>(app->mainWindow()->menuBar());
        QAction *dark = bar->action(QStringLiteral("appearance.dark"));
        QAction *light = bar->action(QStringLiteral("appearance.light"));
        dark->trigger();
        QVERIFY(dark->isChecked());
        dark->trigger();  // choosing the checked item again keeps its mark
        QVERIFY(dark->isChecked());
        light->trigger();
        QVERIFY(light->isChecked());
        QVERIFY(!dark->isChecked());
        QCOMPARE(UserDefaults::shared().string(QStringLiteral("kw_appearanceMode")), QStringLiteral("light"));
        dark->trigger();
    }

    void unknownWindowIdentifierOpensNothing() { QCOMPARE(app->openWindow(QStringLiteral("settings")), nullptr); }

    void quitComesFromTheStatusItem()
    {
        QSignalSpy quit(app->menuBarExtra(), &MenuBarExtra::quitRequested);
        app->menuBarExtra()->statusView()->findChild<QPushButton *>(QStringLiteral("menuBarQuitButton"))->click();
        QCOMPARE(quit.count(), 1);
    }

    // The status window shows the model's running work: the translation's card carries the status line.
    void statusFollowsTheModel()
    {
        app->model().setStatusLine(QStringLiteral("Fordítás… 2/5 blokk (40%)"));
        app->model().setIsTranslating(true);
        const QList<ProcessNotificationCard *> cards = app->menuBarExtra()->statusView()->cards();
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->detail(), QStringLiteral("Fordítás… 2/5 blokk (40%)"));
        app->model().setIsTranslating(false);
    }

    // The proposal screen the main window shows is the one whose operations the status item lists:
    // work started on its state shows on the board and tints the icon, and the model's flag follows.
    // The validity service opens (and fills) its cache when it is made: not at start, only when
    // a letter's citations are first checked, through the provider the window got.
    void validityCacheWaitsForACheck()
    {
        QVERIFY(app->mainWindow()->gate()->contentView()->card(CardType::proposal)->findChild<ProposalView *>());
        const QString cache =
            ValidityCheckService::defaultCacheFolder() + QLatin1Char('/') + ValidityCheckService::cacheFileName;
        QVERIFY(!QFileInfo::exists(cache));
        QCOMPARE(&services->validity()(), &ValidityCheckService::shared());
        QVERIFY(QFileInfo::exists(cache));
    }

    void deadlineBookIsReadOnceAtStart()
    {
        const QList<Deadline> &book = services->deadlines().deadlines();
        QCOMPARE(book.size(), 1);
        QCOMPARE(book.first().name, QStringLiteral("Stored before start"));
        QCOMPARE(&services->deadlines(), &services->deadlines());
    }

    void proposalScreenOfTheMainWindowReachesTheBoard()
    {
        ProposalScreen *screen = app->mainWindow()->gate()->contentView()->proposalScreen();
        QVERIFY(screen);
        // One screen and one state for the whole application: the services' own, shown by the card.
        QCOMPARE(screen, &services->proposalScreen());
        auto *view = app->mainWindow()->findChild<ProposalView *>();
        QVERIFY(view);
        QCOMPARE(&view->state(), &services->proposalState());
        QCOMPARE(&app->activities(), &services->activities());
        for (Activity *activity : screen->activities())
            QVERIFY(app->activities().contains(*activity));
        QVERIFY(app->activities().contains(LegalDatabaseUpdater::shared().activity()));
        QVERIFY(app->activities().contains(app->readerPipeline().dictaphone().activity()));

        MenuBarExtra *extra = app->menuBarExtra();
        const QString idleKey = extra->iconStateKey();
        screen->state().setIsAnalyzing(true);
        QVERIFY(app->model().isProposalRunning());
        QCOMPARE(extra->statusView()->cards().size(), 1);
        QCOMPARE(extra->statusView()->cards().first()->process(), WatchedProcess::proposal);
        // The card's detail is the reading pipeline's status line, as ever.
        QCOMPARE(extra->statusView()->cards().first()->detail(), app->model().statusLine());
        QVERIFY(extra->iconStateKey() != idleKey);
        QVERIFY(extra->iconStateKey().startsWith(u"true"));

        // A task the letter tab starts is listed too.
        screen->state().setIsSpellChecking(true);
        screen->state().setIsAnalyzing(false);
        QVERIFY(app->model().isProposalRunning());
        screen->state().setIsSpellChecking(false);
        QVERIFY(!app->model().isProposalRunning());
        QVERIFY(extra->statusView()->cards().isEmpty());
        QCOMPARE(extra->iconStateKey(), idleKey);
    }

    // The services' deadline book has its reminder buttons registered before any deadline card
    // shows, and a reminder's "done" button brings a closed main window back, as a second start
    // does, and completes the deadline. Last: it changes the stored book.
    void reminderDoneButtonBringsTheWindowBack()
    {
        QCOMPARE(services->reminders().categories().size(), 1);
        QCOMPARE(services->reminders().categories().first().identifier, QStringLiteral("DEADLINE_REMINDER"));
        QVERIFY(app->mainWindow()->close());
        QVERIFY(!app->mainWindow()->isVisible());

        services->deadlines().handleReminderAction(
            QStringLiteral("DEADLINE_COMPLETE"),
            {{QStringLiteral("deadlineId"), QStringLiteral("0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9")}});

        QTRY_VERIFY(app->mainWindow()->isVisible());
        QVERIFY(services->deadlines().deadlines().first().isCompleted);
    }

    // Quitting while a change of the deadline book cannot be written asks first, in the interface
    // language; staying keeps the application running with its main window forward. Where closing
    // the last window ends the application, that close asks the same and is refused on staying.
    void unsavedDeadlineBookAsksBeforeQuitting()
    {
        UserDefaults &defaults = services->defaults();
        defaults.setWriter([](const QString &, const QByteArray &, QString *error) {
            if (error)
                *error = QStringLiteral("No space left on device");
            return false;
        });
        DeadlineManager &book = services->deadlines();
        const DeadlineList before = book.deadlines();
        Deadline added;
        added.id = QUuid::createUuid();
        added.name = QStringLiteral("Nem mentett");
        added.dueDate = QDateTime::currentDateTimeUtc().addDays(10);
        added.createdAt = QDateTime::currentDateTimeUtc();
        book.setDeadlines(DeadlineList(before) << added);
        QVERIFY(!book.saveDeadlines());

        test::ScriptedDialogs dialogs;
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QVERIFY(app->mainWindow()->close());
        app->quit();
        QCOMPARE(dialogs.messageRequests.size(), 1);
        QCOMPARE(dialogs.messageRequests.constFirst().title,
                 unsavedBookQuestion(QStringLiteral("No space left on device"), services->language().language()).title);
        QTRY_VERIFY(app->mainWindow()->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(quitting.count(), 0);
        QCOMPARE(book.deadlines().size(), before.size() + 1);

        if (app->crossRefWindow())
            app->crossRefWindow()->close();
        QApplication::setQuitOnLastWindowClosed(true);
        const bool closed = app->mainWindow()->close();
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(!closed);
        QCOMPARE(dialogs.messageRequests.size(), 2);
        QVERIFY(app->mainWindow()->isVisible());

        defaults.setWriter({});
        book.setDeadlines(before);
        QVERIFY(book.saveDeadlines());
    }
};

PVX_WIDGETS_TEST_MAIN(TestParlavoxApp)

} // namespace tst_ParlavoxApp

#include "tst_ParlavoxApp.moc"
