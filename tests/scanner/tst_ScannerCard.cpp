/*
 * Plays user actions on a scanner card and checks what its labels, dialogs, phase and reader model
 * show afterwards. init() builds a fresh chain of language, model, pipeline, scripted scanners and
 * state; a test may then swap in another state, and must do so before the card is built, because
 * the card is handed that state. Input comes in as sent events, button clicks found by object
 * name, or direct calls on the state, and results are polled where they arrive through the event
 * loop. cleanup() waits for running work and then takes the chain down from the window inwards.
 * The temporary folder and the shared UserDefaults are not renewed between tests.
 */
#include "common/UserDefaults.h"
#include "common/ui/DropHintRow.h"
#include "documents/DocumentFixtures.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"
#include "platform/SaneScannerDevices.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/ScannerReaderSide.h"
#include "scanner/ScannerCardState.h"
#include "scanner/ui/ScannerCard.h"
#include "scanner/ui/ScannerDestinationSheet.h"
#include "support/FakeAudioPlayback.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedScannerDevices.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include <dlfcn.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ScannerCard {

using namespace pvx;
using Phase = ScannerCardState::ScanPhase;
using UIStr::LabelKey;

// The scanner card offscreen over the real reader model and pipeline, a scripted scanner layer and
// real recognition: drops arrive as the window system sends them, the dialogs are clicked.
class TestScannerCard : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so a file written by one test is still there for the next;
    // tests that save files should use names of their own.
    QTemporaryDir m_dir;
    std::unique_ptr<InterfaceLanguage> m_language;
    std::unique_ptr<ReaderModel> m_model;
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    std::unique_ptr<test::ScriptedScannerDevices> m_scanners;
    // SANE's test backend, for the tests that scan through it (made before the state, gone after it).
    std::unique_ptr<SaneScannerDevices> m_sane;
    std::unique_ptr<ScannerCardState> m_state;
    std::unique_ptr<test::ScriptedDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through the Qt parent chain, so it dangles once the window is reset and
    // has to be set to null by hand there.
    ScannerCard *m_card = nullptr;

    // Looks up m_state at each call, so it follows a test that puts in a new state. A reference
    // kept across such a swap would dangle.
    ScannerCardState &state() { return *m_state; }

    // Puts the card in a shown window. The QVERIFY at the end returns from this helper only: on
    // failure the calling test is marked as failed but still runs on. A test that needs another
    // state has to replace m_state before calling this.
    void makeCard(AppLanguage language = AppLanguage::hu)
    {
        // Set before the card is made, so its first texts are already in this language, whatever
        // the settings held before.
        m_model->setUiLanguage(language);
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_card = new ScannerCard(*m_state, *m_pipeline, UserDefaults::shared(), m_window.get());
        layout->addWidget(m_card);
        layout->addStretch();
        // The width matters to doneRowSaysWhereTheTextWent(), which checks that the confirmation
        // fits inside the card uncut.
        m_window->resize(560, 700);
        m_window->show();
        // shown() relies on isVisible(), and the card starts to look for scanners only when it is
        // on screen, so the tests go on from an exposed window.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Finds a widget whether it is visible or not, which suits buttons that are checked for being
    // enabled. The result is null if the name is missing or belongs to a widget of another type.
    template<typename T = QWidget>
    T *child(const QString &name)
    {
        return m_window->findChild<T *>(name);
    }

    // The widget of that name that is shown (earlier rows may wait for deletion).
    template<typename T = QWidget>
    T *shown(const QString &name)
    {
        // isVisible() is true only if the parents are shown too, so nothing is found here before
        // the window is shown.
        for (T *widget : m_window->findChildren<T *>(name)) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Searches below the card, so a box has to have the card or one of its children as parent to
    // be found. A closed box may still exist as a child, hence the check for visibility; null
    // means that none is open, which lets callers poll for opening and closing alike.
    QMessageBox *openBox(const QString &name)
    {
        for (QMessageBox *box : m_card->findChildren<QMessageBox *>(name)) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }

    // Works as openBox() does, but goes by the type of the sheet instead of an object name.
    ScannerDestinationSheet *openSheet()
    {
        for (ScannerDestinationSheet *sheet : m_card->findChildren<ScannerDestinationSheet *>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    // Presses a button by name below the given root, which may be the window or a dialog. click()
    // does nothing on a disabled button, so a test has to check the effect. A missing button fails
    // the test, but returns only from this helper.
    void click(QWidget *root, const QString &name)
    {
        auto *button = root->findChild<QAbstractButton *>(name);
        QVERIFY2(button, qPrintable(name));
        button->click();
    }

    // Gives an empty string while no such label is visible, so QTRY_COMPARE can poll it while the
    // rows change, without a null check in the tests.
    QString phaseText()
    {
        QLabel *label = shown<QLabel>(QStringLiteral("scanPhaseText"));
        return label ? label->text() : QString();
    }

    QString handOffText()
    {
        QLabel *label = shown<QLabel>(QStringLiteral("scanHandOffText"));
        return label ? label->text() : QString();
    }

private Q_SLOTS:
    // A failure here keeps Qt Test from running the test functions, which need the folder for
    // their files.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Runs before each test function and each data row. The order follows the needs: the pipeline
    // is built on the model, and the state on the scanners, the language and the pipeline.
    void init()
    {
        m_language = std::make_unique<InterfaceLanguage>(UserDefaults::shared());
        m_model = std::make_unique<ReaderModel>(UserDefaults::shared());
        m_pipeline = std::make_unique<ReaderPipeline>(*m_model, m_players.factory());
        m_scanners = std::make_unique<test::ScriptedScannerDevices>();
        m_state = std::make_unique<ScannerCardState>(*m_scanners, *m_language, scannerReaderSide(*m_pipeline));
        m_dialogs = std::make_unique<test::ScriptedDialogs>();
    }

    void cleanup()
    {
        // Recognition may still be running when a test ends or fails early, so the objects it uses
        // must stay until the state is idle. The pointer is null after
        // blankScanOffersNoDestination(), which takes its state down itself.
        if (m_state)
            QTRY_VERIFY_WITH_TIMEOUT(!m_state->isBusy(), 240000);
        // The card goes first, while the state and pipeline it was given still exist; then the
        // state, before its scanner layer and the pipeline. A reset of an already empty pointer
        // does nothing, so tests may have released some of these earlier.
        m_window.reset();
        m_card = nullptr;
        m_state.reset();
        m_sane.reset();
        m_scanners.reset();
        m_dialogs.reset();
        m_pipeline.reset();
        m_model.reset();
        m_language.reset();
    }

    // A picture file dropped on the card: the hint while it hovers, the recognition row, then the
    // destination sheet, and after the choice the done row with where the text went. (The text sent
    // is set by hand: the recognition itself is the state's test.)
    void droppedPictureReachesTheWorkingText()
    {
        makeCard();
        // The suffix is in upper case, so the drop below also shows that the card takes that
        // spelling.
        const QString path = m_dir.filePath(QStringLiteral("page.PNG"));
        QVERIFY(fixtures::textImage(QStringLiteral("VÉGZÉS")).save(path, "PNG"));
        // The events keep only a pointer to this object, so it has to outlive both of them.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        const QPointF inside(40, 40);
        QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // sendEvent() returns after the card has handled the event, so acceptance and the drag
        // state can be checked without waiting.
        QCoreApplication::sendEvent(m_card, &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(m_card->isDragTargeted());
        QTRY_VERIFY(shown<DropHintRow>(QStringLiteral("scanDropHint")));
        QCOMPARE(shown<DropHintRow>(QStringLiteral("scanDropHint"))->text(),
                 QStringLiteral("Engedd el a képet az OCR-hez"));
        QDropEvent drop(inside, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_card, &drop);
        QVERIFY(drop.isAccepted());
        QVERIFY(!m_card->isDragTargeted());
        QVERIFY(!shown<DropHintRow>(QStringLiteral("scanDropHint")));
        // Checked without polling: the drop handler itself has to start the recognition. Both ways
        // to bring in further pages are disabled while it runs.
        QCOMPARE(state().phase(), Phase::ocr(1));
        QVERIFY(!child<QPushButton>(QStringLiteral("scanFromDeviceButton"))->isEnabled());
        QVERIFY(!child<QPushButton>(QStringLiteral("openImagesButton"))->isEnabled());
        QTRY_COMPARE(phaseText(), QStringLiteral("OCR folyamatban…  (1 oldal)"));

        QTRY_VERIFY_WITH_TIMEOUT(openSheet(), 240000);
        QVERIFY(child<QPushButton>(QStringLiteral("openImagesButton"))->isEnabled());
        // value(0) gives an empty string instead of failing if there is no page, so this compares
        // the raw text of the first page in either case.
        QCOMPARE(state().pendingText(), state().scannedPages().value(0));
        ScannerDestinationSheet *sheet = openSheet();
        QCOMPARE(sheet->width(), ScannerDestinationSheet::sheetWidth);
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        // Two leading spaces and the line break make this 20 characters. The working text gets it
        // trimmed, and the done row counts the trimmed form: 8 + 1 + 8 = 17.
        state().setPendingText(QStringLiteral("  Tisztelt Bíróság!\n"));
        click(sheet, QStringLiteral("scanDest_workingText"));
        QTRY_COMPARE(m_model->workingText(), QStringLiteral("Tisztelt Bíróság!"));
        // The state drops its flag during the click, while the dialog itself may close a little
        // later and is therefore polled.
        QVERIFY(!state().showDestSheet());
        QTRY_VERIFY(!openSheet());
        QTRY_COMPARE(phaseText(), QStringLiteral("1 oldal \u00B7 17 kar."));
        QCOMPARE(handOffText(), QStringLiteral("Elküldve: Munkaszövegbe"));
        click(m_window.get(), QStringLiteral("scanResetButton"));
        QCOMPARE(state().phase(), Phase::idle());
    }

    // A scan of a blank page from SANE's test backend: the error line says no text was recognised,
    // and there is nothing to send, so neither the destination sheet nor the merge choice shows.
    void blankScanOffersNoDestination()
    {
        QTemporaryDir sane;
        QVERIFY(sane.isValid());
        // SANE loads the backends named in dll.conf, so naming only the test backend keeps real
        // scanners out of the result.
        fixtures::writeFile(sane.filePath(QStringLiteral("dll.conf")), QByteArrayLiteral("test\n"));
        // One device with a white gray-scale page of 80 by 100 mm. At 50 dpi that is about 157 by
        // 197 pixels (80 / 25.4 * 50 = 157), which keeps the scan small.
        fixtures::writeFile(sane.filePath(QStringLiteral("test.conf")),
                            QByteArrayLiteral("number_of_devices 1\nmode Gray\ndepth 8\nresolution 50.0\n"
                                              "test-picture \"Solid white\"\nbr_x 80.0\nbr_y 100.0\n"));
        // Has to be set before the SANE layer is made, so that SANE finds this folder when it
        // reads its configuration.
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(sane.path()));
        // SANE unloads the test backend at its exit, which would leave the backend's own leaks without
        // a module name to suppress them by; held open, they show under its name (lsan.supp).
        dlopen("/usr/lib/" PVX_MULTIARCH "/sane/libsane-test.so.1", RTLD_NOW | RTLD_NODELETE);
        // Runs on an early return from a failed check too, so the variable does not reach later
        // tests.
        const auto unset = qScopeGuard([] { qunsetenv("SANE_CONFIG_DIR"); });
        m_sane = std::make_unique<SaneScannerDevices>();
        // Replaces the state from init(), which runs on the scripted scanners. This comes before
        // makeCard(), since the card is bound to the state that exists then.
        m_state = std::make_unique<ScannerCardState>(*m_sane, *m_language, scannerReaderSide(*m_pipeline));
        makeCard();
        QTRY_VERIFY_WITH_TIMEOUT(shown<QComboBox>(QStringLiteral("scannerDevicePicker")), 30000);
        click(m_window.get(), QStringLiteral("scanFromDeviceButton"));
        QTRY_COMPARE_WITH_TIMEOUT(state().phase(), Phase::mergeChoice(1), 240000);
        // The phase alone does not show that work has ended, so the checks below wait for the
        // state to be idle as well.
        QTRY_VERIFY_WITH_TIMEOUT(!state().isBusy(), 240000);
        QCOMPARE(state().scannedPages().size(), 1);
        QVERIFY2(state().scannedPages().constFirst().trimmed().isEmpty(), qPrintable(state().scannedPages().constFirst()));
        QTRY_COMPARE(shown<QLabel>(QStringLiteral("scanErrorLine"))->text(),
                     QStringLiteral("Nem sikerült szöveget felismerni."));
        QVERIFY(!state().showDestSheet());
        QVERIFY(!state().showMergeSheet());
        // Lets an opening that is still queued take place; without it the two checks for absent
        // dialogs could pass too early.
        QCoreApplication::processEvents();
        QVERIFY(!openSheet());
        QVERIFY(!openBox(QStringLiteral("scanMergeDialog")));
        // Only the page count is shown, without the character count that follows it when there is
        // text.
        QCOMPARE(phaseText(), QStringLiteral("1 oldal"));
        QVERIFY(!shown(QStringLiteral("scanMergeChoiceButton")));
        QVERIFY(child<QPushButton>(QStringLiteral("scanFromDeviceButton"))->isEnabled());
        // SANE is done with its configuration before the folder goes.
        m_window.reset();
        m_card = nullptr;
        m_state.reset();
        m_sane.reset();
    }

    // Blank pages in a run: the separate list offers no send button for them.
    void blankPageHasNoSendButton()
    {
        makeCard(AppLanguage::en);
        // Hands over the recognised pages directly, so no recognition runs. The middle page holds
        // only a space and a line break, which has to count as blank.
        state().finishOCR({QStringLiteral("One"), QStringLiteral(" \n"), QStringLiteral("Three pages")});
        state().setShowMergeSheet(false);
        state().separatePages();
        // Rows are numbered from 0, so row 2 is the last of the three; once it shows, the buttons
        // can be read.
        QTRY_VERIFY(shown(QStringLiteral("scanPageRow_2")));
        QList<bool> enabled;
        for (int i = 0; i < 3; ++i)
            enabled << child<QPushButton>(QStringLiteral("scanSendPage_%1").arg(i))->isEnabled();
        QCOMPARE(enabled, (QList<bool>{true, false, true}));
        // click() on a disabled button has no effect, so neither the flag nor the sheet may appear
        // after the events are processed.
        child<QPushButton>(QStringLiteral("scanSendPage_1"))->click();
        QCoreApplication::processEvents();
        QVERIFY(!state().showDestSheet());
        QVERIFY(!openSheet());
    }

    // The done row confirms where the text went, in the interface language: the destination's
    // title as the sheet shows it, or the name of the saved file.
    void doneRowSaysWhereTheTextWent_data()
    {
        // fileName is filled only for the destinations that ask where to save. inHungarian is the
        // confirmation expected after the switch to Hungarian at the end: for a file only the word
        // before the name changes, for the others the title of the destination too. In counts the
        // word for page is translated, while "kar." stays the same in these languages.
        QTest::addColumn<QString>("language");
        QTest::addColumn<ScanDestination>("destination");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("inHungarian");
        QTest::newRow("working text, Hungarian")
            << "hu" << ScanDestination::workingText << QString() << QStringLiteral("Elküldve: Munkaszövegbe")
            << QStringLiteral("1 oldal \u00B7 17 kar.") << QStringLiteral("Elküldve: Munkaszövegbe");
        QTest::newRow("translate, English")
            << "en" << ScanDestination::translate << QString() << QStringLiteral("Sent to: Translate")
            << QStringLiteral("1 page \u00B7 17 kar.") << QStringLiteral("Elküldve: Fordításba");
        QTest::newRow("legal assistant, German")
            << "de" << ScanDestination::proposal << QString() << QStringLiteral("Gesendet an: Rechtsassistent")
            << QStringLiteral("1 Seite \u00B7 17 kar.") << QStringLiteral("Elküldve: Jogi Asszisztensbe");
        QTest::newRow("pdf, Hungarian") << "hu" << ScanDestination::savePDF << QStringLiteral("végzés.pdf")
                                        << QStringLiteral("Mentve: végzés.pdf")
                                        << QStringLiteral("1 oldal \u00B7 17 kar.") << QStringLiteral("Mentve: végzés.pdf");
        QTest::newRow("docx, Russian") << "ru" << ScanDestination::saveDOCX << QStringLiteral("brief.docx")
                                       << QStringLiteral("Сохранено: brief.docx")
                                       << QStringLiteral("1 страница \u00B7 17 kar.")
                                       << QStringLiteral("Mentve: brief.docx");
    }

    void doneRowSaysWhereTheTextWent()
    {
        QFETCH(QString, language);
        QFETCH(ScanDestination, destination);
        QFETCH(QString, fileName);
        QFETCH(QString, confirmation);
        QFETCH(QString, counts);
        QFETCH(QString, inHungarian);
        // The result is dereferenced unchecked, so the language column may hold only codes that
        // fromCode() knows.
        makeCard(*AppLanguage::fromCode(language));
        // Queued before the destination is clicked, so that the answer is there when the save
        // dialog asks for it.
        if (!fileName.isEmpty())
            m_dialogs->saveAnswers.enqueue(m_dir.filePath(fileName));
        state().finishOCR({QStringLiteral("Tisztelt Bíróság!")});
        QTRY_VERIFY(openSheet());
        // The buttons of the sheet are named after the raw value of the destination: workingText
        // gives scanDest_workingText.
        click(openSheet(), QStringLiteral("scanDest_") + toRaw(destination));
        // Characters come first, then pages: 17 characters on 1 page.
        QTRY_COMPARE(state().phase(), Phase::done(17, 1));
        QTRY_COMPARE(handOffText(), confirmation);
        QCOMPARE(phaseText(), counts);
        // Shown whole, inside the card.
        QLabel *label = shown<QLabel>(QStringLiteral("scanHandOffText"));
        // The label's rectangle is moved into the card's coordinates, since its own position is
        // relative to its direct parent.
        QVERIFY(m_card->rect().contains(QRect(label->mapTo(m_card, QPoint(0, 0)), label->size())));
        // A label can lie within the card and still cut off its text, so the width the text needs
        // is compared as well.
        QCOMPARE_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        // The text follows the interface language.
        m_model->setUiLanguage(AppLanguage::hu);
        QTRY_COMPARE(handOffText(), inHungarian);
    }

    // No scanner: the alert, whose search shows the indicator until a scanner comes.
    void noScannerAlertSearches()
    {
        // The scripted layer has no scanner at this point, which leads to the text for no device
        // instead of the picker.
        makeCard();
        QVERIFY(shown<QLabel>(QStringLiteral("scanNoDeviceText")));
        QVERIFY(!shown(QStringLiteral("scannerDevicePicker")));
        click(m_window.get(), QStringLiteral("scanFromDeviceButton"));
        QTRY_VERIFY(openBox(QStringLiteral("scanNoScannerAlert")));
        QMessageBox *alert = openBox(QStringLiteral("scanNoScannerAlert"));
        QCOMPARE(alert->text(), QStringLiteral("Nincs szkenner"));
        QCOMPARE(alert->informativeText(),
                 QStringLiteral("Nem található csatlakoztatott szkenner.\nSzeretnéd, hogy az app megkeressen egyet a "
                                "hálózaton (Bonjour/AirScan)?"));
        // The alert does not start a scan: the phase stays idle while it is open.
        QCOMPARE(state().phase(), Phase::idle());
        click(alert, QStringLiteral("scanSearchNetworkButton"));
        QTRY_VERIFY(!openBox(QStringLiteral("scanNoScannerAlert")));
        QVERIFY(state().isSearching());
        QTRY_VERIFY(shown(QStringLiteral("scanSearchSpinner")));
        // The scanner arrives while the search runs. The picker shows the third field, the model,
        // and the search ends without a further click.
        m_scanners->attach({QStringLiteral("test:0"), QStringLiteral("Noname"), QStringLiteral("frontend-tester"),
                            QStringLiteral("virtual device")});
        QTRY_VERIFY(shown<QComboBox>(QStringLiteral("scannerDevicePicker")));
        QCOMPARE(shown<QComboBox>(QStringLiteral("scannerDevicePicker"))->currentText(),
                 QStringLiteral("frontend-tester"));
        QVERIFY(!state().isSearching());
        QTRY_VERIFY(!shown(QStringLiteral("scanNoDeviceRow")));
    }

    // The scanners are looked for once the card is on screen, not when it is made.
    void browsingStartsWhenTheCardIsFirstShown()
    {
        // Filled in before the card is made, so the scanner is there to be found as soon as
        // discovery starts.
        m_scanners->present = {{QStringLiteral("test:0"), {}, {}, {}}};
        // The steps of makeCard() are written out here because that helper shows the window at
        // once, and the call log has to be read before that.
        m_model->setUiLanguage(AppLanguage::hu);
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_card = new ScannerCard(*m_state, *m_pipeline, UserDefaults::shared(), m_window.get());
        layout->addWidget(m_card);
        QCoreApplication::processEvents();
        QVERIFY(m_scanners->calls.isEmpty());
        m_window->resize(560, 700);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_COMPARE(m_scanners->calls.count(QStringLiteral("startDiscovery")), 1);
        QTRY_VERIFY(shown<QComboBox>(QStringLiteral("scannerDevicePicker")));
        // A second paint must not start another discovery, so the count is taken again after a
        // forced one.
        m_card->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(m_scanners->calls.count(QStringLiteral("startDiscovery")), 1);
    }

    // The cancel button of the alert only closes it.
    void alertCancelOnlyCloses()
    {
        makeCard(AppLanguage::de);
        state().scanFromDevice();
        QTRY_VERIFY(openBox(QStringLiteral("scanNoScannerAlert")));
        auto *cancel = openBox(QStringLiteral("scanNoScannerAlert"))
                           ->findChild<QAbstractButton *>(QStringLiteral("scanAlertCancelButton"));
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        cancel->click();
        QTRY_VERIFY(!openBox(QStringLiteral("scanNoScannerAlert")));
        QVERIFY(!state().isSearching());
        QVERIFY(!state().showNoScannerAlert());
        // filter() matches parts of the entries. No stop may be logged: closing the alert leaves
        // the discovery that the card started running.
        QVERIFY(m_scanners->calls.filter(QStringLiteral("stopDiscovery")).isEmpty());
    }

    // The scanner's failure in the error line, which stays after the card went back to idle.
    void errorLineFollowsTheScanner()
    {
        m_scanners->present = {{QStringLiteral("test:0"), {}, {}, {}}};
        // The scanner is listed, but its session fails with this message, so the error comes only
        // once a scan is started.
        m_scanners->sessionProblem = ScannerDevices::Problem::device(QStringLiteral("Device busy"));
        m_state = std::make_unique<ScannerCardState>(*m_scanners, *m_language, scannerReaderSide(*m_pipeline));
        makeCard();
        QTRY_VERIFY(shown<QComboBox>(QStringLiteral("scannerDevicePicker")));
        // With vendor, model and type all empty, the picker falls back to a general name.
        QCOMPARE(shown<QComboBox>(QStringLiteral("scannerDevicePicker"))->currentText(), QStringLiteral("Scanner"));
        click(m_window.get(), QStringLiteral("scanFromDeviceButton"));
        // The scanning text has to be seen before the failure brings the phase back to idle; the
        // polling catches this passing step.
        QTRY_COMPARE(phaseText(), QStringLiteral("Szkennelés folyamatban…"));
        QTRY_COMPARE(state().phase(), Phase::idle());
        QVERIFY(shown<QLabel>(QStringLiteral("scanErrorLine")));
        // The message from the device is shown unchanged after the card's own Hungarian prefix.
        QCOMPARE(shown<QLabel>(QStringLiteral("scanErrorLine"))->text(), QStringLiteral("Session hiba: Device busy"));
        QVERIFY(child<QPushButton>(QStringLiteral("scanFromDeviceButton"))->isEnabled());
    }

    // Russian: the labels in Russian, the card's own texts in English.
    void russianTexts()
    {
        makeCard(AppLanguage::ru);
        QCOMPARE(m_card->title(), QStringLiteral("СКАНЕР"));
        QCOMPARE(m_card->subtitle(), std::optional<QString>(QStringLiteral("OCR text recognition")));
        QCOMPARE(child<QPushButton>(QStringLiteral("openImagesButton"))->text(),
                 QStringLiteral("Импорт изображения (OCR)"));
        state().scanFromDevice();
        QTRY_VERIFY(openBox(QStringLiteral("scanNoScannerAlert")));
        QMessageBox *alert = openBox(QStringLiteral("scanNoScannerAlert"));
        QCOMPARE(alert->findChild<QAbstractButton *>(QStringLiteral("scanSearchNetworkButton"))->text(),
                 QStringLiteral("Search network"));
        QCOMPARE(alert->findChild<QAbstractButton *>(QStringLiteral("scanAlertCancelButton"))->text(),
                 QStringLiteral("Cancel"));
        // Closes the alert without starting a search, so the language change below meets the card
        // alone.
        alert->reject();
        // The language changes while the card shows: its texts follow.
        m_model->setUiLanguage(AppLanguage::pl);
        // Compared without polling, so the title has to change within the call to setUiLanguage();
        // the button text is given time to follow.
        QCOMPARE(m_card->title(), QStringLiteral("SKANER"));
        QTRY_COMPARE(shown<QPushButton>(QStringLiteral("openImagesButton"))->text(),
                     QStringLiteral("Importuj obraz (OCR)"));
    }
};

PVX_WIDGETS_TEST_MAIN(TestScannerCard)

} // namespace tst_ScannerCard

#include "tst_ScannerCard.moc"
