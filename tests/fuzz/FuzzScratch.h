#pragma once

// The scratch folder of a fuzz run: a folder of its own under TMPDIR when the caller set one, so a
// run can be kept apart from everything else; otherwise under /dev/shm where there is one, since
// the stores sync every write to their files and that costs little in memory.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace pvx::fuzz {

inline QString scratchTemplate()
{
    QString root = QDir::tempPath();
    if (!qEnvironmentVariableIsSet("TMPDIR") && QDir(QStringLiteral("/dev/shm")).exists())
        root = QStringLiteral("/dev/shm");
    return root + QStringLiteral("/pvx-fuzz-XXXXXX");
}

}  // namespace pvx::fuzz
