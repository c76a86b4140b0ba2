/*
 * Checks that pvx::AtomicFile replaces a file as a whole or not at all, on real files in a fresh
 * temporary folder for each test. A write goes to a temporary file beside the target, which takes
 * the target's place once the content is complete. The tests look at the folder during and after
 * such writes: which names are there, what they hold and which permissions they have. They also
 * cover clearing up after killed writes, links and missing parent folders.
 */
#include "common/AtomicFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AtomicFile {

using pvx::AtomicFile;

class TestAtomicFile : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened gives "<missing>", so it is not mistaken for an empty one in a
    // comparison.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private Q_SLOTS:
    void replacesWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cache.json"));
        QVERIFY(AtomicFile::writeText(path, QStringLiteral("első változat, jóval hosszabb szöveg")));
        // Shorter than the first text on purpose: writing over the old bytes without cutting the
        // file would leave their tail behind.
        QVERIFY(AtomicFile::writeText(path, QStringLiteral("új")));
        QCOMPARE(read(path), QStringLiteral("új").toUtf8());
    }

    void abandonedWriteLeavesOldFileIntact()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("promptHistory.json"));
        QVERIFY(AtomicFile::writeBytes(path, "old content"));

        QString error;
        const bool ok = AtomicFile::write(
            path,
            [](QIODevice &device) {
                device.write("half of the new cont");
                return false;  // e.g. serialisation failed midway
            },
            AtomicFile::Access::normal, &error);
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        QCOMPARE(read(path), QByteArray("old content"));
        // No temporary file is left behind next to it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("promptHistory.json")});
    }

    void failureIsReported()
    {
        QTemporaryDir dir;
        // The parent "folder" is a regular file: nothing can be written below it.
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QVERIFY(AtomicFile::writeBytes(blocker, "x"));
        QString error;
        // A regular file in the parent's place stops the write for root too, which a permission
        // bit would not. A parent that is merely missing would not do, since missing folders are
        // created.
        QVERIFY(!AtomicFile::writeBytes(blocker + QStringLiteral("/inner.json"), "data", AtomicFile::Access::normal,
                                        &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(read(blocker), QByteArray("x"));
    }

    void ownerOnlyFilesAreNotReadableByOthers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("document.txt"));
        QVERIFY(AtomicFile::writeText(path, QStringLiteral("secret"), AtomicFile::Access::ownerOnly));
        const QFileDevice::Permissions perms = QFile::permissions(path);
        QVERIFY(perms.testFlag(QFileDevice::ReadOwner));
        QVERIFY(!perms.testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                    | QFileDevice::WriteOther));
    }

    // The content goes to a file beside the target whose name says it is ours; it becomes the
    // target only when complete.
    void temporaryFileIsNamedAsOurs()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        QStringList during;
        QVERIFY(AtomicFile::write(path, [&](QIODevice &device) {
            // Listed from inside the callback, the time when the temporary file exists. The target
            // is new, so it is not there yet and the list has one entry.
            during = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            // "kész" is five bytes in UTF-8, as é takes two. A short write returns false and so
            // fails the whole write.
            return device.write("kész") == 5;
        }));
        QCOMPARE(during.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^export\\.txt\\.parlavox-[A-Za-z0-9]{6}\\.part$"))
                     .match(during.first())
                     .hasMatch(),
                 qPrintable(during.first()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("export.txt")});
    }

    // What a killed write left is removed by the next write into the folder; a write still going
    // on (its file locked, or just made), and every file not of our naming, stay.
    void leftoversOfKilledWritesAreRemoved()
    {
        QTemporaryDir dir;
        // Makes a 64 KiB file and returns its path, or an empty string on failure. QVERIFY cannot
        // be used inside, because it returns without a value; the callers check the result
        // instead.
        const auto make = [&](const QString &name, bool old) {
            const QString path = dir.filePath(name);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(64 * 1024, 'x')) != 64 * 1024)
                return QString();
            // Closed before the time is set, since a later flush would set the modification time
            // to now again.
            file.close();
            if (old) {
                // The first entry is the access time, left as it is; the second puts the
                // modification time one hour back.
                const struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
                if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
                    return QString();
            }
            return path;
        };
        QVERIFY(!make(QStringLiteral("export.txt.parlavox-Ab12Cd.part"), true).isEmpty());
        // Belongs to another target than the one written below: the clearing covers the whole
        // folder, not just leftovers of export.txt.
        QVERIFY(!make(QStringLiteral("level.pdf.parlavox-Zz99Yy.part"), true).isEmpty());
        // Has the right form, with six characters after the dash, but was modified just now, so it
        // counts as a write still going on.
        QVERIFY(!make(QStringLiteral("export.txt.parlavox-Fresh1.part"), false).isEmpty());
        const QString held = make(QStringLiteral("export.docx.parlavox-Held00.part"), true);
        QVERIFY(!held.isEmpty());
        QVERIFY(!make(QStringLiteral("export.txt.backup"), true).isEmpty());
        QVERIFY(!make(QStringLiteral("export.txt.Ab12Cd"), true).isEmpty());
        // Eight characters stand between the dash and .part instead of six, so the name is not of
        // our form, however old the file is.
        QVERIFY(!make(QStringLiteral("jegyzet.parlavox-hosszabb.part"), true).isEmpty());
        // Another write, in this or another process, holds its file.
        const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        // A flock lock belongs to the open file description, so it also stands against another
        // open of the same file in this process. It has to be held until the write below is over.
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);

        QVERIFY(AtomicFile::writeText(dir.filePath(QStringLiteral("export.txt")), QStringLiteral("új")));
        ::close(fd);
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Sorts by character code, with capitals first: export.txt.Ab12Cd comes before
        // export.txt.backup, as in the expected list.
        left.sort();
        // Of the seven files made, the two that are old, unlocked and of our form are gone; the
        // written export.txt makes six.
        QCOMPARE(left, (QStringList{"export.docx.parlavox-Held00.part", "export.txt", "export.txt.Ab12Cd",
                                    "export.txt.backup", "export.txt.parlavox-Fresh1.part",
                                    "jegyzet.parlavox-hosszabb.part"}));
    }

    // A replaced file keeps its permissions; a new one gets the usual ones (the umask applies).
    void permissionsOfReplacedAndNewFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("megosztott.txt"));
        QVERIFY(AtomicFile::writeText(path, QStringLiteral("első")));
        // The umask can only be read by setting it, so it is changed and put back at once.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // With a umask of 022 this is 0644.
        QCOMPARE(info.st_mode & 0777, 0666 & ~mask);
        // Differs from the 0644 a new file gets under that umask, so finding 0640 after the second
        // write shows that the mode was carried over.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        QVERIFY(AtomicFile::writeText(path, QStringLiteral("második")));
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0640));
        QCOMPARE(read(path), QStringLiteral("második").toUtf8());
    }

    // A link is written through to its target and stays a link.
    void linkIsWrittenThrough()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("valodi.json"));
        const QString link = dir.filePath(QStringLiteral("hivatkozas.json"));
        QVERIFY(AtomicFile::writeBytes(target, "{}"));
        QVERIFY(QFile::link(target, link));
        QVERIFY(AtomicFile::writeBytes(link, "[1]"));
        // A rename onto the link's own path would have put a regular file there and left the
        // target at "{}".
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(read(target), QByteArray("[1]"));
    }

    void createsMissingFolders()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a/b/legal_db_meta.json"));
        // Neither a nor a/b exists yet. The result is parsed before it is compared, so the layout
        // of the JSON text does not matter.
        QVERIFY(AtomicFile::writeJson(
            path, QJsonDocument(QJsonObject{{QStringLiteral("version"), QStringLiteral("2026.12")}})));
        QCOMPARE(QJsonDocument::fromJson(read(path)).object().value(QStringLiteral("version")).toString(),
                 QStringLiteral("2026.12"));
    }
};

PVX_GUILESS_TEST_MAIN(TestAtomicFile)

} // namespace tst_AtomicFile

#include "tst_AtomicFile.moc"
