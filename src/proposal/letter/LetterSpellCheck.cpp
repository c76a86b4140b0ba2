/*
 * Sends the letter body to a language model for spelling correction and puts the answer back into
 * the shared state. A button press passes the guards in startLetterSpellCheck, raises the busy
 * flag and hands a snapshot of body, prompt and engine choice to the static coroutine check;
 * spellCheckLetter reaches the same coroutine with a text of the caller's. check holds the state
 * through a QPointer and tests it before and after the request, because the state can be destroyed
 * while the reply is awaited.
 */
#include "proposal/letter/LetterSpellCheck.h"

#include "backend/ChatClients.h"
#include "common/Error.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"

#include <QLoggingCategory>

#include <utility>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcSpellCheck, "parlavox.letter.spellcheck")

}  // namespace

const QString LetterSpellCheck::builtInSystemPrompt = QStringLiteral(
    u"Te egy precíz helyesírás-ellenőrző vagy. A feladatod:\n"
    u"1. Javítsd a helyesírási hibákat a szövegben\n"
    u"2. NE változtass a jogi tartalmon, szakszavakon, idézeteken, jogszabályi hivatkozásokon\n"
    u"3. NE változtass a szöveg struktúráján, bekezdésein, formázásán\n"
    u"4. Csak a szöveg SZÓ SZERINTI TARTALMÁT add vissza, semmi mást — sem magyarázatot, sem megjegyzést");

LetterSpellCheck::LetterSpellCheck(ProposalState &state, const PromptManager &prompts, QObject *parent)
    : QObject(parent), m_state(&state), m_prompts(prompts)
{
    followState();
}

void LetterSpellCheck::followState()
{
    m_activity.followBusy(m_state.data(), [this] { return m_state && m_state->isSpellChecking(); },
                          {&ProposalState::isSpellCheckingChanged});
}

QString LetterSpellCheck::systemPrompt() const
{
    return m_prompts.spellcheckSystemPrompt().value_or(builtInSystemPrompt);
}

bool LetterSpellCheck::startLetterSpellCheck()
{
    // The busy flag doubles as the lock: a press during a running check ends here.
    if (!m_state || m_state->isSpellChecking())
        return false;
    const QString body = m_state->letterDocument().bodyText;
    if (body.isEmpty())
        return false;
    // Raised before the task starts, so a second press cannot slip in between.
    m_state->setIsSpellChecking(true);
    // The engine switch and the prompt are read at the press.
    startTask([state = m_state, system = systemPrompt(), claude = m_state->useClaudeAI(), body]() -> QCoro::Task<void> {
        // Passed by value, so the frame of check owns its data and needs nothing of this object.
        QCoro::Task<void> run = check(state, system, claude, body);
        co_await std::move(run);
    });
    return true;
}

QCoro::Task<void> LetterSpellCheck::spellCheckLetter(QString text)
{
    // Without a state the caller still gets a task it can await.
    if (!m_state)
        return []() -> QCoro::Task<void> { co_return; }();
    return check(m_state, systemPrompt(), m_state->useClaudeAI(), std::move(text));
}

QCoro::Task<void> LetterSpellCheck::check(QPointer<ProposalState> state, QString system, bool claude, QString text)
{
    // Works on the state alone, so the busy flag is cleared even when the action bar goes first.
    if (!state)
        co_return;
    const QString user = requestPrefix + text;
    QString reply;
    bool succeeded = false;
    // An exception has to end here, or the flag below would stay up and block later presses.
    try {
        QCoro::Task<QString> request =
            claude ? callClaude(system, user, maxTokens) : callOpenAI(system, user, maxTokens, openAIModel);
        reply = co_await std::move(request);
        succeeded = true;
    } catch (...) {
        // The check is a convenience: a failure leaves the letter as it was and shows nothing.
        qCInfo(lcSpellCheck) << "spell check failed:" << errorDescription(std::current_exception());
    }
    if (!state)
        co_return;
    const QString corrected = text::trimmed(reply);
    if (succeeded && !corrected.isEmpty()) {
        // Read again after the wait, so changes made meanwhile to other fields survive when the
        // whole document is written back.
        ProposalLetterDocument letter = state->letterDocument();
        if (letter.bodyText == text) {
            letter.bodyText = corrected;
            state->setLetterDocument(letter);
        } else {
            qCInfo(lcSpellCheck) << "the body changed while it was checked; the correction is dropped";
        }
    }
    state->setIsSpellChecking(false);
}

}  // namespace pvx

#include "moc_LetterSpellCheck.cpp"
