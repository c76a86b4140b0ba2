#pragma once

#include "common/Error.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QNetworkAccessManager;
class QNetworkRequest;

namespace pvx {

// Receives the events of a legal database download and hands them to the updater's handlers. The
// updater sets the three handlers anew for every download; an event without a handler is dropped.
//
// start() makes the transfer: the body is written, as it arrives, to a new private file (0600) in
// the work folder and never held in memory. When the transfer ends with status 200 the file is
// handed to onComplete, synchronously, and removed when the handler returns unless the handler has
// moved it away. A transfer that fails, is cut off, answers another status or moves no data for the
// transfer time-out ends in onError instead. Main thread only.
class LegalDBDownloadDelegate : public QObject
{
    Q_OBJECT

public:
    // Bytes written so far and bytes expected in total (0 or less when the server gave no total).
    std::function<void(qint64 written, qint64 expected)> onProgress;
    // Where the finished body is, while the file still exists.
    std::function<void(const QString &location)> onComplete;
    std::function<void(const Error &error)> onError;

    // The domain of the error of a reply whose status is not 200; its code is the status.
    static inline const QString httpStatusDomain = QStringLiteral("HTTP");

    explicit LegalDBDownloadDelegate(QObject *parent = nullptr);
    ~LegalDBDownloadDelegate() override;

    // Sends the GET on manager and feeds this delegate's events from its reply.
    void start(QNetworkAccessManager &manager, const QNetworkRequest &request,
               std::chrono::milliseconds transferTimeout);

    // The three events of a transfer.
    void didFinishDownloading(const QString &location);
    void didWriteData(qint64 totalWritten, qint64 totalExpected);
    // error is nullptr for a transfer that ended well; a cancelled transfer reports nothing.
    void didComplete(const Error *error);
};

}  // namespace pvx
