/*
 * Builds the list of named pictures of the program's interface and shows one of them on demand. An
 * entry holds a name, a size, a function that makes the widget from a sample context and, for
 * some, a second function that picks or scrolls the part to save. Building the list runs none of
 * these functions; `showScreen` calls the first, sizes and shows the result, lets events run, and
 * then calls the second. `ScreenContext` owns the sample world most screens share, while screens
 * that would disturb it build a model and defaults of their own and hand them to the widget.
 * Settings in the shared defaults and the one app lock outlive a screen, so several makers reset
 * them before use.
 */
#include "ScreenCatalogue.h"

#include "activity/Activity.h"
#include "activity/ActivityList.h"
#include "app/AppMenuCommands.h"
#include "app/BusyFlagBinder.h"
#include "app/MenuBarIcon.h"
#include "app/ui/AppMenuBar.h"
#include "app/ui/MenuBarStatusView.h"
#include "backend/ConsentManager.h"
#include "common/Animations.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/ui/WidgetDialogs.h"
#include "common/NotificationCenter.h"
#include "common/Settings.h"
#include "common/UserDefaults.h"
#include "dictaphone/DictaphoneCardController.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/Ticker.h"
#include "dictaphone/VUMeterCalibration.h"
#include "dictaphone/VUMeterCalibrationState.h"
#include "dictaphone/ui/DictaphoneCard.h"
#include "dictaphone/ui/VUMeterCalibrationView.h"
#include "legaldb/KnownJurisdiction.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "legaldb/LegalDBUpdateTexts.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "legaldb/ValidityCheckService.h"
#include "legaldb/ui/LegalDatabaseUpdateView.h"
#include "localization/InterfaceLanguage.h"
#include "localization/QtTranslations.h"
#include "localization/UIStr.h"
#include "mainwindow/CardType.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/ArrangeCardsSheet.h"
#include "mainwindow/ui/ContentView.h"
#include "mainwindow/ui/MediokonverzioCard.h"
#include "mainwindow/ui/PipelineSettingsSheet.h"
#include "mainwindow/ui/PlayerCard.h"
#include "mainwindow/ui/TextToolsMenu.h"
#include "mainwindow/ui/TrackPickerPopup.h"
#include "platform/AudioCapture.h"
#include "prompts/PromptManager.h"
#include "prompts/RemotePromptBundle.h"
#include "prompts/ui/PreviewContentView.h"
#include "prompts/ui/PromptImportPreviewSheet.h"
#include "prompts/ui/PromptVersionPanel.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterActions.h"
#include "proposal/letter/LetterJurisdictionKeeper.h"
#include "proposal/letter/LetterSpellCheck.h"
#include "proposal/letter/ui/LetterActionBar.h"
#include "proposal/letter/ui/LetterTab.h"
#include "proposal/letter/ui/ValidityReportSheet.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/screen/ui/CaseContextSheet.h"
#include "proposal/screen/ui/ProposalView.h"
#include "proposal/screen/ui/SaveSchemaSheet.h"
#include "proposal/screen/ui/SchemaSheet.h"
#include "reader/DictaphoneActivity.h"
#include "reader/PipelineSchema.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/ScannerReaderSide.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"
#include "scanner/ScannerCardState.h"
#include "scanner/ui/ScannerDestinationSheet.h"
#include "settings/BiometricLockManager.h"
#include "settings/OnboardingState.h"
#include "settings/ui/BiometricLockView.h"
#include "settings/ui/OnboardingTermsView.h"
#include "settings/ui/SettingsSheetView.h"

#include "common/StartTask.h"
#include "platform/Keychain.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>

#include <optional>

namespace {
// The program's one app lock, made as the application makes its own.
pvx::BiometricLockManager &programLock()
{
    // Made on the first call and never deleted. Views and running checks keep a reference to this
    // lock after the function that started them has returned, so it has to last until the process
    // ends. Its state therefore carries over from one lock screen to the next.
    static auto *lock = new pvx::BiometricLockManager(pvx::UserDefaults::shared());
    return *lock;
}
}  // namespace

namespace pvx {

namespace {

// Scanners that are simply there: found at every start of discovery, never scanning.
class SampleScanners : public ScannerDevices
{
public:
    // What a start of discovery reports. The list is empty until `attach` adds to it, so a fresh
    // context browses without finding anything.
    QList<Device> present;

    // Reports the devices from inside the call, without waiting for the event loop, so whoever
    // wants them must be connected to `deviceFound` before starting discovery. With an empty list
    // nothing is emitted.
    void startDiscovery() override
    {
        // `std::as_const` keeps the loop from detaching the shared list, which a range loop over a
        // non-const Qt container may do.
        for (const Device &device : std::as_const(present))
            Q_EMIT deviceFound(device);
    }
    void stopDiscovery() override {}
    void requestOpenSession(const QString &) override {}
    void requestSelectFunctionalUnit(UnitType) override {}
    void requestScan(const ScanSettings &) override {}
    void cancel() override {}
    // Adds a device while browsing may already be running. It is stored as well as announced, so a
    // listener hears of it now and again at a later `startDiscovery`. There is no check for
    // duplicates: the same device attached twice is stored and announced twice.
    void attach(const Device &device)
    {
        present << device;
        Q_EMIT deviceFound(device);
    }
};

// The offer that a new context has waiting, and the base from which `activeSampleBundle` and
// `offeredSampleBundle` are derived. A change here shows in all three, and so in the import
// preview as well as the version panel.
RemotePromptBundle sampleBundle()
{
    RemotePromptBundle bundle;
    bundle.bundleVersion = 12;
    bundle.updatedAt = QStringLiteral("2026-03-01");
    bundle.releaseName = QStringLiteral("Tavaszi frissítés – új ügytípus-rétegek");
    bundle.releaseNotes = QStringLiteral("Pontosabb tényállás-kivonat, bővített büntető réteg.");
    // The engine version and the output format are the values the warning and error previews
    // depart from: those screens set them to 2 and to yaml.
    bundle.engineVersion = 1;
    bundle.outputFormat = QStringLiteral("json");
    RemoteCasePrompt criminal;
    criminal.schema = QStringLiteral("BÜNTETŐ ÜGY\nÉRINTETT ADATBÁZIS KÓDOK: Btk, Be");
    criminal.caseTypeLayer = QStringLiteral("Büntető réteg");
    bundle.prompts.insert(QStringLiteral("criminal"), criminal);
    RemoteGlobalPrompts global;
    // Carries both placeholders. The error preview replaces this template with one that lacks the
    // document placeholder, so the full form has to stay here for the two to differ.
    global.tenyallasUserTemplate = QStringLiteral("Forrás: {{SOURCE_NAME}}\n{{DOCUMENT}}");
    global.bizonyitekokUserTemplate = QStringLiteral("{{DOCUMENT}}");
    // Must be set: the two functions that derive bundles from this one write through
    // `bundle.global->` without testing whether there is anything in it.
    bundle.global = global;
    return bundle;
}

// A bundle in force and offers against it, for the import preview and the version panel: version
// 11 with two modules, and version 12 changing one, adding two (one under a key that names no case
// type) and carrying more general prompts.
RemotePromptBundle activeSampleBundle()
{
    RemotePromptBundle bundle = sampleBundle();
    // Lower than the 12 of the base bundle, so that the offer laid over this one is the newer of
    // the two.
    bundle.bundleVersion = 11;
    bundle.updatedAt = QStringLiteral("2026-01-15");
    bundle.releaseName = QStringLiteral("Téli kiadás");
    RemoteCasePrompt labor;
    labor.schema = QStringLiteral("MUNKAJOGI ÜGY\nÉRINTETT ADATBÁZIS KÓDOK: Mt");
    bundle.prompts.insert(QStringLiteral("labor"), labor);
    // The offered bundle has the same sentence ending in an exclamation mark instead of a full
    // stop. The two texts differ in that single character, which is enough to make them unequal.
    bundle.global->classificationSystemPrompt = QStringLiteral("Osztályozd a dokumentumot.");
    return bundle;
}

RemotePromptBundle offeredSampleBundle()
{
    RemotePromptBundle bundle = sampleBundle();
    // Changes the entry that came with the base bundle, so its case type layer stays as it was.
    // The active bundle keeps the short schema, which leaves a long text and a short one to
    // compare under the same key.
    bundle.prompts[QStringLiteral("criminal")].schema = QStringLiteral(
        "BÜNTETŐ ÜGY\nÉRINTETT ADATBÁZIS KÓDOK: Btk, Be, Szabs. tv.\nA vádirat és a nyomozati iratok alapján "
        "foglald össze a terhelt cselekményét, a minősítést és a bizonyítékokat, majd jelöld meg a védekezés "
        "lehetséges irányait.");
    bundle.prompts[QStringLiteral("criminal")].letterSystemPromptHU =
        QStringLiteral("Írj hivatalos hangvételű beadványt a büntetőügyben eljáró hatóságnak.");
    RemoteCasePrompt labor;
    labor.schema = QStringLiteral("MUNKAJOGI ÜGY\nÉRINTETT ADATBÁZIS KÓDOK: Mt");
    // Word for word the module of the active bundle. It has to stay equal there and here, or the
    // offer would show two changed modules instead of one.
    bundle.prompts.insert(QStringLiteral("labor"), labor);
    RemoteCasePrompt data;
    data.schema = QStringLiteral("ADATVÉDELMI ÜGY (GDPR)\nÉRINTETT ADATBÁZIS KÓDOK: GDPR, Infotv.");
    data.tenyallasSystemPrompt = QStringLiteral("Gyűjtsd ki az adatkezelés tényeit.");
    bundle.prompts.insert(QStringLiteral("dataProtection"), data);
    RemoteCasePrompt custom;
    custom.schema = QStringLiteral("Egyedi séma");
    bundle.prompts.insert(QStringLiteral("Egyedi"), custom);
    bundle.global->ocrUserPrompt = QStringLiteral("Olvasd ki a beszkennelt oldal teljes szövegét, a sorok rendjében.");
    bundle.global->classificationSystemPrompt = QStringLiteral("Osztályozd a dokumentumot!");
    bundle.global->corpusIurisSystemPrompt = QString();
    return bundle;
}

// The context's manager with version 11 in force and `offer` waiting for approval.
void offerOverActive(ScreenContext &context, const RemotePromptBundle &offer)
{
    // The context's constructor has already handed in an offer, so that one is rejected first.
    // Version 11 then arrives and is approved, and the real offer comes last and is left open.
    // Approving after the last step instead would put the offer in force and leave the preview
    // nothing to ask about.
    PromptManager &prompts = context.prompts();
    prompts.rejectPendingBundle();
    // Bundles go in as encoded bytes with an HTTP status of 200, the same entry a fetched reply
    // takes, so the sample is decoded by the manager and not planted in its fields.
    prompts.handleFetchedBundle(200, activeSampleBundle().encode());
    prompts.approvePendingBundle();
    prompts.handleFetchedBundle(200, offer.encode());
}

// The prompt version panel on the window background, over the context's manager with versions 10
// to 12 in its history and no offer open.
QWidget *makePromptPanel(ScreenContext &context, const std::function<void(PromptManager &)> &state)
{
    PromptManager &prompts = context.prompts();
    // Clears the offer left by the context's constructor, so the history starts with the versions
    // handed in below.
    prompts.rejectPendingBundle();
    // Each pass hands in one version and approves it before the next arrives, since an offer
    // becomes part of the history by being approved. The passes give a version 10 without a
    // release name, a version 11 with the name of the active sample and a version 12 with a name
    // of its own, so rows with and without a name can be compared.
    for (qint64 version : {10, 11, 12}) {
        RemotePromptBundle bundle = activeSampleBundle();
        bundle.bundleVersion = version;
        if (version == 10)
            bundle.releaseName.reset();
        if (version == 12)
            bundle.releaseName = QStringLiteral("Tavaszi frissítés");
        prompts.handleFetchedBundle(200, bundle.encode());
        prompts.approvePendingBundle();
    }
    // Runs once all three versions are approved, so a callback may pick from the full history. It
    // also runs before the panel is made, which therefore starts out in the state that was set.
    if (state)
        state(prompts);
    auto *frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new PromptVersionPanel(prompts, context.language(), frame));
    return frame;
}

// The main column as the window shows it, and a single card cut out of it.
// The interface language stored in the process's defaults, for screens made without a context.
InterfaceLanguage &storedInterfaceLanguage()
{
    // Made on first use and never deleted, because the onboarding, lock and legal database views
    // receive it by reference and may live as long as the process. It is a different object from
    // the context's interface language, though both are built on the shared defaults.
    static InterfaceLanguage *language = new InterfaceLanguage(UserDefaults::shared());
    return *language;
}

QWidget *makeContentView(ScreenContext &context)
{
    // The view has no parent and belongs to the caller; `showScreen` puts it into its result. It
    // works on the context's state, so it must be gone before the context is.
    return new ContentView(context.state());
}

// One card out of the full column. `before` runs ahead of the view being made, so a stored default
// it writes is already there when the column is built.
Screen cardScreen(CardType type, const QString &suffix = {}, std::function<void()> before = {})
{
    // The name comes from the card's raw value plus the suffix; the suffix keeps a second picture
    // of the same card from taking the plain card's name. The whole column is laid out in a window
    // of fixed height, and the second function then picks the card out of it.
    return Screen{QStringLiteral("card-") + toRaw(type) + suffix, QSize(ContentView::columnMaxWidth + 32, 2600),
                  [before](ScreenContext &context) {
                      if (before)
                          before();
                      return makeContentView(context);
                  },
                  [type](QWidget *top) { return static_cast<ContentView *>(top)->card(type); }};
}

// A framed card of the column after `setup` has put the sample world into a state; `part` picks what
// to save (the card by default).
Screen stateCardScreen(CardType type, const QString &suffix, std::function<void(ScreenContext &)> setup,
                       std::function<QWidget *(ContentView *)> part = {})
{
    // The setup works on the context before the column exists, so the view starts out in the
    // prepared state. A screen that has to change something held by the view or by one of its
    // cards cannot do it here and uses `part` or `conversionScreen` instead.
    return Screen{QStringLiteral("card-") + toRaw(type) + suffix, QSize(ContentView::columnMaxWidth + 32, 2600),
                  [setup](ScreenContext &context) {
                      setup(context);
                      return makeContentView(context);
                  },
                  [type, part](QWidget *top) {
                      // The cast holds because the function just above returns what
                      // `makeContentView` made. The two functions of an entry belong together: if
                      // one makes another kind of widget, the other must follow.
                      auto *view = static_cast<ContentView *>(top);
                      // An empty `part` means the card itself. The choice is made when the screen
                      // is shown, after the window has processed its events.
                      return part ? part(view) : view->card(type);
                  }};
}

// Three recognised pages, the second one unreadable.
QStringList sampleScannedPages()
{
    // The empty entry keeps the unreadable page's place in the list, so the third text stays at
    // index 2 and remains page three.
    return {QStringLiteral("FŐVÁROSI TÖRVÉNYSZÉK\n9.P.21.345/2025/4. szám\nVégzés"), QString(),
            QStringLiteral("A bíróság felhívja az alperest, hogy ellenkérelmét 15 napon belül terjessze elő.")};
}

// The scanner card after `setup` has put the scanner state into a state.
Screen scannerScreen(const QString &suffix, std::function<void(ScreenContext &)> setup)
{
    return stateCardScreen(CardType::scanner, suffix, std::move(setup));
}

// Three tracks in the player's queue, the second one playing (the published values only, so
// nothing is played for real).
void sampleQueue(ScreenContext &context)
{
    // The queue goes in before the index, so index 1 points at an entry that exists: the second
    // track, whose long name also tries the card's width. The position is 612.2 of 1845.4 seconds,
    // that is 10:12 of 30:45, about a third of the way.
    ReaderModel &model = context.model();
    model.setPlayerQueue({QUrl::fromLocalFile(QStringLiteral("/home/user/Hangfelvételek/01_Nyitóbeszéd.m4a")),
                          QUrl::fromLocalFile(QStringLiteral(
                              "/home/user/Hangfelvételek/02_Tanúvallomás_Kovács_Péter_2026-03-14_délután.m4a")),
                          QUrl::fromLocalFile(QStringLiteral("/home/user/Hangfelvételek/03_Záróbeszéd.m4a"))});
    model.setPlayerQueueIndex(1);
    model.setPlayerDuration(1845.4);
    model.setPlayerCurrentTime(612.2);
    model.setIsPlayerPlaying(true);
}

// The media conversion card on one of its tabs, idle or with that tab's run going.
Screen conversionScreen(const QString &suffix, MediokonverzioCardState::MKTab tab, bool running,
                        std::function<void(ScreenContext &, MediokonverzioCardState &)> setup = {})
{
    using MKTab = MediokonverzioCardState::MKTab;
    return Screen{QStringLiteral("card-mediokonverzio-") + suffix, QSize(ContentView::columnMaxWidth + 32, 2600),
                  [tab, running, setup](ScreenContext &context) {
                      // Unlike `stateCardScreen`, this makes the column first, because the active
                      // tab is held by the card and there is no card to ask before that. What
                      // follows reaches the card as changes to a finished view.
                      ReaderModel &model = context.model();
                      const AppLanguage language = context.language();
                      auto *view = static_cast<ContentView *>(makeContentView(context));
                      // For this card type the column hands back the card object itself, so a cast
                      // is enough. The player card, by contrast, has to be looked up inside the
                      // widget returned for it.
                      auto *card = qobject_cast<MediokonverzioCard *>(view->card(CardType::mediokonverzio));
                      card->state().setActiveTab(tab);
                      // Runs after the tab is chosen and before the running flag is set, so a
                      // sample text is in the model by the time the card is told that work is
                      // under way.
                      if (setup)
                          setup(context, card->state());
                      // Sets the flag and the status line by hand and starts no run, so the
                      // picture does not move on. The numbers in the line are part of the sample
                      // text: chunk 3 of 8 is 37.5 percent, written as 37, and block 2 of 5 is 40.
                      if (running) {
                          if (tab == MKTab::transcribe) {
                              model.setIsTranscribing(true);
                              model.setStatusLine(UIStr::pickText(language, u"Átírás… 3/8. darab (37%)",
                                                                  u"Transcribing… chunk 3/8 (37%)", u"", u"", u""));
                          } else if (tab == MKTab::translate) {
                              model.setIsTranslating(true);
                              model.setStatusLine(UIStr::pickText(language, u"Fordítás… 2/5. blokk (40%)",
                                                                  u"Translating… block 2/5 (40%)", u"", u"", u""));
                          } else {
                              model.setIsTTSRunning(true);
                              model.setStatusLine(UIStr::ttsPartInProgress(language, 2, 5, 20));
                          }
                      }
                      return view;
                  },
                  [](QWidget *top) { return static_cast<ContentView *>(top)->card(CardType::mediokonverzio); }};
}

// The second parameter is unused; it is there so the function can be passed as the setup of
// `conversionScreen`, which hands over the card's state too.
void sampleTranscript(ScreenContext &context, MediokonverzioCardState &)
{
    context.model().setTranscribedText(QStringLiteral(
        "A tárgyaláson a felperes képviselője előadta, hogy a szerződést 2024. március 1-jén kötötték."));
}

// A transcript of several paragraphs, long enough to scroll in the folded text box.
void longTranscript(ScreenContext &context, MediokonverzioCardState &)
{
    // Three paragraphs parted by blank lines. The folded and the unfolded screen both use this
    // text, so the two pictures differ in the box and not in its content.
    context.model().setTranscribedText(QStringLiteral(
        "A tárgyaláson a felperes képviselője előadta, hogy a szerződést 2024. március 1-jén kötötték, és az "
        "alperes a vételár második részletét a 3.5 millió forintos kötbérrel együtt nem fizette meg.\n\n"
        "Az alperes képviselője vitatta a követelést. Álláspontja szerint a teljesítés hibás volt, ezért "
        "a vételár visszatartására jogosult. A bíróság a felek nyilatkozatait jegyzőkönyvbe foglalta.\n\n"
        "A bíróság a tárgyalást elnapolta, a következő határnapot 2024.05.01. napjára tűzte ki, és "
        "felhívta a feleket, hogy bizonyítási indítványaikat tizenöt napon belül terjesszék elő."));
}

// What the status item reads, wired as the application wires it: a model of its own with its
// reading pipeline, one activity of a proposal screen's operation, the activity list of all of them
// and the binder of the model's proposal flag. Running work shown here never reaches the other
// screens' model.
class StatusSources : public QObject
{
public:
    // The order of these members matters. The pipeline is built on the model, and the binder on
    // the activity list and the model, so each needs the earlier ones to exist. Destruction runs
    // the other way: the binder goes first and the model last.
    ReaderModel model{UserDefaults::shared()};
    ReaderPipeline pipeline{model};
    // The one activity with no pipeline behind it. Screens start or fail it directly to show a
    // proposal operation at work or broken off.
    Activity proposal{WatchedProcess::proposal};
    ActivityList activities;
    BusyFlagBinder flags{activities, model};

