/*
 * Asks readZipEntry() for one entry by name from archives made in three ways: by KWZipWriter, by
 * libzip, and by hand from a local header and its data. The handmade ones have no central
 * directory, so the reader has to find entries through the local headers. They also allow damage
 * that a proper writer would not produce. The result is an optional, so an empty entry differs
 * from none at all, and broken, unsupported or oversized input must give none.
 */
#include "documents/KWZipWriter.h"
#include "documents/ZipEntryReader.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <zip.h>
#include <zlib.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ZipEntryReader {

using namespace pvx;

namespace {

// ZIP holds bare deflate data. The negative window size tells zlib to leave out its own header and
// checksum.
QByteArray deflateRaw(const QByteArray &data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound() gives the largest size the output can have, so a single deflate() call with
    // Z_FINISH completes the stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    // zlib declares the input pointer without const but does not write through it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts off the unused tail. The count is read from the stream before deflateEnd().
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// One local file header with its name and data, the size field as given (or the data's length).
QByteArray localEntry(const QByteArray &name, const QByteArray &data, quint16 method, qint64 sizeField = -1)
{
    // The fixed part of a local header is 30 bytes, little endian. What is not set below stays
    // zero, including the checksum and the uncompressed size, so the rows that expect data need a
    // reader that relies on neither.
    QByteArray header(30, '\0');
    qToLittleEndian<quint32>(0x04034B50u, header.data());
    qToLittleEndian<quint16>(20, header.data() + 4);
    qToLittleEndian<quint16>(method, header.data() + 8);
    // This is the compressed size. The parameter has 64 bits so that 0xFFFFFFFF can be passed
    // without turning into the -1 that means the data's own length.
    qToLittleEndian<quint32>(quint32(sizeField < 0 ? data.size() : sizeField), header.data() + 18);
    qToLittleEndian<quint16>(quint16(name.size()), header.data() + 26);
    return header + name + data;
}

}  // namespace

class TestZipEntryReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entries_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("expected");  // null: nothing
        const QByteArray text("Hello, document part. Hello, document part. Hello!");

        // The wanted entry comes second, so the reader has to step over the first one correctly.
        QTest::newRow("stored") << KWZipWriter::makeArchive(
            {{QStringLiteral("a.txt"), "first"}, {QStringLiteral("word/document.xml"), text}})
                                << QStringLiteral("word/document.xml") << text;
        QTest::newRow("deflated") << localEntry("x.xml", deflateRaw(text), 8) << QStringLiteral("x.xml") << text;
        // QByteArray("") is empty but not null, so the entry must be found and have no content.
        QTest::newRow("empty stored entry") << KWZipWriter::makeArchive(
            {{QStringLiteral("empty"), QByteArray()}, {QStringLiteral("pad"), "0123456789"}})
                                            << QStringLiteral("empty") << QByteArray("");
        QTest::newRow("first of two wins")
            << KWZipWriter::makeArchive({{QStringLiteral("d"), "one"}, {QStringLiteral("d"), "two"}})
            << QStringLiteral("d") << QByteArray("one");
        QTest::newRow("accented name") << KWZipWriter::makeArchive({{QStringLiteral(u"ügyiratok/határozat.xml"), "ok"}})
                                       << QStringLiteral(u"ügyiratok/határozat.xml") << QByteArray("ok");
        // The reader has to search for the signature and not expect it at the first byte.
        QTest::newRow("after leading junk") << QByteArray("garbage before the archive ") + localEntry("k", "v", 0)
                                            << QStringLiteral("k") << QByteArray("v");

