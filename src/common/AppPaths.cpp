#include "common/AppPaths.h"

#include "common/Uuid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pvx {

namespace {

// Accepts an existing work folder only when it cannot be someone else's: a real directory (not a
// symlink), owned by us; its mode is then forced to 0700.
bool isOurPrivateDir(const QByteArray &path)
{
    struct stat st = {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

}  // namespace

QString AppPaths::privateWorkDir(const QString &tempRoot)
{
    const QString base = tempRoot + QStringLiteral("/parlavox-%1").arg(::getuid());
    const QByteArray encoded = QFile::encodeName(base);
    if (::mkdir(encoded.constData(), 0700) == 0 || errno == EEXIST) {
        if (isOurPrivateDir(encoded))
            return base;
    }
    // The fixed name is taken by something we cannot trust: fall back to a fresh random folder.
    QByteArray pattern = QFile::encodeName(tempRoot + QStringLiteral("/parlavox-XXXXXX"));
    if (::mkdtemp(pattern.data()))
        return QFile::decodeName(pattern);
    return {};
}

QString AppPaths::applicationSupport()
{
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Parlavox");
    QDir().mkpath(dir);
    // It holds the user's documents and caches of their content: no access for others, also for a
    // folder an earlier version made under the usual umask.
    struct stat st = {};
    const QByteArray name = QFile::encodeName(dir);
    if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) != 0)
        ::chmod(name.constData(), st.st_mode & 0700);
    return dir;
}

QString AppPaths::documents()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/Documents");
    QDir().mkpath(dir);
    return dir;
}

QString AppPaths::resources()
{
    const QString fromEnv = qEnvironmentVariable("PARLAVOX_RESOURCES_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/parlavox");
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
#ifdef PVX_BUILD_RESOURCES_DIR
    return QStringLiteral(PVX_BUILD_RESOURCES_DIR);
#else
    return {};
#endif
}

QString AppPaths::resource(const QString &relativePath)
{
    return resources() + QLatin1Char('/') + relativePath;
}

QString AppPaths::workDir()
{
    // The folder is checked on every use, as on the first: while we run, it may be removed and
    // something else put at its path (a symlink, someone else's folder), which must not receive
    // our files. A folder that fails the check is given up for a new one.
    static QMutex mutex;
    static QString dir;
    QMutexLocker lock(&mutex);
    if (dir.isEmpty() || !isOurPrivateDir(QFile::encodeName(dir)))
        dir = privateWorkDir(QDir::tempPath());
    return dir;
}

QString AppPaths::workSubfolder(const QString &name)
{
    const QString root = workDir();
    if (root.isEmpty())
        return {};
    const QString dir = root + QLatin1Char('/') + name;
    if (!makePrivateDir(dir))
        return {};
    return dir;
}

QString AppPaths::uniqueWorkPath(const QString &prefix, const QString &suffix, const QString &folder)
{
    const QString dir = folder.isEmpty() ? workDir() : folder;
    for (;;) {
        const QString path = dir + QLatin1Char('/') + prefix + uuidText(QUuid::createUuid()) + suffix;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

bool AppPaths::makePrivateDir(const QString &dir)
{
    if (!QDir().mkpath(dir))
        return false;
    return QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace pvx
