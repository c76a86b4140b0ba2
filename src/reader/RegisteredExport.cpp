/*
 * Runs an audio export whose completion finds its session again through a registry key.
 * runRegisteredExport sets the output, starts the session and suspends on the continuation's
 * future; the finish callback, built on finishRegisteredExport, takes the session from the
 * registry and resumes that future with success or an error. Only then is the output file checked,
 * since a completed status alone does not count as success.
 */
#include "reader/RegisteredExport.h"

#include "common/OffThread.h"
#include "reader/KWAudioSegmenterError.h"
#include "reader/KWExportSessionRegistry.h"

#include <QFileInfo>

namespace pvx {

void startRegisteredExport(const std::shared_ptr<KWExportSession> &session, KWExportContinuation continuation,
                           KWExportFinish finish)
{
    const QString key = KWExportSessionRegistry::shared().registerSession(session);
    // The callback captures the key rather than the shared_ptr, so the session does not keep
    // itself alive through its own completion. Registration comes first because finish looks the
    // session up by that key.
    session->exportAsynchronously([key, continuation, finish] { finish(key, continuation); });
}

void finishRegisteredExport(const QString &operation, const QString &key, KWExportContinuation continuation)
{
    // A key without a session still resumes the waiting side, with an error; otherwise the
    // awaiting coroutine would stay suspended.
    const std::shared_ptr<KWExportSession> session = KWExportSessionRegistry::shared().take(key);
    if (!session)
        return continuation.resumeThrowing(
            KWAudioSegmenterError::exportFailed(QStringLiteral("Export session missing (registry)")));
    switch (session->status()) {
    case KWExportSession::Status::completed:
        return continuation.resume();
    case KWExportSession::Status::failed:
        return continuation.resumeThrowing(
            KWAudioSegmenterError::exportFailed(exportStatusDetail(operation + QStringLiteral(" failed"), *session)));
    case KWExportSession::Status::cancelled:
        return continuation.resumeThrowing(
            KWAudioSegmenterError::exportFailed(operation + QStringLiteral(" cancelled")));
    default:
        return continuation.resumeThrowing(KWAudioSegmenterError::exportFailed(
            operation + QStringLiteral(" ended in status: ") + KWExportSession::statusName(session->status())));
    }
}

QCoro::Task<void> runRegisteredExport(std::shared_ptr<KWExportSession> session, QString outputURL,
                                      KWExportFinish finish, QString operation)
{
    // The destination and the file type must be set before the export starts.
    session->setOutputURL(outputURL);
    session->setOutputFileType(KWExportSession::fileTypeAppleM4A);

    // The callback receives a copy of this continuation, and resuming that copy has to complete
    // the future taken below.
    KWExportContinuation continuation;
    startRegisteredExport(session, continuation, finish);
    // Awaited futures are named locals: GCC 12 can destroy a class-type temporary of a co_await
    // expression twice.
    auto finished = continuation.future();
    co_await finished;

    // The disk is queried off the calling thread, after the export has ended. A failed or
    // cancelled export throws at the await above and never gets here.
    auto checking = offThread([outputURL] { return fileExistsAndNotEmpty(outputURL); });
    const bool written = co_await checking;
    if (!written)
        throw KWAudioSegmenterError::outputMissing(operation + QStringLiteral(" completed but file missing/empty: ")
                                                   + QFileInfo(outputURL).fileName());
}

QString exportStatusDetail(const QString &prefix, const KWExportSession &session)
{
    QString text = prefix + QStringLiteral(": status=") + KWExportSession::statusName(session.status());
    // An error with domain X, code 5 and description "no space" adds " err=X(5) no space".
    if (const std::optional<DomainError> error = session.error())
        text += QStringLiteral(" err=%1(%2) %3").arg(error->domain()).arg(error->code()).arg(error->description());
    else
        text += QStringLiteral(" err=<nil>");
    return text;
}

bool fileExistsAndNotEmpty(const QString &path)
{
    // isFile() rules out a folder at the path, which would also pass exists().
    const QFileInfo info(path);
    return info.exists() && info.isFile() && info.size() > 0;
}

}  // namespace pvx
