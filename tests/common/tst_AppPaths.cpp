/*
 * Checks which folders pvx::AppPaths hands out and in what state, against the real file system.
 * Expected paths come from the environment and the home folder at run time. The tests with a kind
 * column plant something at the work folder's path, ask for the folder again and compare the path
 * and mode they get. workDir() can name the same place in several slots, so the test that replaces
 * it also frees its path.
 */
#include "common/AppPaths.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AppPaths {

using pvx::AppPaths;

namespace {

// lstat does not follow links, so a symlink is judged by itself and not by the folder it points
// to. The mask drops the file type bits: a folder's 040700 gives 0700. A failed call gives -1,
// which equals no mode.
int modeOf(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

}  // namespace

class TestAppPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void userFoldersFollowTheEnvironment()
    {
        QCOMPARE(AppPaths::applicationSupport(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Parlavox"));
        QVERIFY(QFileInfo(AppPaths::applicationSupport()).isDir());
        // Owner-only, also when an earlier version left it open to others.
        const QString support = AppPaths::applicationSupport();
        // In Qt's flags each hex digit is one class: owner, user, group, other. 0x0077 keeps the
        // last two, and neither may have a bit set.
        QCOMPARE(QFileInfo(support).permissions() & 0x0077, QFileDevice::Permissions());
        // 0x7755 is mode 0755: group and others may read and enter. The next call has to take that
        // away.
        QVERIFY(QFile::setPermissions(support, QFileDevice::Permissions(0x7755)));
        QCOMPARE(QFileInfo(AppPaths::applicationSupport()).permissions(),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                     | QFileDevice::WriteUser | QFileDevice::ExeUser);
        QCOMPARE(AppPaths::documents(), QDir::homePath() + QStringLiteral("/Documents"));
    }

    void workDirIsPrivate()
    {
        const QString dir = AppPaths::workDir();
        QVERIFY(!dir.isEmpty());
        QVERIFY(dir.startsWith(QDir::tempPath()));
        QCOMPARE(modeOf(dir), 0700);
        const QString sub = AppPaths::workSubfolder(QStringLiteral("ParlavoxChunks"));
        QCOMPARE(sub, dir + QStringLiteral("/ParlavoxChunks"));
        QCOMPARE(modeOf(sub), 0700);
    }

    void untrustedFolderIsNotUsed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fresh") << QStringLiteral("none");
        QTest::newRow("own folder, too open") << QStringLiteral("open-dir");
        QTest::newRow("symlink to elsewhere") << QStringLiteral("symlink");
        QTest::newRow("regular file") << QStringLiteral("file");
    }

