/*
 * Turns the selected paragraphs and the proposal state into a drafted letter body.
 * startLetterGeneration raises the busy flag and hands a copy of the selection to generateLetter,
 * which waits twice, first for the reference verdicts and then for the chat engine, before it
 * writes the result back. The step methods pass the state, or what is needed of it, to free
 * functions of the same name. Success and failure both lower the busy flag as long as the run and
 * the state still exist.
 */
#include "proposal/letter/LetterGenerationRun.h"

#include "backend/ChatClients.h"
#include "common/Error.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/ExtraReferenceCheck.h"
#include "proposal/letter/LetterPostProcessing.h"

#include <exception>
#include <utility>

namespace pvx {

namespace {

// Thrown inside the run for a reply that holds no text; reported like an engine failure.
class EmptyReplyError final : public Error
{
public:
    QString description() const override { return LetterGenerationRun::emptyReplyText; }
};

}  // namespace

LetterGenerationRun::LetterGenerationRun(ProposalState &state, const PromptManager &prompts,
                                         const LegalDatabaseService &database, QObject *parent)
    : QObject(parent), m_state(&state), m_prompts(prompts), m_database(database)
{
    // Reads through the QPointer, so a destroyed state counts as not busy.
    m_activity.followBusy(&state, [this] { return m_state && m_state->isGeneratingLetter(); },
                          {&ProposalState::isGeneratingLetterChanged});
}

bool LetterGenerationRun::startLetterGeneration()
{
    if (!m_state)
        return false;
    QList<ExtractedLegalParagraph> selected;
    // Copies are taken at the press, so a later change of the selection does not alter what this
    // run cites.
    for (const ExtractedLegalParagraph &paragraph : m_state->extractedParagraphs()) {
        if (paragraph.isSelected)
            selected.append(paragraph);
    }
    if (selected.isEmpty())
        return false;
    m_state->setIsGeneratingLetter(true);
    startTask([self = QPointer(this), selected = std::move(selected)]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> run = self->generateLetter(selected);
        co_await std::move(run);
    });
    return true;
}

QCoro::Task<ExtraReferenceVerdictList> LetterGenerationRun::validateExtraReferences() const
{
    // An already finished answer with no verdicts. The lambda captures nothing, so its coroutine
    // does not depend on the temporary closure object.
    if (!m_state)
        return []() -> QCoro::Task<ExtraReferenceVerdictList> { co_return {}; }();
    return pvx::validateExtraReferences(ExtraReferenceInput::from(*m_state), m_prompts, m_database);
}

void LetterGenerationRun::applyExtraReferenceMessages(const ExtraReferenceVerdictList &verdicts) const
{
    if (m_state)
        pvx::applyExtraReferenceMessages(*m_state, verdicts);
}

LetterPrompt LetterGenerationRun::buildLetterPrompt(const QList<ExtractedLegalParagraph> &paragraphs,
                                                    const ExtraReferenceVerdictList &verdicts) const
{
    if (!m_state)
        return {};
    return pvx::buildLetterPrompt(*m_state, paragraphs, verdicts, m_prompts, m_database);
}

QString LetterGenerationRun::postProcessLetter(const QString &reply) const
{
    if (!m_state)
        return {};
    return pvx::postProcessLetter(reply, m_state->letterDocument().senderName, m_state->clock());
}

QCoro::Task<void> LetterGenerationRun::generateLetter(QList<ExtractedLegalParagraph> paragraphs)
{
    // Both the run object and the state may go away while the task waits; each is re-checked
    // after every wait and nothing of either is touched once it is gone.
    const QPointer<LetterGenerationRun> self(this);
    if (!m_state)
        co_return;

    // Set on every path that reaches the code below the try block, because success and a lost
    // object or state both return from inside it.
    std::exception_ptr failure;
    try {
        QCoro::Task<ExtraReferenceVerdictList> checking = validateExtraReferences();
        const ExtraReferenceVerdictList verdicts = co_await std::move(checking);
        if (!self || !m_state)
            co_return;
        applyExtraReferenceMessages(verdicts);

        // Read now, not at the press: edits made while the references were judged are used.
        const LetterPrompt prompt = buildLetterPrompt(paragraphs, verdicts);
        QCoro::Task<QString> request = m_state->useClaudeAI()
            ? callClaude(prompt.systemPrompt, prompt.userPrompt, maxTokens)
            : callOpenAI(prompt.systemPrompt, prompt.userPrompt, maxTokens, openAIModel);
        const QString reply = co_await std::move(request);
        if (!self || !m_state)
            co_return;
        // Tested on the raw reply, because postProcessLetter adds the good-faith statement even to
        // an empty text and so never gives back an empty one.
        if (text::trimmed(reply).isEmpty())
            throw EmptyReplyError();

        // Fetched again after the wait, so header fields edited during drafting are kept and only
        // the body is replaced.
        ProposalLetterDocument letter = m_state->letterDocument();
        letter.bodyText = postProcessLetter(reply);
        m_state->setLetterDocument(letter);
        // Lowered after the body is stored: LetterJurisdictionKeeper treats the editor as shown
        // while there is a body or a draft running, so this order never makes it look closed in
        // between.
        m_state->setIsGeneratingLetter(false);
        m_state->setActiveTab(ProposalState::ProposalTab::letter);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_state)
        co_return;
    m_state->setErrorMessage(errorPrefix + errorDescription(failure));
    // The activity is failed while the flag it follows is still up, so that it ends with the error
    // text.
    m_activity.fail(errorPrefix + errorDescription(failure));
    m_state->setIsGeneratingLetter(false);
}

}  // namespace pvx

#include "moc_LetterGenerationRun.cpp"
