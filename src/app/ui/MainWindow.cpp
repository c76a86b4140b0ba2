#include "app/ui/MainWindow.h"

#include "app/ui/ContentViewGate.h"
#include "app/ui/WindowPlacement.h"
#include "mainwindow/ContentViewState.h"

namespace pvx {

MainWindow::MainWindow(ReaderModel &model, QWidget *parent) : QMainWindow(parent), m_model(model)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Parlavox"));
    m_contentState = new ContentViewState(model, this);
    m_gate = new ContentViewGate(*m_contentState, this);
    setCentralWidget(m_gate);
    WindowPlacement::resizeCentred(this, defaultSize);
}

}  // namespace pvx
