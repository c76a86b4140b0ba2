#pragma once

#include "common/DomainError.h"
#include "platform/MediaTools.h"
#include "reader/MediaTime.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pvx {

// One audio export to M4A, run by MediaTools on a worker thread. It is made for an asset (one file, or a
// composition of file spans laid one after another), configured, started once, and reports its outcome
// through status() and error() before it calls its completion, on the worker thread.
class KWExportSession : public std::enable_shared_from_this<KWExportSession>
{
public:
    // Raw values are those callers show in texts ("status 4").
    enum class Status { unknown = 0, waiting = 1, exporting = 2, completed = 3, failed = 4, cancelled = 5 };

    static inline const QString presetAppleM4A = QStringLiteral("AVAssetExportPresetAppleM4A");
    static inline const QString fileTypeAppleM4A = QStringLiteral("com.apple.m4a-audio");

    // Nothing when the preset is not one we can export with.
    static std::shared_ptr<KWExportSession> create(std::vector<MediaTools::Piece> asset, const QString &preset);
    // The whole of one file.
    static std::shared_ptr<KWExportSession> create(const QString &assetPath, const QString &preset);

    void setOutputURL(const QString &path);
    QString outputURL() const;
    void setOutputFileType(const QString &fileType);
    // Limits a single-file asset to this span.
    void setTimeRange(const MediaTimeRange &range);

    // Starts the export; completion runs on the worker thread once the status is final. Only the first
    // call starts anything.
    void exportAsynchronously(std::function<void()> completion);
    // Stops a waiting or running export; it ends as cancelled, leaving no output behind.
    void cancelExport();

    Status status() const;
    // The failure's error, when one is known.
    std::optional<DomainError> error() const;

    // "unknown", "waiting", "exporting", "completed", "failed", "cancelled", and "unknown_default" for
    // any other raw value.
    static QString statusName(int raw);
    static QString statusName(Status status) { return statusName(int(status)); }

    // Tests only: runs after each successful export, before the status turns completed, with the output
    // path (to imitate an export that reports success without a usable file). Empty to remove.
    static void setAfterExportHookForTesting(std::function<void(const QString &output)> hook);

private:
    KWExportSession(std::vector<MediaTools::Piece> asset);
    void run();
    void finish(Status status, std::optional<DomainError> error = std::nullopt);

    mutable QMutex m_mutex;
    std::vector<MediaTools::Piece> m_asset;
    QString m_output;
    QString m_fileType;
    std::optional<MediaTimeRange> m_range;
    Status m_status = Status::unknown;
    std::optional<DomainError> m_error;
    bool m_started = false;
    std::atomic_bool m_cancel{false};
};

// The waiting side of an export: resumed exactly once, from whichever thread ends the export; later
// resumes are ignored. Copies share one state.
class KWExportContinuation
{
public:
    KWExportContinuation();

    QFuture<void> future() const { return m_state->future; }
    void resume();
    void resume(std::exception_ptr error);

    template<typename E>
    void resumeThrowing(const E &error)
    {
        resume(std::make_exception_ptr(error));
    }

private:
    struct State
    {
        QMutex mutex;
        QPromise<void> promise;
        QFuture<void> future;
        bool resumed = false;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace pvx
