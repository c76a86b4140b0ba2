#include "app/ui/CrossRefWindow.h"

#include "app/ui/WindowPlacement.h"
#include "crossref/ui/UCCCrossRefView.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace pvx {

CrossRefWindow::CrossRefWindow(UserDefaults &defaults, InterfaceLanguage &language,
                               const LegalDatabaseService &database, const PromptManager *prompts, QWidget *parent)
    : QWidget(parent, Qt::Window), m_defaults(defaults), m_language(language), m_database(database), m_prompts(prompts)
{
    setObjectName(identifier);
    setWindowTitle(UIStr::label(UIStr::LabelKey::crossRefWindowTitle, language.language()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new UCCCrossRefView(defaults, language, database, prompts, this);
    layout->addWidget(m_view);
    WindowPlacement::resizeCentred(this, defaultSize);
}

void CrossRefWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        m_closed = true;
}

void CrossRefWindow::setVisible(bool visible)
{
    // An opening after a close, not a restore from the task bar (which does not come through here):
    // the content is made anew while the window is still hidden, so it comes on screen with it.
    if (visible && !isVisible() && m_closed)
        renewContent();
    QWidget::setVisible(visible);
}

void CrossRefWindow::renewContent()
{
    m_closed = false;
    UCCCrossRefView *old = m_view;
    m_view = new UCCCrossRefView(m_defaults, m_language, m_database, m_prompts, this);
    delete layout()->replaceWidget(old, m_view);
    // Hidden first, so that the window's showing does not show it again before it goes. Reads it
    // started find their state gone and let their results go.
    old->hide();
    old->deleteLater();
}

}  // namespace pvx

#include "moc_CrossRefWindow.cpp"
