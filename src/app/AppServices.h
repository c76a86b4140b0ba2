#pragma once

#include "mainwindow/ContentServices.h"
#include "platform/AudioPlayback.h"

#include <QObject>

#include <memory>

namespace pvx {

class ActivityList;
class BiometricLockManager;
class BusyFlagBinder;
class CalendarStore;
class ConsentManager;
class DeadlineManager;
class AudioCapture;
class DictaphoneCardController;
class DictaphoneCardState;
class InterfaceLanguage;
class LegalDatabaseService;
class LegalDatabaseUpdater;
class NotificationCenter;
class NotificationScheduler;
class PipelineSchemaStore;
class PromptManager;
class ProposalScreen;
class ProposalState;
class QtTranslations;
class ReaderModel;
class ReaderPipeline;
class ScannerCardState;
class ScannerDevices;
class SessionManager;
class UserDefaults;

// The application's long-lived services, built once at start and handed down from here through
// constructors: nothing below the application looks a service up. The stores, the session and
// consent, the deadline book, the prompt manager, the legal database with its updater, the lock,
// the reader's model and pipeline, the proposal screen with its state, the scanners and the scanner
// card's state all live as long as this
// object. Every long operation's activity is listed once, here, in the one activity list the status
// item, the process board and the menus observe. The services that keep a process-wide accessor are the same instances
// that accessor gives, so a service reached either way is one object.
class AppServices : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // The players of the reader's pipeline; none: real playback.
        AudioPlaybackFactory playbackFactory;
    };

    explicit AppServices(QObject *parent = nullptr);
    AppServices(Options options, QObject *parent = nullptr);
    ~AppServices() override;

    UserDefaults &defaults() const { return m_defaults; }
    InterfaceLanguage &language() const { return *m_language; }
    SessionManager &session() const { return m_session; }
    ConsentManager &consent() const { return *m_consent; }
    PromptManager &prompts() const { return m_prompts; }
    LegalDatabaseService &legalDatabase() const { return m_legalDatabase; }
    LegalDatabaseUpdater &databaseUpdater() const { return m_databaseUpdater; }
    // The validity service with its cache, made on the first call (from any thread): the views get
    // this provider, so the cache is opened only when a letter's citations are first checked.
    ValidityCheckProvider validity() const;
    PipelineSchemaStore &pipelineSchemas() const { return m_pipelineSchemas; }
    BiometricLockManager &lock() const { return *m_lock; }
    NotificationCenter &notifications() const { return m_notifications; }
    ReaderModel &readerModel() const { return *m_readerModel; }
    ReaderPipeline &readerPipeline() const { return *m_readerPipeline; }
    ProposalState &proposalState() const { return *m_proposalState; }
    ProposalScreen &proposalScreen() const { return *m_proposalScreen; }
    ActivityList &activities() const { return *m_activities; }
    DeadlineManager &deadlines() const { return *m_deadlines; }
    CalendarStore &calendar() const { return *m_calendar; }
    NotificationScheduler &reminders() const { return *m_reminders; }
    // The scanners (through SANE) and the scanner card's state.
    ScannerDevices &scanners() const { return *m_scanners; }
    ScannerCardState &scanner() const { return *m_scanner; }
    // The audio inputs and the dictaphone card's state with its recorder and playback.
    AudioCapture &audioCapture() const { return *m_audioCapture; }
    DictaphoneCardController &dictaphone() const { return *m_dictaphone; }

    // What the main window's content works with.
    ContentServices contentServices() const;

private:
    UserDefaults &m_defaults;
    SessionManager &m_session;
    // Made here with the session and the defaults above, for the whole run.
    std::unique_ptr<ConsentManager> m_consent;
    PromptManager &m_prompts;
    LegalDatabaseService &m_legalDatabase;
    LegalDatabaseUpdater &m_databaseUpdater;
    PipelineSchemaStore &m_pipelineSchemas;
    std::unique_ptr<BiometricLockManager> m_lock;
    NotificationCenter &m_notifications;
    std::unique_ptr<InterfaceLanguage> m_language;
    // Qt's own texts (dialog buttons, file dialogs) in the interface language.
    std::unique_ptr<QtTranslations> m_qtTranslations;
    std::unique_ptr<ActivityList> m_activities;
    std::unique_ptr<ReaderModel> m_readerModel;
    std::unique_ptr<ReaderPipeline> m_readerPipeline;
    std::unique_ptr<ProposalState> m_proposalState;
    std::unique_ptr<ProposalScreen> m_proposalScreen;
    std::unique_ptr<CalendarStore> m_calendar;
    std::unique_ptr<NotificationScheduler> m_reminders;
    std::unique_ptr<DeadlineManager> m_deadlines;
    std::unique_ptr<BusyFlagBinder> m_busyFlags;
    std::unique_ptr<ScannerDevices> m_scanners;
    std::unique_ptr<ScannerCardState> m_scanner;
    std::unique_ptr<AudioCapture> m_audioCapture;
    std::unique_ptr<DictaphoneCardState> m_dictaphoneState;
    std::unique_ptr<DictaphoneCardController> m_dictaphone;
};

}  // namespace pvx
