#pragma once

#include "localization/AppLanguage.h"
#include "reader/MediaDownload.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace pvx {

class ReaderIntake;
class ReaderModel;
class VideoPageDownloads;

// Fetches the sound behind a pasted address and makes it the selected audio, like an imported audio
// file. YouTube pages and pages of other video and social sites go through VideoPageDownloads;
// every other address is downloaded as it is. A downloaded video is reduced to its audio track.
// After every successful download the user is offered a save panel for a copy; the copy, when
// saved, becomes the selected audio, else the work file does.
//
// Failures read as the localised download-failed text with the error's description. An import
// that a newer audio, video or link import has overtaken writes nothing when it ends. Main thread
// only.
class MediaLinkImport : public QObject
{
    Q_OBJECT

public:
    // Downloaded files with these extensions (lowercased) are videos.
    static const QStringList videoDownloadExtensions;

    MediaLinkImport(ReaderModel &model, ReaderIntake &intake, QObject *parent = nullptr);
    ~MediaLinkImport() override;

    VideoPageDownloads &downloads() const { return *m_downloads; }
    // The size limit of every download (MediaDownload::defaultLimit unless changed).
    void setDownloadLimit(qint64 bytes);

    // Starts the import of the link as typed (trimmed first). An empty or unparsable link only sets
    // the error "Invalid URL." and the task ends false at once; otherwise the result is true when the
    // downloaded audio became the selected audio. Callers may await or drop the task.
    QCoro::Task<bool> importFromURL(QString text);

    // The link tests. The text is read as an address (https when it names no scheme); its host must
    // be the service's domain or end in "." followed by it (case does not matter), then the path is
    // checked. Any other scheme than http or https, or text that is no address, answers false.
    // YouTube: youtube.com with a path starting "/watch" or "/shorts/", or youtu.be with a path.
    static bool isYouTubeLink(const QString &text);
    // Instagram, TikTok, Twitter, X, Facebook and Vimeo with a path, and Facebook's short video
    // links (fb.watch) with or without one.
    static bool isSocialVideoLink(const QString &text);

    // Downloads the address as it is into pvx_dl_<UUID>.<extension> in the work folder, the
    // extension taken from the link's last path segment when it is 1 to 8 ASCII letters or digits,
    // else "mp3". An answer outside 200–299 is a failure and leaves no file.
    QCoro::Task<QString> downloadDirectFile(QString link);

    // Offers a save panel for a copy of `file`; returns the saved copy, or nothing when the user
    // cancels or the copy fails. A target that is the file itself keeps it as it is. Never fails.
    QCoro::Task<std::optional<QString>> saveDownloadedAudio(QString file, AppLanguage language);

private:
    QCoro::Task<bool> runURLImport(QString link, quint64 generation);
    void fail(const QString &description);

    ReaderModel &m_model;
    ReaderIntake &m_intake;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<VideoPageDownloads> m_downloads;
    qint64 m_limit = MediaDownload::defaultLimit;
};

}  // namespace pvx
