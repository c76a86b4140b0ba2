// The temporaries the media writers make beside their targets: named, locked and cleaned up as every
// temporary of the application (PartFiles), and a recording's temporary that still plays what was
// written before its writer died.

#include "common/PartFiles.h"
#include "platform/M4AWriter.h"
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "support/MediaFixtures.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MediaTemporaries {

using namespace pvx;
using pvx::test::tone;

namespace {

// A file of the given name in folder, an hour old when asked.
QString makeFile(const QString &folder, const QString &name, bool old)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(32 * 1024, 'x')) != 32 * 1024)
        return {};
    file.close();
    if (old) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
        if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
            return {};
    }
    return path;
}

QStringList namesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

// Seconds of a 440 Hz sine at half scale, 16-bit mono at 44.1 kHz.
QByteArray sine(double seconds)
{
    const qsizetype frames = qsizetype(std::llround(seconds * 44100));
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < frames; ++i) {
        const auto s = qint16(std::lround(0.5 * 32767 * std::sin(2 * std::numbers::pi * 440 * double(i) / 44100)));
        std::memcpy(pcm.data() + i * 2, &s, 2);
    }
    return pcm;
}

}  // namespace

class TestMediaTemporaries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportRemovesLeftovers_data()
    {
        QTest::addColumn<bool>("ownFolder");
        QTest::newRow("a folder of the application's data") << true;
        QTest::newRow("a folder the user chose") << false;
    }

    // An export into a folder removes what killed writers left there, of the present naming and, in
    // the application's own folders only, of the hidden one media exports used before (elsewhere a
    // name of that shape may be another program's); a temporary still held, one just made and every
    // file not of those namings stay. The export itself leaves nothing beside its file.
    void exportRemovesLeftovers()
    {
        QFETCH(bool, ownFolder);
        // Under the test's own XDG_DATA_HOME, or under its own home's documents, as a user picks.
        const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/Parlavox/Exports");
        const QString userFolder = QDir::homePath() + QStringLiteral("/Documents");
        QVERIFY(QDir().mkpath(ownFolder ? dataFolder : userFolder));
        QTemporaryDir dir((ownFolder ? dataFolder : userFolder) + QStringLiteral("/t-XXXXXX"));
        QVERIFY(dir.isValid());
        QCOMPARE(PartFiles::isOwnFolder(dir.path()), ownFolder);
        const QString input = dir.filePath(QStringLiteral("source.mp3"));
        MediaSynth::writeAudio(input, tone(1.0, 44100));
        QVERIFY(!makeFile(dir.path(), QStringLiteral("talk.m4a.parlavox-Ab12Cd.part"), true).isEmpty());
        QVERIFY(
            !makeFile(dir.path(), QStringLiteral(".talk.m4a.0123456789abcdef0123456789abcdef.part"), true).isEmpty());
        QVERIFY(!makeFile(dir.path(), QStringLiteral("talk.m4a.parlavox-Fresh1.part"), false).isEmpty());
        const QString held = makeFile(dir.path(), QStringLiteral("other.m4a.parlavox-Held00.part"), true);
        QVERIFY(!held.isEmpty());
        QVERIFY(!makeFile(dir.path(), QStringLiteral("notes.part"), true).isEmpty());
        QVERIFY(!makeFile(dir.path(), QStringLiteral(".hidden.m4a.part"), true).isEmpty());
        const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);

        MediaTools::convertToM4A(input, dir.filePath(QStringLiteral("talk.m4a")));
        ::close(fd);
        QStringList expected{".hidden.m4a.part", "notes.part", "other.m4a.parlavox-Held00.part", "source.mp3",
                             "talk.m4a", "talk.m4a.parlavox-Fresh1.part"};
        if (!ownFolder)
            expected.insert(1, QStringLiteral(".talk.m4a.0123456789abcdef0123456789abcdef.part"));
        QCOMPARE(namesIn(dir.path()), expected);
    }

    // While a recording is written its temporary has the one naming and is locked; once finished,
    // only the file is there.
    void recordingTemporaryIsNamedAndHeld()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dictaphone_1.m4a"));
        {
            M4AWriter writer(path);
            writer.begin(PcmFormat{44100, 1, PcmFormat::Sample::int16});
            writer.write(sine(0.5));
            const QStringList names = namesIn(dir.path());
            QCOMPARE(names.size(), 1);
            QVERIFY2(PartFiles::isPartName(names.constFirst()), qPrintable(names.constFirst()));
            QCOMPARE(PartFiles::targetName(names.constFirst()), QStringLiteral("dictaphone_1.m4a"));
            const int fd = ::open(QFile::encodeName(dir.filePath(names.constFirst())).constData(), O_RDONLY);
            QVERIFY(fd >= 0);
            QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), -1);
            ::close(fd);
            QVERIFY(PartFiles::leftovers(dir.path(), 0).isEmpty());
            writer.finish();
        }
        QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("dictaphone_1.m4a")});
        QVERIFY(std::abs(MediaTools::probe(path).duration - 0.5) < 0.05);
    }

    // What a recording's writer has written out before it dies plays: the file is fragmented and
    // reaches the disk about every second, so a copy of the temporary taken while the writer still
    // holds 3 s keeps at least the first 2 s.
    void recordingTemporaryPlaysBeforeTheEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dictaphone_2.m4a"));
        const QString copy = dir.filePath(QStringLiteral("copy.m4a"));
        {
            M4AWriter writer(path);
            writer.begin(PcmFormat{44100, 1, PcmFormat::Sample::int16});
            for (int i = 0; i < 30; ++i)
                writer.write(sine(0.1));
            QStringList parts = QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files);
            QCOMPARE(parts.size(), 1);
            QVERIFY(QFile::copy(dir.filePath(parts.constFirst()), copy));
        }
        // Never finished: the writer left nothing behind.
        QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("copy.m4a")});
        const MediaInfo info = MediaTools::probe(copy);
        QCOMPARE(info.audioCodec, QStringLiteral("aac"));
        QVERIFY2(info.duration >= 1.9 && info.duration <= 3.05, qPrintable(QString::number(info.duration)));
        const std::vector<double> levels = MediaTools::rmsLevels(copy, 0.25);
        QVERIFY(levels.size() >= 7);
        for (size_t i = 1; i < 7; ++i)
            QVERIFY2(levels[i] > 0.2, qPrintable(QStringLiteral("%1: %2").arg(i).arg(levels[i])));
    }
};

PVX_GUILESS_TEST_MAIN(TestMediaTemporaries)

} // namespace tst_MediaTemporaries

#include "tst_MediaTemporaries.moc"
