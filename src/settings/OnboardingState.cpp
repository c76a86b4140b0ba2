#include "settings/OnboardingState.h"

#include "localization/UIStr.h"

#include <QPointer>

namespace pvx {

OnboardingState::OnboardingState(ConsentManager &consent, QObject *parent) : QObject(parent), m_consent(consent)
{
    connect(&m_consent, &ConsentManager::readFailureChanged, this, &OnboardingState::readFailureChanged);
}

void OnboardingState::selectType(UsageType type)
{
    if (isStoring())
        return;
    setSelectedType(type);
}

void OnboardingState::continueToTerms()
{
    setStep(Step::showTerms);
}

void OnboardingState::back()
{
    // While the keyring is being asked the answers must not change under the store.
    if (isStoring())
        return;
    setAccepted(false);
    setStoreFailure(std::nullopt);
    setStep(Step::chooseType);
}

void OnboardingState::toggleAccepted()
{
    if (isStoring())
        return;
    setAccepted(!accepted());
    if (!accepted())
        setStoreFailure(std::nullopt);
}

QCoro::Task<void> OnboardingState::finish()
{
    if (!canFinish())
        co_return;
    QPointer<OnboardingState> self(this);
    setStoreFailure(std::nullopt);
    setStoring(true);
    auto storing = m_consent.storeConsent(selectedType());
    const std::optional<ConsentManager::KeychainFailure> failure = co_await storing;
    // A stored acceptance ends the onboarding, and the panel with this state may be gone by now.
    if (!self)
        co_return;
    setStoring(false);
    setStoreFailure(failure);
}

void OnboardingState::continueForThisRunOnly()
{
    if (!accepted() || isStoring())
        return;
    m_consent.acceptForThisRun(selectedType());
}

QCoro::Task<void> OnboardingState::retryRead()
{
    auto reading = m_consent.reload();
    co_await reading;
}

void OnboardingState::setStoreFailure(std::optional<ConsentManager::KeychainFailure> failure)
{
    if (m_storeFailure == failure)
        return;
    m_storeFailure = std::move(failure);
    Q_EMIT storeFailureChanged();
}

// The onboarding's own texts follow the interface rule: Hungarian, German and Polish have their
// own, every other language takes the English one.

QString OnboardingState::storeFailedTitle(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::onboardingStoreFailed, language);
}

QString OnboardingState::readFailedTitle(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::onboardingReadFailed, language);
}

QString OnboardingState::failureReason(AppLanguage language, const ConsentManager::KeychainFailure &failure)
{
    // The keyring's own message (a D-Bus error name, a service file that is missing) says nothing
    // to the user; the consent store writes it to the log, and the panel says what it means.
    switch (failure.status) {
    case Keychain::Status::unavailable:
        return UIStr::keyringUnavailable(language);
    case Keychain::Status::denied:
        return UIStr::keyringDenied(language);
    case Keychain::Status::ok:
    case Keychain::Status::notFound:
    case Keychain::Status::failed:
        break;
    }
    return UIStr::keyringFailed(language);
}

QString OnboardingState::retryText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::onboardingRetry, language);
}

QString OnboardingState::runOnlyText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::onboardingRunOnly, language);
}

QString OnboardingState::storingText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::onboardingStoring, language);
}

QString OnboardingState::backText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::onboardingBack, language);
}

}  // namespace pvx

#include "moc_OnboardingState.cpp"
