#pragma once

#include "mainwindow/ContentServices.h"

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
}  // namespace pvx

namespace pvx::test {

// The test program's one consent store and app lock, made as the application makes its own (with
// the process-wide session and user defaults) and kept for the whole run.
ConsentManager &processConsent();
BiometricLockManager &processLock();

// What the main window's content takes, around a pipeline of the test's own: the process-wide
// stores of the test's home folder (or the stores given), an interface-language object and a
// proposal state and screen of its own.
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

private:
    std::unique_ptr<InterfaceLanguage> m_language;
    std::unique_ptr<ProposalState> m_proposalState;
    std::unique_ptr<ProposalScreen> m_proposalScreen;
    std::optional<ContentServices> m_services;
};

}  // namespace pvx::test
