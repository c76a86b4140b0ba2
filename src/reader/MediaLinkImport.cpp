/*
 * Turns a pasted link into the reader's selected audio: the host picks one of three downloads, a
 * file with a video extension has its sound extracted, and the result is offered for saving before
 * the intake takes it. importFromURL checks the text and draws a generation number from the
 * intake; runURLImport does the work and compares that number after each wait, so an overtaken
 * import sets no further status, error or selection. Errors from downloading and extracting meet
 * in one catch and are shown by fail.
 */
#include "reader/MediaLinkImport.h"

#include "common/AppPaths.h"
#include "common/Dialogs.h"
#include "common/DomainError.h"
#include "common/Error.h"
#include "common/NetworkError.h"
#include "common/OffThread.h"
#include "common/Text.h"
#include "localization/UIStr.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"
#include "reader/VideoAudioExtraction.h"
#include "reader/VideoPageDownloads.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>

#include <exception>
#include <initializer_list>

namespace pvx {

namespace {

QString downloadingText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::mediaDownloading, language);
}

QString downloadFailedText(AppLanguage language, const QString &description)
{
    return UIStr::label(UIStr::LabelKey::mediaDownloadFailed, language).arg(description);
}

QString saveText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::saveBtn, language);
}

// The text read as an address; a text without a scheme is a web address.
QUrl linkAddress(const QString &text)
{
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty())
        return {};
    // StrictMode makes a malformed address come out invalid instead of being repaired, which is
    // what importFromURL tests for.
    return QUrl(trimmed.contains(QStringLiteral("://")) ? trimmed : QStringLiteral("https://") + trimmed,
                QUrl::StrictMode);
}

// The host of a web address (lowercased by QUrl), or nothing for anything else.
QString webHost(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The empty result doubles as the refusal both link tests look for, so a file or ftp address
    // matches no service.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url.host().toLower();
}

bool hostIs(const QString &host, QStringView domain)
{
    return host == domain
        || (host.endsWith(domain) && host.size() > domain.size() && host.at(host.size() - domain.size() - 1) == u'.');
}

}  // namespace

// Entries must be lower case and without a dot: the lookup lowercases the file's suffix and
// compares exactly.
const QStringList MediaLinkImport::videoDownloadExtensions{
    QStringLiteral("mp4"), QStringLiteral("mov"),  QStringLiteral("m4v"), QStringLiteral("avi"),
    QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("wmv"), QStringLiteral("flv"),
};

