/*
 * Creates locked temporary files beside their targets and finds or removes those whose writers are
 * gone. create returns an open descriptor that holds a flock, and openLeftover decides whether a
 * file is abandoned by trying to take that same lock. One mutex covers creation up to the lock as
 * well as that probe; a second guards the set of folders that removeLeftovers must skip. Folders
 * are compared by their resolved paths, and isOwnFolder decides whether the earlier media naming
 * counts too.
 */
#include "common/PartFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <mutex>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pvx {

namespace {

// create builds names from these two strings, while partPattern spells the same text out again, so
// they must change together.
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
    // sizeof counts the terminating zero, so the bound is 62 and the index runs from 0 to 61.
    for (int i = 0; i < 6; ++i)
        letters += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return letters;
}

// Held from a temporary's creation to its lock, and by a look at a possible leftover: within the
// process, an unlocked temporary is never one that is just being created.
std::mutex &claimMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::mutex &keptMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Holds folderKey results, not paths as given, and is touched only with keptMutex held.
QSet<QString> &keptFolders()
{
    static QSet<QString> folders;
    return folders;
}

// Resolves links so that two routes to one folder give the same key. canonicalFilePath is empty
// for a folder that does not exist, and the absolute path stands in.
QString folderKey(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool isKept(const QString &folder)
{
    const QString key = folderKey(folder);
    const std::lock_guard lock(keptMutex());
    return keptFolders().contains(key);
}

// The added slash keeps siblings out: with root /data/Parlavox, /data/Parlavox/x is inside and
// /data/Parlavox2 is not.
bool isInside(const QString &path, const QString &root)
{
    return !root.isEmpty() && (path == root || path.startsWith(root + QLatin1Char('/')));
}

// The names of folder that count as temporaries there.
bool isTemporaryName(const QString &name, bool ownFolder)
{
    return PartFiles::isPartName(name) || (ownFolder && earlierMediaPattern().match(name).hasMatch());
}

// Opens the named file when it is a leftover and returns its descriptor with the lock taken (so no
// writer can take it meanwhile); -1 otherwise.
int openLeftover(const QByteArray &path, qint64 now, qint64 minimumAge)
{
    // A flock belongs to the open file, not to the process, so the probe below also fails on a
    // file that a writer in this same process holds.
    const std::lock_guard claim(claimMutex());
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer, and O_NOFOLLOW refuses a
    // symbolic link as the last part of the path.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info = {};
    // Checked on the descriptor, so the answers concern the very file that gets locked. With a
    // minimum age of 60, a file changed 59 seconds ago is refused and one changed 60 seconds ago
    // passes; a time in the future gives a negative age and is refused even at 0.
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
    // Only a name already taken leads to another try with new letters; any other error returns at
    // once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = folder + QLatin1Char('/') + target.fileName() + partMark + randomLetters() + partSuffix;
        const QByteArray name = QFile::encodeName(path);
        const std::lock_guard claim(claimMutex());
        // O_EXCL makes the open fail with EEXIST when the name exists, so a file already there is
        // never reused.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            // Released when the descriptor closes, whatever ends the process.
            int locked;
            do {
                locked = ::flock(fd, LOCK_EX);
            } while (locked != 0 && errno == EINTR);
            if (locked == 0)
                return {path, fd, 0};
            // Saved before unlink and close, which may overwrite errno.
            const int error = errno;
            ::unlink(name.constData());
            ::close(fd);
            if (errorString)
                *errorString = QString::fromLocal8Bit(std::strerror(error));
            return {{}, -1, error};
        }
        if (errno != EEXIST) {
            const int error = errno;
            if (errorString)
                *errorString = QString::fromLocal8Bit(std::strerror(error));
            return {{}, -1, error};
        }
    }
    if (errorString)
        *errorString = QStringLiteral("No unused temporary name");
    return {{}, -1, EEXIST};
}

bool PartFiles::isPartName(const QString &fileName)
{
    return partPattern().match(fileName).hasMatch();
}

QString PartFiles::targetName(const QString &fileName)
{
    // The pattern is anchored at the end and its first group is greedy, so just the last mark is
    // stripped: "a.parlavox-Ab12Cd.part.parlavox-Xy34Zw.part" gives "a.parlavox-Ab12Cd.part".
    const QRegularExpressionMatch match = partPattern().match(fileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

QStringList PartFiles::leftovers(const QString &folder, qint64 minimumAge)
{
    const QDir dir(folder);
    // Hidden files are listed too, because the earlier media names begin with a dot.
    const QStringList names =
        dir.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const bool own = isOwnFolder(folder);
    QStringList found;
    for (const QString &name : names) {
        if (!isTemporaryName(name, own))
            continue;
        const QString path = dir.filePath(name);
        // The lock serves only as a test here and goes when the descriptor closes, so the result
        // describes the moment of the look and reserves nothing.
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
    if (isKept(folder))
        return;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Worked out once for the folder, as it resolves paths and reads file information.
    const bool own = isOwnFolder(folder);
    for (const QString &name : names) {
        if (!isTemporaryName(name, own))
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

void PartFiles::removeIfLeftover(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = openLeftover(name, QDateTime::currentSecsSinceEpoch(), leftoverAgeSeconds);
    if (fd < 0)
        return;
    ::unlink(name.constData());
    ::close(fd);
}

void PartFiles::keepLeftoversIn(const QString &folder)
{
    const QString key = folderKey(folder);
    const std::lock_guard lock(keptMutex());
    keptFolders().insert(key);
}

bool PartFiles::isOwnFolder(const QString &folder)
{
    const QString path = folderKey(folder);
    const QString data = folderKey(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                   + QStringLiteral("/Parlavox"));
    if (isInside(path, data))
        return true;
    // The work folders: parlavox-<uid> or parlavox-XXXXXX directly under the temporary folder.
    const QString temp = folderKey(QDir::tempPath());
    if (!path.startsWith(temp + QStringLiteral("/parlavox-")))
        return false;
    // With /tmp as temp, /tmp/parlavox-1000/a/b gives parlavox-1000, so a nested folder is judged
    // by the work folder at its top.
    const QString top = path.mid(temp.size() + 1).section(QLatin1Char('/'), 0, 0);
    const QFileInfo topInfo(temp + QLatin1Char('/') + top);
    // Other users can create such a name in a shared temporary folder, so the owner must be this
    // user. isDir follows links, hence the separate link test.
    return topInfo.isDir() && !topInfo.isSymLink() && topInfo.ownerId() == ::geteuid();
}

}  // namespace pvx
