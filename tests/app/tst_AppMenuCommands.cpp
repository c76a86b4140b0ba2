/*
 * Checks the menu commands without building a menu bar: tests look up keys, ask whether they are
 * enabled or checked, trigger them and read the effect on the model, the defaults, the dialogs or
 * the posted notifications. Each test gets a fresh chain of defaults, model, pipeline and commands
 * from init. The commands know only the defaults at first; a model comes within their reach when a
 * test hands them the pipeline with setFocusedPipeline or through the focused window. Commands
 * that need a model are therefore tried both with and without one.
 */
#include "app/AppMenuCommands.h"
#include "common/NotificationCenter.h"
#include "common/UserDefaults.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "support/FakeAudioPlayback.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AppMenuCommands {

using pvx::AppMenuCommands;
using pvx::ReaderModel;
using pvx::ReaderPipeline;

class TestAppMenuCommands : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so each init opens the same defaults.conf and a test may
    // meet what an earlier one stored. Tests that expect a default value belong before those that
    // change it.
    QTemporaryDir m_dir;
    std::unique_ptr<pvx::UserDefaults> m_defaults;
    std::unique_ptr<ReaderModel> m_model;
    // Supplies the pipeline's playback, so no real audio device is needed. It is declared before
    // the pipeline and so is destroyed after it.
    pvx::test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    std::unique_ptr<AppMenuCommands> m_commands;

    // Every key that is disabled now.
    QStringList disabledKeys() const
    {
        // The result keeps the order of commandKeys(), and QCOMPARE on lists is sensitive to
        // order, so expected lists must be written in that order as well.
        QStringList disabled;
        for (const QString &key : AppMenuCommands::commandKeys()) {
            if (!m_commands->isEnabled(key))
                disabled << key;
        }
        return disabled;
    }

    QString sampleFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        // The file is closed by its destructor on return, which flushes the bytes before any
        // command reads them through the returned path.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

