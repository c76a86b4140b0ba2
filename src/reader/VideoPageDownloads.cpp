/*
 * Gets the sound of a video page by trying routes in turn: a direct download of one listed stream,
 * extraction of the audio when that stream is webm, and a yt-dlp run when either gives nothing
 * usable. Both downloads are coroutines that return a file path and report failure by throwing.
 * The direct route reads the network, progress and limit members after it has been suspended, so
 * the object must outlive the tasks it started.
 */
#include "reader/VideoPageDownloads.h"

#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "localization/UIStr.h"
#include "platform/ExternalTools.h"
#include "platform/VideoPageExtractor.h"
#include "reader/RegisteredExport.h"
#include "reader/VideoAudioExtraction.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace pvx {

namespace {

// A link without a scheme is a web address.
QUrl pageAddress(const QString &link)
{
    // Strict mode makes malformed text an invalid address, which the caller rejects, where the
    // tolerant mode would try to repair it.
    const QString text = link.contains(QStringLiteral("://")) ? link : QStringLiteral("https://") + link;
    return QUrl(text, QUrl::StrictMode);
}

}  // namespace

VideoPageDownloads::VideoPageDownloads(QNetworkAccessManager &network, MediaDownload::Progress progress)
    : m_network(network), m_progress(std::move(progress))
{}

QString VideoPageDownloads::safeExtension(const QString &extension, const QString &fallback)
{
    if (extension.isEmpty() || extension.size() > 8)
        return fallback;
    // The ranges are spelled out because Qt's own letter test also accepts letters outside ASCII.
    // "m4a" passes, while "m4a/x" falls back at the slash.
    for (const QChar c : extension) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (!allowed)
            return fallback;
    }
    return extension;
}

QCoro::Task<QString> VideoPageDownloads::downloadYouTubeAudio(QString link)
{
    const QUrl page = pageAddress(link);
    // An address can parse well and still have no host, so both are tested before any tool is
    // started.
    if (!page.isValid() || page.host().isEmpty())
        throw DomainError(ExternalTools::errorDomain, -3030,
                          UIStr::label(UIStr::LabelKey::invalidYouTubeURL, AppLanguage::hu));
    // The stream list comes from yt-dlp as well.
    const std::optional<QString> tool =
        ExternalTools::findToolPath(QStringLiteral("yt-dlp"), ExternalTools::toolSearchFolders());
    // A missing tool ends the work here even though the stream itself would be downloaded without
    // it, because the listing needs it.
    if (!tool)
        throw ExternalTools::ytDlpMissingError();

    const VideoPageExtractor extractor(page.toString(QUrl::FullyEncoded), *tool);
    QCoro::Task<QList<VideoPageExtractor::Stream>> listing = extractor.streams();
    const QList<VideoPageExtractor::Stream> streams = co_await std::move(listing);
    const QList<VideoPageExtractor::Stream> audioOnly = VideoPageExtractor::audioOnly(streams);

    std::optional<VideoPageExtractor::Stream> chosen;
    for (const VideoPageExtractor::Stream &stream : audioOnly) {
        // With bitrates none, 128 and 128, the first stream is taken because nothing is chosen
        // yet, the second replaces it (128 > 0), and the third does not (128 > 128 is false).
        if (stream.fileExtension == u"m4a"
            && (!chosen || stream.averageBitrate.value_or(0) > chosen->averageBitrate.value_or(0)))
            chosen = stream;
    }
    if (!chosen)
        chosen = VideoPageExtractor::highestAudioBitrate(audioOnly);
    if (!chosen) {
        // yt-dlp is given the link as it came in, not the address completed above.
        QCoro::Task<QString> fallback = downloadWithYtDlp(link);
        const QString file = co_await std::move(fallback);
        co_return file;
    }

    // "unknown" is seven plain letters and would pass safeExtension, so it has to be replaced
    // before that check.
    const QString name = chosen->fileExtension == u"unknown" ? QStringLiteral("m4a") : chosen->fileExtension;
    const QString extension = safeExtension(name, QStringLiteral("m4a"));
    const QString folder = AppPaths::workSubfolder(youTubeFolderName);
    if (folder.isEmpty())
        throw DomainError(QStringLiteral("File"), 0,
                          QStringLiteral("Cannot create the work folder %1.").arg(youTubeFolderName));
    const QString destination = AppPaths::uniqueWorkPath(QString(), QLatin1Char('.') + extension, folder);

    QCoro::Task<int> fetching = MediaDownload::fetch(m_network, chosen->url, destination, m_limit, m_progress);
    const int status = co_await std::move(fetching);
    // Only the status leads to yt-dlp, for example a 403. An error thrown by the fetch is not
    // caught here and reaches the caller.
    if (status < 200 || status > 299) {
        QCoro::Task<QString> fallback = downloadWithYtDlp(link);
        const QString file = co_await std::move(fallback);
        co_return file;
    }
    if (chosen->fileExtension != u"webm")
        co_return destination;

    // C++ allows no co_await inside a catch handler, so a failure is remembered as an empty path
    // and the fallback runs after the try block.
    QString extracted;
    try {
        QCoro::Task<QString> extracting = extractAudioFromVideo(destination);
        extracted = co_await std::move(extracting);
    } catch (...) {
        // The extraction's error is dropped: yt-dlp decides instead.
    }
    // The webm goes whether or not the extraction worked; neither route below needs it.
    QFile::remove(destination);
    if (!extracted.isEmpty())
        co_return extracted;
    QCoro::Task<QString> fallback = downloadWithYtDlp(link);
    const QString file = co_await std::move(fallback);
    co_return file;
}

