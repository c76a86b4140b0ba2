#include "app/ui/CrossRefWindow.h"

#include "app/ui/WindowPlacement.h"
#include "crossref/ui/UCCCrossRefView.h"

#include <QVBoxLayout>

namespace pvx {

CrossRefWindow::CrossRefWindow(UserDefaults &defaults, InterfaceLanguage &language,
                               const LegalDatabaseService &database, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(identifier);
    setWindowTitle(QStringLiteral("UCC \u2194 Magyar jog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new UCCCrossRefView(defaults, language, database, this);
    layout->addWidget(m_view);
    WindowPlacement::resizeCentred(this, defaultSize);
}

}  // namespace pvx
