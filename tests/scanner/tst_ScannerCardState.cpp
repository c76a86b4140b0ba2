/*
 * Checks the life of a scan on the scanner card, from a drop, panel choice or device scan through
 * recognition and the merge and destination choices to the hand-over or the saved file. init()
 * builds a fresh chain for each test: the reader model, the pipeline over it, the proposal parts,
 * scripted scanners and panels, and the card state on top. Tests feed pictures in at the front, or
 * call finishOCR() with ready page texts to skip recognition, then read the phase, the sheet flags
 * and the model. Recognition and scanning finish while events are processed, so results are
 * checked after settle() or a QTRY macro. Panel answers must be queued before the call that opens
 * the panel.
 */
#include "common/AppPaths.h"
#include "common/UserDefaults.h"
#include "documents/DocumentFixtures.h"
#include "legaldb/LegalDatabaseService.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"
#include "platform/PdfDocument.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/ScannerReaderSide.h"
#include "scanner/ScannerCardState.h"
#include "support/AwaitTask.h"
#include "support/DocxInspection.h"
#include "support/FakeAudioPlayback.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedScannerDevices.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include <unistd.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ScannerCardState {

using namespace pvx;
using Phase = ScannerCardState::ScanPhase;

namespace {

// The one device the scripted layer offers: put into its present list before makeState() it is
// there from the start, passed to attach() it turns up during a search.
const ScannerDevices::Device flatbed{QStringLiteral("test:0"), QStringLiteral("Noname"),
                                     QStringLiteral("frontend-tester"), QStringLiteral("virtual device")};

// Text containing "://" is taken as a complete URL and anything else as a local path, so one list
// can mix files with a web address. Order and duplicates are kept.
QList<QUrl> fileUrls(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << (path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
    return urls;
}

// QBuffer writes straight into the byte array it was given, so the bytes are complete once save()
// returns, without closing the buffer.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Lists what is left of the copies made for dropped picture data, found by their name prefix in
// the work folder. An empty list after a run means that each copy was removed.
QStringList dropCopies()
{
    return QDir(AppPaths::workDir())
        .entryList({QStringLiteral("pvx_drop_*")}, QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

// The scanner card's state over the real reader model, pipeline and proposal screen, a scripted
// scanner layer, scripted panels and real recognition of drawn pages.
class TestScannerCardState : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole class, so files of earlier tests are still there in later ones and
    // a reused name overwrites the older file. Declared first, it is destroyed last, after the
    // objects that keep files in it.
    QTemporaryDir m_dir;
    // Not reset in cleanup(): the next init() replaces it, at a time when the prompt manager that
    // refers to it is already gone.
    std::unique_ptr<UserDefaults> m_promptDefaults;
    std::unique_ptr<PromptManager> m_prompts;
    std::unique_ptr<InterfaceLanguage> m_language;
    std::unique_ptr<ReaderModel> m_model;
    // Held by value and never rebuilt, so it outlives each pipeline that was given its factory.
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    std::unique_ptr<ProposalState> m_proposalState;
    std::unique_ptr<ProposalScreen> m_proposalScreen;
    std::unique_ptr<test::ScriptedScannerDevices> m_scanners;
    std::unique_ptr<ScannerCardState> m_state;
    std::unique_ptr<test::ScriptedDialogs> m_dialogs;
    // The values of the model's scanner flag, one for each change signal since the last
    // makeState(). A run that stays busy throughout leaves exactly {true, false}; a drop in the
    // middle would add another pair.
    QList<bool> m_runningFlags;

    // makeState() replaces the object behind this reference, so call it anew after that rather
    // than keeping the result.
    ScannerCardState &state() { return *m_state; }

    // Builds the card state and starts looking for scanners. Tests that need a scanner from the
    // start fill in m_scanners first and call this a second time, so it must also work when a
    // state already exists.
    void makeState()
    {
        m_state = std::make_unique<ScannerCardState>(*m_scanners, *m_language, scannerReaderSide(*m_pipeline));
        m_state->manager().startBrowsing();
        m_runningFlags.clear();
        // The model survives a second makeState(). Without this disconnect both lambdas would
        // record, and one run would read {true, true, false, false}.
        disconnect(m_model.get(), &ReaderModel::isScannerRunningChanged, this, nullptr);
        connect(m_model.get(), &ReaderModel::isScannerRunningChanged, this,
                [this] { m_runningFlags << m_model->isScannerRunning(); });
    }

    // Draws the text as a picture for the real recognition to read, and returns the path of the
    // PNG.
    QString page(const QString &name, const QString &text)
    {
        const QString path = m_dir.filePath(name);
        fixtures::textImage(text).save(path, "PNG");
        return path;
    }

    // Waits until nothing of the state runs any more.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!state().isBusy(), 240000); }

    // For files whose content does not match their name, such as a .png that holds plain text.
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        fixtures::writeFile(path, bytes);
        return path;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Order matters: each object takes references to ones built before it, and makeState() comes
    // last because it needs the scanners, the language and the pipeline.
    void init()
    {
        // The shared defaults outlive a test, so a language stored there by an earlier one is
        // removed before the language object and the model are built over them.
        UserDefaults::shared().remove(QStringLiteral("kw_uiLanguage"));
        // The prompts get a settings file of their own in the temporary folder, apart from the
        // shared defaults.
        m_promptDefaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("prompts.conf")));
        m_prompts = std::make_unique<PromptManager>(QString(), *m_promptDefaults);
        m_language = std::make_unique<InterfaceLanguage>(UserDefaults::shared());
        m_model = std::make_unique<ReaderModel>(UserDefaults::shared());
        // The expected titles, status lines and error texts in the tests are Hungarian unless a
        // test sets another language.
        m_model->setUiLanguage(AppLanguage::hu);
        m_pipeline = std::make_unique<ReaderPipeline>(*m_model, m_players.factory());
        m_proposalState = std::make_unique<ProposalState>(UserDefaults::shared());
        // No test calls the screen directly. It is built over the model and the proposal state,
        // and the proposal tests check that a text handed to the model also reaches that state's
        // document.
        m_proposalScreen =
            std::make_unique<ProposalScreen>(*m_model, *m_proposalState, *m_prompts, LegalDatabaseService::shared());
        m_scanners = std::make_unique<test::ScriptedScannerDevices>();
        m_dialogs = std::make_unique<test::ScriptedDialogs>();
        makeState();
    }

    // Waits for running work first, then tears down from the user to the used: the card state goes
    // before the scanners and the pipeline, the proposal screen before its state and the model,
    // and the pipeline before the model.
    void cleanup()
    {
        if (m_state)
            QTRY_VERIFY_WITH_TIMEOUT(!m_state->isBusy(), 240000);
        m_state.reset();
        m_scanners.reset();
        m_dialogs.reset();
        m_proposalScreen.reset();
        m_proposalState.reset();
        m_pipeline.reset();
        m_model.reset();
        m_language.reset();
        m_prompts.reset();
    }

    // One dropped picture: recognised at once, then its text waits in the destination sheet.
    void oneDroppedImageOpensTheSheet()
    {
        QMimeData drop;
        drop.setUrls(fileUrls({page(QStringLiteral("one.png"), QStringLiteral("Tisztelt Bíróság"))}));
        QVERIFY(state().handleDrop(&drop));
        // Checked before any event is processed: handleDrop() itself sets the phase and the
        // running flag, so the card shows the work at once.
        QCOMPARE(state().phase(), Phase::ocr(1));
        QVERIFY(m_model->isScannerRunning());
        settle();
        // A single page has nothing to merge, so the phase is mergeChoice(1) but the destination
        // sheet opens instead of the merge sheet, with the page's text already pending.
        QCOMPARE(state().phase(), Phase::mergeChoice(1));
        QVERIFY(state().showDestSheet());
        QVERIFY(!state().showMergeSheet());
        QVERIFY2(state().pendingText().contains(QStringLiteral("Bíróság")), qPrintable(state().pendingText()));
        QCOMPARE(state().scannedPages(), QStringList{state().pendingText()});
        // The model's flag followed the busy state exactly once each way.
        QCOMPARE(m_runningFlags, (QList<bool>{true, false}));
        QVERIFY(!state().activity().isRunning());
    }

    // Three pictures from the open panel, the second no picture at all: three pages, merged with
    // a blank line between neighbours, the empty page included.
    void openPanelPagesMergeInOrder()
    {
        const QString first = page(QStringLiteral("p1.png"), QStringLiteral("ALPHA"));
        const QString broken = writeBytes(QStringLiteral("p2.png"), QByteArrayLiteral("not a picture at all"));
        const QString third = page(QStringLiteral("p3.png"), QStringLiteral("BRAVO"));
        // The answer is queued before openImages(), which asks the panel and takes the reply in
        // the same call. The second file has a picture's name but not its content.
        m_dialogs->openAnswers.enqueue({first, broken, third});
        state().openImages();
        QCOMPARE(m_dialogs->openRequests.size(), 1);
        const Dialogs::OpenRequest &request = m_dialogs->openRequests.constFirst();
        QVERIFY(request.multiple);
        QVERIFY(!request.directoriesOnly);
        QCOMPARE(request.title, UIStr::label(UIStr::LabelKey::scanBtn, AppLanguage::hu));
        QVERIFY(request.nameFilters.constFirst().contains(QStringLiteral("*.heif")));
        // The unreadable file counts too, since the number comes from the files chosen and not
        // from what can be read in them.
        QCOMPARE(state().phase(), Phase::ocr(3));
        settle();
        QCOMPARE(state().phase(), Phase::mergeChoice(3));
        QVERIFY(state().showMergeSheet());
        QVERIFY(!state().showDestSheet());
        const QStringList pages = state().scannedPages();
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages.at(0).contains(QStringLiteral("ALPHA")));
        // An unreadable picture gives an empty page rather than none, so the pages after it keep
        // their positions.
        QCOMPARE(pages.at(1), QString());
        QVERIFY(pages.at(2).contains(QStringLiteral("BRAVO")));

        // Merging is a separate step from closing the sheet: mergePages() fills the pending text
        // and opens the destination sheet, while the phase stays at mergeChoice(3).
        state().setShowMergeSheet(false);
        state().mergePages();
        // Pages are joined by "\n\n", and the empty second page still takes its place: ALPHA, two
        // line breaks, nothing, two more, BRAVO. Skipping empty pages would leave only two breaks.
        QCOMPARE(state().pendingText(), pages.at(0) + QStringLiteral("\n\n\n\n") + pages.at(2));
        QVERIFY(state().showDestSheet());
        QCOMPARE(state().phase(), Phase::mergeChoice(3));

        // Cancel in the merge dialog: back to nothing.
        state().resetScan();
        QCOMPARE(state().phase(), Phase::idle());
        QVERIFY(state().scannedPages().isEmpty());
        QVERIFY(state().pendingText().isEmpty());
    }

