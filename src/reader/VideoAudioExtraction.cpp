#include "reader/VideoAudioExtraction.h"

#include "common/AppPaths.h"
#include "common/OffThread.h"
#include "reader/KWExportSession.h"
#include "reader/VEError.h"

namespace pvx {

QCoro::Task<QString> extractAudioFromVideo(QString videoURL)
{
    // A file that cannot be read fails here with the media layer's own error.
    auto probing = offThread([videoURL] { return MediaTools::probe(videoURL); });
    const MediaInfo info = co_await probing;
    if (!info.hasAudio)
        throw VEError::noAudioTrack();

    auto preparing = offThread([] { return AppPaths::workSubfolder(videoAudioFolderName()); });
    const QString folder = co_await preparing;
    // Without the private work folder there is nowhere safe to write to.
    if (folder.isEmpty())
        throw VEError::exportSessionFailed();
    const QString output = AppPaths::uniqueWorkPath(QString(), QStringLiteral(".m4a"), folder);

    const std::shared_ptr<KWExportSession> session = KWExportSession::create(videoURL, KWExportSession::presetAppleM4A);
    if (!session)
        throw VEError::exportSessionFailed();
    session->setOutputURL(output);
    session->setOutputFileType(KWExportSession::fileTypeAppleM4A);

    // This export waits on its own session directly; only the pipeline's other exports go through the
    // registry.
    KWExportContinuation continuation;
    session->exportAsynchronously([continuation]() mutable { continuation.resume(); });
    auto finished = continuation.future();
    co_await finished;

    if (const std::optional<DomainError> error = session->error())
        throw *error;
    if (session->status() != KWExportSession::Status::completed)
        throw VEError::exportFailed(int(session->status()));
    co_return output;
}

}  // namespace pvx
