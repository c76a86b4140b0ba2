#pragma once

#include "backend/UsageType.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace pvx {

class ConsentManager;

// The first-run screen in two steps: the usage type (personal preselected), then the terms of that
// type, which must be ticked before Continue stores the type and then the acceptance. Nothing is
// stored before that last Continue.
class OnboardingTermsView : public QWidget
{
    Q_OBJECT

public:
    enum class Step { chooseType, showTerms };

    explicit OnboardingTermsView(QWidget *parent = nullptr);  // on ConsentManager::shared()
    explicit OnboardingTermsView(ConsentManager &consent, QWidget *parent = nullptr);

    Step step() const { return m_step; }
    UsageType selectedType() const { return m_selectedType; }
    bool accepted() const { return m_accepted; }

private:
    void buildTypeStep();
    void buildTermsStep();
    void selectType(UsageType type);
    void showStep(Step step);
    void finish();

    ConsentManager &m_consent;
    Step m_step = Step::chooseType;
    UsageType m_selectedType = UsageType::personal;
    bool m_accepted = false;

    QStackedWidget *m_steps = nullptr;
    QPushButton *m_personalCard = nullptr;
    QPushButton *m_professionalCard = nullptr;
    QLabel *m_termsTitle = nullptr;
    QPlainTextEdit *m_termsBox = nullptr;
    QCheckBox *m_acceptBox = nullptr;
    QPushButton *m_finishButton = nullptr;
};

}  // namespace pvx
