/*
 * Carries three kinds of failure in one class, built through the static factories because the
 * constructor is private. The kind decides the prefix of the description and what the shared text
 * field means.
 */
#include "common/OpenAIError.h"

namespace pvx {

OpenAIError::OpenAIError(Kind kind, int code, QString text) : m_kind(kind), m_code(code), m_text(std::move(text)) {}

OpenAIError OpenAIError::badStatus(int code, QString body)
{
    return OpenAIError(Kind::badStatus, code, std::move(body));
}

OpenAIError OpenAIError::decoding(QString message)
{
    return OpenAIError(Kind::decoding, 0, std::move(message));
}

OpenAIError OpenAIError::api(QString message)
{
    return OpenAIError(Kind::api, 0, std::move(message));
}

QString OpenAIError::description() const
{
    switch (m_kind) {
    case Kind::badStatus:
        // Status 429 with the body "busy" reads "OpenAI HTTP 429: busy"; the other kinds store 0
        // as code and leave it out.
        return QStringLiteral("OpenAI HTTP %1: %2").arg(m_code).arg(m_text);
    case Kind::decoding:
        return QStringLiteral("OpenAI decode error: ") + m_text;
    case Kind::api:
        return QStringLiteral("OpenAI error: ") + m_text;
    }
    return {};
}

}  // namespace pvx
