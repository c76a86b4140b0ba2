#pragma once

#include "settings/ui/BiometricLockView.h"
#include "settings/ui/OnboardingTermsView.h"

#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QStackedLayout;

namespace pvx {

class BiometricLockManager;
class ConsentManager;
class ContentView;
class ContentViewState;

// The root of the main window: the onboarding until the terms are accepted, then the main content,
// with the lock screen over it while the application is locked. Nothing is decided before the
// consent store has heard from the keychain, so a user who has accepted never sees the onboarding
// flash by. Also requests the dark palette for every stored appearance value.
class ContentViewGate : public QWidget
{
    Q_OBJECT

public:
    enum class Page { waiting, onboarding, content };

    // The content view works on the window's view state, which outlives it; the consent store and
    // the lock are the ones of the state's services.
    explicit ContentViewGate(ContentViewState &state, QWidget *parent = nullptr);

    static constexpr int switchDurationMs = 300;
    static constexpr int lockFadeDurationMs = 200;

    Page page() const { return m_page; }
    bool isLockShown() const;
    bool requestsDarkScheme() const { return m_darkScheme; }

    ContentView *contentView() const { return m_content; }
    OnboardingTermsView *onboardingView() const { return m_onboarding; }
    BiometricLockView *lockView() const { return m_lockView; }

    // True for the stored appearance values "dark", "automatic" and "light", which all ask for the
    // dark palette; any other text leaves the desktop's own.
    static bool requestsDarkScheme(const QString &appearanceModeRaw);

Q_SIGNALS:
    void pageChanged(pvx::ContentViewGate::Page page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void decide();
    void showPage(Page page);
    void updateLock();
    void updateColourScheme();
    void fadeIn(QWidget *widget, int durationMs);

    ContentViewState &m_state;
    ConsentManager &m_consent;
    BiometricLockManager &m_lock;
    Page m_page = Page::waiting;
    bool m_darkScheme = false;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_waiting = nullptr;
    QWidget *m_contentPage = nullptr;
    ContentView *m_content = nullptr;
    QPointer<OnboardingTermsView> m_onboarding;
    QPointer<BiometricLockView> m_lockView;
};

}  // namespace pvx
