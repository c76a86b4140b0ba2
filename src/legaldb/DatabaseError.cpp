/*
 * Stores a SQLite failure and words it for display.
 */
#include "legaldb/DatabaseError.h"

namespace pvx {

DatabaseError::DatabaseError(int resultCode, QString message) : m_resultCode(resultCode), m_message(std::move(message))
{}

QString DatabaseError::description() const
{
    // The low byte is the primary code: extended code 2067 is shown as 19.
    return QStringLiteral("SQLite error %1: %2").arg(m_resultCode & 0xff).arg(m_message);
}

}  // namespace pvx
