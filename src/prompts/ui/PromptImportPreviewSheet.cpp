#include "prompts/ui/PromptImportPreviewSheet.h"

#include "common/Settings.h"
#include "common/ui/SheetPresentation.h"
#include "prompts/PromptManager.h"
#include "prompts/PromptScreenTexts.h"
#include "prompts/ui/PreviewContentView.h"

#include <QVBoxLayout>

namespace pvx {

PromptImportPreviewSheet::PromptImportPreviewSheet(PromptManager &manager, AppLanguage language,
                                                   std::function<void()> dismissAction, QWidget *parent)
    : QDialog(parent), m_manager(manager), m_language(language), m_dismissAction(std::move(dismissAction))
{
    setObjectName(QStringLiteral("promptImportPreviewSheet"));
    SheetPresentation::apply(this);
    setFixedSize(sheetWidth, sheetHeight);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    // A new offer is a new presentation: its lists start folded. A change of the bundle in force
    // redraws the comparison and keeps what is unfolded.
    // The manager sets the bundle and its validation before it announces either.
    connect(&m_manager, &PromptManager::pendingBundleChanged, this, &PromptImportPreviewSheet::rebuild);
    connect(&m_manager, &PromptManager::activeBundleChanged, this, [this] {
        if (m_content)
            m_content->refresh();
    });
    // The interface language lives in the manager's store.
    connect(&m_manager.defaults(), &UserDefaults::changed, this, [this](const QString &key) {
        if (key == Settings::uiLanguage.key)
            setLanguage(AppLanguage::fromCodeOrHungarian(Settings::value(m_manager.defaults(), Settings::uiLanguage)));
    });
    rebuild();
}

PreviewContentView *PromptImportPreviewSheet::content() const
{
    return m_content;
}

void PromptImportPreviewSheet::setLanguage(AppLanguage language)
{
    m_language = language;
    setWindowTitle(PromptScreenTexts::text(PromptScreenTexts::Key::previewTitle, language));
    if (m_content)
        m_content->setLanguage(language);
}

void PromptImportPreviewSheet::rebuild()
{
    setWindowTitle(PromptScreenTexts::text(PromptScreenTexts::Key::previewTitle, m_language));
    if (m_content) {
        // Out of the tree now, deleted later: this can run inside a click on one of its buttons.
        m_content->setParent(nullptr);
        m_content->deleteLater();
        m_content = nullptr;
    }
    const auto &bundle = m_manager.pendingBundle();
    const auto &validation = m_manager.pendingValidation();
    if (!bundle || !validation)
        return;
    m_content = new PreviewContentView(m_manager, *bundle, *validation, m_language, m_dismissAction, this);
    m_layout->addWidget(m_content);
}

}  // namespace pvx

#include "moc_PromptImportPreviewSheet.cpp"
