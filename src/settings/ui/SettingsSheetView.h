#pragma once

#include "common/AppearanceMode.h"
#include "common/Binding.h"
#include "localization/AppLanguage.h"

#include <QDialog>
#include <QList>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace pvx {

class BiometricLockManager;
class LegalDatabaseUpdater;
class PromptManager;
class PromptVersionPanel;
class ReaderModel;
class ToggleSwitch;
class UserDefaults;

// The settings sheet: appearance, the app lock switch, About (application and legal database
// versions, the maker's rows), the reader's current activity with a stop button, and the prompt
// version panel. Always dark, whatever appearance is chosen.
//
// The sheet holds no state: every row shows what the reader model, the user defaults, the
// application and the legal database's meta file say, and follows their changes in place. The meta
// file is read when the sheet opens and again whenever the updater reports another installed
// version or source.
//
// The flag that presents the sheet is its owner's. Every way of closing (the close button, Escape,
// the window manager) sets it false, so the owner's settings button opens the sheet again.
class SettingsSheetView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int minimumSheetWidth = 420;
    static constexpr int minimumSheetHeight = 560;
    static constexpr int idealSheetWidth = 480;

    // On the shared user defaults and the shared legal database updater.
    SettingsSheetView(ReaderModel &model, PromptManager &prompts, UserDefaults &defaults, LegalDatabaseUpdater &updater,
                      BiometricLockManager &lock, Binding<bool> isPresented, QWidget *parent = nullptr);

    ReaderModel &model() const { return m_model; }

    // Sets the presenting flag false (the close button).
    void dismiss();

    // Re-reads the legal database's meta file.
    void refreshLegalDatabase();
    // The line under the appearance and security cards that says a change made here could not be
    // written; hidden while there is nothing to say.
    QLabel *writeErrorLine() const { return m_writeError; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QScrollArea *buildScrollPage();
    void followChanges();
    QWidget *buildHeader();
    QWidget *buildAppearanceCard();
    QWidget *buildSecurityCard();
    QWidget *buildAboutCard();
    QHBoxLayout *buildAboutIdentity(QWidget *card);
    void addAboutVersions(QVBoxLayout *content, QWidget *card);
    void addAboutMaker(QVBoxLayout *content, QWidget *card);
    QWidget *buildActivityCard();
    QWidget *buildPromptsCard();

    void chooseAppearance(AppearanceMode mode);
    void refreshAppearance();
    void refreshSecurity();
    void refreshAboutTexts();
    void refreshActivity();
    void refreshPromptLanguage();
    void refreshWriteError();
    AppLanguage storedLanguage() const;

    ReaderModel &m_model;
    PromptManager &m_prompts;
    UserDefaults &m_defaults;
    LegalDatabaseUpdater &m_updater;
    BiometricLockManager &m_lock;
    Binding<bool> m_isPresented;

    QList<QAbstractButton *> m_segments;  // in the order of AppearanceMode
    QLabel *m_writeError = nullptr;
    // A change made on this sheet could not be written; cleared by the next write that succeeds.
    QString m_failedWrite;
    QLabel *m_securityTitle = nullptr;
    QLabel *m_lockLabel = nullptr;
    ToggleSwitch *m_lockSwitch = nullptr;

    QLabel *m_aboutTitle = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_versionBadge = nullptr;
    QLabel *m_legalDatabaseLabel = nullptr;
    QLabel *m_legalDatabaseBadge = nullptr;
    QLabel *m_originLabel = nullptr;
    QLabel *m_developerLabel = nullptr;
    QLabel *m_websiteLabel = nullptr;
    QLabel *m_contactLabel = nullptr;
    QLabel *m_privacyLabel = nullptr;
    QLabel *m_copyright = nullptr;
    QString m_legalDatabaseSource;

    QWidget *m_activeRow = nullptr;
    QWidget *m_idleRow = nullptr;
    QLabel *m_activityText = nullptr;
    QPushButton *m_stopButton = nullptr;

    PromptVersionPanel *m_promptPanel = nullptr;
};

}  // namespace pvx
