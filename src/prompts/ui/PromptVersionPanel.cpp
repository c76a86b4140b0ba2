#include "prompts/ui/PromptVersionPanel.h"

#include "prompts/PromptManager.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pvx {

PromptVersionPanel::PromptVersionPanel(PromptManager &manager, AppLanguage language, QWidget *parent)
    : QWidget(parent), m_manager(manager), m_language(language)
{
    setObjectName(QStringLiteral("promptVersionPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("promptVersionLabel"));
    m_version->setWordWrap(true);
    QFont font = m_version->font();
    font.setPixelSize(11);
    m_version->setFont(font);
    m_version->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_version);
    connect(&m_manager, &PromptManager::activeBundleChanged, this, &PromptVersionPanel::refresh);
    connect(&m_manager, &PromptManager::pinnedVersionChanged, this, &PromptVersionPanel::refresh);
    refresh();
}

void PromptVersionPanel::setLanguage(AppLanguage language)
{
    m_language = language;
    refresh();
}

QString PromptVersionPanel::versionText() const
{
    return m_version->text();
}

void PromptVersionPanel::refresh()
{
    m_version->setText(QStringLiteral("Prompt: ") + m_manager.activeVersionLabel(m_language));
}

}  // namespace pvx
