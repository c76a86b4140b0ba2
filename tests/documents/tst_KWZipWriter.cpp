/*
 * Checks the archives of KWZipWriter in two ways: field by field at computed byte offsets, and by
 * letting libzip and unzip read them. The entries are stored without compression, so each offset
 * follows from the lengths of names and data alone. The u16 and u32 helpers read the little-endian
 * fields of the ZIP format. Further tests cover the checksum, the empty archive, repeated names
 * and the largest counts and name lengths that 16-bit fields can hold.
 */
#include "documents/KWZipWriter.h"
#include "support/TestMain.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <zip.h>
#include <zlib.h>

#include <stdexcept>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_KWZipWriter {

using namespace pvx;

namespace {

// Works at odd offsets too, since it reads from a plain byte address. It does not check the range:
// the caller must make sure that two bytes follow at this place.
quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Like u16, but four bytes must follow.
quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

}  // namespace

// Each test builds its own archives and shares no state with the others. Random data comes from
// fixed seeds, so a failure can be repeated.
class TestKWZipWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three references: no bytes give 0, "123456789" gives the published check value of CRC-32,
    // and a long random block must agree with zlib.
    void crc32()
    {
        QCOMPARE(KWZipWriter::crc32(QByteArray()), 0u);
        QCOMPARE(KWZipWriter::crc32(QByteArray("123456789")), 0xCBF43926u);
        QByteArray random(100000, Qt::Uninitialized);
        QRandomGenerator generator(7);
        for (char &c : random)
            c = char(generator.bounded(256));
        // The leading :: is needed because the plain name crc32 means this test method inside the
        // class.
        QCOMPARE(KWZipWriter::crc32(random),
                 quint32(::crc32(0, reinterpret_cast<const Bytef *>(random.constData()), uInt(random.size()))));
    }

    // Without entries only the end record remains: 4 bytes of signature and 18 zero bytes for
    // counts, sizes, offset and comment length, 22 in all.
    void emptyArchiveIsTheEndRecord()
    {
        const QByteArray archive = KWZipWriter::makeArchive({});
        QCOMPARE(archive, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    }

    // A local header is 30 bytes plus the name, followed by the data. With a name of 21 bytes and
    // 18 bytes of data the second header starts at 69, the directory at 104, its second record at
    // 171 and the end record at 222, so the archive has 244 bytes.
    void layoutOfTwoEntries()
    {
        const QString firstName = QStringLiteral(u"ügy/hátárözat.xml");  // 17 characters, 21 bytes
        const QByteArray firstData("<xml>content</xml>");
        const QByteArray archive =
            KWZipWriter::makeArchive({{firstName, firstData}, {QStringLiteral("empty"), QByteArray()}});
        const QByteArray nameBytes = firstName.toUtf8();
        QCOMPARE(nameBytes.size(), 21);

        // First local header.
        QCOMPARE(u32(archive, 0), 0x04034B50u);
        QCOMPARE(u16(archive, 4), 20);
        QCOMPARE(u16(archive, 6), 0);    // no UTF-8 flag
        QCOMPARE(u16(archive, 8), 0);    // stored
        QCOMPARE(u32(archive, 10), 0u);  // time and date
        QCOMPARE(u32(archive, 14), KWZipWriter::crc32(firstData));
        // The compressed and the uncompressed size are equal because the data is stored as it is.
        QCOMPARE(u32(archive, 18), quint32(firstData.size()));
        QCOMPARE(u32(archive, 22), quint32(firstData.size()));
        // The length counts UTF-8 bytes, not characters. A length of 17 would make readers take
        // the end of the name for data.
        QCOMPARE(u16(archive, 26), 21);
        QCOMPARE(u16(archive, 28), 0);
        QCOMPARE(archive.mid(30, 21), nameBytes);
        QCOMPARE(archive.mid(51, firstData.size()), firstData);

        // Second local header right after the first entry's data; empty data has CRC 0.
        const qsizetype second = 30 + 21 + firstData.size();
        QCOMPARE(u32(archive, second), 0x04034B50u);
        QCOMPARE(u32(archive, second + 14), 0u);
        QCOMPARE(u32(archive, second + 18), 0u);
        QCOMPARE(archive.mid(second + 30, 5), QByteArray("empty"));

        // Central directory right after the second entry, then the end record.
        const qsizetype directory = second + 30 + 5;
        QCOMPARE(u32(archive, directory), 0x02014B50u);
        QCOMPARE(u16(archive, directory + 4), 20);
        QCOMPARE(u16(archive, directory + 28), 21);
        // Offset 42 of a directory record points to the entry's local header: 0 for the first
        // entry and the start of the second header for the other.
        QCOMPARE(u32(archive, directory + 42), 0u);
        QCOMPARE(archive.mid(directory + 46, 21), nameBytes);
        const qsizetype secondRecord = directory + 46 + 21;
        QCOMPARE(u32(archive, secondRecord), 0x02014B50u);
        QCOMPARE(u32(archive, secondRecord + 42), quint32(second));
        const qsizetype end = secondRecord + 46 + 5;
        QCOMPARE(archive.size(), end + 22);
        QCOMPARE(u32(archive, end), 0x06054B50u);
        // The entries on this disk and the entries in total, equal because the archive is one
        // piece. The size of the directory and its start follow, here 118 and 104.
        QCOMPARE(u16(archive, end + 8), 2);
        QCOMPARE(u16(archive, end + 10), 2);
        QCOMPARE(u32(archive, end + 12), quint32(end - directory));
        QCOMPARE(u32(archive, end + 16), quint32(directory));
    }

    // What other tools make of it: libzip lists and reads every entry (checking each CRC), and
    // unzip's own test passes.
    void otherToolsAcceptTheArchive()
    {
        // Random bytes include zeros and line ends, which text handling would damage, and 70000 is
        // a size that no longer fits in 16 bits.
        QByteArray binary(70000, Qt::Uninitialized);
        QRandomGenerator generator(11);
        for (char &c : binary)
            c = char(generator.bounded(256));
        const QList<KWZipWriter::Entry> entries = {
            {QStringLiteral("[Content_Types].xml"), "<Types/>"},
            {QStringLiteral("word/document.xml"), "<w:document>Árvíztűrő</w:document>"},
            {QStringLiteral(u"média/kép ő.bin"), binary},
            {QStringLiteral("empty.txt"), QByteArray()},
        };
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("package.zip"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(KWZipWriter::makeArchive(entries));
        file.close();

        int error = 0;
        // ZIP_CHECKCONS makes libzip compare the local headers with the directory, so a
        // contradiction between them already fails here.
        zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        QVERIFY2(archive, qPrintable(QStringLiteral("libzip error %1").arg(error)));
        QCOMPARE(zip_get_num_entries(archive, 0), zip_int64_t(entries.size()));
        for (zip_int64_t i = 0; i < zip_int64_t(entries.size()); ++i) {
            const KWZipWriter::Entry &entry = entries[i];
            // The archive does not flag its names as UTF-8, so libzip has to recognise the
            // encoding from the bytes.
            QCOMPARE(QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS)), entry.name);
            zip_file_t *member = zip_fopen_index(archive, zip_uint64_t(i), 0);
            QVERIFY(member);
            // One byte more than expected, so that the read runs into the end of the data, where
            // libzip can compare the CRC. A member that is too long would also show in the count.
            QByteArray data(entry.data.size() + 1, '\0');
            const zip_int64_t got = zip_fread(member, data.data(), zip_uint64_t(data.size()));
            QCOMPARE(got, zip_int64_t(entry.data.size()));
            QCOMPARE(data.left(got), entry.data);
            QCOMPARE(zip_fclose(member), 0);  // 0: the CRC matched
        }
        // Closes the archive without writing anything back.
        zip_discard(archive);

        // The libzip checks above have run by now, so skipping leaves out only the second opinion.
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is not installed");
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), path});
        QVERIFY(unzip.waitForFinished(30000));
        const QByteArray report = unzip.readAllStandardOutput();
        QVERIFY2(unzip.exitCode() == 0, report.constData());
        QVERIFY(report.contains("No errors detected"));
    }

    // Entries are neither sorted nor merged. Each takes 30 + 1 + 1 = 32 bytes, so name and data
    // stand together at 30, 62 and 94.
    void duplicatesKeepTheirOrder()
    {
        const QByteArray archive = KWZipWriter::makeArchive(
            {{QStringLiteral("b"), "2"}, {QStringLiteral("a"), "1"}, {QStringLiteral("b"), "3"}});
        QCOMPARE(u16(archive, archive.size() - 22 + 10), 3);
        QCOMPARE(archive.mid(30, 2), QByteArray("b2"));
        QCOMPARE(archive.mid(62, 2), QByteArray("a1"));
        QCOMPARE(archive.mid(94, 2), QByteArray("b3"));
    }

    // Rather than fields that silently wrap around.
    void limitsOfTheFormatAreRefused()
    {
        // The count field has 16 bits, so 65536 would be written as 0. One entry fewer is the
        // largest number accepted.
        QList<KWZipWriter::Entry> many(65536, {QStringLiteral("x"), QByteArray()});
        QVERIFY_THROWS_EXCEPTION(std::length_error, KWZipWriter::makeArchive(many));
        many.removeLast();
        const QByteArray full = KWZipWriter::makeArchive(many);  // 65,535 entries still fit
        QCOMPARE(u16(full, full.size() - 22 + 10), 65535);

        QVERIFY_THROWS_EXCEPTION(std::length_error,
                                 KWZipWriter::makeArchive({{QString(65536, u'n'), QByteArray("data")}}));
        // The longest name allowed is written twice, in the local header and in the directory:
        // 131070 bytes, plus 98 for the three fixed parts.
        QCOMPARE(KWZipWriter::makeArchive({{QString(65535, u'n'), QByteArray()}}).size(), 2 * 65535 + 30 + 46 + 22);
    }
};

PVX_GUILESS_TEST_MAIN(TestKWZipWriter)

} // namespace tst_KWZipWriter

#include "tst_KWZipWriter.moc"
