#include "common/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using pvx::AtomicFile;

class TestAtomicFile : public QObject
{
    Q_OBJECT

private:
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

    void createsMissingFolders()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a/b/legal_db_meta.json"));
        QVERIFY(AtomicFile::writeJson(
            path, QJsonDocument(QJsonObject{{QStringLiteral("version"), QStringLiteral("2026.12")}})));
        QCOMPARE(QJsonDocument::fromJson(read(path)).object().value(QStringLiteral("version")).toString(),
                 QStringLiteral("2026.12"));
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_AtomicFile.moc"
