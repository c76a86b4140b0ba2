#pragma once

#include "localization/AppLanguage.h"
#include "prompts/PromptValidation.h"

#include <QWidget>

#include <optional>

class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace pvx {

class ModelRowLayout;
class PromptCapsule;
class PromptManager;
class PromptVersionHistoryModel;

// The compact box through which the user sees and steers the prompt bundles: which bundle is in
// force (or the built-in prompts) and whether it is pinned, the stored history with a restore per
// older version, a manual check for a newer bundle and, while pinned, the return to automatic
// updates. It shows the manager's state and calls one manager operation per button; a bundle that
// comes to wait for approval is put before the user through the shared import preview.
//
// A restore the manager refuses (the bundle does not validate) is shown under the history with
// its validation messages until the next button is pressed.
class PromptVersionPanel : public QWidget
{
    Q_OBJECT

public:
    PromptVersionPanel(PromptManager &manager, AppLanguage language, QWidget *parent = nullptr);

    AppLanguage language() const { return m_language; }
    void setLanguage(AppLanguage language);

    // The version badge as shown: the name of the prompts in force.
    QString versionText() const;

    // The button actions.
    void restore(qint64 bundleVersion);
    void resumeAutoUpdate();
    void checkForUpdate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void refresh();
    void refreshFetching();
    QWidget *historyRow(const QModelIndex &index);
    void refreshRefusal();
    void presentPreview();
    void clearRefusal();

    PromptManager &m_manager;
    AppLanguage m_language;
    QLabel *m_title = nullptr;
    PromptCapsule *m_badge = nullptr;
    QWidget *m_history = nullptr;
    QLabel *m_historyHeading = nullptr;
    PromptVersionHistoryModel *m_historyModel = nullptr;
    ModelRowLayout *m_historyRows = nullptr;
    QWidget *m_refusalBox = nullptr;
    QVBoxLayout *m_refusalLayout = nullptr;
    QPushButton *m_checkButton = nullptr;
    QLabel *m_checkSymbol = nullptr;
    QProgressBar *m_checkSpinner = nullptr;
    QLabel *m_checkText = nullptr;
    QPushButton *m_resumeButton = nullptr;

    struct Refusal
    {
        QString label;
        PromptValidationResult validation;
    };
    std::optional<Refusal> m_refusal;
};

}  // namespace pvx