    void untrustedFolderIsNotUsed()
    {
        QFETCH(QString, kind);
        QTemporaryDir temp;
        QTemporaryDir elsewhere;
        // For user id 1000 this is parlavox-1000 below the temporary folder, the name
        // privateWorkDir() uses when nothing stands in its way.
        const QString fixed = temp.path() + QStringLiteral("/parlavox-%1").arg(::getuid());
        if (kind == QLatin1String("open-dir")) {
            QVERIFY(QDir().mkdir(fixed));
            QVERIFY(::chmod(QFile::encodeName(fixed).constData(), 0755) == 0);
        } else if (kind == QLatin1String("symlink")) {
            QVERIFY(QFile::link(elsewhere.path(), fixed));
        } else if (kind == QLatin1String("file")) {
            QFile f(fixed);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        const QString dir = AppPaths::privateWorkDir(temp.path());
        QVERIFY(!dir.isEmpty());
        QCOMPARE(modeOf(dir), 0700);
        QVERIFY(QFileInfo(dir).isDir());
        QVERIFY(!QFileInfo(dir).isSymLink());
        // Our own folder is closed to 0700 and kept. A link or a file at the path sends the call
        // to another name with the same prefix.
        if (kind == QLatin1String("none") || kind == QLatin1String("open-dir"))
            QCOMPARE(dir, fixed);
        else
            QVERIFY(dir != fixed && dir.startsWith(temp.path() + QStringLiteral("/parlavox-")));
        // The symlink's target was never touched.
        QCOMPARE(modeOf(elsewhere.path()), 0700);
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    // The folder is checked on every use: whatever is put at its path after the first use is
    // given up (or, for our own folder opened up, closed again), and our files never reach it.
    void workDirReplacedAfterFirstUse_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("removed") << QStringLiteral("removed");
        QTest::newRow("own folder, opened up") << QStringLiteral("open-dir");
        QTest::newRow("symlink to elsewhere") << QStringLiteral("symlink");
        QTest::newRow("someone else's world-writable folder") << QStringLiteral("foreign-dir");
        QTest::newRow("regular file") << QStringLiteral("file");
    }

    void workDirReplacedAfterFirstUse()
    {
        QFETCH(QString, kind);
        QTemporaryDir elsewhere;
        const QString first = AppPaths::workDir();
        QVERIFY(!first.isEmpty());
        const QByteArray encoded = QFile::encodeName(first);
        // The path has to be free before something else can be put there. For the kind "removed"
        // this is the whole change.
        QVERIFY(QDir(first).removeRecursively());
        if (kind == QLatin1String("open-dir")) {
            QVERIFY(QDir().mkdir(first));
            QVERIFY(::chmod(encoded.constData(), 0777) == 0);
        } else if (kind == QLatin1String("symlink")) {
            QVERIFY(QFile::link(elsewhere.path(), first));
        } else if (kind == QLatin1String("foreign-dir")) {
            // QSKIP ends this row only. The folder is already gone by then, so the next row's
            // workDir() call has to make one again.
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(QDir().mkdir(first));
            QVERIFY(::chown(encoded.constData(), 65534, 65534) == 0);
            // Same mode as for the kind "open-dir", so the two rows differ only in the owner.
            QVERIFY(::chmod(encoded.constData(), 0777) == 0);
        } else if (kind == QLatin1String("file")) {
            QFile file(first);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        const QString next = AppPaths::workDir();
        QVERIFY(!next.isEmpty());
        QVERIFY(QFileInfo(next).isDir());
        QVERIFY(!QFileInfo(next).isSymLink());
        QCOMPARE(modeOf(next), 0700);
        QCOMPARE(QFileInfo(next).ownerId(), ::getuid());
        // The old path is used again when it is free or holds our own folder; otherwise the work
        // folder has to move.
        if (kind == QLatin1String("removed") || kind == QLatin1String("open-dir"))
            QCOMPARE(next, first);
        else
            QVERIFY(next != first);
        // Work files go to the checked folder; what was planted receives nothing.
        const QString sub = AppPaths::workSubfolder(QStringLiteral("ParlavoxChunks"));
        QCOMPARE(sub, next + QStringLiteral("/ParlavoxChunks"));
        QCOMPARE(QFileInfo(AppPaths::uniqueWorkPath(QStringLiteral("pvx-"), QString())).absolutePath(), next);
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        QCOMPARE(modeOf(elsewhere.path()), 0700);
        if (kind == QLatin1String("foreign-dir")) {
            // The foreign folder has to stay as it was planted: empty and still 0777, not closed
            // to 0700.
            QVERIFY(QDir(first).isEmpty());
            QCOMPARE(modeOf(first), 0777);
        }

        // Leave the path free for the next row.
        if (kind != QLatin1String("removed") && kind != QLatin1String("open-dir")) {
            // isDir() follows links, so the symlink counts as a folder too. It has to go to
            // QFile::remove(), which deletes the link itself; removeRecursively() would work on
            // the folder behind it.
            if (QFileInfo(first).isDir() && !QFileInfo(first).isSymLink())
                QVERIFY(QDir(first).removeRecursively());
            else
                QVERIFY(QFile::remove(first));
        }
    }

    void uniqueWorkPathsDoNotExist()
    {
        const QString a = AppPaths::uniqueWorkPath(QStringLiteral("pvx-transcribe-"), QStringLiteral(".json"));
        const QString b = AppPaths::uniqueWorkPath(QStringLiteral("pvx-transcribe-"), QStringLiteral(".json"));
        // Prefix and suffix are the same in both calls, so the difference comes from the part
        // between them. Only a name is given out: no file exists there yet.
        QVERIFY(a != b);
        QVERIFY(!QFileInfo::exists(a));
        QVERIFY(QFileInfo(a).fileName().startsWith(QStringLiteral("pvx-transcribe-")));
        QVERIFY(a.endsWith(QStringLiteral(".json")));
        QCOMPARE(QFileInfo(a).absolutePath(), AppPaths::workDir());
    }

    void resourcesFromEnvironment()
    {
        QCOMPARE(AppPaths::resources(), qEnvironmentVariable("PARLAVOX_RESOURCES_DIR"));
        QVERIFY(QFileInfo::exists(AppPaths::resource(QStringLiteral("images/parlavox.svg"))));
    }
};

PVX_GUILESS_TEST_MAIN(TestAppPaths)

} // namespace tst_AppPaths

#include "tst_AppPaths.moc"
