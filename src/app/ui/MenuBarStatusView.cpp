#include "app/ui/MenuBarStatusView.h"

#include "common/Icons.h"
#include "reader/ReaderModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

MenuBarStatusView::MenuBarStatusView(ReaderModel &model, QWidget *parent) : QFrame(parent), m_model(model)
{
    setObjectName(QStringLiteral("menuBarStatusView"));
    setFrameShape(QFrame::StyledPanel);
    setMinimumWidth(320);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Parlavox"), this);
    QFont font = header->font();
    font.setBold(true);
    header->setFont(font);
    layout->addWidget(header);

    m_status = new QLabel(model.statusLine(), this);
    m_status->setObjectName(QStringLiteral("menuBarStatusLine"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    connect(&model, &ReaderModel::statusLineChanged, this, [this] { m_status->setText(m_model.statusLine()); });

    auto *buttons = new QHBoxLayout();
    auto *open = new QPushButton(Icons::icon(QStringLiteral("macwindow")), QStringLiteral("Főablak"), this);
    open->setObjectName(QStringLiteral("menuBarOpenButton"));
    auto *quit = new QPushButton(Icons::icon(QStringLiteral("power")), QStringLiteral("Kilépés"), this);
    quit->setObjectName(QStringLiteral("menuBarQuitButton"));
    buttons->addWidget(open);
    buttons->addStretch();
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    connect(open, &QPushButton::clicked, this, [this] {
        Q_EMIT openMainWindowRequested();
        Q_EMIT dismissRequested();
    });
    connect(quit, &QPushButton::clicked, this, &MenuBarStatusView::quitRequested);
}

}  // namespace pvx
