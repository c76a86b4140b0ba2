#pragma once

#include "backend/ConsentManager.h"
#include "backend/UsageType.h"
#include "common/Property.h"
#include "localization/AppLanguage.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace pvx {

// The first-run onboarding: the usage type (personal preselected), then the terms of that type,
// which must be ticked before the answers are stored. Storing is awaited: the onboarding ends only
// when the keyring took both answers; when it did not, the failure stays here for the panel to say
// why, with a retry and the choice to go on for this run only. Starts afresh with every panel.
class OnboardingState : public QObject
{
    Q_OBJECT

public:
    enum class Step { chooseType, showTerms };
    Q_ENUM(Step)

    explicit OnboardingState(ConsentManager &consent, QObject *parent = nullptr);

    PVX_READONLY_PROPERTY(Step, step, setStep, Step::chooseType);
    PVX_READONLY_PROPERTY(UsageType, selectedType, setSelectedType, UsageType::personal);
    PVX_READONLY_PROPERTY(bool, accepted, setAccepted, false);
    // True while the answers are being stored: Continue is busy and the panel keeps still.
    PVX_READONLY_PROPERTY(bool, isStoring, setStoring, false);

public:
    ConsentManager &consent() const { return m_consent; }

    void selectType(UsageType type);
    // Step one's Continue: always allowed, the preselected type is a valid answer.
    void continueToTerms();
    // Back to the type; the tick is cleared, the type kept.
    void back();
    void toggleAccepted();
    bool canFinish() const { return accepted() && !isStoring(); }

    // The last Continue (and its Retry): stores the type and then the acceptance. Nothing unless
    // the terms are ticked; one store at a time.
    QCoro::Task<void> finish();
    // After a failed store: the answers count for this run, nothing is stored.
    void continueForThisRunOnly();

    // The last store's failure; cleared by the next attempt and by going back.
    std::optional<ConsentManager::KeychainFailure> storeFailure() const { return m_storeFailure; }
    // The keyring could not be read at launch (the consent store's failure, followed here).
    std::optional<ConsentManager::KeychainFailure> readFailure() const { return m_consent.readFailure(); }
    QCoro::Task<void> retryRead();

    // The panel's texts about the keyring, in `language`.
    static QString storeFailedTitle(AppLanguage language);
    static QString readFailedTitle(AppLanguage language);
    // Why the keyring failed, in the user's words: no keyring, refused or cancelled, or another
    // failure. The keyring's own message goes to the log only.
    static QString failureReason(AppLanguage language, const ConsentManager::KeychainFailure &failure);
    static QString retryText(AppLanguage language);
    static QString runOnlyText(AppLanguage language);
    static QString storingText(AppLanguage language);
    static QString backText(AppLanguage language);

Q_SIGNALS:
    void storeFailureChanged();
    void readFailureChanged();

private:
    void setStoreFailure(std::optional<ConsentManager::KeychainFailure> failure);

    ConsentManager &m_consent;
    std::optional<ConsentManager::KeychainFailure> m_storeFailure;
};

}  // namespace pvx
