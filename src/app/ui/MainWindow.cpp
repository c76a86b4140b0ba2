#include "app/ui/MainWindow.h"

#include "app/ui/ContentViewGate.h"
#include "app/ui/WindowPlacement.h"

namespace pvx {

MainWindow::MainWindow(ReaderModel &model, QWidget *parent) : QMainWindow(parent), m_model(model)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Parlavox"));
    m_gate = new ContentViewGate(model, this);
    setCentralWidget(m_gate);
    WindowPlacement::resizeCentred(this, defaultSize);
}

}  // namespace pvx
