#include "app/ui/ContentViewGate.h"

#include "mainwindow/ui/ContentView.h"

#include <QStackedLayout>

namespace pvx {

ContentViewGate::ContentViewGate(ReaderModel &model, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("contentViewGate"));
    auto *layout = new QStackedLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new ContentView(model, this);
    layout->addWidget(m_content);
}

}  // namespace pvx
