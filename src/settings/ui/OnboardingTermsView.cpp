#include "settings/ui/OnboardingTermsView.h"

#include "backend/ConsentManager.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pvx {

namespace {

// Hungarian only for now; the interface text table brings the other languages and the full terms.
const QString titleText = QStringLiteral("Hogyan használod az appot?");
const QString subtitleText = QStringLiteral("A feltételek a felhasználás módjától függenek.");
const QString personalTitle = QStringLiteral("Magánszemélyként");
const QString personalDescription = QStringLiteral("Saját ügyeim intézéséhez, okmányaim olvasásához.");
const QString professionalTitle = QStringLiteral("Szakmailag / Üzletileg");
const QString professionalDescription = QStringLiteral("Ügyvéd, jogtanácsos, ügyintéző, vállalkozás.");
const QString termsPersonalTitle = QStringLiteral("Saját felelősségre való használat");
const QString termsProfessionalTitle = QStringLiteral("Szakmai titoktartás és GDPR");
const QString termsPersonalOpening =
    QStringLiteral("Ezt az applikációt saját felelősségemre, kizárólag tájékoztatási célból használom.");
const QString termsProfessionalOpening = QStringLiteral(
    "Ezt az applikációt szakmai vagy üzleti célból, ügyfél vagy érintett fél adatainak feldolgozásával használom.");
const QString acceptText = QStringLiteral("Elolvastam és elfogadom a feltételeket.");
const QString continueText = QStringLiteral("Folytatás");
const QString backText = QStringLiteral("Vissza");

QPushButton *makeCard(const QString &title, const QString &description, const QString &name, QWidget *parent)
{
    auto *card = new QPushButton(title + QLatin1Char('\n') + description, parent);
    card->setObjectName(name);
    card->setCheckable(true);
    card->setMinimumHeight(64);
    card->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 13px; border-radius: 12px; }"));
    return card;
}

}  // namespace

OnboardingTermsView::OnboardingTermsView(QWidget *parent) : OnboardingTermsView(ConsentManager::shared(), parent) {}

OnboardingTermsView::OnboardingTermsView(ConsentManager &consent, QWidget *parent) : QWidget(parent), m_consent(consent)
{
    setObjectName(QStringLiteral("onboardingTermsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 16, 28, 28);
    m_steps = new QStackedWidget(this);
    layout->addWidget(m_steps);
    buildTypeStep();
    buildTermsStep();
    selectType(UsageType::personal);
    showStep(Step::chooseType);
}

void OnboardingTermsView::buildTypeStep()
{
    auto *page = new QWidget(m_steps);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();

    auto *title = new QLabel(titleText, page);
    title->setObjectName(QStringLiteral("onboardingTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);

    auto *subtitle = new QLabel(subtitleText, page);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    layout->addWidget(subtitle);
    layout->addSpacing(24);

    m_personalCard = makeCard(personalTitle, personalDescription, QStringLiteral("personalCard"), page);
    m_professionalCard = makeCard(professionalTitle, professionalDescription, QStringLiteral("professionalCard"), page);
    layout->addWidget(m_personalCard);
    layout->addWidget(m_professionalCard);
    connect(m_personalCard, &QPushButton::clicked, this, [this] { selectType(UsageType::personal); });
    connect(m_professionalCard, &QPushButton::clicked, this, [this] { selectType(UsageType::professional); });
    layout->addSpacing(24);

    auto *next = new QPushButton(continueText, page);
    next->setObjectName(QStringLiteral("typeContinueButton"));
    next->setMinimumWidth(220);
    connect(next, &QPushButton::clicked, this, [this] { showStep(Step::showTerms); });
    layout->addWidget(next, 0, Qt::AlignHCenter);
    layout->addStretch();
    m_steps->addWidget(page);
}

void OnboardingTermsView::buildTermsStep()
{
    auto *page = new QWidget(m_steps);
    auto *layout = new QVBoxLayout(page);

    auto *back = new QPushButton(backText, page);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, [this] {
        m_acceptBox->setChecked(false);
        showStep(Step::chooseType);
    });
    layout->addWidget(back, 0, Qt::AlignLeft);

    m_termsTitle = new QLabel(page);
    m_termsTitle->setObjectName(QStringLiteral("termsTitle"));
    QFont font = m_termsTitle->font();
    font.setBold(true);
    m_termsTitle->setFont(font);
    layout->addWidget(m_termsTitle);

    m_termsBox = new QPlainTextEdit(page);
    m_termsBox->setObjectName(QStringLiteral("termsBox"));
    m_termsBox->setReadOnly(true);
    m_termsBox->setMaximumHeight(280);
    layout->addWidget(m_termsBox);

    m_acceptBox = new QCheckBox(acceptText, page);
    m_acceptBox->setObjectName(QStringLiteral("acceptBox"));
    connect(m_acceptBox, &QCheckBox::toggled, this, [this](bool checked) {
        m_accepted = checked;
        m_finishButton->setEnabled(checked);
    });
    layout->addWidget(m_acceptBox);
    layout->addStretch();

    m_finishButton = new QPushButton(continueText, page);
    m_finishButton->setObjectName(QStringLiteral("termsContinueButton"));
    m_finishButton->setMinimumWidth(220);
    m_finishButton->setEnabled(false);
    connect(m_finishButton, &QPushButton::clicked, this, &OnboardingTermsView::finish);
    layout->addWidget(m_finishButton, 0, Qt::AlignHCenter);
    m_steps->addWidget(page);
}

void OnboardingTermsView::selectType(UsageType type)
{
    m_selectedType = type;
    m_personalCard->setChecked(type == UsageType::personal);
    m_professionalCard->setChecked(type == UsageType::professional);
}

void OnboardingTermsView::showStep(Step step)
{
    m_step = step;
    if (step == Step::showTerms) {
        const bool professional = m_selectedType == UsageType::professional;
        m_termsTitle->setText(professional ? termsProfessionalTitle : termsPersonalTitle);
        m_termsBox->setPlainText(professional ? termsProfessionalOpening : termsPersonalOpening);
    }
    m_steps->setCurrentIndex(step == Step::chooseType ? 0 : 1);
}

void OnboardingTermsView::finish()
{
    if (!m_accepted)
        return;
    // The type first: it is stored before the acceptance that ends the onboarding.
    m_consent.setUsageType(m_selectedType);
    m_consent.setTermsAccepted(true);
}

}  // namespace pvx
