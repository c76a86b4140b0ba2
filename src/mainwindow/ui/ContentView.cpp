#include "mainwindow/ui/ContentView.h"

#include "reader/ReaderModel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pvx {

ContentView::ContentView(ReaderModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("contentView"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    auto *title = new QLabel(QStringLiteral("Parlavox"), this);
    title->setObjectName(QStringLiteral("contentTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 2.4);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);

    m_status = new QLabel(model.statusLine(), this);
    m_status->setObjectName(QStringLiteral("contentStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_status);
    layout->addStretch();

    connect(&model, &ReaderModel::statusLineChanged, this, [this] { m_status->setText(m_model.statusLine()); });
}

}  // namespace pvx
