#include "settings/ui/BiometricLockView.h"

#include "common/StartTask.h"
#include "settings/BiometricLockManager.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoro/QCoroTimer>

#include <chrono>

namespace pvx {

BiometricLockView::BiometricLockView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("biometricLockView"));
    // Clicks and keys must not reach the content below.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 24);
    layout->addStretch();
    auto *title = new QLabel(titleText, this);
    title->setObjectName(QStringLiteral("biometricLockTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(13);
    font.setWeight(QFont::Medium);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 89);"));
    layout->addWidget(title);
}

void BiometricLockView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus();
    if (m_asked)
        return;
    m_asked = true;
    // The check runs even if the screen goes away meanwhile: the manager outlives every view.
    startTask([]() -> QCoro::Task<void> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(authenticationDelayMs));
        co_await BiometricLockManager::shared().authenticate(reasonText);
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
