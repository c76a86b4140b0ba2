#pragma once

#include "localization/AppLanguage.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace pvx {

class ContentViewState;
class PillButton;
class PromptManager;
class PromptVersionPanel;
class ReaderModel;

// The content of the pipeline card: the interface-language menu, the switches of the automatic
// pipeline and the legal document mode (with the pipeline settings button while the automatic
// pipeline is on), the stage, status and error lines of the reader model, the prompt version
// panel, and stop all / clear error. It keeps nothing of its own: it shows the model and writes
// into it; the settings button sets the view state's sheet flag.
class PipelineCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 10;

    // The languages the menu offers, in menu order.
    static const QList<AppLanguage> &offeredLanguages();

    PipelineCard(ContentViewState &state, PromptManager &prompts, QWidget *parent = nullptr);

    // The language menu's title: the label, one space and the native name of the language.
    static QString languageTitle(AppLanguage language);

    QPushButton *languageButton() const { return m_languageButton; }
    QMenu *languageMenu() const { return m_languageMenu; }
    QLabel *languageTitleLabel() const { return m_languageTitle; }

private:
    QPushButton *buildLanguageButton();
    void addSwitches(QVBoxLayout *layout);
    void addStatusLines(QVBoxLayout *layout);
    QHBoxLayout *buildBottomRow();
    void chooseLanguage(AppLanguage language);
    void refresh();

    ContentViewState &m_state;
    ReaderModel &m_model;
    QPushButton *m_languageButton = nullptr;
    QMenu *m_languageMenu = nullptr;
    QLabel *m_languageTitle = nullptr;
    PillButton *m_autoButton = nullptr;
    PillButton *m_settingsButton = nullptr;
    PillButton *m_legalButton = nullptr;
    QLabel *m_stageLine = nullptr;
    QLabel *m_statusLine = nullptr;
    QLabel *m_errorLine = nullptr;
    PromptVersionPanel *m_promptPanel = nullptr;
    PillButton *m_stopButton = nullptr;
    PillButton *m_clearButton = nullptr;
};

}  // namespace pvx