    // No answer is queued, which the scripted panel treats as a cancel. The request is still
    // recorded, which shows that the panel was opened.
    void cancelledPanelChangesNothing()
    {
        state().openImages();
        QCOMPARE(m_dialogs->openRequests.size(), 1);
        QCOMPARE(state().phase(), Phase::idle());
        QVERIFY(!state().isBusy());
    }

    // What a drop of files takes: pictures by extension in any case, nothing else.
    void dropTakesPicturesByExtension_data()
    {
        // "accepted" is what handleDrop() returns and "pages" how many files go to recognition.
        // The two are separate: a drop that carries addresses is accepted even if none of them is
        // a picture, and only a drop without content is refused.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("pages");
        QTest::newRow("png") << QStringList{QStringLiteral("a.png")} << true << 1;
        QTest::newRow("JPG in capitals") << QStringList{QStringLiteral("B.JPG")} << true << 1;
        QTest::newRow("pdf and text") << QStringList{QStringLiteral("c.pdf"), QStringLiteral("d.txt")} << true << 0;
        QTest::newRow("folder named like a picture") << QStringList{QStringLiteral("folder.png/")} << true << 0;
        // Only f.tif and g.Jpeg count here, which makes two pages: the PDF fails by its extension
        // and the folder because it is not a file.
        QTest::newRow("mixture") << QStringList{QStringLiteral("e.pdf"), QStringLiteral("f.tif"),
                                                QStringLiteral("folder.png/"), QStringLiteral("g.Jpeg")}
                                 << true << 2;
        QTest::newRow("web address") << QStringList{QStringLiteral("https://example.org/h.png")} << true << 0;
        QTest::newRow("nothing") << QStringList{} << false << 0;
    }

