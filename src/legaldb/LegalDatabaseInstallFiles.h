#pragma once

#include <QString>

namespace pvx {

// The file steps of installing a downloaded legal database and of its installation record, kept
// apart from the updater's state and network work.

// Whether anything is at the path, a dangling symbolic link included.
bool installEntryExists(const QString &path);

// Makes the pending record of a change (pendingPath) the installation record, in one rename.
// False, and a line in the log, when the rename fails.
bool commitPendingInstallRecord(const QString &pendingPath);

// Removes a leftover of an earlier run at the path the way PartFiles removes its temporaries: only
// a regular file of this user (no link followed) that has not changed for
// PartFiles::leftoverAgeSeconds and that no writer holds locked, removed while this holds its lock.
void removeUnheldLeftover(const QString &path);

// The background part of an installation: unpack the archive into the staging file, drop the
// archive, check the result as the database it has to be and write it to the disk. Whatever
// fails, neither the archive nor a partial or rejected staging file stays behind; the error of the
// failing step is thrown. Both files are held locked while it runs, so the cleanup of another
// instance's start leaves them alone (removeUnheldLeftover).
void unpackAndCheckDatabase(const QString &archive, const QString &staging);

}  // namespace pvx
