#pragma once

#include <QString>

namespace pvx {

// Where the application keeps its files on Linux.
class AppPaths
{
public:
    // $XDG_DATA_HOME/Parlavox, created on first use, without access for others (0700).
    static QString applicationSupport();
    // The user's documents folder (created when missing).
    static QString documents();
    // Read-only resources: $PARLAVOX_RESOURCES_DIR, else <prefix>/share/parlavox next to the
    // binary, else the build tree's resources.
    static QString resources();
    static QString resource(const QString &relativePath);

    // The private work folder: 0700, owned by this user, under the system temp dir. A folder that
    // is already there is used only when it is a real directory owned by us; otherwise a fresh one
    // with a random name is made. The check is made on every call, so a folder replaced while we
    // run is never used. Empty when nothing could be created.
    static QString workDir();
    // A named subfolder of the work folder ("ParlavoxChunks"), created 0700 when missing.
    static QString workSubfolder(const QString &name);
    // A path that names no existing file, made of prefix + UUID + suffix in folder (the work
    // folder when folder is empty). Nothing is created.
    static QString uniqueWorkPath(const QString &prefix, const QString &suffix, const QString &folder = {});

    // The work folder for a given temp root: tempRoot/parlavox-<uid> when that is (or can be made)
    // ours, else a fresh random folder. workDir() is this for the system temp dir.
    static QString privateWorkDir(const QString &tempRoot);

    // Creates dir (and parents) and sets it to owner-only access.
    static bool makePrivateDir(const QString &dir);
};

}  // namespace pvx
