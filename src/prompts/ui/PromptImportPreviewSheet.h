#pragma once

#include "localization/AppLanguage.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QVBoxLayout;

namespace pvx {

class PreviewContentView;
class PromptManager;

// The window-modal sheet in which the user decides about a fetched prompt bundle that waits for
// approval: it shows the manager's pending bundle (what it is, how it validated, what it would
// change) and offers reject and import. It draws nothing while no bundle is pending. Its buttons
// call the manager and then the dismissal action; any other close is its presenter's to answer.
class PromptImportPreviewSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 720;
    static constexpr int sheetHeight = 640;

    PromptImportPreviewSheet(PromptManager &manager, AppLanguage language, std::function<void()> dismissAction = {},
                             QWidget *parent = nullptr);

    PromptManager &manager() const { return m_manager; }
    AppLanguage language() const { return m_language; }
    // Draws the texts in another language (the stored interface language follows by itself).
    void setLanguage(AppLanguage language);
    // The content drawn for the pending bundle; null while none is pending.
    PreviewContentView *content() const;

private:
    void rebuild();

    PromptManager &m_manager;
    AppLanguage m_language;
    std::function<void()> m_dismissAction;
    QVBoxLayout *m_layout = nullptr;
    QPointer<PreviewContentView> m_content;
};

}  // namespace pvx
