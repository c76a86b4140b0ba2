#pragma once

#include "common/Error.h"

#include <QNetworkReply>

namespace pvx {

// A failure of the transport itself (no connection, time-out, cancellation, TLS), passed to callers
// unchanged by the backend clients. HTTP status failures are DomainError or OpenAIError instead.
class NetworkError : public Error
{
public:
    NetworkError(QNetworkReply::NetworkError code, QString detail = {});

    // Our own time-outs abort the reply, which Qt reports as an operation cancel; this marks them.
    static NetworkError timedOut();
    static NetworkError cancelled();

    QNetworkReply::NetworkError code() const { return m_code; }
    bool isTimeout() const { return m_code == QNetworkReply::TimeoutError; }
    bool isCancelled() const { return m_code == QNetworkReply::OperationCanceledError; }
    // Network-layer, proxy and protocol failures: no usable HTTP answer came back.
    static bool isTransportFailure(QNetworkReply::NetworkError code)
    {
        const int value = int(code);
        return (value >= 1 && value < 200) || (value >= 300 && value < 400);
    }
    const QString &detail() const { return m_detail; }

    QString description() const override;

private:
    QNetworkReply::NetworkError m_code;
    QString m_detail;
};

}  // namespace pvx
