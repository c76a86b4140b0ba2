#include "settings/ui/BiometricLockView.h"

#include "common/StartTask.h"
#include "common/ui/Style.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"
#include "settings/BiometricLockManager.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTimer>

#include <chrono>

namespace pvx {

namespace {

QLabel *makeLockLabel(QWidget *parent, const char *name, int pixels, QFont::Weight weight, int alpha)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    label->setFont(font);
    Style::setCaption(label, QColor(255, 255, 255, alpha));
    return label;
}

}  // namespace

void BiometricLockView::askForCheck()
{
    // The check runs even if the screen goes away meanwhile: the manager outlives every view.
    startTask([lock = &m_lock, reason = reasonText()]() -> QCoro::Task<void> { co_await lock->authenticate(reason); });
}

BiometricLockView::BiometricLockView(BiometricLockManager &lock, InterfaceLanguage &language, QWidget *parent)
    : QWidget(parent), m_lock(lock), m_language(language)
{
    setObjectName(QStringLiteral("biometricLockView"));
    // Clicks and keys must not reach the content below.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 0, 40, 24);
    layout->addStretch(3);

    // While the check runs: why, and what to do (the desktop shows no prompt of its own).
    m_checkingBox = new QWidget(this);
    auto *checking = new QVBoxLayout(m_checkingBox);
    checking->setContentsMargins(0, 0, 0, 0);
    checking->setSpacing(6);
    m_reason = makeLockLabel(m_checkingBox, "biometricReason", 15, QFont::DemiBold, 217);
    m_prompt = makeLockLabel(m_checkingBox, "biometricPrompt", 13, QFont::Normal, 140);
    checking->addWidget(m_reason);
    checking->addWidget(m_prompt);
    layout->addWidget(m_checkingBox);

    // After a failed check: say so and offer another try.
    m_failedBox = new QWidget(this);
    auto *failed = new QVBoxLayout(m_failedBox);
    failed->setContentsMargins(0, 0, 0, 0);
    failed->setSpacing(14);
    m_subtitle = makeLockLabel(m_failedBox, "biometricLockSubtitle", 15, QFont::DemiBold, 217);
    failed->addWidget(m_subtitle);
    m_unlock = new QPushButton(m_failedBox);
    m_unlock->setObjectName(QStringLiteral("biometricUnlockButton"));
    m_unlock->setCursor(Qt::PointingHandCursor);
    m_unlock->setMinimumWidth(160);
    QFont bold = m_unlock->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    m_unlock->setFont(bold);
    Style::setFilledButton(m_unlock, Qt::black, Qt::white, 10, QStringLiteral("10px 24px"));
    connect(m_unlock, &QPushButton::clicked, this, [this] { askForCheck(); });
    failed->addWidget(m_unlock, 0, Qt::AlignHCenter);
    layout->addWidget(m_failedBox);

    layout->addStretch(4);
    m_title = makeLockLabel(this, "biometricLockTitle", 13, QFont::Medium, 89);
    layout->addWidget(m_title);

    connect(&m_lock, &BiometricLockManager::authFailedChanged, this, &BiometricLockView::refresh);
    connect(&m_lock, &BiometricLockManager::isCheckingChanged, this, &BiometricLockView::refresh);
    connect(&m_lock, &BiometricLockManager::applicationActiveChanged, this, &BiometricLockView::refresh);
    connect(&m_language, &InterfaceLanguage::languageChanged, this, &BiometricLockView::refresh);
    refresh();
}

QString BiometricLockView::reasonText() const
{
    return UIStr::label(UIStr::LabelKey::biometricReasonText, m_language.language());
}

void BiometricLockView::refresh()
{
    const AppLanguage lang = m_language.language();
    using K = UIStr::LabelKey;
    m_title->setText(UIStr::label(K::biometricLockTitle, lang));
    m_reason->setText(UIStr::label(K::biometricReasonText, lang));
    m_prompt->setText(UIStr::label(K::biometricTouchIDPrompt, lang));
    m_subtitle->setText(UIStr::label(K::biometricLockSubtitle, lang));
    m_unlock->setText(UIStr::label(K::biometricUnlockBtn, lang));
    m_unlock->setAccessibleName(m_unlock->text());
    // The finger is asked for only while the reader is really listening (the application active).
    m_checkingBox->setVisible(m_lock.isChecking() && m_lock.isApplicationActive());
    m_failedBox->setVisible(m_lock.authFailed() && !m_lock.isChecking());
}

void BiometricLockView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus();
    if (m_asked)
        return;
    m_asked = true;
    // The manager outlives every view: the check is asked for even if the screen goes meanwhile.
    startTask([lock = &m_lock, reason = reasonText()]() -> QCoro::Task<void> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(authenticationDelayMs));
        co_await lock->authenticate(reason);
    });
}

void BiometricLockView::paintEvent(QPaintEvent *)
{
    // An opaque veil rather than a translucent one: nothing of the content may show through a lock.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(18, 18, 20));
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

}  // namespace pvx

#include "moc_BiometricLockView.cpp"
