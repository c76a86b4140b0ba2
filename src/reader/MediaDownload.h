#pragma once

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

class QNetworkAccessManager;

namespace pvx {

// Downloads one web address straight into a file, for the media link import: the body is written as
// it arrives (never held whole), progress is reported, and a body larger than the limit stops the
// download.
class MediaDownload
{
public:
    // The largest file a link import downloads: 4 GiB, far above any hearing recording or talk.
    static constexpr qint64 defaultLimit = qint64(4) * 1024 * 1024 * 1024;
    // A download that receives nothing for this long fails as timed out: nothing else can end an
    // import whose server stops sending.
    static constexpr int stallTimeoutMs = 60000;
    // Error domain of a download that failed for this class's own reasons (size limit, HTTP status).
    static inline const QString errorDomain = QStringLiteral("Download");
    enum ErrorCode { tooLarge = 1 };

    using Progress = std::function<void(qint64 received, qint64 total)>;

    // Fetches `url` (http or https only) into `destination` (replaced when it exists) and returns
    // the HTTP status. An answer outside 200–299 leaves no file (an error page is not media) and is
    // returned for the caller to judge. A transport failure throws NetworkError; a body above
    // `limit` bytes, announced or received, throws DomainError (errorDomain, tooLarge). No partial
    // file is left after a failure.
    static QCoro::Task<int> fetch(QNetworkAccessManager &network, QUrl url, QString destination, qint64 limit,
                                  Progress progress);

    // The failure of an answer outside 200–299.
    static void throwHttpStatus(int status);
};

}  // namespace pvx
