/*
 * Builds, around a pipeline the caller owns, the objects that the main window's content works with
 * and ties them into one ContentServices value. Construction runs from the parts outward: language
 * and proposal state, then the proposal screen, the scanner card, the dictaphone with its fakes,
 * and last the bundle that names them all. A store passed in Own takes the place of the
 * process-wide one. The destructor takes the bundle and cards down before the objects they were
 * built from.
 */
#include "support/TestContentServices.h"

#include "backend/ConsentManager.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/NotificationCenter.h"
#include "common/UserDefaults.h"
#include "dictaphone/DictaphoneCardController.h"
#include "dictaphone/DictaphoneCardState.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "legaldb/ValidityCheckService.h"
#include "localization/InterfaceLanguage.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderPipeline.h"
#include "reader/ScannerReaderSide.h"
#include "scanner/ScannerCardState.h"
#include "settings/BiometricLockManager.h"
#include "support/FakeAudioCapture.h"
#include "support/FakeAudioPlayback.h"
#include "support/ManualTicker.h"
#include "support/ScriptedScannerDevices.h"

#include "backend/SessionManager.h"

namespace pvx::test {

// Built on the first call and held by a pointer that nothing deletes, so no destructor runs at
// program exit.
ConsentManager &processConsent()
{
    static ConsentManager *consent = new ConsentManager(ConsentManager::Options{.session = &SessionManager::shared()});
    return *consent;
}

BiometricLockManager &processLock()
{
    static BiometricLockManager *lock = new BiometricLockManager(UserDefaults::shared());
    return *lock;
}

// An empty Own leaves the four pointers null, so the process-wide stores are used throughout.
TestContentServices::TestContentServices(ReaderPipeline &pipeline) : TestContentServices(pipeline, Own{}) {}

TestContentServices::TestContentServices(ReaderPipeline &pipeline, Own own)
    : m_language(std::make_unique<InterfaceLanguage>(UserDefaults::shared())),
      m_proposalState(std::make_unique<ProposalState>(UserDefaults::shared()))
{
    // Resolved once and used twice below, so the proposal screen and the bundle work with the same
    // prompt manager.
    PromptManager &prompts = own.prompts ? *own.prompts : PromptManager::shared();
    m_proposalScreen =
        std::make_unique<ProposalScreen>(pipeline.model(), *m_proposalState, prompts, LegalDatabaseService::shared());
    m_scanners = std::make_unique<ScriptedScannerDevices>();
    m_scanner = std::make_unique<ScannerCardState>(*m_scanners, *m_language, scannerReaderSide(pipeline));
    m_capture = std::make_unique<FakeAudioCapture>();
    m_players = std::make_unique<FakeAudioPlaybackFactory>();
    m_tickers = std::make_unique<ManualTickerFactory>();
    m_dictaphoneState = std::make_unique<DictaphoneCardState>(pipeline.model(), UserDefaults::shared());
    // Both folders lie in the temporary directory, which is removed with this object.
    m_dictaphone = std::make_unique<DictaphoneCardController>(
        *m_dictaphoneState, pipeline.intake(), *m_capture, Clock::system(), m_players->factory(), m_tickers->factory(),
        Dialogs::instance(),
        DictaphoneCardController::Folders{.recordings = m_dictaphoneFolder.filePath(QStringLiteral("Recordings")),
                                          .tests = m_dictaphoneFolder.filePath(QStringLiteral("Tests"))});
    // Comes last because it dereferences the screen and both cards made above. The validity
    // service is given as a function, so shared() is called only when someone asks for it.
    m_services.emplace(ContentServices{
        .pipeline = pipeline,
        .schemas = own.schemas ? *own.schemas : PipelineSchemaStore::shared(),
        .defaults = UserDefaults::shared(),
        .language = *m_language,
        .notifications = NotificationCenter::shared(),
        .prompts = prompts,
        .consent = own.consent ? *own.consent : processConsent(),
        .lock = own.lock ? *own.lock : processLock(),
        .databaseUpdater = LegalDatabaseUpdater::shared(),
        .validity = []() -> ValidityCheckService & { return ValidityCheckService::shared(); },
        .proposal = *m_proposalScreen,
        .scanner = *m_scanner,
        .dictaphone = *m_dictaphone,
    });
}

TestContentServices::~TestContentServices()
{
    // Users go before what they were built on: the bundle first, the controller before its state,
    // the scanner card before the scripted devices. The fakes, the proposal state and the language
    // follow as ordinary members.
    m_services.reset();
    m_dictaphone.reset();
    m_dictaphoneState.reset();
    m_scanner.reset();
    m_scanners.reset();
    m_proposalScreen.reset();
}

}  // namespace pvx::test
