#pragma once

#include "localization/AppLanguage.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace pvx {

class PromptManager;

// The preview of a fetched prompt bundle that waits for the user's approval. Approving activates
// it through the manager (which ends the presentation); closing it any other way is the owner's
// to answer.
class PromptImportPreviewSheet : public QDialog
{
    Q_OBJECT

public:
    PromptImportPreviewSheet(PromptManager &manager, AppLanguage language, std::function<void()> dismissAction = {},
                             QWidget *parent = nullptr);

    PromptManager &manager() const { return m_manager; }

private:
    void refresh();

    PromptManager &m_manager;
    AppLanguage m_language;
    std::function<void()> m_dismissAction;
    QLabel *m_label = nullptr;
    QLabel *m_notes = nullptr;
};

}  // namespace pvx
