/*
 * Converts one audio file to M4A or joins several into one. Both ways delete the old output,
 * create a KWExportSession and await runRegisteredExport, to which they pass their own finishing
 * function and a label for the kind of export. The merge first probes its inputs to build the list
 * of spans.
 */
#include "reader/M4AConversion.h"

#include "common/OffThread.h"
#include "platform/MediaTools.h"
#include "reader/KWAudioSegmenterError.h"

#include <QFile>

#include <vector>

namespace pvx {

DomainError compositionTrackError()
{
    return DomainError(DomainError::appDomain, -30, QStringLiteral("Cannot create composition track."));
}

void finishAudioExport(const QString &key, KWExportContinuation continuation)
{
    finishRegisteredExport(QStringLiteral("tts export"), key, std::move(continuation));
}

void finishAudioMerge(const QString &key, KWExportContinuation continuation)
{
    finishRegisteredExport(QStringLiteral("tts merge"), key, std::move(continuation));
}

QCoro::Task<void> exportAudioToM4A(QString inputURL, QString outputURL)
{
    // The old file is gone even if the export later fails, and outputURL must not name the input,
    // which is read only afterwards.
    QFile::remove(outputURL);
    const std::shared_ptr<KWExportSession> session = KWExportSession::create(inputURL, KWExportSession::presetAppleM4A);
    if (!session)
        throw KWAudioSegmenterError::cannotCreateExportSession();
    // A named local for the GCC 12 reason given in KWAudioSegmenter::split.
    auto exporting = runRegisteredExport(session, outputURL, finishAudioExport, QStringLiteral("tts export"));
    co_await exporting;
}

QCoro::Task<void> mergeAudioFilesToM4A(QStringList inputs, QString outputURL)
{
    QFile::remove(outputURL);
    // The composition: one track of file spans laid end to end, each from its start to its length.
    std::vector<MediaTools::Piece> track;
    for (const QString &input : inputs) {
        // A file that cannot be read fails the merge; one without sound is left out.
        auto probing = offThread([input] { return MediaTools::probe(input); });
        // Inputs are probed one after another, which keeps the track in the order of the list.
        const MediaInfo info = co_await probing;
        if (!info.hasAudio)
            continue;
        // Inputs of 3 s, a soundless file and 5 s give two pieces, 0 to 3 and 0 to 5, so 8 s in
        // all.
        track.push_back(MediaTools::Piece{input, 0, info.duration});
    }

    const std::shared_ptr<KWExportSession> session =
        KWExportSession::create(std::move(track), KWExportSession::presetAppleM4A);
    // Null means an unknown preset; an empty track still gets a session.
    if (!session)
        throw KWAudioSegmenterError::cannotCreateExportSession();
    auto exporting = runRegisteredExport(session, outputURL, finishAudioMerge, QStringLiteral("tts merge"));
    co_await exporting;
}

}  // namespace pvx
