#pragma once

#include "common/Binding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace pvx {

// The AI spell check of a text box: the text goes to the backend's chat route with a fixed Hungarian
// instruction, and the corrected text that comes back replaces the text. It reports nothing: on any
// failure the text stays and only the running flag returns to false.
class SpellCheck
{
public:
    // The reply, read as JSON with the field names as keys; every field is required, further keys
    // are ignored.
    struct Resp
    {
        struct Choice
        {
            struct Msg
            {
                QString content;
            };
            Msg message;
        };
        QList<Choice> choices;

        // Nothing when the bytes are not such an object.
        static std::optional<Resp> decode(const QByteArray &json);
    };

    static inline const QString path = QStringLiteral("translate");
    static inline const QString model = QStringLiteral("gpt-4o-mini");
    static constexpr int maxTokens = 4000;
    static constexpr std::chrono::seconds timeout{120};
    // The fixed instruction of the application (not from the prompt bundle): correct the spelling,
    // change neither content, technical terms, quotations nor legal references, and return only
    // the text.
    static const QString systemPrompt;
    // The user message is this followed by the text.
    static const QString userPrefix;

    // The request: model, the system and user messages, "temperature" 0.0 and "max_tokens".
    static QByteArray requestBody(const QString &text);
    // The first choice's content trimmed of white space and line breaks; nothing when the reply is
    // undecodable, has no choices or the trimmed content is empty.
    static std::optional<QString> correctedText(const QByteArray &reply);

    // Starts a check of the bound text: a text that is blank after trimming does nothing; otherwise
    // the running flag is set and spellCheck runs as a task of its own with the trimmed text.
    static void startSpellCheck(const Binding<QString> &text, const Binding<bool> &running);

    // Sends `text` and, when a corrected text comes back, writes it into the binding, but only while
    // the bound text still equals `textAtStart`: edits made while the check ran are kept and the
    // answer is dropped. The running flag is set to false last, whatever happened. Never fails.
    static QCoro::Task<void> spellCheck(QString text, Binding<QString> textBinding, Binding<bool> running,
                                        QString textAtStart);
};

}  // namespace pvx
