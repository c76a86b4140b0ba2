#pragma once

#include "common/DomainError.h"
#include "reader/MediaTime.h"
#include "reader/RegisteredExport.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

namespace pvx {

// Cuts audio into M4A chunks for transcription: chunk_000.m4a, chunk_001.m4a, … in the work subfolder
// ParlavoxChunks, which each split empties first.
class KWAudioSegmenter
{
public:
    // Called after each chunk with (chunks finished, expected chunk count).
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // Chunks of chunkSeconds (at least one second; the last holds the rest) in time order. Exports run
    // one after another on worker threads; the caller's thread is never blocked.
    static QCoro::Task<QStringList> split(QString audioPath, double chunkSeconds, Progress progress = {});

    static QString chunksFolderName() { return QStringLiteral("ParlavoxChunks"); }
    // "chunk_%03d.m4a" of index.
    static QString chunkFileName(qint64 index);
    // A duration as the "Invalid duration: " text shows it: the shortest decimal form that reads back
    // as the same number, always with a fraction or exponent ("0.0", "12.5", "1e-05", "nan", "inf").
    static QString durationText(double seconds);
};

// Exports range of the audio file at assetPath to an M4A at outputPath (an earlier file there is
// deleted first) through the registered export path. On return the file exists and is not empty.
QCoro::Task<void> exportM4A_legacy(QString assetPath, MediaTimeRange range, QString outputPath);

// Seconds of audio in the file; 0 when the length is not a finite positive number. Errors of opening
// the file are thrown. The reading runs off the caller's thread.
QCoro::Task<double> loadAudioDuration(QString audioPath);

// The errors the transcription raises itself around a split: ("Parlavox", -1, "Invalid audio duration.")
// when loadAudioDuration gives 0, and ("Parlavox", -2, "No audio chunks were created.") when no chunk
// file is left after the split.
DomainError invalidAudioDurationError();
DomainError noAudioChunksError();

}  // namespace pvx
