#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace pvx {

// Lists the media streams of a video page through yt-dlp's JSON description of the page
// (`yt-dlp -J --no-playlist -- <page>`), so the application can pick and download one stream itself.
class VideoPageExtractor
{
public:
    struct Stream
    {
        QUrl url;
        std::optional<QString> videoCodec;  // absent when the page says "none" or nothing
        std::optional<QString> audioCodec;
        QString fileExtension;              // "m4a", "webm", ...; "unknown" when the page names none
        std::optional<int> averageBitrate;  // kbit/s

        bool isAudioOnly() const { return audioCodec.has_value() && !videoCodec.has_value(); }
    };

    // toolPath: the yt-dlp program to run.
    VideoPageExtractor(QString page, QString toolPath);

    // The page's streams in the page's order. A run that ends with a non-zero status fails with the
    // yt-dlp error of ExternalTools; an answer that is not a page description fails with domain
    // "VideoPageExtractor".
    QCoro::Task<QList<Stream>> streams() const;

    // The streams of a page description (the "formats" list). Entries without an http or https
    // address are left out: the list comes from outside and only web addresses are fetched.
    static QList<Stream> parseStreams(const QByteArray &json);

    static QList<Stream> audioOnly(const QList<Stream> &streams);
    // The audio-only stream of highest average bitrate (missing counts as 0; the first of equals).
    static std::optional<Stream> highestAudioBitrate(const QList<Stream> &streams);

private:
    QString m_page;
    QString m_toolPath;
};

}  // namespace pvx
