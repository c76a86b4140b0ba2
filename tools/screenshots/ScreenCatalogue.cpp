#include "ScreenCatalogue.h"

#include "app/AppMenuCommands.h"
#include "app/MenuBarIcon.h"
#include "app/ui/AppMenuBar.h"
#include "app/ui/CrossRefWindow.h"
#include "app/ui/MenuBarStatusView.h"
#include "backend/ConsentManager.h"
#include "common/Animations.h"
#include "common/UserDefaults.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "legaldb/ui/LegalDatabaseUpdateView.h"
#include "localization/UIStr.h"
#include "mainwindow/CardType.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/ArrangeCardsSheet.h"
#include "mainwindow/ui/ContentView.h"
#include "mainwindow/ui/MediokonverzioCard.h"
#include "mainwindow/ui/PipelineSettingsSheet.h"
#include "prompts/PromptManager.h"
#include "prompts/RemotePromptBundle.h"
#include "prompts/ui/PreviewContentView.h"
#include "prompts/ui/PromptImportPreviewSheet.h"
#include "prompts/ui/PromptVersionPanel.h"
#include "proposal/ProposalState.h"
#include "proposal/screen/ui/CaseContextSheet.h"
#include "proposal/screen/ui/ProposalView.h"
#include "proposal/screen/ui/SaveSchemaSheet.h"
#include "proposal/screen/ui/SchemaSheet.h"
#include "reader/PipelineSchema.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "settings/ui/BiometricLockView.h"
#include "settings/ui/OnboardingTermsView.h"
#include "settings/ui/SettingsSheetView.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace pvx {

