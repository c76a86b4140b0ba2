#include "app/AppServices.h"

#include "backend/ConsentManager.h"
#include "backend/SessionManager.h"
#include "common/NotificationCenter.h"
#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "legaldb/ValidityCheckService.h"
#include "localization/InterfaceLanguage.h"
#include "prompts/PromptManager.h"
#include "proposal/LegalAnalysisCheckpoint.h"
#include "proposal/ProposalState.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "settings/BiometricLockManager.h"

namespace pvx {

AppServices::AppServices(QObject *parent) : AppServices(Options{}, parent) {}

AppServices::AppServices(Options options, QObject *parent)
    : QObject(parent), m_defaults(UserDefaults::shared()), m_session(SessionManager::shared()),
      m_consent(ConsentManager::shared()), m_prompts(PromptManager::shared()),
      m_legalDatabase(LegalDatabaseService::shared()), m_databaseUpdater(LegalDatabaseUpdater::shared()),
      m_validity(ValidityCheckService::shared()), m_pipelineSchemas(PipelineSchemaStore::shared()),
      m_lock(BiometricLockManager::shared()), m_notifications(NotificationCenter::shared()),
      m_language(std::make_unique<InterfaceLanguage>(m_defaults))
{
    m_readerModel = std::make_unique<ReaderModel>(m_defaults);
    m_readerPipeline = options.playbackFactory
        ? std::make_unique<ReaderPipeline>(*m_readerModel, std::move(options.playbackFactory))
        : std::make_unique<ReaderPipeline>(*m_readerModel);
    m_proposalState = std::make_unique<ProposalState>(m_defaults, LegalAnalysisCheckpoint::filePath());
    m_proposalScreen = std::make_unique<ProposalScreen>(*m_readerModel, *m_proposalState, m_prompts, m_legalDatabase);
}

AppServices::~AppServices()
{
    // The screen's tasks watch the state and the model: it goes first, the model last.
    m_proposalScreen.reset();
    m_proposalState.reset();
    m_readerPipeline.reset();
    m_readerModel.reset();
}

ContentServices AppServices::contentServices() const
{
    return ContentServices{
        .pipeline = *m_readerPipeline,
        .schemas = m_pipelineSchemas,
        .defaults = m_defaults,
        .language = *m_language,
        .notifications = m_notifications,
        .prompts = m_prompts,
        .consent = m_consent,
        .lock = m_lock,
        .databaseUpdater = m_databaseUpdater,
        .validity = m_validity,
        .proposal = *m_proposalScreen,
    };
}

}  // namespace pvx
