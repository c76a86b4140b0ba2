#include "common/NetworkError.h"

namespace pvx {

NetworkError::NetworkError(QNetworkReply::NetworkError code, QString detail) : m_code(code), m_detail(std::move(detail))
{}

NetworkError NetworkError::timedOut()
{
    return NetworkError(QNetworkReply::TimeoutError);
}

NetworkError NetworkError::cancelled()
{
    return NetworkError(QNetworkReply::OperationCanceledError);
}

QString NetworkError::description() const
{
    // Users and the views' error lines see the same short sentences on every platform.
    switch (m_code) {
    case QNetworkReply::TimeoutError:
        return QStringLiteral("The request timed out.");
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("cancelled");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Could not connect to the server.");
    case QNetworkReply::RemoteHostClosedError:
        // The server was reached and then went away, before or in the middle of its answer.
        return QStringLiteral("The network connection was lost.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QStringLiteral("The Internet connection appears to be offline.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("An SSL error has occurred and a secure connection to the server cannot be made.");
    default:
        return m_detail.isEmpty() ? QStringLiteral("A network error occurred (%1).").arg(int(m_code)) : m_detail;
    }
}

}  // namespace pvx
