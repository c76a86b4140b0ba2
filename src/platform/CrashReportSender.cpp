#include "platform/CrashReportSender.h"

#include "platform/CrashReport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcCrashSender, "pvx.crashreporter")

// A report is a few kilobytes; anything far larger is not one of ours, and the parser only needs
// the start to tell.
constexpr qint64 maxReportBytes = 1024 * 1024;
// A stalled ingest server must not keep the task (and the folder lock) forever.
constexpr int transferTimeoutMs = 30'000;

struct WaitingReport
{
    QString path;
    std::optional<CrashReport> report;
};

struct Scan
{
    int pruned = 0;
    std::vector<WaitingReport> reports;
};

Scan scanFolder(const QString &folder)
{
    Scan scan;
    scan.pruned = CrashReportSender::prune(folder);
    for (const QString &path : CrashReportSender::waitingReports(folder)) {
        QFile file(path);
        WaitingReport waiting{path, std::nullopt};
        if (file.open(QIODevice::ReadOnly))
            waiting.report = CrashReport::parse(file.read(maxReportBytes));
        scan.reports.push_back(std::move(waiting));
    }
    return scan;
}

// The home folder (as given and as resolved) names the user; frames and messages show it as "~".
QStringList homePrefixes()
{
    QStringList prefixes;
    for (const QString &home : {QDir::homePath(), QDir(QDir::homePath()).canonicalPath()}) {
        const QString cleaned = QDir::cleanPath(home);
        if (cleaned.size() > 1 && !prefixes.contains(cleaned))
            prefixes.append(cleaned);
    }
    // Longest first, so a home below another prefix is replaced as a whole.
    std::sort(prefixes.begin(), prefixes.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return prefixes;
}

QString withoutHome(QString text, const QStringList &prefixes)
{
    for (const QString &prefix : prefixes) {
        qsizetype from = 0;
        while ((from = text.indexOf(prefix, from)) >= 0) {
            const qsizetype end = from + prefix.size();
            // "/home/al" must not eat the start of "/home/alice".
            const bool wholeComponent = end == text.size() || text.at(end) == QLatin1Char('/')
                || !(text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('.')
                     || text.at(end) == QLatin1Char('_') || text.at(end) == QLatin1Char('-'));
            if (wholeComponent) {
                text.replace(from, prefix.size(), QStringLiteral("~"));
                from += 1;
            } else {
                from = end;
            }
        }
    }
    return text;
}

struct Endpoint
{
    QUrl url;
    QByteArray key;
};

// The address carries the access key as user info; it goes into a header so it never shows up in
// the request line, a proxy log or an Authorization header.
std::optional<Endpoint> endpointFor(const QString &address)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    Endpoint endpoint;
    QString key = url.userName(QUrl::FullyDecoded);
    if (!url.password(QUrl::FullyDecoded).isEmpty())
        key += QLatin1Char(':') + url.password(QUrl::FullyDecoded);
    endpoint.key = key.toUtf8();
    url.setUserInfo(QString());
    endpoint.url = url;
    return endpoint;
}

QByteArray bodyFor(CrashReport report, const CrashReportSender::Options &options, const QStringList &homes)
{
    if (!options.sendPersonalData) {
        for (QString &frame : report.frames)
            frame = withoutHome(frame, homes);
        report.message = withoutHome(report.message, homes);
    }
    QJsonObject json = report.toJson();
    // Carried for the ingest side's benefit only: the application records no traces yet.
    json.insert(QStringLiteral("traceSampleRate"), options.tracesSampleRate);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

}  // namespace

QStringList CrashReportSender::waitingReports(const QString &folder)
{
    QDir dir(folder);
    QFileInfoList entries = dir.entryInfoList({QStringLiteral("*") + QLatin1String(reportSuffix)},
                                              QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    std::sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    QStringList paths;
    for (const QFileInfo &entry : entries)
        paths.append(entry.absoluteFilePath());
    return paths;
}

int CrashReportSender::prune(const QString &folder, int maxCount)
{
    const QStringList reports = waitingReports(folder);
    int removed = 0;
    for (qsizetype i = 0; i + maxCount < reports.size(); ++i) {
        if (QFile::remove(reports.at(i)))
            ++removed;
    }
    return removed;
}

QCoro::Task<CrashReportSender::Summary> CrashReportSender::sendWaiting(QString folder, Options options)
{
    Summary summary;
    if (!QFileInfo(folder).isDir())
        co_return summary;

    // Two instances started together would otherwise send the same reports twice. The lock is
    // judged stale only when its owner is gone: a slow send is not a dead one.
    QLockFile lock(folder + QStringLiteral("/.sending.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        co_return summary;

    // A named future: GCC 12 may destroy a temporary inside a co_await expression twice.
    auto scanning = QtConcurrent::run(scanFolder, folder);
    const Scan scan = co_await scanning;
    summary.pruned = scan.pruned;

    std::vector<WaitingReport> readable;
    for (const WaitingReport &waiting : scan.reports) {
        if (waiting.report) {
            readable.push_back(waiting);
        } else {
            QFile::remove(waiting.path);
            ++summary.discarded;
        }
    }
    summary.kept = int(readable.size());
    if (readable.empty() || options.address.trimmed().isEmpty())
        co_return summary;

    const std::optional<Endpoint> endpoint = endpointFor(options.address);
    if (!endpoint) {
        // The address itself is never logged: it carries the access key.
        qCWarning(lcCrashSender) << "the crash reporting address is not a usable http(s) address; reports kept";
        co_return summary;
    }

    const QStringList homes = homePrefixes();
    QNetworkAccessManager network;
    for (const WaitingReport &waiting : readable) {
        QNetworkRequest request(endpoint->url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!endpoint->key.isEmpty())
            request.setRawHeader(QByteArrayLiteral("X-Reporter-Key"), endpoint->key);
        // A redirect would carry the key header to wherever it points; a 3xx simply keeps the report.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(transferTimeoutMs);

        std::unique_ptr<QNetworkReply> reply(network.post(request, bodyFor(*waiting.report, options, homes)));
        co_await reply.get();
        // We were resumed from inside the reply's finished(), which must not delete it (nor the
        // manager owning it, as the frame's end would); one turn of the event loop makes both safe.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));

        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 200 && status < 300) {
            QFile::remove(waiting.path);
            ++summary.sent;
            --summary.kept;
        } else if (status == 0) {
            // No answer at all: the server is unreachable, so the remaining reports wait too. Only
            // the error code is logged; the error text quotes the address.
            qCInfo(lcCrashSender) << "crash reports not sent, network error" << reply->error();
            break;
        } else {
            qCInfo(lcCrashSender) << "crash report not accepted, HTTP status" << status;
        }
    }
    co_return summary;
}

}  // namespace pvx
