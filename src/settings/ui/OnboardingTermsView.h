#pragma once

#include "backend/UsageType.h"
#include "localization/AppLanguage.h"
#include "settings/OnboardingState.h"

#include <QWidget>

class QLabel;
class QCheckBox;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace pvx {

class ConsentManager;
class InterfaceLanguage;
class OnboardingStepDots;
class OnboardingUsageCard;

// The first-run panel: a fixed 520 × 620 panel centred in the window, in two steps, the usage type
// (personal preselected) and then the terms of that type, which must be ticked before Continue
// stores the answers. It observes an OnboardingState of its own; while the answers are stored
// Continue is busy, and when the keyring did not take them the panel says why and offers a retry
// and going on for this run only. Texts follow the interface language.
class OnboardingTermsView : public QWidget
{
    Q_OBJECT

public:
    using Step = OnboardingState::Step;

    OnboardingTermsView(ConsentManager &consent, InterfaceLanguage &language, QWidget *parent = nullptr);

    static constexpr QSize panelSize{520, 620};

    OnboardingState &state() { return *m_state; }
    Step step() const { return m_state->step(); }
    UsageType selectedType() const { return m_state->selectedType(); }
    bool accepted() const { return m_state->accepted(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildTypeStep();
    QWidget *buildTermsStep();
    QTextEdit *buildTermsBox(QWidget *page);
    QWidget *buildStoreFailureBox(QWidget *page);
    void refresh();
    void retranslate();
    AppLanguage language() const;

    InterfaceLanguage &m_language;
    OnboardingState *m_state = nullptr;

    QWidget *m_panel = nullptr;
    QStackedWidget *m_steps = nullptr;
    QPushButton *m_back = nullptr;
    QWidget *m_backSpacer = nullptr;
    OnboardingStepDots *m_dots = nullptr;

    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    OnboardingUsageCard *m_personalCard = nullptr;
    OnboardingUsageCard *m_professionalCard = nullptr;
    QPushButton *m_typeContinue = nullptr;
    QWidget *m_readFailureBox = nullptr;
    QLabel *m_readFailureTitle = nullptr;
    QLabel *m_readFailureReason = nullptr;
    QPushButton *m_readRetry = nullptr;

    QLabel *m_termsSymbol = nullptr;
    QLabel *m_termsTitle = nullptr;
    QTextEdit *m_termsBox = nullptr;
    QCheckBox *m_acceptRow = nullptr;
    QPushButton *m_finish = nullptr;
    QWidget *m_storeFailureBox = nullptr;
    QLabel *m_storeFailureTitle = nullptr;
    QLabel *m_storeFailureReason = nullptr;
    QPushButton *m_storeRetry = nullptr;
    QPushButton *m_runOnly = nullptr;
    QString m_shownTermsKey;
};

}  // namespace pvx
