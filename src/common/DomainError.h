#pragma once

#include "common/Error.h"

namespace pvx {

// An error identified by a domain and a code, such as ("Parlavox", -12, "Cannot read TXT.") or
// ("OpenAIHTTP", 502, reply body). Without a message the description names domain and code.
class DomainError : public Error
{
public:
    DomainError(QString domain, int code, QString message = {});

    const QString &domain() const { return m_domain; }
    int code() const { return m_code; }
    const QString &message() const { return m_message; }

    QString description() const override;

    // The application's own domain for failures it detects itself.
    static inline const QString appDomain = QStringLiteral("Parlavox");

private:
    QString m_domain;
    int m_code;
    QString m_message;
};

}  // namespace pvx