// The network manager is created first because the page downloads are handed a reference to it;
// the member order in the class also destroys them before it.
MediaLinkImport::MediaLinkImport(ReaderModel &model, ReaderIntake &intake, QObject *parent)
    : QObject(parent), m_model(model), m_intake(intake), m_network(std::make_unique<QNetworkAccessManager>())
{
    // Progress may still arrive after the model is gone; the guarded pointer then drops it.
    const QPointer<ReaderModel> target(&model);
    m_downloads = std::make_unique<VideoPageDownloads>(*m_network, [target](qint64 received, qint64 total) {
        if (target)
            Q_EMIT target->mediaDownloadProgress(received, total);
    });
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
MediaLinkImport::~MediaLinkImport() = default;

// Direct downloads read m_limit when they start and page downloads have their own limit, so both
// are set. A direct download already running keeps its old limit.
void MediaLinkImport::setDownloadLimit(qint64 bytes)
{
    m_limit = bytes;
    m_downloads->setDownloadLimit(bytes);
}

bool MediaLinkImport::isYouTubeLink(const QString &text)
{
    const QUrl url = linkAddress(text);
    const QString host = webHost(url);
    if (host.isEmpty())
        return false;
    const QString path = url.path();
    // The query is not part of the path, so a watch page's path is just "/watch".
    if (hostIs(host, u"youtube.com"))
        return path.startsWith(QStringLiteral("/watch")) || path.startsWith(QStringLiteral("/shorts/"));
    return hostIs(host, u"youtu.be") && path.startsWith(u'/');
}

bool MediaLinkImport::isSocialVideoLink(const QString &text)
{
    const QUrl url = linkAddress(text);
    const QString host = webHost(url);
    if (host.isEmpty())
        return false;
    // Tested before the path check, since this host counts even without a path.
    if (hostIs(host, u"fb.watch"))
        return true;
    if (!url.path().startsWith(u'/'))
        return false;
    for (const QStringView domain :
         {u"instagram.com", u"tiktok.com", u"twitter.com", u"x.com", u"facebook.com", u"vimeo.com"}) {
        if (hostIs(host, domain))
            return true;
    }
    return false;
}

QCoro::Task<bool> MediaLinkImport::importFromURL(QString text)
{
    const QString link = text::trimmed(text);
    // A bad link is refused before a generation is drawn, so it does not overtake an import
    // already running.
    if (link.isEmpty() || !linkAddress(link).isValid()) {
        m_model.setErrorMessage(QStringLiteral("Invalid URL."));
        co_return false;
    }
    const quint64 generation = m_intake.beginAudioIntake();
    m_model.setErrorMessage({});
    m_model.setStage(ReaderModel::WorkStage::importingAudio);
    QCoro::Task<bool> running = runURLImport(link, generation);
    // Only a local is used after this wait, as this object may have been destroyed meanwhile;
    // runURLImport answers false in that case.
    const bool imported = co_await std::move(running);
    co_return imported;
}

QCoro::Task<bool> MediaLinkImport::runURLImport(QString link, quint64 generation)
{
    // The coroutine can outlive this object. The pointer turns null then, and current() tests it
    // before touching m_intake.
    const QPointer<MediaLinkImport> self(this);
    // Whether this import still owns the model's selected audio and status.
    const auto current = [&self, this, generation] { return self && m_intake.isLatestAudioIntake(generation); };
    const AppLanguage language = m_model.uiLanguage();
    // Stays empty unless the download and any extraction succeed; that is how failure is
    // recognised after the try block.
    QString audio;
    QString failure;
    try {
        QString file;
        if (isYouTubeLink(link)) {
            m_model.setStatusLine(UIStr::downloadingYouTube(language));
            QCoro::Task<QString> downloading = m_downloads->downloadYouTubeAudio(link);
            file = co_await std::move(downloading);
        } else if (isSocialVideoLink(link)) {
            m_model.setStatusLine(UIStr::downloadingSocialMedia(language));
            QCoro::Task<QString> downloading = m_downloads->downloadWithYtDlp(link);
            file = co_await std::move(downloading);
        } else {
            // Everything else lands here, including addresses with other schemes, which
            // MediaDownload::fetch refuses with a NetworkError.
            m_model.setStatusLine(downloadingText(language));
            QCoro::Task<QString> downloading = downloadDirectFile(link);
            file = co_await std::move(downloading);
        }
        // Must come before the model is used again, and spares an overtaken import the extraction.
        if (!current())
            co_return false;
        if (videoDownloadExtensions.contains(QFileInfo(file).suffix().toLower())) {
            // The language is read afresh, as it may have changed during the download.
            m_model.setStatusLine(UIStr::extractingAudio(m_model.uiLanguage()));
            QCoro::Task<QString> extracting = extractAudioFromVideo(file);
            audio = co_await std::move(extracting);
        } else {
            audio = file;
        }
    } catch (...) {
        // Only the text is kept here; whether it may be shown depends on the ownership check that
        // follows.
        failure = errorDescription(std::current_exception());
    }
    // An overtaken import ends silently, even when it failed.
    if (!current())
        co_return false;
    if (audio.isEmpty()) {
        fail(failure);
        co_return false;
    }

    QCoro::Task<std::optional<QString>> saving = saveDownloadedAudio(audio, m_model.uiLanguage());
    const std::optional<QString> saved = co_await std::move(saving);
    if (!current())
        co_return false;
    // Cancelling the save panel or a failed copy does not fail the import: the work file is
    // selected instead.
    m_intake.finishAudioIntake(QUrl::fromLocalFile(saved.value_or(audio)));
    co_return true;
}

// Ends the import visibly and returns the stage to idle. Callers must first check that the import
// is still the latest, or this would overwrite the state of a newer one.
void MediaLinkImport::fail(const QString &description)
{
    m_model.setErrorMessage(downloadFailedText(m_model.uiLanguage(), description));
    m_model.setStatusLine(UIStr::importFailed(m_model.uiLanguage()));
    m_model.setStage(ReaderModel::WorkStage::idle);
}

QCoro::Task<QString> MediaLinkImport::downloadDirectFile(QString link)
{
    const QUrl url = linkAddress(link);
    // For a path "/talks/part.1.MP3" the segment is "part.1.MP3", the last dot is at 6 and "MP3"
    // is passed on. Without a dot the empty text leads to the "mp3" fallback.
    const QString segment = url.path().section(QLatin1Char('/'), -1);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    const QString extension =
        VideoPageDownloads::safeExtension(dot < 0 ? QString() : segment.mid(dot + 1), QStringLiteral("mp3"));
    const QString destination = AppPaths::uniqueWorkPath(QStringLiteral("pvx_dl_"), QLatin1Char('.') + extension);
    // Guards the model rather than this object, because the progress callback uses nothing else.
    const QPointer<ReaderModel> target(&m_model);
    const MediaDownload::Progress progress = [target](qint64 received, qint64 total) {
        if (target)
            Q_EMIT target->mediaDownloadProgress(received, total);
    };
    QCoro::Task<int> fetching = MediaDownload::fetch(*m_network, url, destination, m_limit, progress);
    const int status = co_await std::move(fetching);
    // An error page is no media.
    if (status < 200 || status > 299)
        MediaDownload::throwHttpStatus(status);
    co_return destination;
}

QCoro::Task<std::optional<QString>> MediaLinkImport::saveDownloadedAudio(QString file, AppLanguage language)
{
    Dialogs::SaveRequest request;
    request.title = UIStr::saveAudioTitle(language);
    request.confirmLabel = saveText(language);
    request.message = UIStr::saveAudioMessage(language);
    request.suggestedName = QFileInfo(file).fileName();
    request.nameFilters = {
        QStringLiteral("Audio (*.m4a *.mp3 *.wav *.aif *.aiff *.aac *.caf *.flac *.ogg)"),
        QStringLiteral("MPEG-4 audio (*.m4a)"),
        QStringLiteral("MP3 (*.mp3)"),
        QStringLiteral("WAV (*.wav)"),
        QStringLiteral("AIFF (*.aif *.aiff)"),
    };
    const QString chosen = Dialogs::instance().saveFile(request);
    if (chosen.isEmpty())
        co_return std::nullopt;
    // A copy error becomes "no copy", so the caller goes on with the downloaded file. The wait has
    // to stay inside the try, since the error surfaces there.
    try {
        // Through the intake's copy step: a target that is the work file itself stays as it is,
        // and a failed copy leaves a file already at the target alone.
        auto copying = offThread(
            [file, chosen] { return ReaderIntake::copyFileTo(file, chosen, ReaderIntake::CopyAccess::usual); });
        const QString copy = co_await copying;
        co_return copy;
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace pvx

#include "moc_MediaLinkImport.cpp"
