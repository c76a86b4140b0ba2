#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace pvx {

// The one naming and the one cleanup of the temporary files the application writes beside a
// target before moving them over it: "<target name>.parlavox-XXXXXX.part" (six random letters) in
// the target's folder, so the final rename stays on one file system. A temporary is created
// exclusively and locked (flock) by its writer for as long as the writer lives; the lock goes with
// the process, so a temporary nobody holds is a leftover of a writer that was killed.
class PartFiles
{
public:
    // A leftover is taken only when it has not changed for this long either, so a writer that has
    // just created its file and not yet locked it is never disturbed.
    static constexpr qint64 leftoverAgeSeconds = 60;

    // A created temporary: its path and the descriptor that holds its lock (close it to let go).
    struct Created
    {
        QString path;
        int fd = -1;
    };

    // Creates a new temporary beside targetPath with the given mode (O_EXCL, no link followed),
    // locked. fd is -1 on failure, with the system's reason in errorString.
    static Created create(const QString &targetPath, mode_t mode, QString *errorString = nullptr);

    // A name of this naming (the folder left out).
    static bool isPartName(const QString &fileName);
    // The name of the target a temporary of this naming stands for ("a.m4a" for
    // "a.m4a.parlavox-Ab12Cd.part"); empty for any other name.
    static QString targetName(const QString &fileName);

    // The leftovers in folder: temporaries of this naming (and hidden ones of the naming the media
    // writer used before, ".<name>.<32 hex digits>.part") that are regular files of this user, that
    // no writer holds and that have not changed for minimumAge seconds. Paths, by name. A folder
    // that only this process writes may ask for no age at all.
    static QStringList leftovers(const QString &folder, qint64 minimumAge = leftoverAgeSeconds);
    // Removes those leftovers; a writer that still holds its file keeps it.
    static void removeLeftovers(const QString &folder);
};

}  // namespace pvx