namespace {

RemotePromptBundle sampleBundle()
{
    RemotePromptBundle bundle;
    bundle.bundleVersion = 12;
    bundle.updatedAt = QStringLiteral("2026-03-01");
    bundle.releaseName = QStringLiteral("Tavaszi frissítés – új ügytípus-rétegek");
    bundle.releaseNotes = QStringLiteral("Pontosabb tényállás-kivonat, bővített büntető réteg.");
    bundle.engineVersion = 1;
    bundle.outputFormat = QStringLiteral("json");
    RemoteCasePrompt criminal;
    criminal.schema = QStringLiteral("BÜNTETŐ ÜGY\nÉRINTETT ADATBÁZIS KÓDOK: Btk, Be");
    criminal.caseTypeLayer = QStringLiteral("Büntető réteg");
    bundle.prompts.insert(QStringLiteral("criminal"), criminal);
    RemoteGlobalPrompts global;
    global.tenyallasUserTemplate = QStringLiteral("Forrás: {{SOURCE_NAME}}\n{{DOCUMENT}}");
    global.bizonyitekokUserTemplate = QStringLiteral("{{DOCUMENT}}");
    bundle.global = global;
    return bundle;
}

// A bundle in force and offers against it, for the import preview and the version panel: version
// 11 with two modules, and version 12 changing one, adding two (one under a key that names no case
// type) and carrying more general prompts.
RemotePromptBundle activeSampleBundle()
{
    RemotePromptBundle bundle = sampleBundle();
    bundle.bundleVersion = 11;
    bundle.updatedAt = QStringLiteral("2026-01-15");
    bundle.releaseName = QStringLiteral("Téli kiadás");
    RemoteCasePrompt labor;
    labor.schema = QStringLiteral("MUNKAJOGI ÜGY\nÉRINTETT ADATBÁZIS KÓDOK: Mt");
    bundle.prompts.insert(QStringLiteral("labor"), labor);
    bundle.global->classificationSystemPrompt = QStringLiteral("Osztályozd a dokumentumot.");
    return bundle;
}

RemotePromptBundle offeredSampleBundle()
{
    RemotePromptBundle bundle = sampleBundle();
    bundle.prompts[QStringLiteral("criminal")].schema = QStringLiteral(
        "BÜNTETŐ ÜGY\nÉRINTETT ADATBÁZIS KÓDOK: Btk, Be, Szabs. tv.\nA vádirat és a nyomozati iratok alapján "
        "foglald össze a terhelt cselekményét, a minősítést és a bizonyítékokat, majd jelöld meg a védekezés "
        "lehetséges irányait.");
    bundle.prompts[QStringLiteral("criminal")].letterSystemPromptHU =
        QStringLiteral("Írj hivatalos hangvételű beadványt a büntetőügyben eljáró hatóságnak.");
    RemoteCasePrompt labor;
    labor.schema = QStringLiteral("MUNKAJOGI ÜGY\nÉRINTETT ADATBÁZIS KÓDOK: Mt");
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
    PromptManager &prompts = context.prompts();
    prompts.rejectPendingBundle();
    prompts.handleFetchedBundle(200, activeSampleBundle().encode());
    prompts.approvePendingBundle();
    prompts.handleFetchedBundle(200, offer.encode());
}

// The prompt version panel on the window background, over the context's manager with versions 10
// to 12 in its history and no offer open.
QWidget *makePromptPanel(ScreenContext &context, const std::function<void(PromptManager &)> &state)
{
    PromptManager &prompts = context.prompts();
    prompts.rejectPendingBundle();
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
QWidget *makeContentView(ScreenContext &context)
{
    return new ContentView(context.state(), context.prompts(), context.consent());
}

Screen cardScreen(CardType type, const QString &suffix = {}, std::function<void()> before = {})
{
    return Screen{QStringLiteral("card-") + toRaw(type) + suffix, QSize(ContentView::columnMaxWidth + 32, 2600),
                  [before](ScreenContext &context) {
                      if (before)
                          before();
                      return makeContentView(context);
                  },
                  [type](QWidget *top) { return static_cast<ContentView *>(top)->card(type); }};
}

// The media conversion card on one of its tabs, idle or with that tab's run going.
Screen conversionScreen(const QString &suffix, MediokonverzioCardState::MKTab tab, bool running,
                        std::function<void(ScreenContext &, MediokonverzioCardState &)> setup = {})
{
    using MKTab = MediokonverzioCardState::MKTab;
    return Screen{QStringLiteral("card-mediokonverzio-") + suffix, QSize(ContentView::columnMaxWidth + 32, 2600),
                  [tab, running, setup](ScreenContext &context) {
                      ReaderModel &model = context.model();
                      const AppLanguage language = context.language();
                      auto *view = static_cast<ContentView *>(makeContentView(context));
                      auto *card = qobject_cast<MediokonverzioCard *>(view->card(CardType::mediokonverzio));
                      card->state().setActiveTab(tab);
                      if (setup)
                          setup(context, card->state());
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

void sampleTranscript(ScreenContext &context, MediokonverzioCardState &)
{
    context.model().setTranscribedText(QStringLiteral(
        "A tárgyaláson a felperes képviselője előadta, hogy a szerződést 2024. március 1-jén kötötték."));
}

// The status window over a model of its own (owned by the window), so running work shown here
// never reaches the other screens' model.
QWidget *makeStatusWindow(ScreenContext &context, const std::function<void(ReaderModel &)> &state)
{
    auto *model = new ReaderModel();
    model->setUiLanguage(context.language());
    if (state)
        state(*model);
    auto *view = new MenuBarStatusView(*model);
    model->setParent(view);
    return view;
}

void busyState(ReaderModel &model)
{
    model.setStatusLine(QStringLiteral("Translating… block 3/10 in progress (30%)"));
    model.setIsTranslating(true);
    model.setPlayerQueueCount(5);
    model.setPlayerQueueIndex(1);
    model.setPlayerCurrentTime(48);
    model.setPlayerDuration(120);
    model.setIsPlayerPlaying(true);
    model.setDictaphoneRecordingTime(3725.9);
    model.setStage(ReaderModel::WorkStage::dictating);
}

// The status icon in each state, drawn large on a dark and a light status area.
QWidget *makeStatusIcons(ScreenContext &context)
{
    auto *strip = new QWidget();
    auto *grid = new QVBoxLayout(strip);
    const QList<std::function<void(ReaderModel &)>> states = {
        {},
        [](ReaderModel &m) { m.setIsTranscribing(true); },
        [](ReaderModel &m) { m.setIsProposalRunning(true), m.setIsTranslating(true); },
        [](ReaderModel &m) { m.setIsScannerRunning(true); },
        [](ReaderModel &m) { m.setStage(ReaderModel::WorkStage::importingDocument), m.setIsTTSRunning(true); },
        [](ReaderModel &m) { m.setIsPlayerPlaying(true); },
        [](ReaderModel &m) { m.setStage(ReaderModel::WorkStage::dictating); },
    };
    for (const QColor &area : {QColor(30, 30, 34), QColor(235, 235, 238)}) {
        auto *row = new QHBoxLayout();
        for (const auto &state : states) {
            ReaderModel model;
            model.setUiLanguage(context.language());
            if (state)
                state(model);
            const QColor ink = area.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
            const QImage icon = MenuBarIcon::renderMenuBarIcon(model, ink).image;
            auto *label = new QLabel(strip);
            label->setAutoFillBackground(true);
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
    auto *commands = new AppMenuCommands(UserDefaults::shared());
    commands->setFocusedPipeline(&context.state().pipeline());
    auto *bar = new AppMenuBar(*commands);
    QMenu *menu = submenuKey.isEmpty() ? bar->actions().at(index)->menu() : bar->action(submenuKey)->menu();
    menu->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
    bar->setParent(menu);
    bar->hide();
    commands->setParent(menu);
    return menu;
}

// The proposal screen over sample states: the view at the legal assistant card's width, or one of
// its sheets or its chooser.
enum class ProposalSample { empty, filled, analysing, cardYellow, cardGreen, chooser };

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
    LegalAnalysisCheckpoint checkpoint;
    checkpoint.fromIndex = 3;
    checkpoint.totalCount = 8;
    state.setResumeCheckpoint(checkpoint);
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
    state.setAnalysisComplete(true);
    state.setDetectedDocType(ProposalDocumentType::administrativeDecision);
    state.setDetectedIratType(DocumentIratType::hatarozat);
    state.setSuggestedResponses({DocumentResponseType::fellebbezes, DocumentResponseType::eszrevetel,
                                 DocumentResponseType::azonnali_jogvedelem});
    state.setSelectedResponse(DocumentResponseType::fellebbezes);
    state.setShowSuggestionBanner(true);
    state.setSuggestionConfirmed(sample == ProposalSample::cardGreen);
    if (sample == ProposalSample::chooser) {
        state.setShowModifyOptions(true);
        state.setShowSuggestionSheet(true);
    }
}

Screen proposalScreen(const QString &name, ProposalSample sample, int height = 1400)
{
    return Screen{QStringLiteral("proposal-") + name, QSize(ContentView::columnMaxWidth, height),
                  [sample](ScreenContext &context) {
                      auto *view = new ProposalView(context.model());
                      fillProposal(view->state(), sample);
                      return view;
                  }};
}

Screen proposalSheet(const QString &name, std::function<void(ProposalState &)> open,
                     std::function<QWidget *(ProposalView *)> sheet)
{
    return Screen{QStringLiteral("proposal-") + name, QSize(ContentView::columnMaxWidth, 900),
                  [open](ScreenContext &context) {
                      auto *view = new ProposalView(context.model());
                      fillProposal(view->state(), ProposalSample::filled);
                      open(view->state());
                      return view;
                  },
                  [sheet](QWidget *top) { return sheet(static_cast<ProposalView *>(top)); }};
}

// The legal database update screen on an updater of its own (owned by the frame), in a fixed state;
// the check that showing the screen starts is left out so the state stays as set.
QWidget *makeLegalDatabaseScreen(const std::function<void(LegalDatabaseUpdater &)> &fill)
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("legalDatabaseScreenFrame"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *updater = new LegalDatabaseUpdater(LegalDatabaseService::shared(), UserDefaults::shared(), frame);
    updater->setLocalVersion(QStringLiteral("2026.03.01"));
    updater->setLocalStats({
        JurisdictionStat{QStringLiteral("HU"), QStringLiteral("Magyarország"), QStringLiteral("🇭🇺"), 412, 48213, {}},
        JurisdictionStat{QStringLiteral("EU"), QStringLiteral("Európai Unió"), QStringLiteral("🇪🇺"), 96, 11870, {}},
        JurisdictionStat{QStringLiteral("INT"), QStringLiteral("Nemzetközi"), QStringLiteral("🌐"), 14, 1322, {}},
    });
    fill(*updater);
    auto *view = new LegalDatabaseUpdateView(*updater, frame);
    view->setChecksWhenShown(false);
    layout->addWidget(view);
    return frame;
}

LegalDatabaseUpdater::CheckLog sampleCheckLog(bool failed)
{
    LegalDatabaseUpdater::CheckLog log{
        CheckLogEntry::make(QStringLiteral("Telepített adatbázis: v2026.03.01 (61 405 §)"), false),
        CheckLogEntry::make(QStringLiteral("Szerver lekérdezése…"), false),
    };
    if (failed)
        log << CheckLogEntry::make(QStringLiteral("A szerver nem érhető el: a kapcsolat megszakadt"), true);
    else
        log << CheckLogEntry::make(QStringLiteral("🇭🇺 Magyarország: 48 213 → 48 590 §"), false)
            << CheckLogEntry::make(QStringLiteral("🇪🇺 Európai Unió: változatlan"), false);
    return log;
}

QList<Screen> buildCatalogue()
{
    QList<Screen> screens;
    // Windows.
    screens << Screen{QStringLiteral("main-window"), QSize(1440, 900), makeContentView};
    screens << Screen{QStringLiteral("main-window-narrow"), QSize(640, 900), makeContentView};
    screens << Screen{QStringLiteral("crossref-window"), CrossRefWindow::defaultSize,
                      [](ScreenContext &) { return new CrossRefWindow(); }};
    screens << Screen{QStringLiteral("onboarding"), QSize(1440, 900),
                      [](ScreenContext &context) { return new OnboardingTermsView(context.consent()); }};
    screens << Screen{QStringLiteral("lock-screen"), QSize(1440, 900),
                      [](ScreenContext &) { return new BiometricLockView(); }};
    screens << Screen{QStringLiteral("status-window"), QSize(),
                      [](ScreenContext &context) { return makeStatusWindow(context, {}); }};
    screens << Screen{QStringLiteral("status-window-busy"), QSize(),
                      [](ScreenContext &context) { return makeStatusWindow(context, busyState); }};
    screens << Screen{QStringLiteral("status-window-full"), QSize(), [](ScreenContext &context) {
                          return makeStatusWindow(context, [](ReaderModel &model) {
                              busyState(model);
                              model.setIsTranscribing(true);
                              model.setIsTTSRunning(true);
                              model.setIsProposalRunning(true);
                          });
                      }};
    screens << Screen{QStringLiteral("status-icons"), QSize(), makeStatusIcons};
    const QStringList menuNames{QStringLiteral("file"), QStringLiteral("process"), QStringLiteral("legal"),
                                QStringLiteral("view")};
    for (int i = 0; i < menuNames.size(); ++i) {
        screens << Screen{QStringLiteral("menu-") + menuNames.at(i), QSize(),
                          [i](ScreenContext &context) { return makeMenu(context, i); }};
    }
    screens << Screen{QStringLiteral("menu-view-appearance"), QSize(),
                      [](ScreenContext &context) { return makeMenu(context, 3, QStringLiteral("menuAppearance")); }};
    screens << Screen{QStringLiteral("menu-view-languages"), QSize(),
                      [](ScreenContext &context) { return makeMenu(context, 3, QStringLiteral("menuUILanguage")); }};

    // Cards.
    for (CardType type : allCases<CardType>())
        screens << cardScreen(type);
    screens << cardScreen(CardType::player, QStringLiteral("-collapsed"),
                          [] { UserDefaults::shared().setValue(QStringLiteral("cc_mac_player"), true); });
    {
        using MKTab = MediokonverzioCardState::MKTab;
        screens << conversionScreen(QStringLiteral("transcribe-running"), MKTab::transcribe, true, sampleTranscript);
        screens << conversionScreen(QStringLiteral("translate"), MKTab::translate, false);
        screens << conversionScreen(QStringLiteral("translate-running"), MKTab::translate, true, sampleTranscript);
        screens << conversionScreen(QStringLiteral("tts"), MKTab::tts, false);
        screens << conversionScreen(QStringLiteral("tts-running-block"), MKTab::tts, true,
                                    [](ScreenContext &context, MediokonverzioCardState &state) {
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
    screens << proposalScreen(QStringLiteral("chooser"), ProposalSample::chooser, 900);
    screens << proposalSheet(
        QStringLiteral("case-context-sheet"), [](ProposalState &state) { state.setShowCaseContextSheet(true); },
        [](ProposalView *view) { return static_cast<QWidget *>(view->caseContextSheet()); });
    screens << proposalSheet(
        QStringLiteral("schema-sheet"),
        [](ProposalState &state) {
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

    // Sheets.
    screens << Screen{QStringLiteral("arrange-cards-sheet"), QSize(ArrangeCardsSheet::sheetWidth, 0),
                      [](ScreenContext &context) { return new ArrangeCardsSheet(context.state()); }};
    screens << Screen{QStringLiteral("settings-sheet"), QSize(), [](ScreenContext &context) {
                          return new SettingsSheetView(context.model(), context.consent(),
                                                       Binding<bool>([] { return true; }, [](bool) {}));
                      }};
    screens << Screen{QStringLiteral("pipeline-settings-sheet"), QSize(),
                      [](ScreenContext &context) { return new PipelineSettingsSheet(context.state()); }};
    // With presets, a name being typed and both hand-offs tried (the working text one wins).
    screens << Screen{QStringLiteral("pipeline-settings-sheet-presets"), QSize(), [](ScreenContext &context) {
                          ReaderModel &model = context.model();
                          for (const char *name : {"Tárgyalás – teljes folyamat", "Csak átírás",
                                                   "Szkennelt iratok fordítása angolra, felolvasás nélkül"})
                              context.schemaStore().upsert(PipelineSchema::capture(QString::fromUtf8(name), model));
                          model.setPipelineTTSEnabled(false);
                          model.setPipelineTranscribeToLegalEnabled(true);
                          model.setPipelineWorkingToLegalEnabled(true);
                          model.setPipelineMediaImportAutoTranscribe(true);
                          context.state().setSchemaName(QStringLiteral("Ügyféltalálkozó"));
                          return new PipelineSettingsSheet(context.state());
                      }};
    screens << Screen{QStringLiteral("prompt-import-preview-sheet"), QSize(), [](ScreenContext &context) {
                          return new PromptImportPreviewSheet(context.prompts(), context.language());
                      }};
    // The preview with warnings only, with an error, and with its lists unfolded.
    screens << Screen{QStringLiteral("prompt-import-preview-warnings"), QSize(), [](ScreenContext &context) {
                          RemotePromptBundle offer = offeredSampleBundle();
                          offer.updatedAt = QStringLiteral("2026 tavasza");
                          offer.outputFormat = QStringLiteral("yaml");
                          offerOverActive(context, offer);
                          return new PromptImportPreviewSheet(context.prompts(), context.language());
                      }};
    screens << Screen{QStringLiteral("prompt-import-preview-error"), QSize(), [](ScreenContext &context) {
                          RemotePromptBundle offer = offeredSampleBundle();
                          offer.engineVersion = 2;
                          offer.global->tenyallasUserTemplate = QStringLiteral("Forrás: {{SOURCE_NAME}}");
                          offerOverActive(context, offer);
                          return new PromptImportPreviewSheet(context.prompts(), context.language());
                      }};
    screens << Screen{QStringLiteral("prompt-import-preview-unfolded"), QSize(),
                      [](ScreenContext &context) {
                          offerOverActive(context, offeredSampleBundle());
                          auto *sheet = new PromptImportPreviewSheet(context.prompts(), context.language());
                          for (const char *key : {"criminal", "dataProtection", "__global__"})
                              sheet->content()->toggleSection(QString::fromLatin1(key));
                          return sheet;
                      },
                      [](QWidget *top) {
                          // Scrolled to the lists, which lie below the first screenful.
                          auto *scroll = top->findChild<QScrollArea *>(QStringLiteral("promptPreviewScroll"));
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
                              prompts.restoreVersion(prompts.versionHistory().at(1));
                          });
                      }};
    screens << Screen{QStringLiteral("prompt-version-panel-fetching"), panelSize, [](ScreenContext &context) {
                          return makePromptPanel(context,
                                                 [](PromptManager &prompts) { prompts.setFetchingForPreview(true); });
                      }};
    // The legal database update screen: idle, checking, downloading, an update offered, a failure.
    const QSize legalDBSize(460, 0);
    screens << Screen{QStringLiteral("legaldb-update-idle"), legalDBSize, [](ScreenContext &) {
                          return makeLegalDatabaseScreen([](LegalDatabaseUpdater &updater) {
                              updater.setStatusMessage(QStringLiteral("Az adatbázis naprakész."));
                              updater.setLocalSource(LegalDBLocalMeta::downloadedSource);
                          });
                      }};
    screens << Screen{QStringLiteral("legaldb-update-checking"), legalDBSize, [](ScreenContext &) {
                          return makeLegalDatabaseScreen([](LegalDatabaseUpdater &updater) {
                              updater.setIsChecking(true);
                              updater.setCheckLog(sampleCheckLog(false).mid(0, 2));
                          });
                      }};
    screens << Screen{
        QStringLiteral("legaldb-update-downloading"), legalDBSize, [](ScreenContext &) {
            return makeLegalDatabaseScreen([](LegalDatabaseUpdater &updater) {
                updater.setRemoteInfo(LegalDBVersionInfo{QStringLiteral("2026.04.01"), {}, 52428800, {}, {}});
                updater.setUpdateAvailable(true);
                updater.setIsDownloading(true);
                updater.setDownloadProgress(0.42);
                updater.setStatusMessage(QStringLiteral("Letöltés: 21 / 50 MB"));
            });
        }};
    screens << Screen{
        QStringLiteral("legaldb-update-available"), legalDBSize, [](ScreenContext &) {
            return makeLegalDatabaseScreen([](LegalDatabaseUpdater &updater) {
                updater.setCheckLog(sampleCheckLog(false));
                updater.setRemoteInfo(LegalDBVersionInfo{QStringLiteral("2026.04.01"), {}, 52428800, {}, {}});
                updater.setUpdateAvailable(true);
                updater.setStatusMessage(QStringLiteral("Új verzió érhető el."));
            });
        }};
    screens << Screen{QStringLiteral("legaldb-update-error"), legalDBSize, [](ScreenContext &) {
                          return makeLegalDatabaseScreen([](LegalDatabaseUpdater &updater) {
                              updater.setCheckLog(sampleCheckLog(true));
                              updater.setLastError(QStringLiteral("A szerver nem érhető el"));
                              updater.setStatusMessage(
                                  QStringLiteral("A szerver nem érhető el: a kapcsolat megszakadt"));
                          });
                      }};
    return screens;
}

}  // namespace

ScreenContext::ScreenContext(AppLanguage language, const QString &scratchFolder) : m_language(language)
{
    // Each context starts from the default layout: every card open, the default order.
    UserDefaults &defaults = UserDefaults::shared();
    for (const QString &key :
         {QStringLiteral("pvx.mac.cardOrderV2"), QStringLiteral("cc_mac_pipeline"),
          QStringLiteral("cc_mac_mediaImport"), QStringLiteral("cc_mediokonverzio"), QStringLiteral("cc_mac_player"),
          QStringLiteral("cc_mac_dictaphone"), QStringLiteral("cc_mac_proposal"), QStringLiteral("cc_mac_corpusIuris"),
          QStringLiteral("cc_mac_scanner"), QStringLiteral("cc_mac_deadlines")})
        defaults.remove(key);

    m_promptDefaults = std::make_unique<UserDefaults>(QDir(scratchFolder).filePath(QStringLiteral("prompts.conf")));
    m_model = std::make_unique<ReaderModel>();
    m_model->setUiLanguage(language);
    m_model->setSelectedAudioURL(QUrl::fromLocalFile(
        QStringLiteral("/home/user/Hangfelvételek/Tárgyalás_2026-03-14_Fővárosi_Törvényszék_9.P.21.345_2025.m4a")));
    m_model->setSelectedDocumentURL(QUrl::fromLocalFile(QStringLiteral("/home/user/Dokumentumok/Keresetlevél.docx")));
    m_model->setWorkingText(QStringLiteral("A felperes keresetében 1 250 000 Ft és járulékai megfizetését kérte."));
    m_model->setOutputText(QStringLiteral("In its claim the plaintiff sought payment of HUF 1,250,000 plus interest."));
    m_pipeline = std::make_unique<ReaderPipeline>(*m_model);
    m_schemaDefaults = std::make_unique<UserDefaults>(QDir(scratchFolder).filePath(QStringLiteral("schemas.conf")));
    m_schemaDefaults->remove(PipelineSchemaStore::key);
    m_schemaStore = std::make_unique<PipelineSchemaStore>(*m_schemaDefaults);
    m_state = std::make_unique<ContentViewState>(*m_pipeline, *m_schemaStore);
    m_prompts = std::make_unique<PromptManager>(QString(), *m_promptDefaults);
    m_prompts->handleFetchedBundle(200, sampleBundle().encode());
    m_consent = std::make_unique<ConsentManager>(
        ConsentManager::Options{false, QDir(scratchFolder).filePath(QStringLiteral("machine-id"))});
}

ScreenContext::~ScreenContext() = default;

const QList<Screen> &screenCatalogue()
{
    static const QList<Screen> screens = buildCatalogue();
    return screens;
}

ShownScreen showScreen(const Screen &screen, ScreenContext &context)
{
    Animations::setEnabled(false);
    ShownScreen shown;
    shown.top.reset(screen.make(context));
    QWidget *top = shown.top.get();
    // Without a size of its own a screen shows at the size it gives itself, else at its hint.
    QSize size = screen.size;
    const QSize own =
        top->testAttribute(Qt::WA_Resized) ? top->size() : top->sizeHint().expandedTo(top->minimumSizeHint());
    if (!size.isValid() || size.height() <= 0)
        size = QSize(size.width() > 0 ? size.width() : own.width(), own.height());
    top->resize(size);
    top->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    shown.part = screen.part ? screen.part(top) : top;
    if (screen.part) {
        // A card is saved at the height the column gives it.
        shown.part->ensurePolished();
    }
    return shown;
}

}  // namespace pvx
