#pragma once

#include "localization/AppLanguage.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace pvx {

class ConsentManager;
class ContentViewState;
class InterfaceLanguage;
class ProposalScreen;
class ProposalState;
class ProposalView;
class PipelineSchemaStore;
class PromptManager;
class QtTranslations;
class ReaderModel;
class ReaderPipeline;
class ScannerCardState;
class AudioCapture;
class DictaphoneCardController;
class DictaphoneCardState;
class ScannerDevices;
class UserDefaults;

// The sample world the screens are shown over: a reader model with texts and a selected audio file
// and document, the window's view state, a prompt manager holding a fetched bundle that waits for
// approval, and a consent holder. One per language.
class ScreenContext
{
public:
    explicit ScreenContext(AppLanguage language, const QString &scratchFolder);
    ~ScreenContext();

    AppLanguage language() const { return m_language; }
    ReaderModel &model() { return *m_model; }
    ContentViewState &state() { return *m_state; }
    PromptManager &prompts() { return *m_prompts; }
    ConsentManager &consent() { return *m_consent; }
    // The pipeline presets of the view state, on scratch defaults; empty at first.
    PipelineSchemaStore &schemaStore() { return *m_schemaStore; }
    // The interface language the views follow (the stored one, which the model sets).
    InterfaceLanguage &interfaceLanguage() { return *m_interfaceLanguage; }
    // The scanner card's state over a sample scanner layer that finds nothing until scanners are
    // attached (attachSampleScanners).
    ScannerCardState &scanner() { return *m_scanner; }
    void attachSampleScanners();
    // The context's own scratch folder.
    const QString &scratchFolder() const { return m_scratchFolder; }

private:
    AppLanguage m_language;
    QString m_scratchFolder;
    std::unique_ptr<UserDefaults> m_promptDefaults;
    std::unique_ptr<UserDefaults> m_schemaDefaults;
    std::unique_ptr<PipelineSchemaStore> m_schemaStore;
    std::unique_ptr<InterfaceLanguage> m_interfaceLanguage;
    // Qt's own texts in the context's language, as the application has them.
    std::unique_ptr<QtTranslations> m_qtTranslations;
    std::unique_ptr<ReaderModel> m_model;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    std::unique_ptr<PromptManager> m_prompts;
    std::unique_ptr<ConsentManager> m_consent;
    std::unique_ptr<ProposalState> m_proposalState;
    std::unique_ptr<ProposalScreen> m_proposalScreen;
    std::unique_ptr<ScannerDevices> m_scanners;
    std::unique_ptr<ScannerCardState> m_scanner;
    std::unique_ptr<AudioCapture> m_audioInputs;
    std::unique_ptr<DictaphoneCardState> m_dictaphoneState;
    std::unique_ptr<DictaphoneCardController> m_dictaphone;
    std::unique_ptr<ContentViewState> m_state;
};

// A proposal view over a fresh state and screen of its own, which go with it.
ProposalView *newProposalView(ScreenContext &context);

// One screen of the application as the screenshots show it.
struct Screen
{
    QString name;  // file name without extension and language
    QSize size;    // the size it is shown at (its default size)
    // Makes the top-level widget (the caller owns it).
    std::function<QWidget *(ScreenContext &)> make;
    // The part of that widget to save (a card out of the column); the whole widget when empty.
    std::function<QWidget *(QWidget *)> part = {};
};

// Every window, sheet and card, in a fixed order. Each screen added to the application adds its
// entry here, so the screenshots and the screen tests cover it.
const QList<Screen> &screenCatalogue();
// The facts section and the paragraphs tab of the proposal screen in their states.
QList<Screen> factsScreens();
// The cross-reference window in each mode: empty, loading, with results, the Geneva line and its
// absence, the header's error line.
QList<Screen> crossRefScreens();
// The deadline sheets, the month calendar and its day popover.
QList<Screen> deadlineScreens();

// Shows the screen offscreen at its size with animations off, lets it lay out, and returns the
// widget to save next to the top-level one (owned by the caller).
struct ShownScreen
{
    std::unique_ptr<QWidget> top;
    QWidget *part = nullptr;
};
ShownScreen showScreen(const Screen &screen, ScreenContext &context);

}  // namespace pvx
