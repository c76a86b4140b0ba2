#include "crossref/ui/UCCCrossRefView.h"

#include "common/UserDefaults.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pvx {

namespace {
const QString launchDirectionKey = QStringLiteral("ucc_launch_direction");
}

UCCCrossRefView::UCCCrossRefView(QWidget *parent) : QWidget(parent)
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
}

void UCCCrossRefView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UserDefaults &defaults = UserDefaults::shared();
    if (!defaults.contains(launchDirectionKey))
        return;
    m_launchDirection = defaults.string(launchDirectionKey);
    defaults.remove(launchDirectionKey);
}

}  // namespace pvx
