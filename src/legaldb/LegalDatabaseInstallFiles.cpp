#include "legaldb/LegalDatabaseInstallFiles.h"

#include "common/PartFiles.h"
#include "legaldb/GzipError.h"
#include "legaldb/GzipFile.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "legaldb/LegalDatabaseFileCheck.h"
#include "localization/UIStr.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <QDateTime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace pvx {

namespace {

// Writes the file's data to the disk, so the rename that installs it never leaves an empty file
// behind after a crash.
void syncToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw GzipError::ioError(UIStr::label(UIStr::LabelKey::fileWriteFailed, AppLanguage::hu)
                                 + QFileInfo(path).fileName());
}

// A lock on a file for as long as this lives, as a writer of PartFiles holds its temporary; the lock
// goes with the descriptor, also when the process is killed. Holds nothing when the file cannot be
// opened (the step that uses the file then reports that).
class HeldFile
{
public:
    // create: the file is made (empty) when it is not there.
    HeldFile(const QString &path, bool create)
        : m_fd(::open(QFile::encodeName(path).constData(),
                      (create ? O_WRONLY | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC, 0666))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_SH);
    }
    ~HeldFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

private:
    int m_fd;
};

}  // namespace

void removeUnheldLeftover(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info = {};
    const bool leftover = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
        && QDateTime::currentSecsSinceEpoch() - qint64(info.st_mtime) >= PartFiles::leftoverAgeSeconds;
    if (leftover && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(fd);
}

bool installEntryExists(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

bool commitPendingInstallRecord(const QString &pendingPath)
{
    const QByteArray pending = QFile::encodeName(pendingPath);
    if (std::rename(pending.constData(), QFile::encodeName(LegalDBLocalMeta::filePath()).constData()) == 0)
        return true;
    qInfo().noquote() << QStringLiteral("legal_db_meta.json could not be written");
    return false;
}

void unpackAndCheckDatabase(const QString &archive, const QString &staging)
{
    const HeldFile archiveHeld(archive, false);
    QFile::remove(staging);
    const HeldFile stagingHeld(staging, true);
    try {
        gunzipFile(archive, staging);
    } catch (...) {
        QFile::remove(archive);
        QFile::remove(staging);
        throw;
    }
    QFile::remove(archive);
    try {
        checkLegalDatabaseFile(staging);
        syncToDisk(staging);
    } catch (...) {
        QFile::remove(staging);
        throw;
    }
}

}  // namespace pvx
