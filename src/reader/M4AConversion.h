#pragma once

#include "common/DomainError.h"
#include "reader/KWExportSession.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace pvx {

// Converts one audio file (a speech part, usually MP3) to M4A at outputPath, replacing a file there.
// On success a non-empty file exists at outputPath.
QCoro::Task<void> exportAudioToM4A(QString inputURL, QString outputURL);

// Joins inputs, in order, into one M4A at outputURL: each input's audio from its start to its length
// follows the previous one; inputs without sound are left out.
QCoro::Task<void> mergeAudioFilesToM4A(QStringList inputs, QString outputURL);

// The completions an export may end with; they receive only the registry key and the continuation.
using KWExportFinish = void (*)(const QString &key, KWExportContinuation continuation);

// Stores the session in the registry and starts it; finish runs when it ends.
void startRegisteredExport(const std::shared_ptr<KWExportSession> &session, KWExportContinuation continuation,
                           KWExportFinish finish);
void finishAudioExport(const QString &key, KWExportContinuation continuation);
void finishAudioMerge(const QString &key, KWExportContinuation continuation);

// Runs a session to an M4A at outputURL through the registry (finish takes it back when it ends) and
// waits for it. On return a non-empty file exists at outputURL; otherwise the output-missing error
// names operation ("tts export", …).
QCoro::Task<void> runRegisteredExport(std::shared_ptr<KWExportSession> session, QString outputURL,
                                      KWExportFinish finish, QString operation);

// ("Parlavox", -30, "Cannot create composition track."): a merge whose composition cannot take an
// audio track.
DomainError compositionTrackError();

}  // namespace pvx
