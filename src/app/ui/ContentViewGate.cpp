#include "app/ui/ContentViewGate.h"

#include "backend/ConsentManager.h"
#include "common/Animations.h"
#include "common/AppearanceMode.h"
#include "common/UserDefaults.h"
#include "common/ui/DarkPalette.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/ContentView.h"
#include "settings/BiometricLockManager.h"
#include "settings/ui/BiometricLockView.h"
#include "settings/ui/OnboardingTermsView.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

namespace pvx {

namespace {

// Fades `widget` from transparent to opaque (or back) and then drops the effect, which would
// otherwise keep rendering it through an offscreen buffer.
void animateOpacity(QWidget *widget, qreal from, qreal to, int durationMs, std::function<void()> done = {})
{
    const int duration = Animations::duration(durationMs);
    if (duration <= 0) {
        widget->setGraphicsEffect(nullptr);
        if (done)
            done();
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(from);
    widget->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(duration);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget, done] {
        widget->setGraphicsEffect(nullptr);
        if (done)
            done();
    });
    animation->start();
}

}  // namespace

ContentViewGate::ContentViewGate(ContentViewState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_consent(state.services().consent), m_lock(state.services().lock)
{
    setObjectName(QStringLiteral("contentViewGate"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    // Shown only for the moment the keychain takes to answer: empty, so nothing flashes.
    m_waiting = new QWidget(this);
    m_waiting->setObjectName(QStringLiteral("gateWaiting"));
    m_stack->addWidget(m_waiting);

    m_contentPage = new QWidget(this);
    m_contentPage->setObjectName(QStringLiteral("gateContentPage"));
    auto *contentLayout = new QVBoxLayout(m_contentPage);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_content = new ContentView(state, m_contentPage);
    contentLayout->addWidget(m_content);
    // The lock screen is a child of the page laid over the content, so it follows the page's size.
    m_contentPage->installEventFilter(this);
    m_stack->addWidget(m_contentPage);
    m_stack->setCurrentWidget(m_waiting);

    connect(&m_consent, &ConsentManager::loadedChanged, this, &ContentViewGate::decide);
    connect(&m_consent, &ConsentManager::termsAcceptedChanged, this, &ContentViewGate::decide);
    connect(&m_lock, &BiometricLockManager::isLockedChanged, this, &ContentViewGate::updateLock);
    connect(&m_state.services().defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == Settings::appearanceMode.key)
            updateColourScheme();
    });
    updateColourScheme();
    decide();
}

bool ContentViewGate::requestsDarkScheme(const QString &appearanceModeRaw)
{
    // Every appearance setting asks for the dark look.
    return fromRaw<AppearanceMode>(appearanceModeRaw).has_value();
}

bool ContentViewGate::isLockShown() const
{
    return m_lockView && !m_lockView->isHidden();
}

void ContentViewGate::decide()
{
    if (!m_consent.isLoaded()) {
        showPage(Page::waiting);
        return;
    }
    showPage(m_consent.termsAccepted() ? Page::content : Page::onboarding);
}

void ContentViewGate::showPage(Page page)
{
    if (page == m_page)
        return;
    const Page previous = m_page;
    m_page = page;

    if (page == Page::onboarding && !m_onboarding) {
        // A fresh onboarding every time it is shown, starting at the first step.
        m_onboarding = new OnboardingTermsView(m_consent, m_state.services().language, this);
        m_stack->addWidget(m_onboarding);
    }

    QWidget *target = page == Page::waiting ? m_waiting
        : page == Page::onboarding          ? m_onboarding.data()
                                            : m_contentPage;
    m_stack->setCurrentWidget(target);

    if (page != Page::onboarding && m_onboarding) {
        // Deleted later: this may run inside the onboarding's own Continue click.
        m_stack->removeWidget(m_onboarding);
        m_onboarding->hide();
        m_onboarding->deleteLater();
        m_onboarding = nullptr;
    }

    // Leaving the empty waiting page is no change the user saw; accepting the terms is.
    if (previous != Page::waiting)
        fadeIn(target, switchDurationMs);
    updateLock();
    Q_EMIT pageChanged(page);
}

void ContentViewGate::fadeIn(QWidget *widget, int durationMs)
{
    animateOpacity(widget, 0.0, 1.0, durationMs);
}

void ContentViewGate::updateLock()
{
    // Nothing lies over the onboarding; a lock set meanwhile shows once the content does.
    const bool wanted = m_page == Page::content && m_lock.isLocked();
    // The veil stops the mouse; keys must not reach the content through it either.
    m_content->setEnabled(!wanted);
    if (wanted && !m_lockView) {
        m_lockView = new BiometricLockView(m_lock, m_state.services().language, m_contentPage);
        m_lockView->setGeometry(m_contentPage->rect());
        m_lockView->raise();
        m_lockView->show();
        animateOpacity(m_lockView, 0.0, 1.0, lockFadeDurationMs);
    } else if (!wanted && m_lockView) {
        QPointer<BiometricLockView> leaving = m_lockView;
        m_lockView = nullptr;
        animateOpacity(leaving, 1.0, 0.0, lockFadeDurationMs, [leaving] {
            if (leaving) {
                leaving->hide();
                leaving->deleteLater();
            }
        });
    }
}

void ContentViewGate::updateColourScheme()
{
    m_darkScheme = requestsDarkScheme(Settings::value(m_state.services().defaults, Settings::appearanceMode));
    setPalette(m_darkScheme ? DarkPalette::palette() : style()->standardPalette());
}

bool ContentViewGate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_contentPage && event->type() == QEvent::Resize) {
        for (BiometricLockView *lock : m_contentPage->findChildren<BiometricLockView *>(Qt::FindDirectChildrenOnly))
            lock->setGeometry(m_contentPage->rect());
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pvx

#include "moc_ContentViewGate.cpp"