    // Creates what each name stands for: a name with "://" stays an address, one ending in "/"
    // becomes a folder, and the rest become small blank pictures.
    void dropTakesPicturesByExtension()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, accepted);
        QFETCH(int, pages);
        QStringList paths;
        for (const QString &name : names) {
            if (name.contains(QLatin1String("://"))) {
                paths << name;
            } else if (name.endsWith(QLatin1Char('/'))) {
                // The row's tag is put in front of the name, so each row gets a folder of its own.
                const QString folder = m_dir.filePath(QTest::currentDataTag() + name);
                QDir().mkpath(folder);
                paths << folder;
            } else {
                // The .pdf and .txt files hold a readable picture as well, so if they are left out
                // it can only be because of their names.
                QImage blank(40, 20, QImage::Format_RGB32);
                blank.fill(Qt::white);
                const QString path = m_dir.filePath(name);
                // Written as PNG whatever the name says: the content tells the kind.
                QVERIFY(blank.save(path, "PNG"));
                paths << path;
            }
        }
        QMimeData drop;
        // The row without names leaves the mime data wholly empty instead of setting an empty list
        // of addresses.
        if (!paths.isEmpty())
            drop.setUrls(fileUrls(paths));
        QCOMPARE(state().handleDrop(&drop), accepted);
        QCOMPARE(state().phase(), pages == 0 ? Phase::idle() : Phase::ocr(pages));
        settle();
        // The pictures are blank, so only the number of pages is compared, not their text. Without
        // pictures the card must still be idle after the wait.
        if (pages > 0)
            QCOMPARE(state().scannedPages().size(), pages);
        else
            QCOMPARE(state().phase(), Phase::idle());
    }

    // Picture data from another program: each drop gets a copy of its own in the private work
    // folder, removed once read; the newest drop's picture is the one recognised.
    void droppedPictureDataIsCopiedApart()
    {
        // Checked at the start too, so that a copy left by an earlier test is not blamed on this
        // one.
        QVERIFY(dropCopies().isEmpty());
        QMimeData first;
        first.setData(QStringLiteral("image/png"), pngBytes(fixtures::textImage(QStringLiteral("ALPHA"))));
        QMimeData second;
        second.setData(QStringLiteral("image/png"), pngBytes(fixtures::textImage(QStringLiteral("BRAVO"))));
        QVERIFY(state().handleDrop(&first));
        // The second drop comes before the first has been processed. If both shared one copy, the
        // later picture could overwrite the earlier or be removed with it.
        QVERIFY(state().handleDrop(&second));
        settle();
        QCOMPARE(state().phase(), Phase::mergeChoice(1));
        QVERIFY2(state().pendingText().contains(QStringLiteral("BRAVO")), qPrintable(state().pendingText()));
        QVERIFY(!state().pendingText().contains(QStringLiteral("ALPHA")));
        QVERIFY(dropCopies().isEmpty());
    }

    void droppedPictureData_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("readable");
        // Rows with a format pass encoded bytes under that type; the row without one hands over a
        // QImage through setImageData().
        QTest::newRow("png") << QStringLiteral("image/png") << true;
        QTest::newRow("in-memory picture") << QString() << true;
        QTest::newRow("unknown kind") << QStringLiteral("image/x-unknown") << false;
    }

    void droppedPictureData()
    {
        QFETCH(QString, format);
        QFETCH(bool, readable);
        const QImage picture = fixtures::textImage(QStringLiteral("CHARLIE"));
        QMimeData drop;
        if (format.isEmpty())
            drop.setImageData(picture);
        else
            drop.setData(format, readable ? pngBytes(picture) : QByteArrayLiteral("\x01\x02garbage"));
        // Even data that cannot be read is accepted and counted as one page. The failure shows
        // only later, as a page without the expected text, and the copy is removed in that case
        // too.
        QVERIFY(state().handleDrop(&drop));
        QCOMPARE(state().phase(), Phase::ocr(1));
        settle();
        QCOMPARE(state().phase(), Phase::mergeChoice(1));
        QCOMPARE(state().pendingText().contains(QStringLiteral("CHARLIE")), readable);
        QVERIFY(dropCopies().isEmpty());
    }

    // Two runs at once: whichever ends last, the newer run's pages stay, and the state is busy
    // until both have ended.
    void newerRunWinsAndBusyLastsUntilTheEnd()
    {
        // The older run gets three pages of more text and the newer only one, so the older is
        // likely to be still at work when the newer one finishes.
        QStringList many;
        for (int i = 0; i < 3; ++i)
            many << page(QStringLiteral("many%1.png").arg(i),
                         QStringLiteral("OLDER RUN %1\nmore text on the page").arg(i));
        QMimeData older;
        older.setUrls(fileUrls(many));
        QMimeData newer;
        newer.setUrls(fileUrls({page(QStringLiteral("newer.png"), QStringLiteral("NEWER"))}));
        QVERIFY(state().handleDrop(&older));
        QVERIFY(state().handleDrop(&newer));
        // The second drop takes over the phase at once: ocr(1) for its own page, not ocr(3) or a
        // sum of both runs.
        QCOMPARE(state().phase(), Phase::ocr(1));
        settle();
        QCOMPARE(state().phase(), Phase::mergeChoice(1));
        QCOMPARE(state().scannedPages().size(), 1);
        QVERIFY(state().scannedPages().constFirst().contains(QStringLiteral("NEWER")));
        QVERIFY(!state().showMergeSheet());
        // One pair of changes for two overlapping runs: the flag neither drops when the first of
        // them ends nor rises again for the second.
        QCOMPARE(m_runningFlags, (QList<bool>{true, false}));
    }

    void scanWithoutScannerShowsTheAlert()
    {
        state().scanFromDevice();
        QVERIFY(state().showNoScannerAlert());
        QCOMPARE(state().phase(), Phase::idle());
        // The alert must come before any attempt on a device, so the scripted layer has recorded
        // no call with "open" in its name.
        QVERIFY(m_scanners->calls.filter(QStringLiteral("open")).isEmpty());
    }

    // A scan that fails returns the card to nothing going on, with the failure in the error line.
    void failedScanReturnsToIdle()
    {
        m_scanners->present = {flatbed};
        // The state from init() began browsing with no scanner present, so it is built again now
        // that one is.
        makeState();
        // The device is listed with a delay. Scanning before that would only bring up the alert
        // for a missing scanner.
        QTRY_COMPARE(state().manager().devices().size(), 1);
        // Set once the device is listed, so that the scan fails and not the search for devices.
        m_scanners->sessionProblem = ScannerDevices::Problem::device(QStringLiteral("Device busy"));
        state().scanFromDevice();
        QCOMPARE(state().phase(), Phase::scanning());
        QVERIFY(state().isBusy());
        QTRY_COMPARE(state().phase(), Phase::idle());
        QVERIFY(!state().isBusy());
        QVERIFY(!m_model->isScannerRunning());
        QCOMPARE(state().manager().scanError(), QStringLiteral("Session hiba: Device busy"));
        QVERIFY(!state().activity().isRunning());
    }

    // A scanned page is recognised and offered at once; the busy flag never drops in between.
    void scannedPageIsRecognised()
    {
        m_scanners->present = {flatbed};
        m_scanners->units = {ScannerDevices::UnitType::flatbed};
        m_scanners->page = fixtures::textImage(QStringLiteral("DELTA"));
        makeState();
        QTRY_COMPARE(state().manager().devices().size(), 1);
        // The recognition can end before a poll would see its phase: the phases are recorded.
        QList<Phase> phases;
        // Connected after makeState(), because the signal must come from the new state object.
        connect(m_state.get(), &ScannerCardState::phaseChanged, this, [&] { phases << state().phase(); });
        state().scanFromDevice();
        QCOMPARE(state().phase(), Phase::scanning());
        QTRY_COMPARE_WITH_TIMEOUT(state().phase(), Phase::mergeChoice(1), 240000);
        // The phase can reach mergeChoice before the busy state ends, so the flag record is
        // compared only after this wait.
        settle();
        QCOMPARE(state().phase(), Phase::mergeChoice(1));
        QVERIFY(phases.contains(Phase::ocr(1)));
        // indexOf() gives the first occurrence, so this proves that recognition was shown before
        // the choice and not merely at some time.
        QCOMPARE_LT(phases.indexOf(Phase::ocr(1)), phases.indexOf(Phase::mergeChoice(1)));
        QVERIFY(state().pendingText().contains(QStringLiteral("DELTA")));
        QCOMPARE(m_runningFlags, (QList<bool>{true, false}));
    }

    // The search indicator lasts until a scanner is listed, or until the time-out.
    void networkSearchEndsWithAScanner()
    {
        state().startNetworkSearch();
        QVERIFY(state().isSearching());
        // Starting a search involves stopping a discovery, and the scripted layer has recorded
        // that call by the time startNetworkSearch() returns.
        QVERIFY(m_scanners->calls.contains(QStringLiteral("stopDiscovery")));
        m_scanners->attach(flatbed);
        QTRY_VERIFY(!state().isSearching());
        QCOMPARE(state().manager().devices().size(), 1);
    }

    void networkSearchEndsAfterItsTime()
    {
        state().startNetworkSearch();
        QVERIFY(state().isSearching());
        // No scanner ever turns up, so only the card's own time-out can end the search. The extra
        // four seconds allow for a late timer.
        QTRY_VERIFY_WITH_TIMEOUT(!state().isSearching(), ScannerCardState::networkSearchTimeoutMs + 4000);
        QVERIFY(state().manager().devices().isEmpty());
    }

    // The reading destinations: the text goes through the intake and the card shows it as done.
    void readerDestinations_data()
    {
        QTest::addColumn<ScanDestination>("destination");
        QTest::addColumn<bool>("autoPipeline");
        QTest::addColumn<bool>("translates");
        // Working text is translated here because the pipeline and its scanner option are both on.
        // The translate destination with the pipeline off only delivers the text, and the proposal
        // never starts a translation.
        QTest::newRow("working text") << ScanDestination::workingText << true << true;
        QTest::newRow("translate, pipeline off") << ScanDestination::translate << false << false;
        QTest::newRow("translate, pipeline on") << ScanDestination::translate << true << true;
        QTest::newRow("proposal") << ScanDestination::proposal << true << false;
    }

    void readerDestinations()
    {
        QFETCH(ScanDestination, destination);
        QFETCH(bool, autoPipeline);
        QFETCH(bool, translates);
        m_model->setAutoPipelineEnabled(autoPipeline);
        m_model->setPipelineScannerAutoTranslate(true);
        m_model->setPipelineTranslateEnabled(true);
        // The empty middle page adds a second separator to the merged text and still counts in the
        // done phase, which therefore reads 38 characters and 3 pages.
        const QStringList pages{QStringLiteral("Első oldal szövege."), QString(), QStringLiteral("Harmadik oldal.")};
        state().finishOCR(pages);
        state().mergePages();
        const QString merged = QStringLiteral("Első oldal szövege.\n\n\n\nHarmadik oldal.");
        // Latched on the signal, because a translation may start and end again before the test
        // looks at the flag.
        bool translationStarted = false;
        connect(m_model.get(), &ReaderModel::isTranslatingChanged, this,
                [&] { translationStarted = translationStarted || m_model->isTranslating(); });
        // White space around the text stands for an edit in the sheet. applyDestination() trims
        // the ends but leaves the blank lines inside, so the result equals the merged text.
        state().setPendingText(QStringLiteral("\n  ") + state().pendingText() + QStringLiteral(" \n"));
        test::awaitTask(state().applyDestination(destination));
        QCOMPARE(state().phase(), Phase::done(merged.size(), 3));
        if (destination == ScanDestination::proposal) {
            QCOMPARE(m_model->proposalOriginalText(), merged);
            // The legal assistant's document takes the text.
            QCOMPARE(m_proposalState->documentText(), merged);
            QVERIFY(m_model->workingText() != merged);
        } else {
            QCOMPARE(m_model->workingText(), merged);
            QCOMPARE(m_model->inputText(), merged);
            QVERIFY(m_proposalState->documentText().isEmpty());
        }
        QCOMPARE(translationStarted, translates);
        // The translation asks a backend that is not there and ends by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!m_model->isTranslating(), 30000);
        // The lambda refers to a local variable, while the connection belongs to the test object,
        // which outlives this method. It has to go before the method returns.
        disconnect(m_model.get(), &ReaderModel::isTranslatingChanged, this, nullptr);
    }

    // The same scan sent to the legal assistant again sets the document again, also after the user
    // replaced it by hand: every hand-over counts, not only a changed text.
    void sameScanSentToTheLegalAssistantTwice()
    {
        const QString scanned = QStringLiteral("Végzés a 12. számú ügyben.");
        // Each pass ends with the user's own text in the document. The second can only succeed if
        // the same scan is delivered again, although the text sent has not changed.
        for (int send = 0; send < 2; ++send) {
            state().finishOCR({scanned});
            test::awaitTask(state().applyDestination(ScanDestination::proposal));
            QCOMPARE(m_proposalState->documentText(), scanned);
            // The text has 26 characters, the full stop and the spaces included.
            QCOMPARE(m_model->statusLine(), QStringLiteral("Szkenner: 26 kar. importálva (proposal)."));
            m_proposalState->setDocumentText(QStringLiteral("A felhasználó saját szövege."));
        }
    }

    // A page of the separate list: the done row counts that page's characters and every page.
    void separatePageSent()
    {
        state().finishOCR({QStringLiteral("Egy"), QStringLiteral("Kettő oldal"), QStringLiteral("Három")});
        state().separatePages();
        QCOMPARE(state().phase(), Phase::separateList());
        // Page indexes start at 0, so this sends "Kettő oldal": 11 characters, while the page
        // count stays 3.
        state().sendPage(1);
        QVERIFY(state().showDestSheet());
        test::awaitTask(state().applyDestination(ScanDestination::workingText));
        QCOMPARE(state().phase(), Phase::done(11, 3));
        QCOMPARE(state().scannedPages().size(), 3);
    }

    // Characters are what a reader counts: a flag of two code points is one.
    void doneCountsCharacters()
    {
        // Six characters for "Tárgy:", a space, the flag, a space, and the e with its combining
        // accent make 10. QString::size() would give 14, since the flag takes four UTF-16 units
        // and the accented letter two.
        state().finishOCR({QStringLiteral("Tárgy: 🇭🇺 e\u0301")});
        test::awaitTask(state().applyDestination(ScanDestination::workingText));
        QCOMPARE(state().phase(), Phase::done(10, 1));
    }

    void blankTextChangesNothing()
    {
        // Only white space, which trims to nothing. Both a reading destination and a saving one
        // must then leave the phase, the working text and the error line alone, and the save panel
        // must not open.
        state().finishOCR({QStringLiteral(" \n\n \t\n")});
        state().setShowDestSheet(false);
        const QString working = m_model->workingText();
        for (ScanDestination destination : {ScanDestination::workingText, ScanDestination::saveDOCX}) {
            test::awaitTask(state().applyDestination(destination));
            QCOMPARE(state().phase(), Phase::mergeChoice(1));
        }
        QCOMPARE(m_model->workingText(), working);
        QVERIFY(m_model->errorMessage().isEmpty());
        QVERIFY(m_dialogs->saveRequests.isEmpty());
    }

    // A run whose pages hold no text says so in the error line, in the interface language; a later
    // run with text takes the notice away.
    void blankPagesSayNoTextWasRecognised_data()
    {
        // "error" is the full text expected in the error line. The last row has one blank page and
        // one with text, and a single page with text is enough to keep the line empty.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("error");
        QTest::newRow("one blank page") << "hu" << QStringList{QStringLiteral(" \n")}
                                        << QStringLiteral("Nem sikerült szöveget felismerni.");
        QTest::newRow("two blank pages, English") << "en" << QStringList{QString(), QStringLiteral("\t")}
                                                  << QStringLiteral("No text was recognised.");
        QTest::newRow("German") << "de" << QStringList{QString()} << QStringLiteral("Es wurde kein Text erkannt.");
        QTest::newRow("one page with text") << "hu" << QStringList{QString(), QStringLiteral("Szöveg")} << QString();
    }

    void blankPagesSayNoTextWasRecognised()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, pages);
        QFETCH(QString, error);
        m_model->setUiLanguage(*AppLanguage::fromCode(language));
        state().finishOCR(pages);
        QCOMPARE(state().manager().scanError(), error);
        // The notice does not end the run: the pages, blank or not, are kept and the phase is the
        // usual choice.
        QCOMPARE(state().phase(), Phase::mergeChoice(int(pages.size())));
        state().finishOCR({QStringLiteral("Szöveg")});
        QCOMPARE(state().manager().scanError(), QString());
        m_model->setUiLanguage(AppLanguage::hu);
    }

    // Nothing to send opens no destination sheet: a run without text asks neither where to send it
    // nor whether to merge it, and a merge or a page without text offers no destination either.
    void nothingToSendOffersNoDestination_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("one blank page") << QStringList{QStringLiteral(" \n")};
        QTest::newRow("three blank pages") << QStringList{QString(), QStringLiteral("\t"), QStringLiteral("\n\n")};
        QTest::newRow("a blank page among pages with text")
            << QStringList{QStringLiteral("Első oldal"), QStringLiteral("  "), QStringLiteral("Harmadik")};
        QTest::newRow("one page with text") << QStringList{QStringLiteral("Végzés")};
    }

    void nothingToSendOffersNoDestination()
    {
        QFETCH(QStringList, pages);
        // The same rule the card is held to: a page counts as text only if something is left after
        // trimming.
        bool anyText = false;
        for (const QString &page : pages)
            anyText = anyText || !page.trimmed().isEmpty();
        state().finishOCR(pages);
        QCOMPARE(state().phase(), Phase::mergeChoice(int(pages.size())));
        // With text, one page leads to the destination sheet and several to the merge sheet.
        // Without text neither opens, whatever the number of pages.
        QCOMPARE(state().showDestSheet(), anyText && pages.size() == 1);
        QCOMPARE(state().showMergeSheet(), anyText && pages.size() > 1);
        // Both flags are cleared between steps, so that a sheet left open by one step is not taken
        // for the work of the next.
        state().setShowDestSheet(false);
        state().setShowMergeSheet(false);

        state().mergePages();
        QCOMPARE(state().showDestSheet(), anyText);
        state().setShowDestSheet(false);
        state().separatePages();
        for (int i = 0; i < pages.size(); ++i) {
            state().sendPage(i);
            // Decided for each page by itself: with "Első oldal", two spaces and "Harmadik", pages
            // 0 and 2 open the sheet and page 1 does not, although the run as a whole has text.
            QCOMPARE(state().showDestSheet(), !pages.at(i).trimmed().isEmpty());
            state().setShowDestSheet(false);
        }
        QVERIFY(m_dialogs->saveRequests.isEmpty());
    }

    // The done phase says where the text went: the destination, and the name of a saved file.
    void handOffIsRecorded_data()
    {
        QTest::addColumn<ScanDestination>("destination");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("working text") << ScanDestination::workingText << QString();
        QTest::newRow("translate") << ScanDestination::translate << QString();
        QTest::newRow("legal assistant") << ScanDestination::proposal << QString();
        QTest::newRow("pdf") << ScanDestination::savePDF << QStringLiteral("végzés.pdf");
        QTest::newRow("docx") << ScanDestination::saveDOCX << QStringLiteral("végzés.docx");
    }

    void handOffIsRecorded()
    {
        QFETCH(ScanDestination, destination);
        QFETCH(QString, fileName);
        // Before anything is sent, the record equals a default-constructed one.
        QCOMPARE(state().handOff(), ScannerCardState::HandOff());
        state().finishOCR({QStringLiteral("Végzés")});
        if (!fileName.isEmpty())
            m_dialogs->saveAnswers.enqueue(m_dir.filePath(fileName));
        test::awaitTask(state().applyDestination(destination));
        QCOMPARE(state().phase(), Phase::done(6, 1));
        // Only the file's name is kept, not its folder: the panel answered with a full path, and
        // the record holds just "végzés.pdf". For the reading destinations the name stays empty.
        QCOMPARE(state().handOff(), (ScannerCardState::HandOff{destination, fileName}));
    }

    void savedDocuments_data()
    {
        QTest::addColumn<ScanDestination>("destination");
        QTest::addColumn<QString>("name");
        QTest::newRow("pdf") << ScanDestination::savePDF << QStringLiteral("scanned_document.pdf");
        QTest::newRow("docx") << ScanDestination::saveDOCX << QStringLiteral("scanned_document.docx");
    }

    // Saved with the suggested name and the title "Scanner" in every language; read back.
    void savedDocuments()
    {
        QFETCH(ScanDestination, destination);
        QFETCH(QString, name);
        // A language other than the one set in init(), so a title or file name that followed the
        // language would show up here.
        m_model->setUiLanguage(AppLanguage::de);
        state().finishOCR({QStringLiteral("Első oldal"), QStringLiteral("Második oldal")});
        state().mergePages();
        // The chosen name differs from the suggested one, so reading this file back proves that
        // the panel's answer was used.
        const QString path = m_dir.filePath(QStringLiteral("out-") + name);
        m_dialogs->saveAnswers.enqueue(path);
        test::awaitTask(state().applyDestination(destination));
        QCOMPARE(m_dialogs->saveRequests.size(), 1);
        QCOMPARE(m_dialogs->saveRequests.constFirst().suggestedName, name);
        // 10 characters, two line breaks and 13 characters: done(25, 2). The title in the file is
        // not part of the count.
        QCOMPARE(state().phase(), Phase::done(QStringLiteral("Első oldal\n\nMásodik oldal").size(), 2));
        QVERIFY(m_model->errorMessage().isEmpty());
        if (destination == ScanDestination::savePDF) {
            std::unique_ptr<PdfDocument> pdf = PdfDocument::open(path);
            QVERIFY(pdf);
            const QString text = pdf->pageText(0).value_or(QString());
            QVERIFY2(text.startsWith(QStringLiteral("Scanner")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Második oldal")));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const docx::Document document =
                docx::parseDocument(docx::entry(docx::entries(file.readAll()), QStringLiteral("word/document.xml")));
            // At least the title and one paragraph for each page. How the blank line between the
            // pages is stored is left open.
            QVERIFY(document.paragraphs.size() >= 3);
            QCOMPARE(document.paragraphs.constFirst().text(), QStringLiteral("Scanner"));
            QCOMPARE(document.paragraphs.constLast().text(), QStringLiteral("Második oldal"));
        }
    }

    // A file that cannot be written: the reason in the error line, what was there as it was, the
    // card where it was.
    void failedSaveKeepsWhatWasThere_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("target is a folder") << QStringLiteral("folder");
        QTest::newRow("a file where a folder should be") << QStringLiteral("file in the way");
        // Permissions bind everyone but the superuser.
        if (::geteuid() != 0)
            QTest::newRow("read-only folder") << QStringLiteral("read-only");
    }

    void failedSaveKeepsWhatWasThere()
    {
        QFETCH(QString, kind);
        // A folder for each row, named by a hash because the kinds contain spaces. The hash need
        // only be the same within one run.
        const QString folder = m_dir.filePath(QStringLiteral("locked-") + QString::number(qHash(kind)));
        QVERIFY(QDir().mkpath(folder));
        QString path;
        // In each case this file is there before the save: inside the folder that has the target's
        // name, in place of the target's parent folder, or as the target itself.
        QString kept;  // the file whose content must stay
        if (kind == QLatin1String("folder")) {
            path = folder + QStringLiteral("/scanned_document.pdf");
            QVERIFY(QDir().mkpath(path));
            kept = path + QStringLiteral("/inside.txt");
        } else if (kind == QLatin1String("file in the way")) {
            kept = folder + QStringLiteral("/notes");
            path = kept + QStringLiteral("/scanned_document.pdf");
        } else {
            path = folder + QStringLiteral("/scanned_document.pdf");
            kept = path;
        }
        fixtures::writeFile(kept, QByteArrayLiteral("earlier document"));
        // Only the folder is locked, after the file was written; the file keeps its own
        // permissions. The save is stopped because it has to create something in that folder,
        // whereas writing over the old file in place would get through.
        if (kind == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        state().finishOCR({QStringLiteral("Szöveg")});
        m_dialogs->saveAnswers.enqueue(path);
        test::awaitTask(state().applyDestination(ScanDestination::savePDF));
        // Unlocked before the first check: a failing check leaves the method at once, and the
        // temporary folder could then not be cleared away.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString prefix = QStringLiteral("Mentés sikertelen: ");
        QVERIFY2(m_model->errorMessage().startsWith(prefix), qPrintable(m_model->errorMessage()));
        // The prefix alone is not enough; a reason must follow it.
        QVERIFY(m_model->errorMessage().size() > prefix.size());
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArrayLiteral("earlier document"));
        // Exactly one file in that folder means that the failed save left no partial or temporary
        // file behind. Hidden files are counted because such leftovers often have a name with a
        // leading dot.
        QCOMPARE(QDir(QFileInfo(kept).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QCOMPARE(state().phase(), Phase::mergeChoice(1));
    }

    // As with the open panel, no answer is queued. The pending text stays, so the user can choose
    // a destination again.
    void cancelledSavePanelChangesNothing()
    {
        state().finishOCR({QStringLiteral("Szöveg")});
        test::awaitTask(state().applyDestination(ScanDestination::saveDOCX));
        QCOMPARE(m_dialogs->saveRequests.size(), 1);
        QCOMPARE(state().phase(), Phase::mergeChoice(1));
        QVERIFY(m_model->errorMessage().isEmpty());
        QCOMPARE(state().pendingText(), QStringLiteral("Szöveg"));
    }
};

// Kept inside the namespace, where the class name can be used without a prefix. The class is
// defined in a .cpp file, so moc's output is included below, after the namespace is closed,
// because that code names the class with its full scope.
PVX_GUI_TEST_MAIN(TestScannerCardState)

} // namespace tst_ScannerCardState

#include "tst_ScannerCardState.moc"
