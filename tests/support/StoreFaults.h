#pragma once

// The faults a user defaults file meets on a real machine, made on real files and folders: a
// read-only folder, a dangling link in place of the file, a full file system (through the store's
// writer seam: no test can fill a disk) and a file that cannot be read. Permissions bind everyone
// but the superuser, so under root the faulty part runs as the user "nobody" on files given to it.

#include "common/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace pvx::test {

enum class StoreFault { readOnlyFolder, danglingLink, fullDisk, unreadableFile };

inline QString faultName(StoreFault fault)
{
    switch (fault) {
    case StoreFault::readOnlyFolder:
        return QStringLiteral("read-only folder");
    case StoreFault::danglingLink:
        return QStringLiteral("dangling link");
    case StoreFault::fullDisk:
        return QStringLiteral("full file system");
    case StoreFault::unreadableFile:
        return QStringLiteral("unreadable file");
    }
    return {};
}

// Runs the code given to it as an ordinary user while it lives (under root: "nobody", after the
// folder tree was given to it); does nothing for an ordinary user.
class OrdinaryUser
{
public:
    static constexpr uid_t nobody = 65534;

    explicit OrdinaryUser(const QString &tree)
    {
        if (::geteuid() != 0)
            return;
        giveAway(tree);
        m_active = ::setegid(nobody) == 0 && ::seteuid(nobody) == 0;
    }
    ~OrdinaryUser()
    {
        if (m_active) {
            [[maybe_unused]] const int uid = ::seteuid(0);
            [[maybe_unused]] const int gid = ::setegid(0);
        }
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    static void giveAway(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        [[maybe_unused]] const int changed = ::lchown(name.constData(), nobody, nobody);
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) {
            const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &entry : entries)
                giveAway(QDir(path).filePath(entry));
        }
    }

private:
    bool m_active = false;
};

// One fault on the store's file in `folder` (the file is folder/Parlavox.conf): made by arm(),
// taken away by clear(). The faulty writes are to run inside an OrdinaryUser scope on `folder`.
class StoreFaultFixture
{
public:
    StoreFaultFixture(StoreFault fault, const QString &folder) : m_fault(fault), m_folder(folder) {}

    QString file() const { return QDir(m_folder).filePath(QStringLiteral("Parlavox.conf")); }

    void arm(UserDefaults *defaults)
    {
        const QByteArray folder = QFile::encodeName(m_folder);
        switch (m_fault) {
        case StoreFault::readOnlyFolder:
            ::chmod(folder.constData(), 0500);
            break;
        case StoreFault::danglingLink: {
            // The link points into a "folder" that is a plain file: nothing can be made there, not
            // even by the superuser.
            QFile::remove(file());
            QFile blocker(QDir(m_folder).filePath(QStringLiteral("blocker")));
            blocker.open(QIODevice::WriteOnly);
            blocker.close();
            QFile::link(QDir(m_folder).filePath(QStringLiteral("blocker/Parlavox.conf")), file());
            break;
        }
        case StoreFault::fullDisk:
            if (defaults)
                defaults->setWriter([](const QString &, const QByteArray &, QString *error) {
                    if (error)
                        *error = QString::fromLocal8Bit(std::strerror(ENOSPC));
                    return false;
                });
            break;
        case StoreFault::unreadableFile:
            ::chmod(QFile::encodeName(file()).constData(), 0000);
            break;
        }
    }

    void clear(UserDefaults *defaults)
    {
        switch (m_fault) {
        case StoreFault::readOnlyFolder:
            ::chmod(QFile::encodeName(m_folder).constData(), 0700);
            break;
        case StoreFault::danglingLink:
            QFile::remove(QDir(m_folder).filePath(QStringLiteral("blocker")));
            break;
        case StoreFault::fullDisk:
            if (defaults)
                defaults->setWriter({});
            break;
        case StoreFault::unreadableFile:
            ::chmod(QFile::encodeName(file()).constData(), 0600);
            break;
        }
    }

private:
    StoreFault m_fault;
    QString m_folder;
};

}  // namespace pvx::test

Q_DECLARE_METATYPE(pvx::test::StoreFault)
