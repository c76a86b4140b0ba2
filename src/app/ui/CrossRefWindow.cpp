#include "app/ui/CrossRefWindow.h"

#include "app/ui/WindowPlacement.h"
#include "crossref/ui/UCCCrossRefView.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"

#include <QVBoxLayout>

namespace pvx {

CrossRefWindow::CrossRefWindow(UserDefaults &defaults, InterfaceLanguage &language,
                               const LegalDatabaseService &database, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(identifier);
    setWindowTitle(UIStr::label(UIStr::LabelKey::crossRefWindowTitle, language.language()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new UCCCrossRefView(defaults, language, database, this);
    layout->addWidget(m_view);
    WindowPlacement::resizeCentred(this, defaultSize);
}

}  // namespace pvx
