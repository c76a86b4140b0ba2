#pragma once

#include "reader/MediaDownload.h"

#include <QString>

#include <QCoro/QCoroTask>

class QNetworkAccessManager;

namespace pvx {

// Turns the link of a video page into a local audio file. YouTube pages: the page's streams are
// listed (VideoPageExtractor) and the best audio-only stream is downloaded by the application
// itself, with yt-dlp as the fallback; pages of other video and social sites: yt-dlp with ffmpeg.
// yt-dlp is optional: without it only these routes fail, with an install hint. Neither downloader
// touches the model; both fail with an error whose description the link import shows.
class VideoPageDownloads
{
public:
    static inline const QString youTubeFolderName = QStringLiteral("PVXYouTube");

    // `progress` receives the progress of the stream the application downloads itself.
    VideoPageDownloads(QNetworkAccessManager &network, MediaDownload::Progress progress);

    void setDownloadLimit(qint64 bytes) { m_limit = bytes; }

    // The audio of a YouTube page: the audio-only m4a stream of greatest average bitrate (a missing
    // bitrate counts as 0, the first of equals wins), else the highest-bitrate audio-only stream,
    // downloaded into PVXYouTube; a webm stream is reduced to M4A and deleted. No audio-only stream,
    // an answer outside 200–299 or a webm whose audio cannot be extracted: yt-dlp decides.
    QCoro::Task<QString> downloadYouTubeAudio(QString link);

    // Runs yt-dlp (-x to M4A, best quality, no playlist, ffmpeg's folder given, the link after
    // "--") into pvx_yt_<UUID>.m4a in the work folder and returns that file. Fails with the install
    // hints (codes 1 and 2), the launch error, the tool's last error line (domain "yt-dlp", its exit
    // status), or "A yt-dlp nem hozott létre hangfájlt." when it reports success without a file.
    QCoro::Task<QString> downloadWithYtDlp(QString link);

    // The name part of a work file's extension when `extension` is 1 to 8 ASCII letters or digits,
    // else `fallback`: names from outside (a link, a page description) never shape a path.
    static QString safeExtension(const QString &extension, const QString &fallback);

private:
    QNetworkAccessManager &m_network;
    MediaDownload::Progress m_progress;
    qint64 m_limit = MediaDownload::defaultLimit;
};

}  // namespace pvx
