#include "common/SetAsideFile.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/SetAsideName.h"

#include <QFile>
#include <QFileInfo>

namespace pvx::SetAsideFile {

bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool holds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

QString keep(const QString &first, const QByteArray &bytes, QString *error)
{
    const QString path =
        setAsideName(first, [&bytes](const QString &candidate) { return !taken(candidate) || holds(candidate, bytes); });
    if (taken(path))
        return path;
    // A folder made for it is the owner's alone; one already there is left as it is.
    const QString folder = QFileInfo(path).absolutePath();
    if (!taken(folder))
        AppPaths::makePrivateDir(folder);
    QString reason;
    if (!AtomicFile::writeBytes(path, bytes, AtomicFile::Access::ownerOnly, &reason)) {
        if (error)
            *error = reason;
        return {};
    }
    // Written is not yet kept: what the file system gives back is what counts.
    if (!holds(path, bytes)) {
        QFile::remove(path);
        if (error)
            *error = QStringLiteral("the copy did not read back as written");
        return {};
    }
    return path;
}

}  // namespace pvx::SetAsideFile
