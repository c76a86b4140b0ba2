#include "legaldb/LegalDBDownloadDelegate.h"

#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "common/NetworkError.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>
#include <optional>

namespace pvx {

namespace {

// Bounds what the reply may buffer while the file catches up.
constexpr qint64 replyBufferSize = 1024 * 1024;

// One transfer's body file; removed when the transfer is over unless its owner moved it away.
struct Transfer
{
    QFile file;
    qint64 written = 0;
    bool aborted = false;  // we stopped it ourselves
    std::optional<DomainError> writeError;

    ~Transfer()
    {
        file.close();
        if (!file.fileName().isEmpty())
            QFile::remove(file.fileName());
    }
};

DomainError fileError(const QFile &file)
{
    return DomainError(DomainError::appDomain, int(file.error()),
                       QStringLiteral("The download could not be saved: ") + file.errorString());
}

}  // namespace

LegalDBDownloadDelegate::LegalDBDownloadDelegate(QObject *parent) : QObject(parent) {}

LegalDBDownloadDelegate::~LegalDBDownloadDelegate() = default;

void LegalDBDownloadDelegate::didFinishDownloading(const QString &location)
{
    if (onComplete)
        onComplete(location);
}

void LegalDBDownloadDelegate::didWriteData(qint64 totalWritten, qint64 totalExpected)
{
    if (onProgress)
        onProgress(totalWritten, totalExpected);
}

void LegalDBDownloadDelegate::didComplete(const Error *error)
{
    if (!error)
        return;
    if (const auto *network = dynamic_cast<const NetworkError *>(error); network && network->isCancelled())
        return;
    if (onError)
        onError(*error);
}

void LegalDBDownloadDelegate::start(QNetworkAccessManager &manager, const QNetworkRequest &request,
                                    std::chrono::milliseconds transferTimeout)
{
    auto transfer = std::make_shared<Transfer>();
    transfer->file.setFileName(AppPaths::uniqueWorkPath(QStringLiteral("legaldb-download-"), QStringLiteral(".part")));
    if (!transfer->file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !transfer->file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const DomainError error = fileError(transfer->file);
        transfer->file.setFileName(QString());
        didComplete(&error);
        return;
    }

    QNetworkRequest get(request);
    // Any stretch of this long without a byte ends the transfer: a silent server must not leave the
    // download running for good.
    get.setTransferTimeout(static_cast<int>(transferTimeout.count()));
    QNetworkReply *reply = manager.get(get);
    reply->setReadBufferSize(replyBufferSize);

    const auto drain = [transfer, reply] {
        if (transfer->aborted)
            return;
        while (reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(replyBufferSize);
            if (transfer->file.write(chunk) != chunk.size()) {
                transfer->writeError = fileError(transfer->file);
                transfer->aborted = true;
                reply->abort();
                return;
            }
            transfer->written += chunk.size();
        }
    };
    connect(reply, &QNetworkReply::readyRead, this, drain);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // When the server gave no length, Qt reports the byte count as the total once the body has
        // ended; that is still a transfer without a total.
        if (!reply->header(QNetworkRequest::ContentLengthHeader).isValid())
            total = -1;
        didWriteData(received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, transfer, reply, drain] {
        reply->deleteLater();
        drain();
        if (!transfer->aborted && !transfer->file.flush())
            transfer->writeError = fileError(transfer->file);
        transfer->file.close();

        if (transfer->writeError) {
            didComplete(&*transfer->writeError);
            return;
        }
        const QNetworkReply::NetworkError code = reply->error();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (code != QNetworkReply::NoError && (NetworkError::isTransportFailure(code) || !status.isValid())) {
            // Nothing else stops a transfer, so a cancel is the transfer time-out.
            if (code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError) {
                const NetworkError error = NetworkError::timedOut();
                didComplete(&error);
            } else {
                const NetworkError error(code, reply->errorString());
                didComplete(&error);
            }
            return;
        }
        // Only a 200 carries the database; an error page must not be taken for the archive.
        if (!status.isValid() || status.toInt() != 200) {
            const DomainError error(httpStatusDomain, status.isValid() ? status.toInt() : 0);
            didComplete(&error);
            return;
        }
        if (code != QNetworkReply::NoError) {
            const NetworkError error(code, reply->errorString());
            didComplete(&error);
            return;
        }
        // Qt now and then ends a reply whose connection closed early without an error; a body
        // shorter than its announced length is cut off all the same.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() != transfer->written) {
            const NetworkError error(QNetworkReply::RemoteHostClosedError);
            didComplete(&error);
            return;
        }
        didFinishDownloading(transfer->file.fileName());
        didComplete(nullptr);
    });
}

}  // namespace pvx

#include "moc_LegalDBDownloadDelegate.cpp"