    // Members are complete when this body runs, so the activities can be taken from the pipeline
    // here. Six are listed: five from the pipeline and the proposal one. An activity left out
    // would never show in the status window, however its run stood.
    StatusSources()
    {
        for (Activity *activity :
             {&pipeline.transcription().activity(), &pipeline.translation().activity(), &pipeline.speech().activity(),
              &pipeline.player().activity(), &pipeline.dictaphone().activity(), &proposal})
            activities.add(*activity);
    }
};

using StatusState = std::function<void(StatusSources &)>;

// The status window over sources of its own (owned by the window).
QWidget *makeStatusWindow(ScreenContext &context, const StatusState &state)
{
    // Made without a parent, because the view needs the model and the list in its constructor and
    // so cannot exist first.
    auto *sources = new StatusSources();
    // The language comes before the state function, since a function such as `busyState` reads it
    // from this model to word the status line.
    sources->model.setUiLanguage(context.language());
    if (state)
        state(*sources);
    auto *view = new MenuBarStatusView(sources->model, sources->activities);
    // Handing the sources over after the view is built places them behind the view's own children,
    // and Qt deletes children in the order they were added, from the base class destructor. The
    // parts that read the model are therefore gone before it.
    sources->setParent(view);
    return view;
}

void busyState(StatusSources &sources)
{
    ReaderModel &model = sources.model;
    // Worded in the model's language, which the caller must have set before. The figures agree
    // with each other: block 3 of 10 is 30 percent.
    model.setStatusLine(UIStr::translateBlockInProgress(model.uiLanguage(), 3, 10, 30));
    model.setIsTranslating(true);
    // A count and an index are given without a queue behind them. Index 1 of 5 stands for the
    // second track, and 48 of 120 seconds puts the position at 40 percent.
    model.setPlayerQueueCount(5);
    model.setPlayerQueueIndex(1);
    model.setPlayerCurrentTime(48);
    model.setPlayerDuration(120);
    model.setIsPlayerPlaying(true);
    // Just over an hour: 3725.9 seconds are 1 hour, 2 minutes and 5.9 seconds, so the time has to
    // be shown with an hours part and a fraction to drop.
    model.setDictaphoneRecordingTime(3725.9);
    model.setStage(ReaderModel::WorkStage::dictating);
}

// The status icon in each state, drawn large on a dark and a light status area.
QWidget *makeStatusIcons(ScreenContext &context)
{
    auto *strip = new QWidget();
    auto *grid = new QVBoxLayout(strip);
    // The states from left to right; the loops below draw them once per background, which makes
    // two rows of seven icons. The first entry is an empty function and stands for the idle state,
    // so it has to be tested before it is called.
    const QList<StatusState> states = {
        {},
        [](StatusSources &s) { s.model.setIsTranscribing(true); },
        [](StatusSources &s) { s.proposal.start(), s.model.setIsTranslating(true); },
        [](StatusSources &s) { s.model.setIsScannerRunning(true); },
        [](StatusSources &s) {
            s.model.setStage(ReaderModel::WorkStage::importingDocument), s.model.setIsTTSRunning(true);
        },
        [](StatusSources &s) { s.model.setIsPlayerPlaying(true); },
        [](StatusSources &s) { s.model.setStage(ReaderModel::WorkStage::dictating); },
    };
    for (const QColor &area : {QColor(30, 30, 34), QColor(235, 235, 238)}) {
        auto *row = new QHBoxLayout();
        for (const auto &state : states) {
            // Fresh sources for every icon, so the flags of one state do not add up with those of
            // the next. They may go at the end of the pass because the icon is kept as a finished
            // image.
            StatusSources sources;
            sources.model.setUiLanguage(context.language());
            if (state)
                state(sources);
            // Picks the ink that stands out from the area. Lightness runs from 0 to 255 and is
            // halfway between the strongest and weakest colour part: (30, 30, 34) gives 32 and so
            // white ink, (235, 235, 238) gives about 236 and so black.
            const QColor ink = area.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
            const QImage icon = MenuBarIcon::renderMenuBarIcon(sources.activities, sources.model, ink).image;
            auto *label = new QLabel(strip);
            label->setAutoFillBackground(true);
            // A palette is changed on a copy and then set back; altering the copy alone would
            // leave the label in the window's colour. Together with the filled background this
            // paints the status area behind the icon.
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, area);
            label->setPalette(palette);
            label->setPixmap(
                QPixmap::fromImage(icon.scaled(icon.size() * 3, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            label->setContentsMargins(8, 8, 8, 8);
            row->addWidget(label);
        }
        grid->addLayout(row);
    }
    return strip;
}

// One menu of the menu bar as it opens over the sample model (the menu bar's own, so its states
// are the commands' ones). The menu owns the bar and the commands.
QWidget *makeMenu(ScreenContext &context, int index, const QString &submenuKey = {})
{
    // Made on the shared defaults and then pointed at the context's pipeline, so entries are
    // enabled or ticked according to the sample model.
    auto *commands = new AppMenuCommands(UserDefaults::shared());
    commands->setFocusedPipeline(&context.state().pipeline());
    auto *bar = new AppMenuBar(*commands);
    // Without a key the index counts the bar's top menus from the left. With a key the menu hangs
    // on the action of that name and the index is not looked at.
    QMenu *menu = submenuKey.isEmpty() ? bar->actions().at(index)->menu() : bar->action(submenuKey)->menu();
    // Taken off the bar before the bar becomes the menu's child two lines down; otherwise each
    // would be the other's ancestor. The new flags also make it an ordinary frameless window in
    // place of a popup, so it can be shown and sized like other screens.
    menu->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
    bar->setParent(menu);
    // A child that was not explicitly hidden appears together with its parent, so without this the
    // bar would be drawn inside the menu.
    bar->hide();
    // Added after the bar, so it is deleted after it: the bar's entries refer to these commands up
    // to the end.
    commands->setParent(menu);
    return menu;
}

// The proposal screen over sample states: the view at the legal assistant card's width, or one of
// its sheets or its chooser.
enum class ProposalSample { empty, filled, analysing, cardYellow, cardGreen, chooser };

// Fills in stages. `empty` leaves at once, `analysing` and `filled` leave after the document part,
// and the two cards and the chooser go on to a finished analysis. What is set near the top
// therefore appears in all samples but the empty one.
void fillProposal(ProposalState &state, ProposalSample sample)
{
    if (sample == ProposalSample::empty)
        return;
    state.setDocumentText(QStringLiteral("FŐVÁROSI KORMÁNYHIVATAL\nHATÁROZAT\nAz ügyfél kérelmét a hatóság "
                                         "elutasítja. A határozat ellen a közléstől számított 15 napon belül "
                                         "fellebbezésnek van helye."));
    state.setUploadedFileURL(
        QUrl::fromLocalFile(QStringLiteral("/home/user/Dokumentumok/Határozat_BP-05_2026-ügyszám_123456.pdf")));
    state.setSelectedJurisdictions({LegalJurisdiction::hungary, LegalJurisdiction::germany});
    state.setCaseBackground(QStringLiteral("2025-12-16-án joghatóság igazolását kértem, válasz azóta sem érkezett."));
    state.setCaseBackgroundFilename(QStringLiteral("korabbi_level.pdf"));
    state.setUserCaseContext(QStringLiteral("A határidő 5 napon belül lejár."));
    // An analysis broken off after part of its work, at index 3 of 8, which gives the view
    // something to resume. It is set for the later samples too, where the finished analysis
    // decides what is shown.
    LegalAnalysisCheckpoint checkpoint;
    checkpoint.fromIndex = 3;
    checkpoint.totalCount = 8;
    state.setResumeCheckpoint(checkpoint);
    // Analysis, text recognition, progress and an error are switched on together, so that one
    // picture holds all of these lines. The values are set directly and no run stands behind them.
    if (sample == ProposalSample::analysing) {
        state.setIsAnalyzing(true);
        state.setIsOCRRunning(true);
        state.setAnalysisProgress(0.42);
        state.setAnalysisStatus(QStringLiteral("Keresés: 3/8 paragrafus – HU, DE…"));
        state.setErrorMessage(QStringLiteral("Elemzési hiba: a szerver nem válaszolt időben."));
        return;
    }
    if (sample == ProposalSample::filled)
        return;  // before an analysis: the resume banner shows
    // Reached by the yellow card, the green card and the chooser. From here on the document counts
    // as analysed, with a type found and three answers proposed.
    state.setAnalysisComplete(true);
    state.setDetectedDocType(ProposalDocumentType::administrativeDecision);
    state.setDetectedIratType(DocumentIratType::hatarozat);
    state.setSuggestedResponses({DocumentResponseType::fellebbezes, DocumentResponseType::eszrevetel,
                                 DocumentResponseType::azonnali_jogvedelem});
    // One of the three answers proposed just above, so the selection always names an entry of the
    // list.
    state.setSelectedResponse(DocumentResponseType::fellebbezes);
    state.setShowSuggestionBanner(true);
    // The one difference between the two card samples: green is a confirmed suggestion, yellow one
    // still waiting. The chooser is left unconfirmed as well, since choosing comes before
    // confirming.
    state.setSuggestionConfirmed(sample == ProposalSample::cardGreen);
    if (sample == ProposalSample::chooser) {
        state.setShowModifyOptions(true);
        state.setShowSuggestionSheet(true);
    }
}

Screen proposalScreen(const QString &name, ProposalSample sample, int height = 1400)
{
    // The view brings a proposal state of its own from `newProposalView`, so what is filled in
    // here does not reach the proposal card of the context's main window. It is filled after the
    // view exists and arrives there as changes.
    return Screen{QStringLiteral("proposal-") + name, QSize(ContentView::columnMaxWidth, height),
                  [sample](ScreenContext &context) {
                      auto *view = newProposalView(context);
                      fillProposal(view->state(), sample);
                      return view;
                  }};
}

Screen proposalSheet(const QString &name, std::function<void(ProposalState &)> open,
                     std::function<QWidget *(ProposalView *)> sheet)
{
    // The document is filled in first and `open` sets the sheet's flag after it, so the sheet
    // opens over a complete document. The sheet is asked for after the window has processed its
    // events, when the view has had the chance to make it.
    return Screen{QStringLiteral("proposal-") + name, QSize(ContentView::columnMaxWidth, 900),
                  [open](ScreenContext &context) {
                      auto *view = newProposalView(context);
                      fillProposal(view->state(), ProposalSample::filled);
                      open(view->state());
                      return view;
                  },
                  [sheet](QWidget *top) { return sheet(static_cast<ProposalView *>(top)); }};
}

// The letter tab in a bare window over a state of its own with the runs and the jurisdiction rule
// a screen gives it, as the screen will place it.
class LetterHost : public QWidget
{
public:
    // The state gets a checkpoint path in a folder that does not exist, so no stored analysis is
    // picked up from it and the sample decides what is shown.
    LetterHost(ScreenContext &context, const std::function<void(ProposalState &)> &fill)
        : m_state(std::make_unique<ProposalState>(UserDefaults::shared(),
                                                  QStringLiteral("/nonexistent/legalCheckpoint.json")))
    {
        setObjectName(QStringLiteral("letterHost"));
        // Filled before the jurisdiction rule, the runs and the tab exist. These start from the
        // sample's values, and the rule does not see the sample arrive as a series of changes it
        // might answer.
        fill(*m_state);
        m_jurisdiction = std::make_unique<LetterJurisdictionKeeper>(*m_state);
        // The service is asked for inside the function, so it is first needed when a letter's
        // references are read and not when the host is made.
        m_actions = std::make_unique<LetterActions>(*m_state, [](const QString &text) {
            return ValidityCheckService::shared().extractCodeReferences(text);
        });
        m_spellCheck = std::make_unique<LetterSpellCheck>(*m_state, context.prompts());
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tab = new LetterTab(*m_state, context.model(), *m_actions, *m_spellCheck, this);
        layout->addWidget(m_tab);
    }
    // The tab observes the state and uses the runs: it goes first.
    ~LetterHost() override { delete m_tab; }

    LetterTab *tab() const { return m_tab; }

private:
    // Declared ahead of the rule and the runs, which hold references to it: members are destroyed
    // in reverse order, so the state goes last.
    std::unique_ptr<ProposalState> m_state;
    std::unique_ptr<LetterJurisdictionKeeper> m_jurisdiction;
    std::unique_ptr<LetterActions> m_actions;
    std::unique_ptr<LetterSpellCheck> m_spellCheck;
    // A plain pointer, since the host owns the tab as its parent and deletes it itself in the
    // destructor.
    LetterTab *m_tab = nullptr;
};

// Builds one cited paragraph with its counterparts in other jurisdictions, given as pairs of a
// jurisdiction key and a match. An empty list gives a paragraph without counterparts.
ExtractedLegalParagraph sampleParagraph(const QString &code, LegalPositionMode mode,
                                        const QList<std::pair<QString, JurisdictionMatch>> &matches,
                                        LegalJurisdiction jurisdiction = LegalJurisdiction::hungary)
{
    ExtractedLegalParagraph paragraph;
    paragraph.code = code;
    paragraph.mode = mode;
    paragraph.jurisdiction = jurisdiction;
    // Indexing with a new key creates an empty list first, so matches under the same key gather in
    // one list. The pairs DE and GB, for example, give two lists with one match each.
    for (const auto &[key, match] : matches)
        paragraph.matchesByJurisdiction[key].append(match);
    return paragraph;
}

JurisdictionMatch sampleMatch(const QString &code, LegalJurisdiction jurisdiction)
{
    JurisdictionMatch match;
    match.code = code;
    match.jurisdiction = jurisdiction;
    return match;
}

// `courtFiling` is the Hungarian sample with another letter body; sender, recipient, subject and
// paragraphs are the same.
enum class LetterSample { empty, hungarian, american, courtFiling };

// Sets the chosen jurisdictions, the cited paragraphs and the letter so that they fit together.
// `empty` leaves the state as it was made. It is used on a bare state before any view exists, and
// also on the state of a main window that is already built.
void fillLetter(ProposalState &state, LetterSample sample)
{
    if (sample == LetterSample::empty)
        return;
    ProposalLetterDocument letter;
    if (sample == LetterSample::american) {
        // The letter's own jurisdiction heads the selection, and the second one supplies the
        // counterpart of the cited paragraph below.
        state.setSelectedJurisdictions({LegalJurisdiction::usa, LegalJurisdiction::hungary});
        letter.jurisdiction = LegalJurisdiction::usa;
        letter.senderName = QStringLiteral("John A. Whitfield");
        letter.senderAddress = QStringLiteral("1200 Market Street, Suite 400, Philadelphia, PA 19107");
        letter.senderContact = QStringLiteral("j.whitfield@example.com");
        letter.recipientName = QStringLiteral("Acme Logistics, Inc.");
        letter.recipientAddress = QStringLiteral("55 Harbor Road, Newark, NJ 07114");
        letter.referenceNumber = QStringLiteral("Invoice 2026-0117");
        letter.subject = QStringLiteral("Notice of breach of warranty");
        letter.bodyText = QStringLiteral(
            "I am writing about the shipment delivered on February 3, 2026, which did not conform to the "
            "contract.\n\nUnder UCC § 2-714 the buyer may recover damages for the non-conformity. Please "
            "confirm within 14 days how you intend to remedy the defects.");
        // The paragraph is filed under `ucc`, which is not among the selected jurisdictions, while
        // its counterpart sits under the key of the selected Hungarian law.
        state.setExtractedParagraphs({sampleParagraph(
            QStringLiteral("UCC § 2-714"), LegalPositionMode::pro,
            {{QStringLiteral("HU"), sampleMatch(QStringLiteral("Ptk. 6:159. §"), LegalJurisdiction::hungary)}},
            LegalJurisdiction::ucc)});
    } else {
        // The two jurisdictions beside Hungary are those the first cited paragraph has
        // counterparts in. The keys used there are country codes, so the one selected as `uk` is
        // found under GB.
        state.setSelectedJurisdictions({LegalJurisdiction::hungary, LegalJurisdiction::germany, LegalJurisdiction::uk});
        letter.jurisdiction = LegalJurisdiction::hungary;
        letter.senderName = QStringLiteral("Dr. Kovács-Szentgyörgyi Éva");
        letter.senderAddress = QStringLiteral("1055 Budapest, Szent István körút 12. III/4.");
        letter.senderContact = QStringLiteral("kovacs.eva@example.hu · +36 30 123 4567");
        letter.recipientName = QStringLiteral("Fővárosi Kormányhivatal Építésügyi Főosztály");
        letter.recipientAddress = QStringLiteral("1056 Budapest, Váci utca 62–64.");
        letter.referenceNumber = QStringLiteral("BP/0501/01234-2/2026");
        letter.subject = QStringLiteral("Fellebbezés az építési engedély elutasítása ellen");
        // The court filing opens with its own title and address line inside the body, where the
        // ordinary letter starts with the text itself. The body is the one field the two samples
        // do not share.
        letter.bodyText = sample == LetterSample::courtFiling
            ? QStringLiteral("KERESETLEVÉL\n\nTisztelt Bíróság!\n\nAlulírott felperes az általános "
                             "közigazgatási rendtartásról szóló 2016. évi CL. törvény (Ákr.) 114. § alapján "
                             "keresetet terjesztek elő a Fővárosi Kormányhivatal BP/0501/01234-2/2026. számú "
                             "határozata ellen.\n\nKérem a határozat megsemmisítését.")
            : QStringLiteral("Alulírott a fenti számú határozat ellen a törvényes határidőn belül "
                             "fellebbezést terjesztek elő.\n\nA hatóság az Ákr. 81. § (1) bekezdésében "
                             "előírt indokolási kötelezettségének nem tett eleget, mivel a döntés nem "
                             "tartalmazza a mérlegelés szempontjait.\n\nKérem a határozat megváltoztatását.");
        // One paragraph in favour with two counterparts and one against with none, so both
        // positions and both lengths of the list are shown.
        state.setExtractedParagraphs(
            {sampleParagraph(
                 QStringLiteral("Ákr. 81. § (1)"), LegalPositionMode::pro,
                 {{QStringLiteral("DE"), sampleMatch(QStringLiteral("VwVfG § 39"), LegalJurisdiction::germany)},
                  {QStringLiteral("GB"),
                   sampleMatch(QStringLiteral("Tribunals Act 1992 s.10"), LegalJurisdiction::uk)}}),
             sampleParagraph(QStringLiteral("Ákr. 116. § (1)"), LegalPositionMode::contra, {})});
    }
    // The letter is set as a whole and last, when the selection that contains its jurisdiction is
    // already in place.
    state.setLetterDocument(letter);
}

Screen letterScreen(const QString &name, LetterSample sample, int height,
                    const std::function<void(ProposalState &)> &extra = {},
                    std::function<QWidget *(QWidget *)> part = {})
{
    // The inner function may capture by reference because `LetterHost` calls it within its
    // constructor and does not keep it. `extra` runs right after the sample, still before the tab
    // is made, so flags it sets are there from the start.
    return Screen{QStringLiteral("letter-") + name, QSize(ContentView::columnMaxWidth, height),
                  [sample, extra](ScreenContext &context) {
                      return new LetterHost(context, [&](ProposalState &state) {
                          fillLetter(state, sample);
                          if (extra)
                              extra(state);
                      });
                  },
                  std::move(part)};
}

// Seven results with a different status each, so the report shows a row of every kind listed here.
QList<LegalCodeValidity> sampleValidityItems()
{
    using Status = LegalCodeValidity::ValidityStatus;
    // The last two values are optional, which lets a row leave out the time of the check or the
    // note about a change. The link is optional too, but has to be passed, as `std::nullopt` where
    // there is none.
    const auto item = [](const QString &code, const QString &name, Status status, std::optional<QString> url,
                         std::optional<QString> checked = std::nullopt,
                         std::optional<QString> modified = std::nullopt) {
        LegalCodeValidity validity;
        validity.code = code;
        validity.name = name;
        validity.status = status;
        validity.njtURL = std::move(url);
        validity.lastChecked = std::move(checked);
        validity.njtModified = std::move(modified);
        return validity;
    };
    const QString page = QStringLiteral("https://njt.hu/jogszabaly/");
    // The rows cover uneven data on purpose of the layout: some lack a link, some a check time,
    // and the last has a word in place of a timestamp, so a time that cannot be parsed also has
    // its row.
    return {
        item(QStringLiteral("AKR"), QStringLiteral("2016. évi CL. törvény az általános közigazgatási rendtartásról"),
             Status::valid, page + QStringLiteral("2016-150-00-00"), QStringLiteral("2026-03-04T07:30:00Z")),
        item(QStringLiteral("PTK"), QStringLiteral("2013. évi V. törvény a Polgári Törvénykönyvről"), Status::modified,
             page + QStringLiteral("2013-5-00-00"), QStringLiteral("2026-03-04T07:31:00Z"),
             QStringLiteral("módosítva: 2026.01.01")),
        item(QStringLiteral("KET"),
             QStringLiteral("2004. évi CXL. törvény a közigazgatási hatósági eljárás és "
                            "szolgáltatás általános szabályairól"),
             Status::revoked, page + QStringLiteral("2004-140-00-00")),
        item(QStringLiteral("RAW-12/2020"), QStringLiteral("12/2020. (II. 7.) Korm. rendelet"), Status::notInDB,
             std::nullopt),
        item(QStringLiteral("OTEK"),
             QStringLiteral("253/1997. (XII. 20.) Korm. rendelet az országos "
                            "településrendezési és építési követelményekről, amelynek "
                            "címe a sor végén túl is folytatódik, hogy a két soros "
                            "vágás látsszon a jelentésben"),
             Status::noURL, std::nullopt),
        item(QStringLiteral("ETV"), QStringLiteral("1997. évi LXXVIII. törvény az épített környezet alakításáról"),
             Status::unknown, page + QStringLiteral("1997-78-00-00")),
        item(QStringLiteral("MT"), QStringLiteral("2012. évi I. törvény a munka törvénykönyvéről"), Status::error,
             page + QStringLiteral("2012-1-00-00"), QStringLiteral("tegnap")),
    };
}

Screen validitySheetScreen(const QString &name, bool withItems)
{
    // The results go in before the flag that opens the sheet, and both before the tab exists. The
    // sheet belongs to the action bar inside the tab, so the picture is reached through host, tab
    // and bar. Without results the same path shows the empty report.
    return letterScreen(
        name, LetterSample::hungarian, 1500,
        [withItems](ProposalState &state) {
            if (withItems)
                state.setValidityItems(sampleValidityItems());
            state.setShowValiditySheet(true);
        },
        [](QWidget *top) {
            return static_cast<QWidget *>(static_cast<LetterHost *>(top)->tab()->actionBar()->validitySheet());
        });
}

// The legal database update screen on an updater of its own (owned by the frame), in a fixed state;
// the check that showing the screen starts is left out so the state stays as set.
QWidget *makeLegalDatabaseScreen(AppLanguage language, const std::function<void(LegalDatabaseUpdater &)> &fill)
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("legalDatabaseScreenFrame"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // Has the frame as its parent and is separate from the shared updater the settings sheet uses,
    // so a sample download or failure set here is not seen there.
    auto *updater = new LegalDatabaseUpdater(LegalDatabaseService::shared(), UserDefaults::shared(), frame);
    updater->setLocalVersion(QStringLiteral("2026.03.01"));
    // The Hungarian figures 412 and 48213 appear again, as text, in `sampleCheckLog`. Change them
    // in both places, or the log will contradict the list beside it.
    updater->setLocalStats({
        // Named in the interface language, as the updater names them.
        JurisdictionStat{QStringLiteral("HU"),
                         jurisdictionDisplayName(QStringLiteral("HU"), language),
                         QStringLiteral("🇭🇺"),
                         412,
                         48213,
                         {}},
        JurisdictionStat{QStringLiteral("EU"),
                         jurisdictionDisplayName(QStringLiteral("EU"), language),
                         QStringLiteral("🇪🇺"),
                         96,
                         11870,
                         {}},
        JurisdictionStat{QStringLiteral("INT"),
                         jurisdictionDisplayName(QStringLiteral("INT"), language),
                         QStringLiteral("🌐"),
                         14,
                         1322,
                         {}},
    });
    // Runs after the version and the statistics are set, so a screen may replace them, and before
    // the view is made, which then starts from the finished state.
    fill(*updater);
    auto *view = new LegalDatabaseUpdateView(*updater, storedInterfaceLanguage(), frame);
    // Has to come before the frame is shown, since showing is what would start the check. A check
    // would replace the sample's flags and log with its own.
    view->setChecksWhenShown(false);
    layout->addWidget(view);
    return frame;
}

// The settings sheet over a reader model of its own (owned by the sheet, on defaults of its own),
// so the activity and language shown here never reach the other screens. The legal database's meta
// file is written or removed first, the lock setting stored as asked, no biometric reader present.
struct SettingsSample
{
    // Screens fill this struct with named fields, which C++ accepts in the order of declaration. A
    // field moved here means reordering the callers that name several, such as the one giving
    // language and database together.
    std::optional<AppLanguage> language;  // the context's when empty
    bool transcribing = false;
    bool downloadedDatabase = false;
    bool lockOn = false;
    // A change of the appearance that the defaults file did not take.
    bool writeFailed = false;
};

Screen settingsScreen(const QString &name, SettingsSample sample)
{
    return Screen{name, QSize(SettingsSheetView::idealSheetWidth, 840), [sample](ScreenContext &context) {
                      // Fixes the version text, so the picture does not change with the build that
                      // makes it.
                      QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
                      const QString metaPath = LegalDBLocalMeta::filePath();
                      // Removed every time, then written if the sample asks for it. The file
                      // outlives a screen, so without the removal a sample without a download
                      // would show the one left by an earlier sample.
                      QFile::remove(metaPath);
                      if (sample.downloadedDatabase)
                          LegalDBLocalMeta{QStringLiteral("2026.04.01"), QDateTime::currentDateTimeUtc(),
                                           LegalDBLocalMeta::downloadedSource}
                              .write(metaPath);
                      // Written for both answers and not just for `true`: the shared defaults keep
                      // the value, and a lock switched on for one screen would otherwise stay on
                      // in the next.
                      UserDefaults::shared().setValue(BiometricLockManager::biometricEnabledKey, sample.lockOn);
                      UserDefaults::shared().remove(appearanceModeKey);
                      const QString modelDefaultsPath =
                          QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                              .filePath(QStringLiteral("pvx-settings-sheet-screen.conf"));
                      // Deleted before the defaults object is made on it, so the model starts with
                      // no settings from an earlier run of this screen.
                      QFile::remove(modelDefaultsPath);
                      auto *modelDefaults = new UserDefaults(modelDefaultsPath);
                      auto *model = new ReaderModel(*modelDefaults);
                      // An explicit language goes to this sheet's model; without one the context's
                      // language is used. The context's own model is not touched in either case.
                      model->setUiLanguage(sample.language.value_or(context.language()));
                      if (sample.transcribing) {
                          model->setIsTranscribing(true);
                          model->setStage(ReaderModel::WorkStage::transcribing);
                      }
                      // The binding answers that the sheet is open and ignores what is written to
                      // it, so a request to close has no effect on the picture.
                      auto *sheet = new SettingsSheetView(*model, context.prompts(), UserDefaults::shared(),
                                                          LegalDatabaseUpdater::shared(), programLock(),
                                                          Binding<bool>([] { return true; }, [](bool) {}));
                      // The model is added before its defaults and is therefore deleted before
                      // them. Both go after the children the sheet made in its constructor.
                      model->setParent(sheet);
                      modelDefaults->setParent(sheet);
                      // Emitted once the sheet exists, because a signal reaches only what is
                      // connected at that moment. No write is tried: the signal of the shared
                      // defaults is raised by hand with a sample reason.
                      if (sample.writeFailed)
                          Q_EMIT UserDefaults::shared().writeFailed(appearanceModeKey,
                                                                    QStringLiteral("No space left on device"));
                      return sheet;
                  }};
}

// A check log as the updater writes it, in the interface language: the installed database, the
// server query, then the comparison per jurisdiction or the failure.
LegalDatabaseUpdater::CheckLog sampleCheckLog(bool failed, AppLanguage language)
{
    using Texts = LegalDBUpdateTexts;
    const QString indent = QStringLiteral("   ");
    // The first three entries are the same for a good and a failed check: the heading, the
    // Hungarian line and the server query. The checking screen cuts exactly these three off the
    // front, so an entry put in among them changes that picture too.
    LegalDatabaseUpdater::CheckLog log{
        CheckLogEntry::make(UIStr::legalDBAnalyzingInstalled(language), false),
        CheckLogEntry::make(indent + QStringLiteral("🇭🇺 ") + jurisdictionDisplayName(QStringLiteral("HU"), language)
                                + QStringLiteral(": 48213 §, 412 ") + Texts::upToDateMark(language),
                            false),
        CheckLogEntry::make(UIStr::legalDBQueryingServer(language), false),
    };
    // A failed check ends here with four entries, the last one marked as an error by its `true`. A
    // good one goes on with five more and ends with eight.
    if (failed) {
        log << CheckLogEntry::make(Texts::connectionFailure(language, QStringLiteral("Connection refused")), true);
        return log;
    }
    // One jurisdiction with new paragraphs and one that is up to date, then the separator and the
    // result. The version named at the end is the one the screen with the offered update sets as
    // remote.
    log << CheckLogEntry::make(UIStr::legalDBCheckingJurisdictions(language), false)
        << CheckLogEntry::make(indent + QStringLiteral("🇭🇺 ") + jurisdictionDisplayName(QStringLiteral("HU"), language)
                                   + QStringLiteral(": ") + Texts::moreParagraphs(language, 377),
                               false)
        << CheckLogEntry::make(indent + QStringLiteral("🇪🇺 ") + jurisdictionDisplayName(QStringLiteral("EU"), language)
                                   + QStringLiteral(": ") + Texts::upToDateMark(language),
                               false)
        << CheckLogEntry::make(Texts::separator(), false)
        << CheckLogEntry::make(Texts::logUpdateAvailable(language, QStringLiteral("2026.04.01")), false);
    return log;
}

// The onboarding on a keyring of its own that answers at once: it holds nothing, and it refuses
// every write when `refuses` (a cancelled keyring prompt) or every read when `unreadable`.
QWidget *makeOnboarding(const std::function<void(OnboardingState &)> &setup, bool refuses = false,
                        bool unreadable = false)
{
    // The two flags act on different sides: `refuses` touches writes and `unreadable` touches
    // reads. The screen for a failed store can therefore start like any first run and fail at its
    // last step.
    ConsentManager::Options options;
    options.startSession = false;
    options.readItem = [unreadable](QString, QString) -> QCoro::Task<Keychain::ReadResult> {
        Keychain::ReadResult read;
        // Not found is the normal answer of a first start and carries no message; unavailable is a
        // failure and brings the text to be shown.
        read.status = unreadable ? Keychain::Status::unavailable : Keychain::Status::notFound;
        if (unreadable)
            read.errorMessage =
                QStringLiteral("The name org.freedesktop.secrets was not provided by any .service files");
        co_return read;
    };
    options.writeItem = [refuses](QString, QString, QByteArray) -> QCoro::Task<Keychain::WriteResult> {
        Keychain::WriteResult written;
        written.status = refuses ? Keychain::Status::denied : Keychain::Status::ok;
        if (refuses)
            written.errorMessage = QStringLiteral("The prompt was dismissed.");
        co_return written;
    };
    auto *consent = new ConsentManager(options);
    auto *view = new OnboardingTermsView(*consent, storedInterfaceLanguage());
    // Deleted with the view, after the view's own state.
    consent->setParent(view);
    // Runs on the finished view's state before the view is shown. An empty function leaves the
    // onboarding on its first page.
    if (setup)
        setup(view->state());
    return view;
}

void finishOnboarding(OnboardingState &state)
{
    // The task checks the pointer when its body runs and not when it is created. If the view and
    // its state are gone by then, the pointer is null and nothing is called.
    QPointer<OnboardingState> guarded(&state);
    startTask([guarded]() -> QCoro::Task<void> {
        if (guarded)
            co_await guarded->finish();
    });
}

// The lock screen over a reader that refuses. `checking`: a check is under way when the screen is
// grabbed (it ends, refused, a moment later); otherwise the check has just failed.
QWidget *makeLockScreen(bool checking)
{
    // This is the shared lock, so a check begun for an earlier screen may still be under way. Its
    // coroutine belongs to the reader set back then, and that reader must not be replaced while it
    // runs.
    BiometricLockManager &lock = programLock();
    // A check of an earlier screen may still be running; let it end first.
    while (lock.isChecking())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    BiometricLockManager::Biometrics reader;
    reader.isAvailable = []() -> QCoro::Task<bool> { co_return true; };
    // Refuses in both cases and differs in when. With `checking` it waits 400 milliseconds first,
    // longer than the few rounds of events `showScreen` normally takes, so the picture falls into
    // the wait. Without it the answer comes at once and the failure is already on screen.
    reader.check = [checking](QString) -> QCoro::Task<BiometricLockManager::CheckResult> {
        if (checking)
            co_await QCoro::sleepFor(std::chrono::milliseconds(400));
        co_return BiometricLockManager::CheckResult::refused;
    };
    lock.setBiometrics(std::move(reader));
    // The program counts as active and is locked before the view is made, so the view starts
    // locked and the check below has something to open.
    lock.setApplicationActive(true);
    lock.lockNow();
    auto *view = new BiometricLockView(lock, storedInterfaceLanguage());
    // Captures the lock and a copy of the reason, but not the view. The view may be destroyed
    // while the check is waiting; the lock is never deleted.
    startTask([&lock, reason = view->reasonText()]() -> QCoro::Task<void> { co_await lock.authenticate(reason); });
    return view;
}

// The input calibration sheet over a model and defaults of its own (language, gain) and two sample
// inputs that grant access at once and never open; `state` puts the sheet into a state.
class SampleInputs : public AudioCapture
{
public:
    using AudioCapture::AudioCapture;
    QList<AudioInputInfo> inputs() const override
    {
        // The calibration and dictaphone screens select the second input by repeating its key and
        // name. Keep them equal to this entry, or the selected device will not be one of the list.
        return {{QStringLiteral("builtin"), QStringLiteral("Beépített mikrofon (analóg sztereó)")},
                {QStringLiteral("usb"), QStringLiteral("RØDE NT-USB Mini – Podcast Mic")}};
    }
    // Takes the first entry of a temporary list. The entry is copied into the optional before that
    // list is destroyed at the end of the statement.
    std::optional<AudioInputInfo> defaultInput() const override { return inputs().constFirst(); }
    // Grants access in the next round of the event loop, so the caller has returned before it gets
    // its answer, as with a real request. With `this` as the timer's context the answer is dropped
    // if the inputs are destroyed first.
    void requestAccess(std::function<void(bool)> answer) override
    {
        QTimer::singleShot(0, this, [answer = std::move(answer)] { answer(true); });
    }
    // Without a source no sound ever arrives. Screens that show a level therefore feed it in by
    // hand, through `handleLevel` or `setInputLevel`.
    std::unique_ptr<AudioCaptureSource> open(const QString &) override { return nullptr; }
};

Screen calibrationScreen(const QString &name, std::optional<AppLanguage> language, double gain,
                         std::function<void(VUMeterCalibrationView &)> state)
{
    // A height of 0 leaves the height to the sheet: `showScreen` keeps the width and takes the
    // height the sheet asks for.
    return Screen{name, QSize(VUMeterCalibrationView::sheetWidth, 0), [=](ScreenContext &context) {
                      const QString defaultsPath =
                          QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                              .filePath(QStringLiteral("pvx-calibration-screen.conf"));
                      QFile::remove(defaultsPath);
                      auto *defaults = new UserDefaults(defaultsPath);
                      // Stored before the model and the sheet are made on these defaults, so the
                      // gain is there to be read from the beginning.
                      Settings::setValue(*defaults, Settings::dictaphoneInputGain, gain);
                      auto *model = new ReaderModel(*defaults);
                      model->setUiLanguage(language.value_or(context.language()));
                      auto *inputs = new SampleInputs();
                      auto *sheet = new VUMeterCalibrationView(*model, *inputs, *defaults, Clock::system(),
                                                               QtTicker::factory(), QDir::tempPath());
                      // They go after the sheet's own parts, which use them.
                      model->setParent(sheet);
                      inputs->setParent(sheet);
                      // Added last and so deleted last, after the model that was built on it.
                      defaults->setParent(sheet);
                      // Runs after all parts have been handed to the sheet. The screen with an
                      // error message relies on this, since it looks the model up among the
                      // sheet's children to learn its language.
                      if (state)
                          state(*sheet);
                      return sheet;
                  }};
}

// The dictaphone card over a world of its own (defaults, model, pipeline, state, sample inputs), so
// its recordings and its language stay out of the shared sample world. `setup` puts the state into
// a state; `part` picks what to save (the card by default).
class DictaphoneWorld : public QObject
{
public:
    // Builds from the bottom up: defaults on a deleted file, the model on them, the pipeline on
    // the model, the card's state, and the controller, which takes the state, the pipeline's
    // intake and the inputs. The language is set before anything reads the model.
    DictaphoneWorld(AppLanguage language, const QString &defaultsPath)
    {
        QFile::remove(defaultsPath);
        defaults = std::make_unique<UserDefaults>(defaultsPath);
        model = std::make_unique<ReaderModel>(*defaults);
        model->setUiLanguage(language);
        pipeline = std::make_unique<ReaderPipeline>(*model);
        state = std::make_unique<DictaphoneCardState>(*model, *defaults);
        controller = std::make_unique<DictaphoneCardController>(
            *state, pipeline->intake(), inputs, Clock::system(), AudioPlaybackFactory(), QtTicker::factory(),
            Dialogs::instance(),
            DictaphoneCardController::Folders{.recordings = folder.filePath(QStringLiteral("Recordings")),
                                              .tests = folder.filePath(QStringLiteral("Tests"))});
    }
    ~DictaphoneWorld() override
    {
        // The controller refers to the state, the intake and the inputs, so it goes first. The
        // model and the defaults follow as members once this body is done, and the temporary
        // folder, declared first, goes last with its files.
        controller.reset();
        state.reset();
        pipeline.reset();
    }

    DictaphoneRecording add(const QString &name, QTime time, double duration)
    {
        // The address points into a folder that does not exist, so a sample recording can be
        // listed but has no sound. The values shown in a playing state are set by hand.
        DictaphoneRecording recording{QUuid::createUuid(), name,
                                      QUrl::fromLocalFile(QStringLiteral("/nonexistent/%1.m4a").arg(name)),
                                      QDateTime(QDate(2026, 3, 14), time), duration};
        // Puts the recording in front, so the last one added is at index 0. Add older recordings
        // first to get the newest on top.
        state->recordings().insertAtTop(recording);
        return recording;
    }

    QTemporaryDir folder;  // the recordings and test files of this world
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ReaderModel> model;
    std::unique_ptr<ReaderPipeline> pipeline;
    std::unique_ptr<DictaphoneCardState> state;
    SampleInputs inputs;
    std::unique_ptr<DictaphoneCardController> controller;
};

Screen dictaphoneScreen(const QString &suffix, std::optional<AppLanguage> language,
                        std::function<void(DictaphoneWorld &)> setup, bool renameDialog = false)
{
    // The height is 0, so the card's own height decides, and a card with two recordings comes out
    // taller than an empty one.
    return Screen{QStringLiteral("card-dictaphone") + suffix, QSize(ContentView::columnMaxWidth + 32, 0),
                  [=](ScreenContext &context) -> QWidget * {
                      auto *frame = new QWidget;
                      // The frame holds the focus, so no control of the card shows a focus ring.
                      frame->setFocusPolicy(Qt::StrongFocus);
                      frame->setFocus();
                      // The context gives its language, unless the screen names one, and nothing
                      // else. Recordings and flags set later go into this world's state and leave
                      // the shared dictaphone card alone.
                      auto *world = new DictaphoneWorld(
                          language.value_or(context.language()),
                          QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                              .filePath(QStringLiteral("pvx-dictaphone-screen.conf")));
                      auto *layout = new QVBoxLayout(frame);
                      auto *card = new DictaphoneCard(*world->controller, *world->defaults, frame);
                      layout->addWidget(card);
                      // The world goes after the card that observes it.
                      world->setParent(frame);
                      // Runs on a card that is already built, so the state reaches it as changes.
                      // The rename screen needs that order, since its dialog is opened through the
                      // controller.
                      setup(*world);
                      return frame;
                  },
                  [renameDialog](QWidget *top) -> QWidget * {
                      // The window is the plain frame, so the card is looked up inside it. With
                      // the rename flag the dialog is taken in its place, and if none is open the
                      // card is returned after all.
                      auto *card = top->findChild<DictaphoneCard *>();
                      if (renameDialog && card->renameDialog())
                          return card->renameDialog();
                      return card;
                  }};
}

// Collects the entries without making any widget: the functions stored here run when a screen is
// shown. They capture what they need by value, because this function has returned long before.
QList<Screen> buildCatalogue()
{
    QList<Screen> screens;
    // Windows.
    screens << Screen{QStringLiteral("main-window"), QSize(1440, 900), makeContentView};
    screens << Screen{QStringLiteral("main-window-narrow"), QSize(640, 900), makeContentView};
    // The main window as a 1920 x 1080 desktop shows it, scrolled to the legal assistant with a
    // letter on its letter tab: the card takes the letter's height, so the body and the action bar
    // under it are on screen together and only the page scrolls.
    screens << Screen{QStringLiteral("main-window-legal-letter"), QSize(1440, 1000),
                      [](ScreenContext &context) {
                          // The column is made first, because the letter goes into the state of
                          // the proposal screen that the view gives access to. That is the
                          // context's own state, not one made for this picture.
                          auto *view = static_cast<ContentView *>(makeContentView(context));
                          ProposalState &state = view->proposalScreen()->state();
                          fillLetter(state, LetterSample::american);
                          state.setActiveTab(ProposalState::ProposalTab::letter);
                          return view;
                      },
                      [](QWidget *top) {
                          auto *view = static_cast<ContentView *>(top);
                          auto *page = view->findChild<QScrollArea *>(QStringLiteral("cardScroll"));
                          QWidget *card = view->card(CardType::proposal);
                          if (page && card) {
                              // Lets pending layout work finish, so the card's height and position
                              // below are the final ones for the filled letter.
                              QApplication::processEvents();
                              // Scrolled down to the end of the card, where the letter body and the
                              // action bar under it are.
                              const int bottom = card->mapTo(page->widget(), QPoint(0, card->height())).y();
                              // Puts the end of the card 12 pixels above the lower edge of the
                              // visible part. With the end at 2400 and a visible height of 960 the
                              // value is 2400 - 960 + 12 = 1452. The scroll bar limits a value
                              // outside its range by itself.
                              page->verticalScrollBar()->setValue(bottom - page->viewport()->height() + 12);
                          }
                          // The second function is used here for its scrolling. It returns the
                          // window it was given, so the whole window is saved.
                          return top;
                      }};
    screens << crossRefScreens();
    // A first start: the keyring holds nothing (the screen context's own keyring cannot be reached
    // here, and its failure would show once it had answered).
    screens << Screen{QStringLiteral("onboarding"), QSize(1440, 900),
                      [](ScreenContext &) { return makeOnboarding({}); }};
    screens << Screen{QStringLiteral("onboarding-professional"), QSize(1440, 900), [](ScreenContext &) {
                          return makeOnboarding(
                              [](OnboardingState &state) { state.selectType(UsageType::professional); });
                      }};
    screens << Screen{QStringLiteral("onboarding-read-failed"), QSize(1440, 900),
                      [](ScreenContext &) { return makeOnboarding({}, false, true); }};
    screens << Screen{QStringLiteral("onboarding-terms-personal"), QSize(1440, 900), [](ScreenContext &) {
                          return makeOnboarding([](OnboardingState &state) { state.continueToTerms(); });
                      }};
    screens << Screen{QStringLiteral("onboarding-terms-professional-ticked"), QSize(1440, 900), [](ScreenContext &) {
                          return makeOnboarding([](OnboardingState &state) {
                              state.selectType(UsageType::professional);
                              state.continueToTerms();
                              state.toggleAccepted();
                          });
                      }};
    screens << Screen{QStringLiteral("onboarding-store-failed"), QSize(1440, 900), [](ScreenContext &) {
                          // Goes through the steps in a user's order: on to the terms, tick,
                          // finish. Finishing is what tries to store the consent, and the `true`
                          // at the end makes that write fail.
                          return makeOnboarding(
                              [](OnboardingState &state) {
                                  state.continueToTerms();
                                  state.toggleAccepted();
                                  finishOnboarding(state);
                              },
                              true);
                      }};
    // Shows the shared lock as it stands. Unlike the two screens after it, this one neither locks
    // anew nor installs a reader, and it uses the context's interface language.
    screens << Screen{QStringLiteral("lock-screen"), QSize(1440, 900), [](ScreenContext &context) {
                          return new BiometricLockView(programLock(), context.interfaceLanguage());
                      }};
    screens << Screen{QStringLiteral("lock-screen-failed"), QSize(1440, 900),
                      [](ScreenContext &) { return makeLockScreen(false); }};
    screens << Screen{QStringLiteral("lock-screen-checking"), QSize(1440, 900),
                      [](ScreenContext &) { return makeLockScreen(true); }};
    // An empty size is not valid, so `showScreen` takes the size the window gives itself or asks
    // for.
    screens << Screen{QStringLiteral("status-window"), QSize(),
                      [](ScreenContext &context) { return makeStatusWindow(context, {}); }};
    screens << Screen{QStringLiteral("status-window-busy"), QSize(),
                      [](ScreenContext &context) { return makeStatusWindow(context, busyState); }};
    screens << Screen{QStringLiteral("status-window-full"), QSize(), [](ScreenContext &context) {
                          // Adds three running operations to the busy sample, so translation,
                          // transcription, speech, player, dictation and a proposal are all active
                          // in one window.
                          return makeStatusWindow(context, [](StatusSources &sources) {
                              busyState(sources);
                              sources.model.setIsTranscribing(true);
                              sources.model.setIsTTSRunning(true);
                              sources.proposal.start();
                          });
                      }};
    screens << Screen{QStringLiteral("status-window-failed"), QSize(), [](ScreenContext &context) {
                          return makeStatusWindow(context, [](StatusSources &sources) {
                              sources.model.setIsTranslating(true);
                              // Started before it fails, so the message belongs to an operation
                              // that was running. Translation stays on beside it, which shows a
                              // failed and a running entry together.
                              sources.proposal.start();
                              sources.proposal.fail(QStringLiteral(
                                  "Elemzési hiba: The request timed out. (a szerver nem válaszolt időben)"));
                          });
                      }};
    screens << Screen{QStringLiteral("status-icons"), QSize(), makeStatusIcons};
    // The order must be that of the bar's top menus, because the loop uses the position as the
    // index into them. A menu added to the bar in between shifts the names of those after it.
    const QStringList menuNames{QStringLiteral("file"), QStringLiteral("process"), QStringLiteral("legal"),
                                QStringLiteral("view")};
    for (int i = 0; i < menuNames.size(); ++i) {
        // The index is captured by value; the function runs when the screen is shown, after the
        // loop variable is gone.
        screens << Screen{QStringLiteral("menu-") + menuNames.at(i), QSize(),
                          [i](ScreenContext &context) { return makeMenu(context, i); }};
    }
    // The submenu is found by its key alone. The 3 names the menu it hangs under and has no effect
    // once a key is given.
    screens << Screen{QStringLiteral("menu-view-appearance"), QSize(),
                      [](ScreenContext &context) { return makeMenu(context, 3, QStringLiteral("menuAppearance")); }};
    screens << Screen{QStringLiteral("menu-view-languages"), QSize(),
                      [](ScreenContext &context) { return makeMenu(context, 3, QStringLiteral("menuUILanguage")); }};

    // Cards.
    for (CardType type : allCases<CardType>())
        screens << cardScreen(type);
    // The scanner card with scanners listed, searching the network, recognising, with the pages
    // waiting for a choice, listed one by one, delivered, a page without text, with the scanner's
    // error line, and in Russian (labels in Russian, the card's own texts in English); then its
    // destination sheet.
    screens << scannerScreen(QStringLiteral("-devices"),
                             [](ScreenContext &context) { context.attachSampleScanners(); });
    screens << scannerScreen(QStringLiteral("-searching"),
                             [](ScreenContext &context) { context.scanner().startNetworkSearch(); });
    // The phase is set directly after the scanners are listed, so the card looks busy while no
    // recognition is running that could end it.
    screens << scannerScreen(QStringLiteral("-recognising"), [](ScreenContext &context) {
        context.attachSampleScanners();
        context.scanner().setPhase(ScannerCardState::ScanPhase::ocr(3));
    });
    // The pages are handed over as a finished recognition, and the flag of the merge sheet is then
    // switched off. That leaves the choice on the card itself, without a sheet opened over it. The
    // next screens start in the same way and then choose.
    screens << scannerScreen(QStringLiteral("-merge-choice"), [](ScreenContext &context) {
        context.scanner().finishOCR(sampleScannedPages());
        context.scanner().setShowMergeSheet(false);
    });
    screens << scannerScreen(QStringLiteral("-separate"), [](ScreenContext &context) {
        context.scanner().finishOCR(sampleScannedPages());
        context.scanner().setShowMergeSheet(false);
        context.scanner().separatePages();
    });
    // Takes the path through merging and closes the destination sheet as well, before the text is
    // handed on. The order follows the card's own steps: pages, merge, destination.
    screens << scannerScreen(QStringLiteral("-done"), [](ScreenContext &context) {
        context.scanner().finishOCR(sampleScannedPages());
        context.scanner().setShowMergeSheet(false);
        context.scanner().mergePages();
        context.scanner().setShowDestSheet(false);
        // Handed to the working text: nothing in it waits, so the step is over when it returns.
        [[maybe_unused]] auto handing = context.scanner().applyDestination(ScanDestination::workingText);
    });
    screens << scannerScreen(QStringLiteral("-blank"), [](ScreenContext &context) {
        context.attachSampleScanners();
        context.scanner().finishOCR({QStringLiteral(" \n")});
    });
    screens << scannerScreen(QStringLiteral("-error"), [](ScreenContext &context) {
        context.attachSampleScanners();
        context.scanner().manager().setScanError(
            QStringLiteral("Session hiba: Device busy (the scanner is in use by another program)"));
    });
    // Changes the language of the context's model and not of one made for this screen, so it holds
    // for whatever else is made from that context.
    screens << scannerScreen(QStringLiteral("-separate-ru"), [](ScreenContext &context) {
        context.model().setUiLanguage(AppLanguage::ru);
        context.scanner().finishOCR(sampleScannedPages());
        context.scanner().setShowMergeSheet(false);
        context.scanner().separatePages();
    });
    // Qt's own open panel as the scanner card asks for pictures, over a folder of sample pictures:
    // Qt's texts in it follow the interface language.
    screens << Screen{QStringLiteral("scanner-open-panel"), QSize(), [](ScreenContext &context) -> QWidget * {
        // The folder lies in the scratch folder and may be there from an earlier context. `mkpath`
        // accepts that, and files that exist already are left as they are.
        const QString folder = QDir(context.scratchFolder()).filePath(QStringLiteral("Szkennelt képek"));
        QDir().mkpath(folder);
        for (const char *name : {"keresetlevél_1.jpg", "keresetlevél_2.jpg", "végzés.heic", "tanúvallomás.png"}) {
            // The names are UTF-8 literals with accents and have to be decoded as such. The files
            // hold a few bytes of text and no picture, since the panel lists names.
            QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
            if (!file.exists() && file.open(QIODevice::WriteOnly))
                file.write("kép");
        }
        Dialogs::OpenRequest request;
        request.title = UIStr::label(UIStr::LabelKey::scanBtn, context.model().uiLanguage());
        // The pattern list is appended to a translated label in the form Qt expects, with the
        // patterns in brackets. The four sample files end in jpg, heic and png, so none of them is
        // filtered out.
        request.nameFilters = {UIStr::label(UIStr::LabelKey::scanOpenPanelFilter, context.model().uiLanguage())
                               + QStringLiteral(" (*.png *.jpg *.jpeg *.tiff *.tif *.bmp *.heic *.heif)")};
        request.directory = folder;
        request.multiple = true;
        // The panel comes in an owning pointer; `release` gives it up to the caller, and
        // `showScreen` takes it over.
        return WidgetDialogs::makeOpenPanel(request).release();
    }};
    screens << Screen{
        QStringLiteral("scanner-destination-sheet"), QSize(ScannerDestinationSheet::sheetWidth, 0),
        [](ScreenContext &context) { return new ScannerDestinationSheet(context.model().uiLanguage(), {}, {}); }};
    // Writes the stored mark of a folded player card before the column is made. The key is one of
    // those the context's constructor removes, so the next context shows the card open again.
    screens << cardScreen(CardType::player, QStringLiteral("-collapsed"),
                          [] { UserDefaults::shared().setValue(QStringLiteral("cc_mac_player"), true); });
    // The media import card during a drag with a video-page link typed, and while a link downloads.
    screens << stateCardScreen(CardType::mediaImport, QStringLiteral("-drag"), [](ScreenContext &context) {
        context.state().setIsMediaDragTargeted(true);
        context.state().setMediaURLInput(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    });
    screens << stateCardScreen(CardType::mediaImport, QStringLiteral("-downloading"), [](ScreenContext &context) {
        ReaderModel &model = context.model();
        model.setStage(ReaderModel::WorkStage::importingAudio);
        model.setStatusLine(UIStr::pickText(
            context.language(),
            u"Letöltés: https://media.example.hu/birosag/2026/03/14/Tárgyalás_9.P.21.345_2025_teljes_felvétel.mp3 "
            u"– Fővárosi Törvényszék, délutáni tárgyalási nap",
            u"Downloading: https://media.example.hu/birosag/2026/03/14/Tárgyalás_9.P.21.345_2025_teljes_felvétel.mp3 "
            u"– Budapest Regional Court, afternoon session",
            u"", u"", u""));
        // Emitted before the column is built, so it reaches what the context has already made and
        // not the card. The values are bytes: 12897485 of 50331648, or 12.3 of 48 MiB, about 26
        // percent.
        Q_EMIT model.mediaDownloadProgress(12897485, 50331648);
    });
    // The player card during a drag, with three tracks in its queue, and with the track list open.
    screens << stateCardScreen(CardType::player, QStringLiteral("-drag"),
                               [](ScreenContext &context) { context.state().setIsPlayerDragTargeted(true); });
    screens << stateCardScreen(CardType::player, QStringLiteral("-queue"), sampleQueue);
    // The list is opened after the window is up, from the picking function, because it hangs on
    // the player card, which has to exist first. It is asked for straight after the flag is set,
    // with no events in between.
    screens << stateCardScreen(CardType::player, QStringLiteral("-track-list"), sampleQueue, [](ContentView *view) {
        view->state().setShowTrackPicker(true);
        auto *player = view->card(CardType::player)->findChild<PlayerCard *>();
        return static_cast<QWidget *>(player->trackPicker());
    });
    {
        using MKTab = MediokonverzioCardState::MKTab;
        screens << conversionScreen(QStringLiteral("transcribe-running"), MKTab::transcribe, true, sampleTranscript);
        screens << conversionScreen(QStringLiteral("translate"), MKTab::translate, false);
        screens << conversionScreen(QStringLiteral("translate-running"), MKTab::translate, true, sampleTranscript);
        screens << conversionScreen(QStringLiteral("tts"), MKTab::tts, false);
        screens << conversionScreen(QStringLiteral("transcribe-text"), MKTab::transcribe, false, longTranscript);
        // Calls the same sample text as the folded screen and then unfolds the box, so both steps
        // are needed in this order only for reading: text first, box second.
        screens << conversionScreen(QStringLiteral("transcribe-text-expanded"), MKTab::transcribe, false,
                                    [](ScreenContext &context, MediokonverzioCardState &state) {
                                        longTranscript(context, state);
                                        state.setTranscribeTextExpanded(true);
                                    });
        screens << conversionScreen(QStringLiteral("translate-spellcheck"), MKTab::translate, false,
                                    [](ScreenContext &context, MediokonverzioCardState &state) {
                                        context.model().setOutputText(QStringLiteral(
                                            "At the hearing the claimant's counsel stated that the contract was "
                                            "concluded on 1 March 2024."));
                                        state.setIsSpellCheckingOutput(true);
                                    });
        // The edit menu of a text box, opened.
        screens << Screen{QStringLiteral("menu-text-tools"), QSize(), [](ScreenContext &context) -> QWidget * {
                              // A pointer is taken so that the two functions of the binding can
                              // copy it; a captured reference to the parameter would be harder to
                              // see through. The menu reads and writes the context's model and
                              // must be gone before the context.
                              ReaderModel *model = &context.model();
                              const Binding<QString> text(
                                  [model] { return model->transcribedText(); },
                                  [model](const QString &value) { model->setTranscribedText(value); });
                              auto *menu = new TextToolsMenu(text, context.language());
                              menu->setObjectName(QStringLiteral("transcribeEditMenu"));
                              // Turns the menu into an ordinary frameless window, as `makeMenu`
                              // does, so it can be shown without being opened at a position.
                              menu->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
                              return menu;
                          }};
        screens << conversionScreen(QStringLiteral("tts-running-block"), MKTab::tts, true,
                                    [](ScreenContext &context, MediokonverzioCardState &state) {
                                        // Splits the working text into blocks, so that there is
                                        // something to choose from once the scope is set to a
                                        // part. The scope and the source are set after the blocks
                                        // exist.
                                        context.model().rebuildCanonicalBlocks(context.model().workingText());
                                        state.setTtsScope(MediokonverzioCardState::TTSScope::part);
                                        state.setTtsSource(MediokonverzioCardState::TTSSource::working);
                                    });
    }
    // The pipeline card with the automatic pipeline on (settings button shown), a stage, a long
    // status line and an error.
    screens << Screen{
        QStringLiteral("card-pipeline-running"), QSize(ContentView::columnMaxWidth + 32, 2600),
        [](ScreenContext &context) {
            // All set before the column is made. Running, a long status line and an error would
            // rarely meet in real use; here they share one picture, so the card's layout is tried
            // with all of its lines.
            ReaderModel &model = context.model();
            model.setAutoPipelineEnabled(true);
            model.setLegalModeEnabled(false);
            model.setStage(ReaderModel::WorkStage::transcribing);
            model.setStatusLine(QStringLiteral(
                "Átírás… 3/7. darab (43%) – Tárgyalás_2026-03-14_Fővárosi_Törvényszék_9.P.21.345_2025.m4a"));
            model.setErrorMessage(
                QStringLiteral("Transcription failed: The request timed out after 120 seconds (chunk_002.m4a)."));
            return makeContentView(context);
        },
        [](QWidget *top) { return static_cast<ContentView *>(top)->card(CardType::pipeline); }};

    // The proposal screen.
    screens << proposalScreen(QStringLiteral("document-empty"), ProposalSample::empty, 700);
    screens << proposalScreen(QStringLiteral("document-filled"), ProposalSample::filled);
    screens << proposalScreen(QStringLiteral("document-analysing"), ProposalSample::analysing);
    screens << proposalScreen(QStringLiteral("card-yellow"), ProposalSample::cardYellow);
    screens << proposalScreen(QStringLiteral("card-green"), ProposalSample::cardGreen);
    // Given a lower window than the other proposal screens, 900 instead of the default 1400.
    screens << proposalScreen(QStringLiteral("chooser"), ProposalSample::chooser, 900);
    screens << proposalSheet(
        QStringLiteral("case-context-sheet"), [](ProposalState &state) { state.setShowCaseContextSheet(true); },
        [](ProposalView *view) { return static_cast<QWidget *>(view->caseContextSheet()); });
    screens << proposalSheet(
        QStringLiteral("schema-sheet"),
        [](ProposalState &state) {
            // The first schema keeps the defaults in all but its name and jurisdiction, the second
            // sets case type, position and service. The list thus holds one plain row and one with
            // details. It is stored before the sheet is opened.
            ProposalSchema schema;
            schema.name = QStringLiteral("Közigazgatási alap");
            schema.jurisdictions = {LegalJurisdiction::hungary};
            ProposalSchema second;
            second.name = QStringLiteral("Munkaügyi – Kontra, Claude");
            second.caseType = LegalCaseType::labor;
            second.positionMode = LegalPositionMode::contra;
            second.useClaudeAI = true;
            state.setSavedSchemas({schema, second});
            state.setShowSchemaSheet(true);
        },
        [](ProposalView *view) { return static_cast<QWidget *>(view->schemaSheet()); });
    screens << proposalSheet(
        QStringLiteral("schema-sheet-empty"), [](ProposalState &state) { state.setShowSchemaSheet(true); },
        [](ProposalView *view) { return static_cast<QWidget *>(view->schemaSheet()); });
    screens << proposalSheet(
        QStringLiteral("save-schema-sheet"), [](ProposalState &state) { state.setShowSaveSchemaSheet(true); },
        [](ProposalView *view) { return static_cast<QWidget *>(view->saveSchemaSheet()); });
    screens << factsScreens();

    // The letter tab, its action bar and the validity report.
    screens << letterScreen(QStringLiteral("tab-empty"), LetterSample::empty, 500);
    screens << letterScreen(QStringLiteral("tab-hu"), LetterSample::hungarian, 1500);
    screens << letterScreen(QStringLiteral("tab-usa"), LetterSample::american, 1400);
    screens << letterScreen(QStringLiteral("tab-court-filing"), LetterSample::courtFiling, 1500);
    screens << validitySheetScreen(QStringLiteral("validity-sheet-empty"), false);
    screens << validitySheetScreen(QStringLiteral("validity-sheet"), true);
    // The whole tab, so the action bar shows in its place: spell check and validity check running.
    screens << letterScreen(QStringLiteral("tab-checking"), LetterSample::american, 1000, [](ProposalState &state) {
        state.setIsSpellChecking(true);
        state.setIsCheckingValidity(true);
    });

    // Sheets.
    screens << Screen{QStringLiteral("arrange-cards-sheet"), QSize(ArrangeCardsSheet::sheetWidth, 0),
                      [](ScreenContext &context) { return new ArrangeCardsSheet(context.state()); }};
    // The settings sheet idle, with a transcription running, with a downloaded legal database (in
    // German) and with the lock switch on but disabled (no biometric reader).
    screens << settingsScreen(QStringLiteral("settings-sheet"), {});
    // Fields that are not named keep the defaults of `SettingsSample`, so each of these entries
    // states just what sets it apart from the idle sheet.
    screens << settingsScreen(QStringLiteral("settings-sheet-active"), {.transcribing = true});
    screens << settingsScreen(QStringLiteral("settings-sheet-downloaded-german"),
                              {.language = AppLanguage::de, .downloadedDatabase = true});
    screens << settingsScreen(QStringLiteral("settings-sheet-lock-on-disabled"), {.lockOn = true});
    screens << settingsScreen(QStringLiteral("settings-sheet-write-failed"), {.writeFailed = true});
    // The input calibration sheet: at rest, testing a chosen input with a level and a held peak,
    // and in German (the sheet's own model speaks it; the menu label stays Hungarian).
    screens << calibrationScreen(QStringLiteral("vu-calibration-sheet"), std::nullopt, 1.0, {});
    screens << calibrationScreen(
        QStringLiteral("vu-calibration-sheet-monitoring"), std::nullopt, 1.4, [](VUMeterCalibrationView &sheet) {
            // Monitoring is switched on in the state, since the sample inputs never open a source
            // that could start it.
            VUMeterCalibrationState &state = sheet.state();
            state.setSelectedDevice(
                AudioInputDevice{QStringLiteral("usb"), QStringLiteral("RØDE NT-USB Mini – Podcast Mic")});
            state.setIsMonitoring(true);
            // The order of the levels matters. The middle one, -6.5, is the loudest and becomes
            // the peak that is held; the last, -11, is the level shown below it. With the loudest
            // at the end, level and peak would fall together.
            for (const float level : {-18.0f, -6.5f, -11.0f})
                sheet.calibration().handleLevel(level);
        });
    screens << calibrationScreen(QStringLiteral("vu-calibration-sheet-german"), AppLanguage::de, 0.6, {});
    // A test that could not start: the reason on the sheet's own line, in the interface language.
    screens << calibrationScreen(
        QStringLiteral("vu-calibration-sheet-error"), std::nullopt, 1.0, [](VUMeterCalibrationView &sheet) {
            // The model is found among the sheet's children, where `calibrationScreen` has put it
            // before calling this. Its language is the one the message must be in.
            QString reason =
                UIStr::label(UIStr::LabelKey::dictaphoneNoSoundServer, sheet.findChild<ReaderModel *>()->uiLanguage());
            // The label starts in lower case because it also follows a prefix on the dictaphone
            // card; standing alone it gets a capital. The text must not be empty, as its first
            // character is read and replaced.
            reason[0] = reason.at(0).toUpper();
            sheet.state().setErrorMessage(reason);
        });
    // The dictaphone card: recording with a level, paused, two recordings with the older one
    // playing, the rename dialog, and in Russian (the card's own model speaks it).
    screens << dictaphoneScreen(QStringLiteral("-recording"), std::nullopt, [](DictaphoneWorld &w) {
        // Shows a recording 1 minute and 23 seconds old. All values are set directly, since no
        // source can be opened here that would advance them. The selected device repeats the
        // single entry of the list.
        w.state->setIsRecording(true);
        w.state->setRecordingTime(83.4);
        w.state->setInputLevel(-14.0f);
        w.state->setInputDevices({{QStringLiteral("usb"), QStringLiteral("RØDE NT-USB Mini – Podcast Mic")}});
        w.state->setSelectedDevice(
            AudioInputDevice{QStringLiteral("usb"), QStringLiteral("RØDE NT-USB Mini – Podcast Mic")});
    });
    screens << dictaphoneScreen(QStringLiteral("-paused"), std::nullopt, [](DictaphoneWorld &w) {
        // A pause is a second flag on a running recording: `isRecording` stays on beside it.
        w.state->setIsRecording(true);
        w.state->setIsPaused(true);
        w.state->setRecordingTime(125.0);
    });
    // Shared by three screens, which take a copy of it. The older recording is added first and so
    // ends up below the newer one, yet it is the one that plays; its id is kept from the return
    // value of `add`.
    const auto twoRecordings = [](DictaphoneWorld &w) {
        const DictaphoneRecording older =
            w.add(QStringLiteral("Ügyfélmegbeszélés – Kovács Árpád, hagyatéki ügy"), QTime(9, 5), 65);
        w.add(QStringLiteral("Rec 2026. 03. 14. 14:32"), QTime(14, 32), 3725);
        w.state->setPlayingID(older.id);
        w.state->setIsPlaying(true);
        // Equal to the length given to the older recording, 65 seconds, so the position of 21.5 is
        // about a third of the bar.
        w.state->setPlaybackDuration(65);
        w.state->setPlaybackTime(21.5);
        w.state->setInputLevel(-20.0f);
    };
    screens << dictaphoneScreen(QStringLiteral("-recordings"), std::nullopt, twoRecordings);
    screens << dictaphoneScreen(
        QStringLiteral("-rename"), std::nullopt,
        [twoRecordings](DictaphoneWorld &w) {
            twoRecordings(w);
            // Index 0 is the recording added last, so the dialog opens on the newer one while the
            // older one plays on. The `true` at the end makes the dialog the saved part.
            w.controller->beginRename(w.state->recordings().at(0));
        },
        true);
    screens << dictaphoneScreen(QStringLiteral("-russian"), AppLanguage::ru, twoRecordings);
    // Record without a microphone: the reason on the card's own line (the prefix stays Hungarian).
    screens << dictaphoneScreen(QStringLiteral("-error"), std::nullopt, [](DictaphoneWorld &w) {
        w.state->setErrorMessage(UIStr::label(UIStr::LabelKey::dictaphoneRecordingFailedPrefix, AppLanguage::hu)
                                 + UIStr::label(UIStr::LabelKey::dictaphoneNoMicrophone, w.model->uiLanguage()));
    });
    screens << Screen{QStringLiteral("pipeline-settings-sheet"), QSize(),
                      [](ScreenContext &context) { return new PipelineSettingsSheet(context.state()); }};
    // With presets, a name being typed and both hand-offs tried (the working text one wins).
    screens << Screen{QStringLiteral("pipeline-settings-sheet-presets"), QSize(), [](ScreenContext &context) {
                          ReaderModel &model = context.model();
                          // Each preset takes the settings the model has at this moment. The
                          // changes below come after the loop, so the three differ in name alone
                          // and do not contain the sample's switches.
                          for (const char *name : {"Tárgyalás – teljes folyamat", "Csak átírás",
                                                   "Szkennelt iratok fordítása angolra, felolvasás nélkül"})
                              context.schemaStore().upsert(PipelineSchema::capture(QString::fromUtf8(name), model));
                          model.setPipelineTTSEnabled(false);
                          // This and the next line switch on two hand-offs to the same place,
                          // which leaves it to the sheet to show which of them counts.
                          model.setPipelineTranscribeToLegalEnabled(true);
                          model.setPipelineWorkingToLegalEnabled(true);
                          model.setPipelineMediaImportAutoTranscribe(true);
                          context.state().setSchemaName(QStringLiteral("Ügyféltalálkozó"));
                          return new PipelineSettingsSheet(context.state());
                      }};
    screens << Screen{QStringLiteral("prompt-import-preview-sheet"), QSize(), [](ScreenContext &context) {
                          // Shows the offer that the context's constructor handed in, without
                          // another bundle being put in force first.
                          return new PromptImportPreviewSheet(context.prompts(), context.language());
                      }};
    // The preview with warnings only, with an error, and with its lists unfolded.
    screens << Screen{QStringLiteral("prompt-import-preview-warnings"), QSize(), [](ScreenContext &context) {
                          RemotePromptBundle offer = offeredSampleBundle();
                          // A date that is no date and a format other than the one in the sample.
                          // These are changes to a copy, so later calls of `offeredSampleBundle`
                          // are unaffected.
                          offer.updatedAt = QStringLiteral("2026 tavasza");
                          offer.outputFormat = QStringLiteral("yaml");
                          offerOverActive(context, offer);
                          return new PromptImportPreviewSheet(context.prompts(), context.language());
                      }};
    screens << Screen{QStringLiteral("prompt-import-preview-error"), QSize(), [](ScreenContext &context) {
                          RemotePromptBundle offer = offeredSampleBundle();
                          // Two departures at once: a newer engine than the sample's 1, and a
                          // template that no longer has a place for the document.
                          offer.engineVersion = 2;
                          offer.global->tenyallasUserTemplate = QStringLiteral("Forrás: {{SOURCE_NAME}}");
                          offerOverActive(context, offer);
                          return new PromptImportPreviewSheet(context.prompts(), context.language());
                      }};
    screens << Screen{QStringLiteral("prompt-import-preview-unfolded"), QSize(),
                      [](ScreenContext &context) {
                          offerOverActive(context, offeredSampleBundle());
                          auto *sheet = new PromptImportPreviewSheet(context.prompts(), context.language());
                          // The first two keys are those of modules in the offered bundle, the
                          // last one stands for its general prompts. A key renamed in the sample
                          // bundles has to be renamed here, or its section stays folded.
                          for (const char *key : {"criminal", "dataProtection", "__global__"})
                              sheet->content()->toggleSection(QString::fromLatin1(key));
                          return sheet;
                      },
                      [](QWidget *top) {
                          // Scrolled to the lists, which lie below the first screenful.
                          auto *scroll = top->findChild<QScrollArea *>(QStringLiteral("promptPreviewScroll"));
                          // Leaves the heading of the list 20 pixels below the top edge. If there
                          // is no module card, the sheet stays where it is, and in both cases the
                          // whole sheet is returned.
                          if (auto *modules = top->findChild<QWidget *>(QStringLiteral("promptModuleCard")))
                              scroll->verticalScrollBar()->setValue(modules->y() - 20);
                          return top;
                      }};
    // The prompt version panel unpinned, pinned to an older version, and while a check runs.
    const QSize panelSize(420, 0);
    screens << Screen{QStringLiteral("prompt-version-panel"), panelSize,
                      [](ScreenContext &context) { return makePromptPanel(context, {}); }};
    screens << Screen{QStringLiteral("prompt-version-panel-pinned"), panelSize, [](ScreenContext &context) {
                          return makePromptPanel(context, [](PromptManager &prompts) {
                              // With the three versions of `makePromptPanel` in the history, index
                              // 1 is the middle one, version 11, whichever end the history starts
                              // from.
                              prompts.restoreVersion(prompts.versionHistory().at(1));
                          });
                      }};
    screens << Screen{QStringLiteral("prompt-version-panel-fetching"), panelSize, [](ScreenContext &context) {
                          return makePromptPanel(context,
                                                 [](PromptManager &prompts) { prompts.setFetchingForPreview(true); });
                      }};
    // The legal database update screen: idle, checking, downloading, an update offered, a failure.
    const QSize legalDBSize(460, 0);
    screens << Screen{QStringLiteral("legaldb-update-idle"), legalDBSize, [](ScreenContext &context) {
                          const AppLanguage language = context.language();
                          return makeLegalDatabaseScreen(language, [language](LegalDatabaseUpdater &updater) {
                              // The version repeats the local one that `makeLegalDatabaseScreen`
                              // sets; the two have to agree for the message to be true.
                              updater.setStatusMessage(
                                  LegalDBUpdateTexts::statusUpToDate(language, QStringLiteral("2026.03.01")));
                              updater.setLocalSource(LegalDBLocalMeta::downloadedSource);
                          });
                      }};
    screens << Screen{QStringLiteral("legaldb-update-checking"), legalDBSize, [](ScreenContext &context) {
                          const AppLanguage language = context.language();
                          return makeLegalDatabaseScreen(language, [language](LegalDatabaseUpdater &updater) {
                              updater.setIsChecking(true);
                              // The first three entries of a good check: what is installed and the
                              // query to the server. Cutting there gives a log that stands still
                              // where the comparison would begin.
                              updater.setCheckLog(sampleCheckLog(false, language).mid(0, 3));
                          });
                      }};
    screens << Screen{
        QStringLiteral("legaldb-update-downloading"), legalDBSize, [](ScreenContext &context) {
            const AppLanguage language = context.language();
            return makeLegalDatabaseScreen(language, [language](LegalDatabaseUpdater &updater) {
                updater.setRemoteInfo(LegalDBVersionInfo{QStringLiteral("2026.04.01"), {}, 52428800, {}, {}});
                updater.setUpdateAvailable(true);
                updater.setIsDownloading(true);
                // The figures belong together: the size of 52428800 bytes is 50 MiB, and 0.42 of
                // it is 21, which the status line names as 21 of 50.
                updater.setDownloadProgress(0.42);
                updater.setStatusMessage(LegalDBUpdateTexts::progress(language, 21, 50));
            });
        }};
    screens << Screen{
        QStringLiteral("legaldb-update-available"), legalDBSize, [](ScreenContext &context) {
            const AppLanguage language = context.language();
            return makeLegalDatabaseScreen(language, [language](LegalDatabaseUpdater &updater) {
                // A full log of a good check, whose last line names the same version as the remote
                // info and the status line below.
                updater.setCheckLog(sampleCheckLog(false, language));
                updater.setRemoteInfo(LegalDBVersionInfo{QStringLiteral("2026.04.01"), {}, 52428800, {}, {}});
                updater.setUpdateAvailable(true);
                updater.setStatusMessage(
                    LegalDBUpdateTexts::statusUpdateAvailable(language, QStringLiteral("2026.04.01")));
            });
        }};
    screens << Screen{QStringLiteral("legaldb-update-error"), legalDBSize, [](ScreenContext &context) {
                          const AppLanguage language = context.language();
                          return makeLegalDatabaseScreen(language, [language](LegalDatabaseUpdater &updater) {
                              updater.setCheckLog(sampleCheckLog(true, language));
                              // The same sentence as the last entry of the failed log, so the
                              // reason reads alike in both places, while the status line carries
                              // the short form.
                              updater.setLastError(LegalDBUpdateTexts::connectionFailure(
                                  language, QStringLiteral("Connection refused")));
                              updater.setStatusMessage(UIStr::connectionError(language));
                          });
                      }};
    // The deadline sheets and the month calendar.
    screens << deadlineScreens();
    return screens;
}

}  // namespace

// Builds from the bottom up, since later parts take references to earlier ones: defaults, language
// and model, then the pipeline and the stores, then the proposal, scanner and dictaphone parts,
// and finally the column's state over all of them. A part moved up must not use one that is made
// below it.
ScreenContext::ScreenContext(AppLanguage language, const QString &scratchFolder)
    : m_language(language), m_scratchFolder(scratchFolder)
{
    // Each context starts from the default layout: every card open, the default order.
    UserDefaults &defaults = UserDefaults::shared();
    for (const QString &key :
         {QStringLiteral("pvx.mac.cardOrderV2"), QStringLiteral("cc_mac_pipeline"),
          QStringLiteral("cc_mac_mediaImport"), QStringLiteral("cc_mediokonverzio"), QStringLiteral("cc_mac_player"),
          QStringLiteral("cc_mac_dictaphone"), QStringLiteral("cc_mac_proposal"), QStringLiteral("cc_mac_corpusIuris"),
          QStringLiteral("cc_mac_scanner"), QStringLiteral("cc_mac_deadlines")})
        defaults.remove(key);

    // Prompts are kept in a file of the scratch folder and not in the shared defaults, so the
    // sample bundles do not mix with the program's other settings.
    m_promptDefaults = std::make_unique<UserDefaults>(QDir(scratchFolder).filePath(QStringLiteral("prompts.conf")));
    m_interfaceLanguage = std::make_unique<InterfaceLanguage>(UserDefaults::shared());
    m_model = std::make_unique<ReaderModel>(pvx::UserDefaults::shared());
    m_model->setUiLanguage(language);
    m_qtTranslations = std::make_unique<QtTranslations>(*m_interfaceLanguage);
    m_model->setSelectedAudioURL(QUrl::fromLocalFile(
        QStringLiteral("/home/user/Hangfelvételek/Tárgyalás_2026-03-14_Fővárosi_Törvényszék_9.P.21.345_2025.m4a")));
    m_model->setSelectedDocumentURL(QUrl::fromLocalFile(QStringLiteral("/home/user/Dokumentumok/Keresetlevél.docx")));
    m_model->setWorkingText(QStringLiteral("A felperes keresetében 1 250 000 Ft és járulékai megfizetését kérte."));
    m_model->setOutputText(QStringLiteral("In its claim the plaintiff sought payment of HUF 1,250,000 plus interest."));
    m_pipeline = std::make_unique<ReaderPipeline>(*m_model);
    m_schemaDefaults = std::make_unique<UserDefaults>(QDir(scratchFolder).filePath(QStringLiteral("schemas.conf")));
    // The file may be left from an earlier context in the same folder. Dropping the key before the
    // store is made starts the list of presets empty; the screen with presets would otherwise
    // leave its three for the next one.
    m_schemaDefaults->remove(PipelineSchemaStore::key);
    m_schemaStore = std::make_unique<PipelineSchemaStore>(*m_schemaDefaults);
    m_prompts = std::make_unique<PromptManager>(QString(), *m_promptDefaults);
    // Leaves an offer waiting for approval. The plain import preview shows it as it is, and
    // `offerOverActive` and `makePromptPanel` reject it before they set up their own.
    m_prompts->handleFetchedBundle(200, sampleBundle().encode());
    m_consent = std::make_unique<ConsentManager>(
        ConsentManager::Options{false, QDir(scratchFolder).filePath(QStringLiteral("machine-id"))});
    m_proposalState =
        std::make_unique<ProposalState>(UserDefaults::shared(), QStringLiteral("/nonexistent/legalCheckpoint.json"));
    m_proposalScreen =
        std::make_unique<ProposalScreen>(*m_model, *m_proposalState, *m_prompts, LegalDatabaseService::shared());
    // Starts without any device, so the browsing begun below reports none. Screens that want
    // scanners call `attachSampleScanners`, which announces them to the card already listening.
    m_scanners = std::make_unique<SampleScanners>();
    m_scanner = std::make_unique<ScannerCardState>(*m_scanners, *m_interfaceLanguage, scannerReaderSide(*m_pipeline));
    // The sample scanners are listed before any card is drawn.
    m_scanner->manager().startBrowsing();
    m_audioInputs = std::make_unique<SampleInputs>();
    m_dictaphoneState = std::make_unique<DictaphoneCardState>(*m_model, UserDefaults::shared());
    m_dictaphone = std::make_unique<DictaphoneCardController>(
        *m_dictaphoneState, m_pipeline->intake(), *m_audioInputs, Clock::system(), AudioPlaybackFactory(),
        QtTicker::factory(), Dialogs::instance(),
        DictaphoneCardController::Folders{.recordings = QDir(scratchFolder).filePath(QStringLiteral("Dictaphone")),
                                          .tests = QDir(scratchFolder).filePath(QStringLiteral("DictaphoneTests"))});
    // Made last because it refers to almost everything above, and reset first in the destructor
    // for the same reason. The validity service is passed as a function, so it is asked for when
    // needed and not here.
    m_state = std::make_unique<ContentViewState>(ContentServices{
        .pipeline = *m_pipeline,
        .schemas = *m_schemaStore,
        .defaults = UserDefaults::shared(),
        .language = *m_interfaceLanguage,
        .notifications = NotificationCenter::shared(),
        .prompts = *m_prompts,
        .consent = *m_consent,
        .lock = programLock(),
        .databaseUpdater = LegalDatabaseUpdater::shared(),
        .validity = []() -> ValidityCheckService & { return ValidityCheckService::shared(); },
        .proposal = *m_proposalScreen,
        .scanner = *m_scanner,
        .dictaphone = *m_dictaphone,
    });
}

void ScreenContext::attachSampleScanners()
{
    // The member is declared by its general type; the cast holds because the constructor puts a
    // `SampleScanners` there and nothing in this code replaces it.
    auto &scanners = static_cast<SampleScanners &>(*m_scanners);
    // Each call stores the device and announces it at once, which is enough as browsing is already
    // on. The method is meant to be called once per context, since a second call would list both
    // scanners twice.
    scanners.attach({QStringLiteral("genesys:libusb:001:004"), QStringLiteral("Canon"),
                     QStringLiteral("CanoScan LiDE 400"), QStringLiteral("flatbed scanner")});
    scanners.attach({QStringLiteral("airscan:e0:HP OfficeJet Pro 9010"), QStringLiteral("HP"),
                     QStringLiteral("OfficeJet Pro 9010 (hálózat)"), QStringLiteral("eSCL network scanner")});
}

ScreenContext::~ScreenContext()
{
    // The view state and the screen observe the model: they go first.
    m_state.reset();
    // Each pair goes user first: the dictaphone controller before its state and its inputs, the
    // scanner card before the scanners, the proposal screen before its state. The members not
    // named here, the model among them, are destroyed after this body.
    m_dictaphone.reset();
    m_dictaphoneState.reset();
    m_audioInputs.reset();
    m_scanner.reset();
    m_scanners.reset();
    m_proposalScreen.reset();
    m_proposalState.reset();
}

namespace {

// The state and screen of a sample proposal view; a base, so they are made before the view and go
// after it.
struct SampleProposalParts
{
    // The screen is built on `*state`, which works because members are made in the order of their
    // declaration and the state is declared first. Swapping the two declarations would use the
    // pointer before it is set.
    SampleProposalParts(ScreenContext &context)
        : state(std::make_unique<ProposalState>(UserDefaults::shared(),
                                                QStringLiteral("/nonexistent/legalCheckpoint.json"))),
          proposalScreen(std::make_unique<ProposalScreen>(context.model(), *state, context.prompts(),
                                                          LegalDatabaseService::shared()))
    {}
    std::unique_ptr<ProposalState> state;
    std::unique_ptr<ProposalScreen> proposalScreen;
};

// Bases are built from left to right and destroyed from right to left. With the parts listed
// first, the view gets a finished proposal screen and is gone before that screen and its state
// are. Changing the order of the bases would break both.
class SampleProposalView : private SampleProposalParts, public ProposalView
{
public:
    // The name `proposalScreen` here is the member of the first base, already filled in when the
    // second base is constructed.
    explicit SampleProposalView(ScreenContext &context)
        : SampleProposalParts(context), ProposalView(*proposalScreen, []() -> ValidityCheckService & { return ValidityCheckService::shared(); })
    {}
};

}  // namespace

ProposalView *newProposalView(ScreenContext &context)
{
    // Belongs to the caller. It also uses the context's model and prompts, so it has to be deleted
    // before the context.
    return new SampleProposalView(context);
}

const QList<Screen> &screenCatalogue()
{
    // Built on the first call and kept. The entries hold no context, so the same list serves
    // contexts of different languages.
    static const QList<Screen> screens = buildCatalogue();
    return screens;
}

// The context must outlive the result, because the widget keeps using its model and state. Besides
// the widget the result holds a pointer to the part to save, which the widget's side owns.
ShownScreen showScreen(const Screen &screen, ScreenContext &context)
{
    // Switched off before the widget is made, so nothing is caught halfway through a movement. The
    // setting is not put back afterwards.
    Animations::setEnabled(false);
    ShownScreen shown;
    shown.top.reset(screen.make(context));
    QWidget *top = shown.top.get();
    // Without a size of its own a screen shows at the size it gives itself, else at its hint.
    QSize size = screen.size;
    // Qt sets this attribute when a widget has been given a size, so a widget that sized itself
    // keeps that size. Otherwise its hint counts, raised to the minimum hint where that is larger.
    const QSize own =
        top->testAttribute(Qt::WA_Resized) ? top->size() : top->sizeHint().expandedTo(top->minimumSizeHint());
    // Three cases. An empty `QSize()` is invalid and gives the widget's own size. A size of 420 by
    // 0 keeps the 420 and takes the widget's own height. A size such as 640 by 900 is used as it
    // stands.
    if (!size.isValid() || size.height() <= 0)
        size = QSize(size.width() > 0 ? size.width() : own.width(), own.height());
    top->resize(size);
    top->show();
    // Handling one round of events can post new ones, such as a layout request after a change of
    // size, so a single round may leave the window unfinished. The rounds do not wait for timers
    // that are still running, which the lock screen caught during its check depends on.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Called after the events, when sheets and cards have been made and laid out. A function may
    // still change the window here, by scrolling it or opening a list, and no further events are
    // processed in this function after that.
    shown.part = screen.part ? screen.part(top) : top;
    if (screen.part) {
        // A card is saved at the height the column gives it.
        shown.part->ensurePolished();
    }
    return shown;
}

}  // namespace pvx
