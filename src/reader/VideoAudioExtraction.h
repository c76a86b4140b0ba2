#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace pvx {

// The work subfolder that receives the sound of imported videos.
inline QString videoAudioFolderName()
{
    return QStringLiteral("PVXVideoAudio");
}

// Exports the sound of a local video file to a new M4A in the work subfolder PVXVideoAudio, named by a
// new UUID, and returns its path. Fails with VEError (no audio track, no export session, an export that
// ended without completing) or the media layer's error (file unreadable, export failure). A failed
// export leaves no file behind. Runs its work off the caller's thread; callable from any task.
QCoro::Task<QString> extractAudioFromVideo(QString videoURL);

}  // namespace pvx
