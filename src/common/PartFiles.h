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

    // A created temporary: its path and the descriptor that holds its lock (close it to let go);
    // on failure fd is -1 and error the system's error number.
    struct Created
    {
        QString path;
        int fd = -1;
        int error = 0;
    };

    // Creates a new temporary beside targetPath with the given mode (O_EXCL, no link followed),
    // locked. fd is -1 on failure, with the system's reason in errorString; a temporary that could
    // not be locked is removed again (unlocked, others would take it for a leftover). Within this
    // process, no look for leftovers sees a temporary between its creation and its lock.
    static Created create(const QString &targetPath, mode_t mode, QString *errorString = nullptr);

    // A name of this naming (the folder left out).
    static bool isPartName(const QString &fileName);
    // The name of the target a temporary of this naming stands for ("a.m4a" for
    // "a.m4a.parlavox-Ab12Cd.part"); empty for any other name.
    static QString targetName(const QString &fileName);

    // The leftovers in folder: temporaries of this naming that are regular files of this user, that
    // no writer holds and that have not changed for minimumAge seconds; in the application's own
    // folders (isOwnFolder) also hidden ones of the naming the media writer used before,
    // ".<name>.<32 hex digits>.part", which in a folder the user chose may be another program's.
    // Paths, by name. A folder that only this process writes may ask for no age at all.
    static QStringList leftovers(const QString &folder, qint64 minimumAge = leftoverAgeSeconds);
    // Removes those leftovers; a writer that still holds its file keeps it. Does nothing in a folder
    // whose leftovers its owner recovers (keepLeftoversIn).
    static void removeLeftovers(const QString &folder);
    // Removes the file at path when it is a leftover by the same rules (a regular file of this user,
    // unchanged for leftoverAgeSeconds, held by no writer), whatever its name: for temporaries of
    // another naming whose writers lock them the same way.
    static void removeIfLeftover(const QString &path);

    // From now on in this process, removeLeftovers(folder) leaves folder's temporaries alone: its
    // owner looks at them itself (a killed recording's temporary is the only copy of the take).
    static void keepLeftoversIn(const QString &folder);
    // Inside the application's data folder ($XDG_DATA_HOME/Parlavox) or one of its work folders
    // (parlavox-… under the system temporary folder).
    static bool isOwnFolder(const QString &folder);
};

}  // namespace pvx
