#pragma once

#include "mainwindow/ContentServices.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace pvx {
class BiometricLockManager;
class ConsentManager;
class InterfaceLanguage;
class PipelineSchemaStore;
class PromptManager;
class ProposalState;
class ProposalScreen;
class ReaderPipeline;
class ScannerCardState;
class DictaphoneCardController;
class DictaphoneCardState;
}  // namespace pvx

namespace pvx::test {

class ScriptedScannerDevices;
class FakeAudioCapture;
class FakeAudioPlaybackFactory;
class ManualTickerFactory;

// The test program's one consent store and app lock, made as the application makes its own (with
// the process-wide session and user defaults) and kept for the whole run.
ConsentManager &processConsent();
BiometricLockManager &processLock();

// What the main window's content takes, around a pipeline of the test's own: the process-wide
// stores of the test's home folder (or the stores given), an interface-language object and a
// proposal state and screen of its own, and a scanner card state over a scripted scanner layer (no
// scanner present unless the test attaches one).
class TestContentServices
{
public:
    // Stores of the test's own in place of the process-wide ones; none: the process-wide one.
    struct Own
    {
        PipelineSchemaStore *schemas = nullptr;
        ConsentManager *consent = nullptr;
        BiometricLockManager *lock = nullptr;
        PromptManager *prompts = nullptr;
    };

    explicit TestContentServices(ReaderPipeline &pipeline);
    TestContentServices(ReaderPipeline &pipeline, Own own);
    ~TestContentServices();

    const ContentServices &services() const { return *m_services; }
    InterfaceLanguage &language() const { return *m_language; }
    ProposalState &proposalState() const { return *m_proposalState; }
    ProposalScreen &proposalScreen() const { return *m_proposalScreen; }
    ScriptedScannerDevices &scanners() const { return *m_scanners; }
    ScannerCardState &scanner() const { return *m_scanner; }
    // The dictaphone over scripted inputs (none unless the test adds some), scripted players and
    // tickers stepped by hand.
    FakeAudioCapture &capture() const { return *m_capture; }
    FakeAudioPlaybackFactory &players() const { return *m_players; }
    ManualTickerFactory &tickers() const { return *m_tickers; }
    DictaphoneCardState &dictaphoneState() const { return *m_dictaphoneState; }
    DictaphoneCardController &dictaphone() const { return *m_dictaphone; }

private:
    std::unique_ptr<InterfaceLanguage> m_language;
    std::unique_ptr<ProposalState> m_proposalState;
    std::unique_ptr<ProposalScreen> m_proposalScreen;
    std::unique_ptr<ScriptedScannerDevices> m_scanners;
    std::unique_ptr<ScannerCardState> m_scanner;
    std::unique_ptr<FakeAudioCapture> m_capture;
    std::unique_ptr<FakeAudioPlaybackFactory> m_players;
    std::unique_ptr<ManualTickerFactory> m_tickers;
    QTemporaryDir m_dictaphoneFolder;  // the dictaphone's recordings and test files
    std::unique_ptr<DictaphoneCardState> m_dictaphoneState;
    std::unique_ptr<DictaphoneCardController> m_dictaphone;
    std::optional<ContentServices> m_services;
};

}  // namespace pvx::test