        QTest::newRow("missing") << KWZipWriter::makeArchive({{QStringLiteral("a.txt"), "first"}})
                                 << QStringLiteral("b.txt") << QByteArray();
        QTest::newRow("differs in case") << KWZipWriter::makeArchive({{QStringLiteral("Word/Document.xml"), "x"}})
                                         << QStringLiteral("word/document.xml") << QByteArray();
        // 4 + 26 bytes are a bare header with an empty name and no data. Even a request for the
        // empty name finds nothing.
        QTest::newRow("30 bytes") << QByteArray("PK\x03\x04", 4) + QByteArray(26, '\0') << QString() << QByteArray();
        QTest::newRow("empty archive") << QByteArray() << QStringLiteral("x") << QByteArray();
        // Methods other than 0, stored, and 8, deflated, give nothing.
        QTest::newRow("method 12") << localEntry("b", "BZh91AY&SY", 12) << QStringLiteral("b") << QByteArray();
        // Cut after the header was made, so the size field claims five bytes more than there are.
        QTest::newRow("truncated data") << localEntry("t", text, 0).chopped(5) << QStringLiteral("t") << QByteArray();
        // Cut before the header is made, so the size field is right and the fault shows only when
        // inflating reaches no end of stream.
        QTest::newRow("truncated deflate stream")
            << localEntry("t", deflateRaw(text).chopped(4), 8) << QStringLiteral("t") << QByteArray();
        QTest::newRow("not deflate data")
            << localEntry("t", "definitely not deflate", 8) << QStringLiteral("t") << QByteArray();
        QTest::newRow("size field past the end")
            << localEntry("t", text, 0, 0xFFFFFFFFLL) << QStringLiteral("t") << QByteArray();
        // A non-matching entry whose data runs past the end stops the scan too.
        QTest::newRow("bad entry before the match")
            << localEntry("a", "x", 0, 0x7FFFFFFF) + localEntry("b", "y", 0) << QStringLiteral("b") << QByteArray();
        // 32 bytes keep the header and "na"; the zeros fill up the rest. The four name bytes then
        // read as "na" and two zeros, which do not match.
        QTest::newRow("name past the end")
            << localEntry("name", "data", 0).left(32) + QByteArray(8, '\0') << QStringLiteral("name") << QByteArray();
        // C3 must be followed by a continuation byte, and 28 is none. The name asked for is what a
        // lenient decoder makes of these bytes, so the reader must not match by decoding that way.
        QTest::newRow("invalid UTF-8 name")
            << localEntry("\xC3\x28", "x", 0) + QByteArray(4, '\0') << QString::fromUtf8("\xC3\x28") << QByteArray();
    }

    void entries()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, name);
        QFETCH(QByteArray, expected);
        const std::optional<QByteArray> entry = readZipEntry(archive, name);
        // Tests for null and not for empty, since an empty entry is a valid result.
        if (expected.isNull()) {
            QVERIFY(!entry);
        } else {
            QVERIFY(entry);
            QCOMPARE(*entry, expected);
        }
    }

    // Gigabytes out of kilobytes: refused without inflating past the limit.
    void zipBombIsRefused()
    {
        // One byte over the default limit. Zeros shrink about a thousandfold, and the header
        // leaves the uncompressed size at zero, so the excess can be noticed only while inflating.
        const QByteArray zeros(zipEntryDefaultSizeLimit + 1, '\0');
        const QByteArray archive = localEntry("word/document.xml", deflateRaw(zeros), 8);
        QVERIFY(archive.size() < 200 * 1024);
        QVERIFY(!readZipEntry(archive, QStringLiteral("word/document.xml")));
        // The limit itself still passes.
        const QByteArray atLimit = localEntry("e", deflateRaw(QByteArray(4096, 'a')), 8);
        // The limit is inclusive: 4096 bytes pass at 4096 and are refused at 4095.
        QCOMPARE(readZipEntry(atLimit, QStringLiteral("e"), 4096)->size(), 4096);
        QVERIFY(!readZipEntry(atLimit, QStringLiteral("e"), 4095));
    }

    // An archive another tool wrote, with deflated entries and data descriptors of its own.
    void readsWhatLibzipWrites()
    {
        QTemporaryDir dir;
        const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("libzip.zip")));
        // 12 bytes 500 times, 6000 in all, repetitive enough to deflate well.
        const QByteArray text = QByteArray("<w:document>").repeated(500);
        int error = 0;
        zip_t *archive = zip_open(file.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        QVERIFY(archive);
        // The last argument, 0, leaves the buffer with the caller. libzip reads it as late as
        // zip_close(), so text has to live until then.
        zip_source_t *source = zip_source_buffer(archive, text.constData(), zip_uint64_t(text.size()), 0);
        const zip_int64_t index = zip_file_add(archive, "word/document.xml", source, ZIP_FL_ENC_UTF_8);
        QVERIFY(index >= 0);
        QCOMPARE(zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9), 0);
        // Writes the file; until this call the entry is only registered.
        QCOMPARE(zip_close(archive), 0);

        QFile written(QString::fromLocal8Bit(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> entry = readZipEntry(written.readAll(), QStringLiteral("word/document.xml"));
        QVERIFY(entry);
        QCOMPARE(*entry, text);
    }
};

PVX_GUILESS_TEST_MAIN(TestZipEntryReader)

} // namespace tst_ZipEntryReader

#include "tst_ZipEntryReader.moc"
