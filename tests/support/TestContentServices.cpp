#include "support/TestContentServices.h"

#include "backend/ConsentManager.h"
#include "common/NotificationCenter.h"
#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "legaldb/ValidityCheckService.h"
#include "localization/InterfaceLanguage.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderPipeline.h"
#include "settings/BiometricLockManager.h"

#include "backend/SessionManager.h"

namespace pvx::test {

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

TestContentServices::TestContentServices(ReaderPipeline &pipeline) : TestContentServices(pipeline, Own{}) {}

TestContentServices::TestContentServices(ReaderPipeline &pipeline, Own own)
    : m_language(std::make_unique<InterfaceLanguage>(UserDefaults::shared())),
      m_proposalState(std::make_unique<ProposalState>(UserDefaults::shared()))
{
    PromptManager &prompts = own.prompts ? *own.prompts : PromptManager::shared();
    m_proposalScreen =
        std::make_unique<ProposalScreen>(pipeline.model(), *m_proposalState, prompts, LegalDatabaseService::shared());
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
        .validity = ValidityCheckService::shared(),
        .proposal = *m_proposalScreen,
    });
}

TestContentServices::~TestContentServices()
{
    m_services.reset();
    m_proposalScreen.reset();
}

}  // namespace pvx::test
