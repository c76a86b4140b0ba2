#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace pvx {

// The two chat formats of the legal workflow, both through the service backend.

// Error domain of callClaude for a status other than 200; the message is
// "Claude API hiba (<status>): <body>".
inline const QString claudeAPIDomain = QStringLiteral("ClaudeAPI");

// A reply that does not match the expected envelope (not JSON, a missing key, a null or a value of
// another type) throws DomainError(replyDecodingDomain, replyDecodingCode, ...).
inline const QString replyDecodingDomain = QStringLiteral("DecodingError");
constexpr int replyDecodingCode = 4864;

// The Claude messages reply: {"content": [{"type", "text"}], "stop_reason"}.
struct ClaudeResponse
{
    struct Content
    {
        QString type;
        QString text;
    };
    QList<Content> content;
    std::optional<QString> stop_reason;

    // Strict: throws the decoding error above.
    static ClaudeResponse decode(const QByteArray &json);
};

// The chat-completions reply: {"choices": [{"message": {"content"}}]}.
struct OAIResponse
{
    struct Choice
    {
        struct Message
        {
            QString content;
        };
        Message message;
    };
    QList<Choice> choices;

    static OAIResponse decode(const QByteArray &json);
};

inline const QString claudeModel = QStringLiteral("claude-sonnet-4-6");
// The longest a chat request may go without data moving; the Claude route's whole exchange may
// take claudeDeadline (callOpenAI's gets postBackendJSON's deadline, the same 600 s).
constexpr std::chrono::seconds claudeTimeout{300};
constexpr std::chrono::seconds claudeDeadline{600};
constexpr std::chrono::seconds openAIChatTimeout{300};

// POST "claude" with {"model": claudeModel, "max_tokens", "system", "messages": [user]}; the reply's
// first content item of type "text", trimmed, or "" when there is none. Status other than 200:
// DomainError(claudeAPIDomain, status, ...) with the body or its first few KB; no HTTP answer:
// NetworkError(ProtocolFailure); transport failures, the deadline, a body over
// BackendRequest::maxJSONReplyBytes and a reply cut short throw NetworkError. Main thread.
QCoro::Task<QString> callClaude(QString system, QString user, int maxTokens);

// postBackendJSON "legal" with {"model", "max_tokens", "temperature": 0, "messages": [system,
// user]}; the first choice's message content, trimmed, or "" without choices. Errors of
// postBackendJSON pass unchanged. Main thread.
QCoro::Task<QString> callOpenAI(QString system, QString user, int maxTokens, QString model);

// Cuts the JSON object out of a model reply: trims, drops an opening code-fence line and a closing
// one (only where a lone line feed separates them; CR LF does not count), trims again, and returns
// the first "{" through the last "}" when both exist in that order, else the trimmed text.
QString extractJSONObject(const QString &text);

}  // namespace pvx
