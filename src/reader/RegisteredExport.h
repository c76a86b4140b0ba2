#pragma once

#include "reader/KWExportSession.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace pvx {

// The path every audio export of the pipeline takes (chunks, speech parts, joins): the session is kept
// in KWExportSessionRegistry while it runs, its completion carries only the registry key, takes the
// session back and resumes the waiting side once with the outcome.

// The completions an export may end with; they receive only the registry key and the continuation.
using KWExportFinish = void (*)(const QString &key, KWExportContinuation continuation);

// Stores the session in the registry and starts it; finish runs when it ends.
void startRegisteredExport(const std::shared_ptr<KWExportSession> &session, KWExportContinuation continuation,
                           KWExportFinish finish);

// The body of every completion: takes the session back by its key and resumes the waiting side, with
// an export failure named after operation ("legacy export", "tts merge", …) unless the session completed.
void finishRegisteredExport(const QString &operation, const QString &key, KWExportContinuation continuation);

// Runs a session to an M4A at outputURL through the registry and waits for it. On return a non-empty
// file exists at outputURL; otherwise the output-missing error names operation ("tts export", …).
QCoro::Task<void> runRegisteredExport(std::shared_ptr<KWExportSession> session, QString outputURL,
                                      KWExportFinish finish, QString operation);

// The one-line failure text of a session: prefix, ": status=", its status name, then " err=" and the
// error's domain(code) description, or " err=<nil>".
QString exportStatusDetail(const QString &prefix, const KWExportSession &session);

// True when a file exists at path with a size above 0.
bool fileExistsAndNotEmpty(const QString &path);

}  // namespace pvx
