#include "common/PartFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pvx {

namespace {

const QString partMark = QStringLiteral(".parlavox-");
const QString partSuffix = QStringLiteral(".part");

const QRegularExpression &partPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.parlavox-[A-Za-z0-9]{6}\\.part$"));
    return pattern;
}

// What the media writer named its temporaries before it took this naming.
const QRegularExpression &earlierMediaPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.[0-9a-f]{32}\\.part$"));
    return pattern;
}

QString randomLetters()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int i = 0; i < 6; ++i)
        letters += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return letters;
}

// Opens the named file when it is a leftover and returns its descriptor with the lock taken (so no
// writer can take it meanwhile); -1 otherwise.
int openLeftover(const QByteArray &path, qint64 now, qint64 minimumAge)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info = {};
    const bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
        && now - qint64(info.st_mtime) >= minimumAge;
    // A writer holds its file locked until it is renamed or removed; a killed one holds nothing.
    if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    ::close(fd);
    return -1;
}

}  // namespace

PartFiles::Created PartFiles::create(const QString &targetPath, mode_t mode, QString *errorString)
{
    const QFileInfo target(targetPath);
    const QString folder = target.absolutePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = folder + QLatin1Char('/') + target.fileName() + partMark + randomLetters() + partSuffix;
        const QByteArray name = QFile::encodeName(path);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);  // released when the descriptor closes, whatever ends the process
            return {path, fd};
        }
        if (errno != EEXIST) {
            if (errorString)
                *errorString = QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
    }
    if (errorString)
        *errorString = QStringLiteral("No unused temporary name");
    return {};
}

bool PartFiles::isPartName(const QString &fileName)
{
    return partPattern().match(fileName).hasMatch();
}

QString PartFiles::targetName(const QString &fileName)
{
    const QRegularExpressionMatch match = partPattern().match(fileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

QStringList PartFiles::leftovers(const QString &folder, qint64 minimumAge)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QStringList found;
    for (const QString &name : names) {
        if (!isPartName(name) && !earlierMediaPattern().match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const int fd = openLeftover(QFile::encodeName(path), now, minimumAge);
        if (fd < 0)
            continue;
        ::close(fd);
        found.append(path);
    }
    return found;
}

void PartFiles::removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString &name : names) {
        if (!isPartName(name) && !earlierMediaPattern().match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // Removed while its lock is held, so no writer can take it up in between.
        const int fd = openLeftover(path, now, leftoverAgeSeconds);
        if (fd < 0)
            continue;
        ::unlink(path.constData());
        ::close(fd);
    }
}

}  // namespace pvx
