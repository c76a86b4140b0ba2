#include "common/AtomicFile.h"

#include "common/PartFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pvx {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

bool AtomicFile::write(const QString &path, const std::function<bool(QIODevice &)> &writer, Access access,
                       QString *errorString, struct stat *written)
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
    PartFiles::removeLeftovers(folder);

    // An existing file keeps its permissions; a new one gets the usual ones for the user's files
    // (the umask applies), or 0600. Until the content is complete the file is the owner's alone.
    struct stat existing = {};
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    const bool replaces = ::stat(finalName.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    const mode_t mode = access == Access::ownerOnly ? 0600 : replaces ? 0600 : 0666;

    // The temporary is named, created and locked as every temporary beside a target is
    // (PartFiles), so what a killed write leaves is found and removed by the next write here.
    QString createError;
    const PartFiles::Created created = PartFiles::create(target.absoluteFilePath(), mode, &createError);
    if (created.fd < 0)
        return fail(createError);
    const QByteArray tempName = QFile::encodeName(created.path);
    const int fd = created.fd;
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
    if (written && ::fstat(fd, written) != 0)
        *written = {};
    ::close(fd);
    return true;
}

bool AtomicFile::writeBytes(const QString &path, const QByteArray &bytes, Access access, QString *errorString,
                            struct stat *written)
{
    return write(
        path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, access, errorString,
        written);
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
