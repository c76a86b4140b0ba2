#include "reader/KWAudioSegmenter.h"

#include "common/AppPaths.h"
#include "common/OffThread.h"
#include "platform/MediaTools.h"
#include "reader/KWAudioSegmenterError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace pvx {

namespace {

// Empties (and first creates) the chunk folder; nothing here may fail a split.
QString prepareChunksFolder()
{
    const QString folder = AppPaths::workSubfolder(KWAudioSegmenter::chunksFolderName());
    if (folder.isEmpty()) {
        // Chunks are written nowhere but inside the private work folder.
        const QString root = AppPaths::workDir();
        if (root.isEmpty())
            throw KWAudioSegmenterError::exportFailed(QStringLiteral("Cannot create the work folder"));
        return root + QLatin1Char('/') + KWAudioSegmenter::chunksFolderName();
    }
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
    return folder;
}

void finishLegacyExport(const QString &key, KWExportContinuation continuation)
{
    finishRegisteredExport(QStringLiteral("legacy export"), key, std::move(continuation));
}

// The legacy export of one span of a file; source.opened, when set, is the file already opened.
QCoro::Task<void> exportSpan(MediaTools::Piece source, MediaTimeRange range, QString outputPath)
{
    QFile::remove(outputPath);
    const std::shared_ptr<KWExportSession> session =
        KWExportSession::create(std::vector<MediaTools::Piece>{std::move(source)}, KWExportSession::presetAppleM4A);
    if (!session)
        throw KWAudioSegmenterError::cannotCreateExportSession();
    session->setTimeRange(range);
    auto exporting = runRegisteredExport(session, outputPath, finishLegacyExport, QStringLiteral("legacy export"));
    co_await exporting;
}

}  // namespace

QString KWAudioSegmenter::chunkFileName(qint64 index)
{
    return QStringLiteral("chunk_%1.m4a").arg(index, 3, 10, QLatin1Char('0'));
}

QString KWAudioSegmenter::durationText(double seconds)
{
    if (std::isnan(seconds))
        return QStringLiteral("nan");
    if (std::isinf(seconds))
        return seconds < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char buffer[64] = {};
    const double magnitude = std::abs(seconds);
    // Plain digits from 1e-4 up to 2^53 (the range in which a double still holds every whole number
    // exactly), an exponent outside it, so a tiny or absurd duration keeps the error text short.
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 9007199254740992.0);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, seconds,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    if (plain && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QCoro::Task<QStringList> KWAudioSegmenter::split(QString audioPath, double chunkSeconds, Progress progress)
{
    // A loading failure goes to the caller as it is.
    // Awaited futures and tasks are named locals throughout: GCC 12 can destroy a class-type temporary of
    // a co_await expression twice.
    // The file is opened once for the whole split: every chunk's export seeks in it rather than opening
    // the file and reading its sample index again (for an hour of AAC, tens of thousands of entries).
    auto opening = offThread([audioPath] {
        MediaTools::Piece source{audioPath, 0, -1, MediaTools::open(audioPath)};
        const MediaInfo info = MediaTools::probe(*source.opened);
        return std::make_pair(std::move(source), info);
    });
    const std::pair<MediaTools::Piece, MediaInfo> opened = co_await opening;
    const MediaTools::Piece &source = opened.first;
    const double duration = opened.second.duration;
    if (!(std::isfinite(duration) && duration > 0))
        throw KWAudioSegmenterError::exportFailed(QStringLiteral("Invalid duration: ") + durationText(duration));

    const double length = std::max(chunkSeconds, 1.0);
    const double estimate = std::ceil(duration / length);
    // A count beyond 64 bits could only come from a broken header; no chunk is cut from it.
    if (!(estimate < 9.2e18))
        throw KWAudioSegmenterError::exportFailed(QStringLiteral("Invalid duration: ") + durationText(duration));
    const qint64 expected = qint64(estimate);

    auto preparing = offThread(prepareChunksFolder);
    const QString folder = co_await preparing;

    QStringList chunks;
    qint64 index = 0;
    double start = 0;
    double end = std::min(duration, length);
    for (;;) {
        const QString output = folder + QLatin1Char('/') + chunkFileName(index);
        auto exporting =
            exportSpan(source, MediaTimeRange{MediaTime::fromSeconds(start), MediaTime::fromSeconds(end)}, output);
        // The export itself fails when the chunk is missing or empty.
        co_await exporting;
        chunks << output;
        if (progress)
            progress(index + 1, expected);
        if (!(duration > std::min(duration, start + length)))
            break;
        start = std::min(duration, start + length);
        end = std::min(duration, start + length);
        ++index;
    }
    if (chunks.isEmpty())
        throw KWAudioSegmenterError::noSegmentsCreated();
    co_return chunks;
}

QCoro::Task<void> exportM4A_legacy(QString assetPath, MediaTimeRange range, QString outputPath)
{
    auto exporting = exportSpan(MediaTools::Piece{assetPath, 0, -1}, range, outputPath);
    co_await exporting;
}

QCoro::Task<double> loadAudioDuration(QString audioPath)
{
    auto probing = offThread([audioPath] { return MediaTools::probe(audioPath); });
    const MediaInfo info = co_await probing;
    if (!std::isfinite(info.duration) || info.duration <= 0)
        co_return 0.0;
    co_return info.duration;
}

DomainError invalidAudioDurationError()
{
    return DomainError(DomainError::appDomain, -1, QStringLiteral("Invalid audio duration."));
}

DomainError noAudioChunksError()
{
    return DomainError(DomainError::appDomain, -2, QStringLiteral("No audio chunks were created."));
}

}  // namespace pvx
