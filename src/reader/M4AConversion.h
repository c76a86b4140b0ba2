#pragma once

#include "common/DomainError.h"
#include "reader/RegisteredExport.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace pvx {

// Converts one audio file (a speech part, usually MP3) to M4A at outputPath, replacing a file there.
// On success a non-empty file exists at outputPath.
QCoro::Task<void> exportAudioToM4A(QString inputURL, QString outputURL);

// Joins inputs, in order, into one M4A at outputURL: each input's audio from its start to its length
// follows the previous one; inputs without sound are left out.
QCoro::Task<void> mergeAudioFilesToM4A(QStringList inputs, QString outputURL);

// The completions of the conversion and the merge (see RegisteredExport.h).
void finishAudioExport(const QString &key, KWExportContinuation continuation);
void finishAudioMerge(const QString &key, KWExportContinuation continuation);

// ("Parlavox", -30, "Cannot create composition track."): the error of a merge whose composition cannot
// take an audio track. Ours is a list of file spans, which always can, so no merge raises it today.
DomainError compositionTrackError();

}  // namespace pvx
