#pragma once

#include "localization/AppLanguage.h"

#include <QWidget>

class QLabel;

namespace pvx {

class PromptManager;

// The prompt version panel of the pipeline card: for now one caption line with the name of the
// prompts in force, following the manager's active bundle. Its import sheet starts closed.
class PromptVersionPanel : public QWidget
{
    Q_OBJECT

public:
    PromptVersionPanel(PromptManager &manager, AppLanguage language, QWidget *parent = nullptr);

    AppLanguage language() const { return m_language; }
    void setLanguage(AppLanguage language);

    // The line as shown.
    QString versionText() const;

private:
    void refresh();

    PromptManager &m_manager;
    AppLanguage m_language;
    QLabel *m_version = nullptr;
};

}  // namespace pvx
