/*
 * Runs one M4A export on the global thread pool and lets other threads watch or cancel it.
 * exportAsynchronously queues run(), which copies the settings under the lock, exports without it,
 * records the outcome through finish() and then lets the completion run. Settings must therefore
 * be in place before the start. KWExportContinuation turns such a completion into a future that a
 * coroutine can await.
 */
#include "reader/KWExportSession.h"

#include <QMutexLocker>
#include <QThreadPool>

namespace pvx {

namespace {

// Guards afterExportHook, which all sessions share and worker threads read.
QMutex hookMutex;
std::function<void(const QString &)> afterExportHook;

}  // namespace

KWExportSession::KWExportSession(std::vector<MediaTools::Piece> asset) : m_asset(std::move(asset)) {}

std::shared_ptr<KWExportSession> KWExportSession::create(std::vector<MediaTools::Piece> asset, const QString &preset)
{
    if (preset != presetAppleM4A)
        return nullptr;
    // The constructor is private, which rules out make_shared; the shared_ptr is needed because
    // exportAsynchronously calls shared_from_this.
    return std::shared_ptr<KWExportSession>(new KWExportSession(std::move(asset)));
}

std::shared_ptr<KWExportSession> KWExportSession::create(const QString &assetPath, const QString &preset)
{
    // An end of -1 means up to the end of the file.
    return create(std::vector<MediaTools::Piece>{MediaTools::Piece{assetPath, 0, -1}}, preset);
}

void KWExportSession::setOutputURL(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_output = path;
}

QString KWExportSession::outputURL() const
{
    QMutexLocker lock(&m_mutex);
    return m_output;
}

void KWExportSession::setOutputFileType(const QString &fileType)
{
    QMutexLocker lock(&m_mutex);
    m_fileType = fileType;
}

void KWExportSession::setTimeRange(const MediaTimeRange &range)
{
    QMutexLocker lock(&m_mutex);
    m_range = range;
}

KWExportSession::Status KWExportSession::status() const
{
    QMutexLocker lock(&m_mutex);
    return m_status;
}

std::optional<DomainError> KWExportSession::error() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

void KWExportSession::cancelExport()
{
    // The flag is atomic, so it is set without the mutex and the running export can read it
    // through the pointer run() passes. Set before the start, it makes run() end as cancelled at
    // once.
    m_cancel = true;
}

void KWExportSession::exportAsynchronously(std::function<void()> completion)
{
    {
        QMutexLocker lock(&m_mutex);
        // Test and set happen under one lock, so of two racing calls one starts the export. The
        // other returns without its completion being called.
        if (m_started)
            return;
        m_started = true;
        m_status = Status::waiting;
    }
    // The worker keeps the session alive while it runs; the completion gets nothing but its own captures.
    QThreadPool::globalInstance()->start([self = shared_from_this(), completion = std::move(completion)] {
        // run() has released the mutex by the time it returns, so the completion can call status()
        // and error() without a deadlock.
        self->run();
        if (completion)
            completion();
    });
}

void KWExportSession::finish(Status status, std::optional<DomainError> error)
{
    // Both values change under one lock, so whoever reads a failed status finds its error already
    // stored.
    QMutexLocker lock(&m_mutex);
    m_status = status;
    m_error = std::move(error);
}

void KWExportSession::run()
{
    std::vector<MediaTools::Piece> pieces;
    QString output;
    QString fileType;
    {
        QMutexLocker lock(&m_mutex);
        // Copies let the long export run unlocked, so status() does not block meanwhile; later
        // setter calls no longer affect this run.
        pieces = m_asset;
        output = m_output;
        fileType = m_fileType;
        // The range replaces the piece's own span, for example 600 to 1200 s. A composition of
        // several pieces ignores it, since each piece has its own span.
        if (m_range && pieces.size() == 1) {
            pieces.front().start = m_range->start.seconds();
            pieces.front().end = m_range->end.seconds();
        }
        m_status = Status::exporting;
    }
    // Catches a cancel that came while the session waited in the pool, before the exporter is
    // called.
    if (m_cancel)
        return finish(Status::cancelled);
    // Without an output location there is nothing to report but the failure itself: the session fails
    // with no error, and the caller's failure text ends in "err=<nil>".
    if (output.isEmpty())
        return finish(Status::failed);
    if (fileType != fileTypeAppleM4A)
        return finish(
            Status::failed,
            DomainError(MediaError::domainName, -22, QStringLiteral("Unsupported output file type: ") + fileType));
    try {
        MediaTools::exportM4A(pieces, output, &m_cancel);
        std::function<void(const QString &)> hook;
        {
            QMutexLocker lock(&hookMutex);
            // Copied out so that the hook runs without hookMutex held and may itself replace the
            // hook.
            hook = afterExportHook;
        }
        if (hook)
            hook(output);
        finish(Status::completed);
    } catch (const MediaError &error) {
        // A cancel during the export arrives as an exception; its kind alone separates it from a
        // failure, and it is recorded without an error.
        if (error.kind() == MediaError::Kind::cancelled)
            finish(Status::cancelled);
        else
            finish(Status::failed, error);
    } catch (const DomainError &error) {
        finish(Status::failed, error);
    } catch (const std::exception &error) {
        finish(Status::failed, DomainError(MediaError::domainName, -1, QString::fromUtf8(error.what())));
    }
}

QString KWExportSession::statusName(int raw)
{
    // Takes the raw number so that values outside the enum have a name too: 4 gives "failed", 9
    // gives "unknown_default".
    switch (raw) {
    case int(Status::unknown):
        return QStringLiteral("unknown");
    case int(Status::waiting):
        return QStringLiteral("waiting");
    case int(Status::exporting):
        return QStringLiteral("exporting");
    case int(Status::completed):
        return QStringLiteral("completed");
    case int(Status::failed):
        return QStringLiteral("failed");
    case int(Status::cancelled):
        return QStringLiteral("cancelled");
    default:
        return QStringLiteral("unknown_default");
    }
}

void KWExportSession::setAfterExportHookForTesting(std::function<void(const QString &)> hook)
{
    QMutexLocker lock(&hookMutex);
    afterExportHook = std::move(hook);
}

// ---------------------------------------------------------------------------------------------------

KWExportContinuation::KWExportContinuation() : m_state(std::make_shared<State>())
{
    m_state->future = m_state->promise.future();
    m_state->promise.start();
}

void KWExportContinuation::resume()
{
    // The lock makes checking and setting resumed one step, so when two threads resume at once the
    // first one decides the outcome.
    QMutexLocker lock(&m_state->mutex);
    if (m_state->resumed)
        return;
    m_state->resumed = true;
    m_state->promise.finish();
}

void KWExportContinuation::resume(std::exception_ptr error)
{
    QMutexLocker lock(&m_state->mutex);
    if (m_state->resumed)
        return;
    m_state->resumed = true;
    // Must precede finish(), because a finished promise accepts no exception.
    m_state->promise.setException(error);
    m_state->promise.finish();
}

}  // namespace pvx
