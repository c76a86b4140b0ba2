#include "common/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pvx {

namespace {

// The temporary file of a write is named after the target with this mark and six random letters
// ("export.txt.parlavox-Xk3pQz.part"), in the target's folder so the final rename stays on one file
// system. The name says whose it is, and lets a later write tell leftovers of a killed write from
// anything else in the folder.
const QString partMark = QStringLiteral(".parlavox-");
const QString partSuffix = QStringLiteral(".part");

// A leftover is removed only when no write holds its lock any longer and it has not changed for
// this long, so a write that has just created its file and not yet locked it is never disturbed.
constexpr qint64 leftoverAgeSeconds = 60;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isPartName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.parlavox-[A-Za-z0-9]{6}\\.part$"));
    return pattern.match(name).hasMatch();
}

// Removes the temporary files that writes into this folder left behind when their process was
// killed: only regular files of ours (by name and owner) that no running write holds.
void removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QLatin1Char('*') + partMark + QLatin1Char('*') + partSuffix}, QDir::Files | QDir::Hidden | QDir::System);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString &name : names) {
        if (!isPartName(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info = {};
        const bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
            && now - qint64(info.st_mtime) >= leftoverAgeSeconds;
        // A write holds its file locked until it is renamed or removed; a killed one holds nothing.
        if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

QString randomLetters()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int i = 0; i < 6; ++i)
        letters += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return letters;
}

}  // namespace

bool AtomicFile::write(const QString &path, const std::function<bool(QIODevice &)> &writer, Access access,
                       QString *errorString)
{
    auto fail = [errorString](const QString &message) {
        if (errorString)
            *errorString = message;
        return false;
    };

    // A link is written through: its target gets the new content, the link stays a link.
    const QFileInfo named(path);
    const QFileInfo target(named.isSymLink() ? named.symLinkTarget() : named.absoluteFilePath());
    const QString folder = target.absolutePath();
    QDir().mkpath(folder);
    if (target.isDir())
        return fail(QStringLiteral("Is a directory"));
    removeLeftovers(folder);

    // An existing file keeps its permissions; a new one gets the usual ones for the user's files
    // (the umask applies), or 0600. Until the content is complete the file is the owner's alone.
    struct stat existing = {};
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    const bool replaces = ::stat(finalName.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    const mode_t mode = access == Access::ownerOnly ? 0600 : replaces ? 0600 : 0666;

    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempName = QFile::encodeName(folder + QLatin1Char('/') + target.fileName() + partMark + randomLetters() + partSuffix);
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno != EEXIST)
            return fail(systemError(errno));
    }
    if (fd < 0)
        return fail(QStringLiteral("No unused temporary name"));
    ::flock(fd, LOCK_EX);  // released when the descriptor closes, whatever ends the process
    const auto abandon = [&](const QString &message) {
        ::unlink(tempName.constData());
        ::close(fd);
        return fail(message);
    };
    if (replaces && access == Access::normal && ::fchmod(fd, existing.st_mode & 0777) != 0)
        return abandon(systemError(errno));

    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return abandon(file.errorString());
    if (!writer(file)) {
        file.close();
        return abandon(QStringLiteral("write abandoned"));
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString message = file.errorString();
        file.close();
        return abandon(message);
    }
    file.close();
    if (::fsync(fd) != 0)
        return abandon(systemError(errno));
    if (::rename(tempName.constData(), finalName.constData()) != 0)
        return abandon(systemError(errno));
    ::close(fd);
    return true;
}

bool AtomicFile::writeBytes(const QString &path, const QByteArray &bytes, Access access, QString *errorString)
{
    return write(
        path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, access, errorString);
}

bool AtomicFile::writeText(const QString &path, const QString &text, Access access, QString *errorString)
{
    return writeBytes(path, text.toUtf8(), access, errorString);
}

bool AtomicFile::writeJson(const QString &path, const QJsonDocument &document, Access access, QString *errorString)
{
    return writeBytes(path, document.toJson(QJsonDocument::Indented), access, errorString);
}

}  // namespace pvx
