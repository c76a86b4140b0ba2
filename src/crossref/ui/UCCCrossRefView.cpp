#include "crossref/ui/UCCCrossRefView.h"


#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pvx {

UCCCrossRefView::UCCCrossRefView(UserDefaults &defaults, QWidget *parent) : QWidget(parent), m_defaults(defaults)
{
    setObjectName(QStringLiteral("uccCrossRefView"));
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(QStringLiteral("UCC \u2194 Magyar jog"), this);
    m_title->setObjectName(QStringLiteral("uccTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    m_title->setFont(font);
    layout->addWidget(m_title);
    m_mode = new QLabel(toRaw(m_direction), this);
    m_mode->setObjectName(QStringLiteral("uccModeLabel"));
    m_mode->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_mode);
}

void UCCCrossRefView::setDirection(Direction direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    m_mode->setText(toRaw(direction));
    Q_EMIT directionChanged();
}

void UCCCrossRefView::applyLaunchDirection()
{
    if (!Settings::isStored(m_defaults, Settings::uccLaunchDirection))
        return;
    const std::optional<Direction> direction =
        fromRaw<Direction>(Settings::value(m_defaults, Settings::uccLaunchDirection));
    if (!direction)
        return;
    setDirection(*direction);
    Settings::remove(m_defaults, Settings::uccLaunchDirection);
}

void UCCCrossRefView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Coming on screen, not a repaint of a window restored from the task bar.
    if (!event->spontaneous())
        applyLaunchDirection();
}

}  // namespace pvx
