#include "app/AppServices.h"

#include "activity/ActivityList.h"
#include "app/ActivityRegistration.h"
#include "app/BusyFlagBinder.h"
#include "backend/ConsentManager.h"
#include "backend/SessionManager.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/NotificationCenter.h"
#include "common/UserDefaults.h"
#include "deadlines/DeadlineManager.h"
#include "dictaphone/DictaphoneCardController.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphoneRecordingStore.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "legaldb/ValidityCheckService.h"
#include "localization/InterfaceLanguage.h"
#include "localization/QtTranslations.h"
#include "platform/CalendarStore.h"
#include "platform/NotificationScheduler.h"
#include "platform/Notifications.h"
#include "platform/PulseAudioCapture.h"
#include "platform/QtAudioPlayback.h"
#include "platform/SaneScannerDevices.h"
#include "prompts/PromptManager.h"
#include "proposal/LegalAnalysisCheckpoint.h"
#include "proposal/ProposalState.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/ScannerReaderSide.h"
#include "scanner/ScannerCardState.h"
#include "settings/BiometricLockManager.h"

namespace pvx {

AppServices::AppServices(QObject *parent) : AppServices(Options{}, parent) {}

AppServices::AppServices(Options options, QObject *parent)
    : QObject(parent), m_defaults(UserDefaults::shared()), m_session(SessionManager::shared()),
      m_consent(std::make_unique<ConsentManager>(ConsentManager::Options{.session = &m_session})),
      m_prompts(PromptManager::shared()), m_legalDatabase(LegalDatabaseService::shared()),
      m_databaseUpdater(LegalDatabaseUpdater::shared()),
      m_pipelineSchemas(PipelineSchemaStore::shared()), m_lock(std::make_unique<BiometricLockManager>(m_defaults)),
      m_notifications(NotificationCenter::shared()), m_language(std::make_unique<InterfaceLanguage>(m_defaults)),
      m_activities(std::make_unique<ActivityList>())
{
    m_qtTranslations = std::make_unique<QtTranslations>(*m_language);
    m_readerModel = std::make_unique<ReaderModel>(m_defaults);
    m_readerPipeline = options.playbackFactory
        ? std::make_unique<ReaderPipeline>(*m_readerModel, std::move(options.playbackFactory))
        : std::make_unique<ReaderPipeline>(*m_readerModel);
    m_proposalState = std::make_unique<ProposalState>(m_defaults, LegalAnalysisCheckpoint::filePath());
    m_proposalScreen = std::make_unique<ProposalScreen>(*m_readerModel, *m_proposalState, m_prompts, m_legalDatabase);
    // The one deadline store of the run, with the calendar folder and the pending reminders; it
    // reads the stored book now.
    m_calendar = std::make_unique<CalendarStore>();
    m_reminders = std::make_unique<NotificationScheduler>(Notifications::instance(), Clock::system());
    m_deadlines = std::make_unique<DeadlineManager>(m_defaults, Clock::system(), *m_calendar, *m_reminders);
    // A pending-reminders file that was lost or could not be read costs no reminder of the book.
    m_deadlines->restoreMissingReminders();
    m_busyFlags = std::make_unique<BusyFlagBinder>(*m_activities, *m_readerModel);
    registerActivities(*m_activities, *m_readerPipeline, *m_proposalScreen, m_databaseUpdater);
    // The one SANE instance of the process; discovery starts when the scanner card is first on
    // screen and then runs for the rest of the run.
    m_scanners = std::make_unique<SaneScannerDevices>();
    m_scanner = std::make_unique<ScannerCardState>(*m_scanners, *m_language, scannerReaderSide(*m_readerPipeline));
    m_activities->add(m_scanner->activity());
    // The dictaphone lives for the whole run, so a recording goes on whatever the card does.
    m_audioCapture = std::make_unique<PulseAudioCapture>();
    m_dictaphoneState = std::make_unique<DictaphoneCardState>(*m_readerModel, m_defaults);
    m_dictaphone = std::make_unique<DictaphoneCardController>(
        *m_dictaphoneState, m_readerPipeline->intake(), *m_audioCapture, Clock::system(),
        [] { return std::unique_ptr<AudioPlayback>(std::make_unique<QtAudioPlayback>()); }, QtTicker::factory(),
        Dialogs::instance(),
        DictaphoneCardController::Folders{.recordings = DictaphoneRecordingStore::defaultFolder(),
                                          .tests = AppPaths::workDir()});
}

AppServices::~AppServices()
{
    // The binder and the screen's tasks watch the state and the model: they go first, the model and
    // the list of activities last.
    m_dictaphone.reset();
    m_dictaphoneState.reset();
    m_audioCapture.reset();
    m_scanner.reset();
    m_scanners.reset();
    m_busyFlags.reset();
    m_deadlines.reset();
    m_reminders.reset();
    m_calendar.reset();
    m_proposalScreen.reset();
    m_proposalState.reset();
    m_readerPipeline.reset();
    m_readerModel.reset();
    m_activities.reset();
    m_qtTranslations.reset();
}

ValidityCheckProvider AppServices::validity() const
{
    return []() -> ValidityCheckService & { return ValidityCheckService::shared(); };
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
        .consent = *m_consent,
        .lock = *m_lock,
        .databaseUpdater = m_databaseUpdater,
        .validity = validity(),
        .proposal = *m_proposalScreen,
        .scanner = *m_scanner,
        .dictaphone = *m_dictaphone,
        .deadlines = m_deadlines.get(),
        .clock = &Clock::system(),
    };
}

}  // namespace pvx

#include "moc_AppServices.cpp"
