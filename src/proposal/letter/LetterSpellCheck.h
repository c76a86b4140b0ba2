#pragma once

#include "activity/Activity.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

namespace pvx {

class PromptManager;
class ProposalState;

// The AI spell check of the letter body. Only the body is sent; the corrected text comes back as
// the new body. The engine follows the state's switch (Claude, or the chat-completions route with
// "gpt-4o-mini"), 4000 tokens either way; the system prompt is the active bundle's
// spellcheckSystemPrompt whenever the bundle holds that key, even empty, else the built-in one.
//
// The reply is applied only when the body still equals the text that was sent: text typed or a
// letter drafted meanwhile is never overwritten by the correction of an older text. (The body
// editor is locked while the check runs, so normally nothing changes.) A blank reply and a failed
// request leave the body as it is and show nothing; isSpellChecking is cleared last in every case.
class LetterSpellCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxTokens = 4000;
    static inline const QString openAIModel = QStringLiteral("gpt-4o-mini");
    static inline const QString requestPrefix = QStringLiteral(u"Ellenőrizd és javítsd a helyesírást:\n\n");
    static const QString builtInSystemPrompt;

    LetterSpellCheck(ProposalState &state, const PromptManager &prompts, QObject *parent = nullptr);

    // The check's activity (a proposal process): it runs exactly while isSpellChecking is up. The
    // check shows no failure, so neither does the activity; it cannot be cancelled.
    Activity &activity() { return m_activity; }

    // The spell-check button: with a non-empty body and no check running, sets isSpellChecking
    // and starts spellCheckLetter with the body of this moment. False when it started nothing.
    bool startLetterSpellCheck();

    // One check of `text`. Never throws.
    QCoro::Task<void> spellCheckLetter(QString text);

    // The system prompt the check sends now.
    QString systemPrompt() const;

private:
    void followState();
    static QCoro::Task<void> check(QPointer<ProposalState> state, QString system, bool claude, QString text);

    QPointer<ProposalState> m_state;
    const PromptManager &m_prompts;
    Activity m_activity{WatchedProcess::proposal};
};

}  // namespace pvx
