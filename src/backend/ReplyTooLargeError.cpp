/*
 * Gives the size-limit failure its message, with the limit in the largest unit that divides it
 * evenly.
 */
#include "backend/ReplyTooLargeError.h"

namespace pvx {

ReplyTooLargeError::ReplyTooLargeError(qint64 limitBytes)
    : NetworkError(QNetworkReply::UnknownContentError), m_limitBytes(limitBytes)
{}

QString ReplyTooLargeError::description() const
{
    // "4 MB", "64 KB": the limits are whole binary megabytes or kilobytes.
    constexpr qint64 kilobyte = 1024;
    constexpr qint64 megabyte = 1024 * kilobyte;
    // Divisibility decides, not size alone: 4194304 gives "4 MB", 1572864 (one and a half
    // megabytes) gives "1536 KB", and 1500 gives "1500 bytes".
    QString size;
    if (m_limitBytes >= megabyte && m_limitBytes % megabyte == 0)
        size = QStringLiteral("%1 MB").arg(m_limitBytes / megabyte);
    else if (m_limitBytes >= kilobyte && m_limitBytes % kilobyte == 0)
        size = QStringLiteral("%1 KB").arg(m_limitBytes / kilobyte);
    else
        size = QStringLiteral("%1 bytes").arg(m_limitBytes);
    return QStringLiteral("The server’s reply is larger than the %1 allowed for this request.").arg(size);
}

}  // namespace pvx