QCoro::Task<QString> VideoPageDownloads::downloadWithYtDlp(QString link)
{
    const QStringList folders = ExternalTools::toolSearchFolders();
    const std::optional<QString> tool = ExternalTools::findToolPath(QStringLiteral("yt-dlp"), folders);
    if (!tool)
        throw ExternalTools::ytDlpMissingError();
    // The first folder in search order that holds ffmpeg wins. Looking before the start makes a
    // missing ffmpeg fail without running yt-dlp at all.
    QString ffmpegFolder;
    for (const QString &folder : folders) {
        if (QFileInfo(folder + QStringLiteral("/ffmpeg")).isFile()) {
            ffmpegFolder = folder;
            break;
        }
    }
    if (ffmpegFolder.isEmpty())
        throw ExternalTools::ffmpegMissingError();

    const QString output = AppPaths::uniqueWorkPath(QStringLiteral("pvx_yt_"), QStringLiteral(".m4a"));
    // The "--" ends the options, so a link that begins with a dash is still read as a link.
    const QStringList arguments{QStringLiteral("-x"),
                                QStringLiteral("--audio-format"),
                                QStringLiteral("m4a"),
                                QStringLiteral("--audio-quality"),
                                QStringLiteral("0"),
                                QStringLiteral("--no-playlist"),
                                QStringLiteral("--ffmpeg-location"),
                                ffmpegFolder,
                                QStringLiteral("-o"),
                                output,
                                QStringLiteral("--"),
                                link};
    QCoro::Task<ExternalTools::Run> running = ExternalTools::run(*tool, arguments);
    const ExternalTools::Run run = co_await std::move(running);
    // The exit status is tested before the file, so the tool's own error takes precedence over the
    // message about a missing file.
    if (run.exitStatus != 0)
        throw ExternalTools::ytDlpExitError(run);
    // A tool that reports success must have left the audio.
    if (!fileExistsAndNotEmpty(output))
        throw DomainError(ExternalTools::ytDlpDomain, 0,
                          UIStr::label(UIStr::LabelKey::ytDlpNoAudioFile, AppLanguage::hu));
    co_return output;
}

}  // namespace pvx
