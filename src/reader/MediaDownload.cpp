#include "reader/MediaDownload.h"

#include "common/DomainError.h"
#include "common/NetworkError.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace pvx {

namespace {

QString limitText(qint64 limit)
{
    return QStringLiteral("The download is larger than the limit of %1 MB.").arg(limit / (1024 * 1024));
}

}  // namespace

void MediaDownload::throwHttpStatus(int status)
{
    throw DomainError(errorDomain, status, QStringLiteral("The server answered with HTTP status %1.").arg(status));
}

QCoro::Task<int> MediaDownload::fetch(QNetworkAccessManager &network, QUrl url, QString destination, qint64 limit,
                                      Progress progress)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        throw NetworkError(QNetworkReply::ProtocolUnknownError, QStringLiteral("unsupported URL"));

    auto file = std::make_shared<QFile>(destination);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DomainError(QStringLiteral("File"), 0, file->errorString());
    file->setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(stallTimeoutMs);
    QNetworkReply *reply = network.get(request);
    // What went wrong while the body came in; checked once the reply has finished.
    auto tooLargeSeen = std::make_shared<bool>(false);
    auto writeFailed = std::make_shared<QString>();
    const auto success = [reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status <= 299;
    };
    const auto take = [reply, file, limit, tooLargeSeen, writeFailed, success] {
        // An aborted reply is closed and has nothing more to give.
        if (!reply->isOpen())
            return;
        const QByteArray bytes = reply->readAll();
        // An error page is read and dropped; only a successful answer goes to the file.
        if (!success() || *tooLargeSeen || !writeFailed->isEmpty())
            return;
        if (file->size() + bytes.size() > limit) {
            *tooLargeSeen = true;
            reply->abort();
            return;
        }
        if (file->write(bytes) != bytes.size()) {
            *writeFailed = file->errorString();
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, tooLargeSeen, success] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (success() && announced.isValid() && announced.toLongLong() > limit) {
            *tooLargeSeen = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [progress, success](qint64 received, qint64 total) {
                         if (progress && success())
                             progress(received, total);
                     });

    co_await reply;
    take();
    // Resumed from inside the reply's finished(): it may only be deleted later.
    reply->deleteLater();
    file->close();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = !*tooLargeSeen && writeFailed->isEmpty() && reply->error() == QNetworkReply::NoError;
    if (!ok || status < 200 || status > 299)
        QFile::remove(destination);
    if (*tooLargeSeen)
        throw DomainError(errorDomain, tooLarge, limitText(limit));
    if (!writeFailed->isEmpty())
        throw DomainError(QStringLiteral("File"), 0, *writeFailed);
    // An HTTP error status is the caller's to judge; a reply without a status failed in transport.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && (status < 200 || status > 299))
        co_return status;
    // Nothing but the stall timer cancels the reply here.
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
        throw NetworkError::timedOut();
    if (reply->error() != QNetworkReply::NoError)
        throw NetworkError(reply->error(), reply->errorString());
    co_return status;
}

}  // namespace pvx
