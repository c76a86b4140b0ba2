#pragma once

#include "common/Error.h"

namespace pvx {

// The error of the backend AI clients (speech, transcription, translation).
class OpenAIError : public Error
{
public:
    enum class Kind { badStatus, decoding, api };

    static OpenAIError badStatus(int code, QString body);
    static OpenAIError decoding(QString message);
    static OpenAIError api(QString message);

    Kind kind() const { return m_kind; }
    int code() const { return m_code; }                // badStatus only
    const QString &body() const { return m_text; }     // badStatus: the reply body
    const QString &message() const { return m_text; }  // decoding, api

    QString description() const override;

private:
    OpenAIError(Kind kind, int code, QString text);

    Kind m_kind;
    int m_code;
    QString m_text;
};

}  // namespace pvx
