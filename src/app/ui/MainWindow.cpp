/*
 * Assembles the main window from the services: the view state first, then the gate that shows it.
 */
#include "app/ui/MainWindow.h"

#include "app/ui/ContentViewGate.h"
#include "app/ui/WindowPlacement.h"
#include "mainwindow/ContentViewState.h"
#include "reader/ReaderPipeline.h"

namespace pvx {

MainWindow::MainWindow(const ContentServices &services, QWidget *parent)
    : QMainWindow(parent), m_model(services.pipeline.model())
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Parlavox"));
    // Made before the gate, whose constructor takes it by reference and reads its services.
    m_contentState = new ContentViewState(services, this);
    m_gate = new ContentViewGate(*m_contentState, this);
    setCentralWidget(m_gate);
    WindowPlacement::resizeCentred(this, defaultSize);
}

}  // namespace pvx

#include "moc_MainWindow.cpp"
