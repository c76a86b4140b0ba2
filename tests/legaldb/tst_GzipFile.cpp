/*
 * Unpacks compressed files from disk and checks both the bytes written and the error reported.
 * Each test reads its rows from the matching data function, puts the input into one temporary
 * folder shared by the whole test object, and calls gunzipFile through a helper that turns the
 * exception into a value. Errors fall into two groups: damaged or incomplete input, which carries
 * a zlib code, and file trouble, which names the file.
 */
#include "UpdateFixtures.h"

#include "legaldb/GzipError.h"
#include "legaldb/GzipFile.h"
#include "support/TestMain.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_GzipFile {

using namespace pvx;
using pvx::test::compressed;
using pvx::test::Wrapper;

namespace {

// zlib's Z_BUF_ERROR: the input ended before the compressed stream did.
constexpr int shortStream = -5;

// Half incompressible, half repetitive: the compressed form spans several 64 KiB input buffers and
// the output many more.
QByteArray sampleData()
{
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(20241001);
    QByteArray data(600 * 1024, '\0');
    for (char &byte : data)
        byte = static_cast<char>(random.bounded(256));
    // The running number makes the lines differ; the loop stops at the first line that reaches
    // 1400 KiB, so the size may go slightly over.
    for (int i = 0; data.size() < 1400 * 1024; ++i)
        data += "paragraph " + QByteArray::number(i) + ": kártérítés, Schadensersatz, odszkodowanie\n";
    return data;
}

// Gives nothing on success and the error otherwise; an exception of another type passes through
// and is not hidden.
std::optional<GzipError> unpack(const QString &source, const QString &destination)
{
    try {
        gunzipFile(source, destination);
    } catch (const GzipError &error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace

class TestGzipFile : public QObject
{
    Q_OBJECT

private slots:
    void unpacks_data();
    void unpacks();
    void rejectsWhatIsNotAWholeStream_data();
    void rejectsWhatIsNotAWholeStream();
    void fileFailures_data();
    void fileFailures();

private:
    // Lives as long as the test object, so a file made in a data function is still there when its
    // rows run.
    QTemporaryDir m_dir;
};

void TestGzipFile::unpacks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    const QByteArray data = sampleData();
    QTest::newRow("gzip") << compressed(data, Wrapper::gzip) << data;
    QTest::newRow("zlib") << compressed(data, Wrapper::zlib) << data;
    QTest::newRow("bytes after the end of the stream are ignored")
        << compressed("short text", Wrapper::gzip) + QByteArray("trailing junk") << QByteArray("short text");
    // Empty content still has a gzip header and trailer, so it unpacks to an empty file, unlike
    // the zero-byte input that is rejected below.
    QTest::newRow("empty content") << compressed(QByteArray(), Wrapper::gzip) << QByteArray();
}

void TestGzipFile::unpacks()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    const QString source = m_dir.filePath(QStringLiteral("in.gz"));
    const QString destination = m_dir.filePath(QStringLiteral("out.bin"));
    QVERIFY(test::writeFile(source, input));
    // An older, longer file at the destination is replaced, not overwritten in part.
    QVERIFY(test::writeFile(destination, QByteArray(2 * 1024 * 1024, 'z')));

    const std::optional<GzipError> error = unpack(source, destination);
    QVERIFY2(!error, error ? qPrintable(error->description()) : "");
    QVERIFY(test::readFile(destination) == output);
}

void TestGzipFile::rejectsWhatIsNotAWholeStream_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("zlibCode");

    const QByteArray whole = compressed(sampleData(), Wrapper::gzip);
    QByteArray flipped = whole;
    // XOR with a non-zero value is sure to change the byte. The middle lies in the random part,
    // where a changed byte can still leave a readable stream that only the checksum at the end
    // exposes.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);

    QTest::newRow("cut off gzip") << whole.left(whole.size() / 2) << shortStream;
    // A zlib stream ends in a four-byte checksum, so cutting ten bytes removes it and some of the
    // compressed data before it.
    QTest::newRow("cut off zlib") << compressed(sampleData(), Wrapper::zlib).chopped(10) << shortStream;
    QTest::newRow("empty file") << QByteArray() << shortStream;
    // Ten bytes are the whole of a gzip header without optional fields, so no compressed data
    // follows.
    QTest::newRow("header only") << whole.left(10) << shortStream;
    // The value -3 is zlib's Z_DATA_ERROR. These bytes, like the HTML page below, start with
    // neither the gzip signature nor a valid zlib header.
    QTest::newRow("garbage") << QByteArray("\x13\x37\xca\xfe garbage bytes that are not compressed") << -3;
    QTest::newRow("an HTML error page") << QByteArray(
        "<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>")
                                        << -3;
    QTest::newRow("damaged data") << flipped << -3;
}

void TestGzipFile::rejectsWhatIsNotAWholeStream()
{
    QFETCH(QByteArray, input);
    QFETCH(int, zlibCode);
    const QString source = m_dir.filePath(QStringLiteral("bad.gz"));
    const QString destination = m_dir.filePath(QStringLiteral("bad.out"));
    QVERIFY(test::writeFile(source, input));

    const std::optional<GzipError> error = unpack(source, destination);
    QVERIFY(error);
    QCOMPARE(error->errorCase(), GzipError::Case::dataCorrupted);
    QCOMPARE(error->zlibCode(), zlibCode);
    QCOMPARE(error->description(), QStringLiteral("Tömörített fájl sérült (zlib kód: %1)").arg(zlibCode));
}

void TestGzipFile::fileFailures_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("description");

    // The source is a valid archive, so the rows that use it can fail only because of their
    // destination.
    const QString good = m_dir.filePath(QStringLiteral("good.gz"));
    QVERIFY(test::writeFile(good, compressed(sampleData(), Wrapper::gzip)));
    // The message carries the file name alone, without its folder.
    QTest::newRow("missing source") << m_dir.filePath(QStringLiteral("nincs.gz")) << m_dir.filePath(QStringLiteral("x"))
                                    << QStringLiteral("I/O hiba: Nem sikerült megnyitni: nincs.gz");
    QTest::newRow("destination folder missing") << good << m_dir.filePath(QStringLiteral("no/such/folder/out.sqlite"))
                                                << QStringLiteral("I/O hiba: Nem sikerült létrehozni: out.sqlite");
    // The device is found on Linux; elsewhere the row is left out. Opening it works, so the error
    // must come from writing and has its own text.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // Every write to it fails as on a full disk.
        QTest::newRow("write fails") << good << QStringLiteral("/dev/full")
                                     << QStringLiteral("I/O hiba: Nem sikerült írni: full");
    }
}

void TestGzipFile::fileFailures()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(QString, description);

    const std::optional<GzipError> error = unpack(source, destination);
    QVERIFY(error);
    QCOMPARE(error->errorCase(), GzipError::Case::ioError);
    QCOMPARE(error->description(), description);
}

PVX_GUILESS_TEST_MAIN(TestGzipFile)

} // namespace tst_GzipFile

#include "tst_GzipFile.moc"
