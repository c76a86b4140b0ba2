#include "common/DomainError.h"

namespace pvx {

DomainError::DomainError(QString domain, int code, QString message)
    : m_domain(std::move(domain)), m_code(code), m_message(std::move(message))
{}

QString DomainError::description() const
{
    if (!m_message.isEmpty())
        return m_message;
    // An error without a text of its own still names its domain and code, so a user who reports it
    // says which error it was.
    return QStringLiteral("The operation couldn\u2019t be completed. (%1 error %2.)").arg(m_domain).arg(m_code);
}

}  // namespace pvx