private Q_SLOTS:
    void init()
    {
        // The order matters: the model is built on the defaults, the pipeline on the model, and
        // the commands on the defaults again.
        m_defaults = std::make_unique<pvx::UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_model = std::make_unique<ReaderModel>(*m_defaults);
        m_pipeline = std::make_unique<ReaderPipeline>(*m_model, m_players.factory());
        m_commands = std::make_unique<AppMenuCommands>(*m_defaults);
    }

    void cleanup()
    {
        // Tears down in the reverse order of init, so nothing outlives an object it was given by
        // reference. A pipeline that a test has already reset is null here, and resetting it again
        // does nothing.
        m_commands.reset();
        m_pipeline.reset();
        m_model.reset();
        m_defaults.reset();
    }

    // An empty QKeySequence is an expectation too: the item must have no shortcut at all.
    void menusAndShortcuts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("import audio") << "menuImportAudio"
                                      << "Hang importálása…" << QKeySequence(QStringLiteral("Ctrl+O"));
        QTest::newRow("import document") << "menuImportDoc"
                                         << "Dokumentum importálása…" << QKeySequence(QStringLiteral("Ctrl+Shift+O"));
        QTest::newRow("export working") << "menuExportWorking"
                                        << "Munkaszöveg exportálása…" << QKeySequence();
        QTest::newRow("quit") << "menuQuit"
                              << "Kilépés" << QKeySequence(QStringLiteral("Ctrl+Q"));
        QTest::newRow("transcribe") << "menuTranscribe"
                                    << "Átírás" << QKeySequence(QStringLiteral("Ctrl+Shift+T"));
        QTest::newRow("translate") << "menuTranslate"
                                   << "Fordítás" << QKeySequence(QStringLiteral("Ctrl+Shift+L"));
        QTest::newRow("speech") << "menuTTS"
                                << "Hangszintézis" << QKeySequence(QStringLiteral("Ctrl+Shift+S"));
        QTest::newRow("stop all") << "menuStopAll"
                                  << "Mindent leállít" << QKeySequence(QStringLiteral("Ctrl+."));
        QTest::newRow("legal open") << "menuLegalOpen"
                                    << "Megnyitás" << QKeySequence(QStringLiteral("Ctrl+J"));
        QTest::newRow("to legal") << "menuTranscribeToLegal"
                                  << "Átírt szöveg → Legal" << QKeySequence();
        QTest::newRow("light") << "appearance.light"
                               << "Világos" << QKeySequence();
    }

    void menusAndShortcuts()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QKeySequence, shortcut);
        bool found = false;
        // A std::function is used because the lambda has to call itself by name to go down into
        // nested items. A failing QCOMPARE inside it returns only from the current call, so the
        // failure is recorded while the outer walk goes on.
        std::function<void(const QList<AppMenuCommands::Item> &)> walk =
            [&](const QList<AppMenuCommands::Item> &items) {
                for (const AppMenuCommands::Item &item : items) {
                    if (item.key == key) {
                        found = true;
                        QCOMPARE(item.title, title);
                        QCOMPARE(item.shortcut, shortcut);
                    }
                    walk(item.children);
                }
            };
        for (const AppMenuCommands::Menu &menu : AppMenuCommands::menus())
            walk(menu.items);
        // Without this a missing key would pass unnoticed, since the comparisons run only for an
        // item that was found.
        QVERIFY(found);
        QStringList titles;
        for (const AppMenuCommands::Menu &menu : AppMenuCommands::menus())
            titles << menu.title;
        // Both the titles and their order from first to last menu are fixed here.
        QCOMPARE(titles, (QStringList{"Fájl", "Folyamat", "Jogi asszisztens", "Nézet"}));
    }

    // Each row pairs a state, given as comma-separated words, with the full list of disabled keys,
    // so a command that is wrongly enabled fails just as one that is wrongly disabled. The keys
    // are in the order of commandKeys().
    void enabling_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("disabled");
        // These keys appear in the first row alone: the language choice needs a focused model but
        // does not depend on what the model holds.
        const QStringList languages{"menuUILanguage", "uiLanguage.hu", "uiLanguage.en", "uiLanguage.de",
                                    "uiLanguage.pl"};
        // The word "none" leaves the pipeline unfocused, unlike the empty state of the next row,
        // where a model is present but has no content.
        QTest::newRow("no model")
            << "none"
            << QStringList{"menuExportWorking", "menuExportTranslated", "menuTranscribe",        "menuTranslate",
                           "menuTTS",           "menuStopAll",          "menuTranscribeToLegal", "menuWorkingToLegal"}
                + languages;
        // Translating, speech and stopping are enabled even with nothing loaded; transcribing is
        // not, because no audio is selected.
        QTest::newRow("empty model") << ""
                                     << QStringList{"menuExportWorking", "menuExportTranslated", "menuTranscribe",
                                                    "menuTranscribeToLegal", "menuWorkingToLegal"};
        // Compared with the empty model only menuTranscribe leaves the list.
        QTest::newRow("audio selected") << "audio"
                                        << QStringList{"menuExportWorking", "menuExportTranslated",
                                                       "menuTranscribeToLegal", "menuWorkingToLegal"};
        // The running transcription disables its own command again, although the audio is still
        // selected.
        QTest::newRow("transcribing") << "audio,transcribing"
                                      << QStringList{"menuExportWorking", "menuExportTranslated", "menuTranscribe",
                                                     "menuTranscribeToLegal", "menuWorkingToLegal"};
        // Each flag disables its own command: menuTranslate and menuTTS are listed, while
        // menuTranscribe stays enabled by the selected audio.
        QTest::newRow("translating and speaking")
            << "audio,translating,tts"
            << QStringList{"menuExportWorking", "menuExportTranslated",  "menuTranslate",
                           "menuTTS",           "menuTranscribeToLegal", "menuWorkingToLegal"};
        // Blank text is enough to export but not to hand over: menuExportWorking is missing from
        // the list while menuWorkingToLegal is still in it.
        QTest::newRow("working text of blanks")
            << "blankWorking"
            << QStringList{"menuExportTranslated", "menuTranscribe", "menuTranscribeToLegal", "menuWorkingToLegal"};
        // With audio and all three texts present and no process running, nothing is disabled.
        QTest::newRow("texts") << "audio,working,input,output" << QStringList{};
    }

    void enabling()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, disabled);
        // Skipping empty parts turns the state "" into an empty list, so every flag below is
        // cleared.
        const QStringList parts = state.split(u',', Qt::SkipEmptyParts);
        // The focus is set before the model is filled, so the answers must follow later changes
        // and not a snapshot taken at this point.
        if (state != u"none")
            m_commands->setFocusedPipeline(m_pipeline.get());
        if (parts.contains(u"audio"))
            m_model->setSelectedAudioURL(QUrl::fromLocalFile(QStringLiteral("/tmp/a.m4a")));
        m_model->setIsTranscribing(parts.contains(u"transcribing"));
        m_model->setIsTranslating(parts.contains(u"translating"));
        m_model->setIsTTSRunning(parts.contains(u"tts"));
        if (parts.contains(u"blankWorking"))
            m_model->setWorkingText(QStringLiteral("  \n\t \u2028 \n"));
        if (parts.contains(u"working"))
            m_model->setWorkingText(QStringLiteral("Munkaszöveg"));
        if (parts.contains(u"input"))
            m_model->setInputText(QStringLiteral("Átírt szöveg"));
        if (parts.contains(u"output"))
            m_model->setOutputText(QStringLiteral("Translation"));
        QCOMPARE(disabledKeys(), disabled);
    }

    void statesFollowTheModelAndTheFocus()
    {
        QSignalSpy changed(m_commands.get(), &AppMenuCommands::changed);
        m_commands->setFocusedPipeline(m_pipeline.get());
        QVERIFY(!m_commands->isEnabled(QStringLiteral("menuTranscribe")));
        m_model->setSelectedAudioURL(QUrl::fromLocalFile(QStringLiteral("/tmp/a.m4a")));
        QVERIFY(m_commands->isEnabled(QStringLiteral("menuTranscribe")));
        // One signal is expected for the new focus and one for the selected audio. The lower bound
        // leaves room for more, as one change may be announced several times.
        QVERIFY(changed.count() >= 2);
        // Another window takes the focus: no model; popups keep the last answer.
        QWidget main;
        QWidget other;
        // The handle of main is read at each call because a widget has no native window until it
        // is shown; a copy taken here would be null. Any other window maps to no pipeline.
        m_commands->followFocusedWindow([&](QWindow *window) -> ReaderPipeline * {
            return window == main.windowHandle() ? m_pipeline.get() : nullptr;
        });
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The focus change reaches the commands through the event loop, so the result is awaited.
        QTRY_COMPARE(m_commands->focusedPipeline(), nullptr);
        QVERIFY(!m_commands->isEnabled(QStringLiteral("menuTranscribe")));
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTRY_COMPARE(m_commands->focusedPipeline(), m_pipeline.get());
        QWidget popup(nullptr, Qt::Popup);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        // The popup is passed in directly, so the check does not depend on whether the platform
        // gives popups the focus. The function set above would answer null for this window, so
        // keeping the pipeline shows that popups are passed over before their answer counts.
        m_commands->focusWindowChanged(popup.windowHandle());
        QCOMPARE(m_commands->focusedPipeline(), m_pipeline.get());
        // The pipeline going away leaves no model behind.
        m_pipeline.reset();
        // The commands must notice the destruction themselves, since nobody calls
        // setFocusedPipeline with null here.
        QCOMPARE(m_commands->focusedPipeline(), nullptr);
    }

    void appearanceCheckMarks()
    {
        // Holds only while no earlier test has stored another appearance in the shared
        // defaults.conf.
        QVERIFY(m_commands->isChecked(QStringLiteral("appearance.dark")));  // the default
        QSignalSpy changed(m_commands.get(), &AppMenuCommands::changed);
        m_commands->trigger(QStringLiteral("appearance.light"));  // no model needed
        QCOMPARE(m_defaults->string(QStringLiteral("kw_appearanceMode")), QStringLiteral("light"));
        QVERIFY(m_commands->isChecked(QStringLiteral("appearance.light")));
        QVERIFY(!m_commands->isChecked(QStringLiteral("appearance.dark")));
        // The signal is required even without a model, as it is the sign for a menu to refresh its
        // check marks.
        QVERIFY(changed.count() >= 1);
    }

    void languageChoice()
    {
        m_commands->setFocusedPipeline(m_pipeline.get());
        // The Hungarian mark is expected before any choice, so this test relies on no earlier one
        // having stored a language.
        QVERIFY(m_commands->isChecked(QStringLiteral("uiLanguage.hu")));
        m_commands->trigger(QStringLiteral("uiLanguage.de"));
        // The choice has to arrive in two places: the live model, checked here, and the defaults,
        // checked next.
        QCOMPARE(m_model->uiLanguage(), pvx::AppLanguage(pvx::AppLanguage::de));
        QCOMPARE(m_defaults->string(QStringLiteral("kw_uiLanguage")), QStringLiteral("de"));
        QVERIFY(m_commands->isChecked(QStringLiteral("uiLanguage.de")));
        QVERIFY(!m_commands->isChecked(QStringLiteral("uiLanguage.hu")));
        // A new model (the next launch) starts in the chosen language.
        ReaderModel next(*m_defaults);
        QCOMPARE(next.uiLanguage(), pvx::AppLanguage(pvx::AppLanguage::de));
        // Russian is not offered.
        m_commands->trigger(QStringLiteral("uiLanguage.ru"));
        // The unknown key is ignored, so the earlier choice of German stays and the model does not
        // fall back to a default.
        QCOMPARE(m_model->uiLanguage(), pvx::AppLanguage(pvx::AppLanguage::de));
    }

    // The scripted dialogs stand in for the file panels: each opening is recorded in openRequests,
    // and its answer is taken from the openAnswers queue.
    void importPanels()
    {
        pvx::test::ScriptedDialogs dialogs;
        // The bytes need not be playable, because the test looks only at which file the model
        // selects, not at its sound.
        const QString audio = sampleFile(QStringLiteral("hang.m4a"), QByteArray("not really audio"));
        const QString document = sampleFile(QStringLiteral("irat.txt"), QByteArray("A felperes keresete."));

        // Without a focused main window the panel shows and the chosen file is dropped.
        dialogs.openAnswers.enqueue({audio});
        m_commands->trigger(QStringLiteral("menuImportAudio"));
        QCOMPARE(dialogs.openRequests.size(), 1);
        QVERIFY(dialogs.openRequests.last().nameFilters.join(u' ').contains(u"*.m4a"));
        // Gives an intake that runs later the time to show up before the model is checked for
        // having received nothing.
        QTest::qWait(50);
        QVERIFY(m_model->selectedAudioURL().isEmpty());

        // A cancelled panel does nothing.
        m_commands->setFocusedPipeline(m_pipeline.get());
        // No answer is queued now, the first one having been used up by the panel above, and an
        // empty queue counts as cancelling.
        m_commands->trigger(QStringLiteral("menuImportDoc"));
        QCOMPARE(dialogs.openRequests.size(), 2);
        QVERIFY(m_model->workingText().isEmpty());

        // With the model the files go to its intake.
        dialogs.openAnswers.enqueue({audio});
        m_commands->trigger(QStringLiteral("menuImportAudio"));
        // The intake may finish after the trigger has returned, so the result is awaited, not read
        // at once.
        QTRY_VERIFY(!m_model->selectedAudioURL().isEmpty());
        QCOMPARE(m_model->selectedAudioURL().fileName(), QStringLiteral("hang.m4a"));
        dialogs.openAnswers.enqueue({document});
        m_commands->trigger(QStringLiteral("menuImportDoc"));
        QVERIFY(dialogs.openRequests.last().nameFilters.join(u' ').contains(u"*.docx"));
        // The content of the document becomes the working text, whereas for audio only the URL is
        // kept.
        QTRY_COMPARE(m_model->workingText(), QStringLiteral("A felperes keresete."));
    }

    // Covers the commands whose effect lies outside the menus: posted notifications, text handed
    // to the model, a stop signal and the two callbacks.
    void notificationsAndActions()
    {
        QStringList posted;
        QObject context;
        for (const QString &name : {pvx::NotificationCenter::exportWorkingText,
                                    pvx::NotificationCenter::exportTranslation, pvx::NotificationCenter::openUCCWindow})
            pvx::NotificationCenter::shared().observe(name, &context, [&posted, name] { posted << name; });
        m_commands->trigger(QStringLiteral("menuExportWorking"));  // disabled without a model
        // Works without a focused pipeline, unlike the export just before it.
        m_commands->trigger(QStringLiteral("menuUCC"));
        m_commands->setFocusedPipeline(m_pipeline.get());
        m_model->setWorkingText(QStringLiteral("  szöveg  "));
        m_model->setOutputText(QStringLiteral("text"));
        m_commands->trigger(QStringLiteral("menuExportWorking"));
        m_commands->trigger(QStringLiteral("menuExportTranslated"));
        // Four triggers leave three entries. That openUCCWindow comes first proves that the export
        // tried without a model posted nothing.
        QCOMPARE(posted, (QStringList{"PVX.openUCCWindow", "PVX.exportWorkingText", "PVX.exportTranslation"}));

        m_commands->trigger(QStringLiteral("menuWorkingToLegal"));
        // The text is trimmed on the way: "  szöveg  " arrives as "szöveg", while the model's
        // working text was set with its blanks.
        QCOMPARE(m_model->pendingLegalText(), QStringLiteral("szöveg"));
        QCOMPARE(m_model->pendingLegalTextSource(), QStringLiteral("working"));

        // The spy is attached just before the trigger, so exactly one stop request must come from
        // this command.
        QSignalSpy stop(m_model.get(), &ReaderModel::stopRequested);
        m_commands->trigger(QStringLiteral("menuStopAll"));
        QCOMPARE(stop.count(), 1);

        int shown = 0;
        int quits = 0;
        m_commands->setShowMainWindow([&shown] { ++shown; });
        // Replacing the quit action with a counter keeps the trigger below from ending the test
        // program.
        m_commands->setQuit([&quits] { ++quits; });
        m_commands->trigger(QStringLiteral("menuLegalOpen"));
        m_commands->trigger(QStringLiteral("menuQuit"));
        // Exactly one call each: opening the legal assistant brings up the main window once and
        // does not quit, and quitting does not show the window again.
        QCOMPARE(shown, 1);
        QCOMPARE(quits, 1);
    }
};

PVX_WIDGETS_TEST_MAIN(TestAppMenuCommands)

} // namespace tst_AppMenuCommands

#include "tst_AppMenuCommands.moc"
