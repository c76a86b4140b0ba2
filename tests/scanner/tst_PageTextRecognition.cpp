#include "documents/DocumentFixtures.h"
#include "scanner/PageImage.h"
#include "scanner/PageTextRecognition.h"
#include "support/AwaitTask.h"
#include "support/HeicFixture.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PageTextRecognition {

using namespace pvx;

namespace {

const QString accentedText = QStringLiteral(u"Tisztelt Bíróság! Árvíztűrő tükörfúrógép.\nA határidő lejárt.");

// A picture whose left half is black and right half white, to see which way it was turned.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::black);
    return image;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A PNG that says it is 100000 × 100000 pixels, with nothing behind the claim.
QByteArray hugePngHeader()
{
    QImage small(2, 2, QImage::Format_RGB32);
    small.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // IHDR's width and height follow the signature (8), the chunk length (4) and its type (4). The
    // CRC no longer matches either, which a decoder must survive too.
    const auto put = [&](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
    };
    put(16, 100000);
    put(20, 100000);
    return png;
}

}  // namespace

class tst_PageTextRecognition : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // A recogniser that cannot start gives the page no text rather than an error. First, on a pool
    // thread with no engine yet: a failed start on a thread whose engine had been reading other
    // pages makes Tesseract lose count of that engine's dictionaries (reported as a leak at exit).
    void recognizerThatCannotStart()
    {
        const QImage page = fixtures::textImage(QStringLiteral("text"));
        QCOMPARE(test::awaitTask(PageTextRecognition::recognizeText(page, TextRecognizer(QStringLiteral("xxq")))), QString());
    }

    void accentedTextComesThroughLineByLine()
    {
        const QImage page = fixtures::textImage(accentedText);
        QCOMPARE(test::awaitTask(PageTextRecognition::recognizeText(page)), accentedText);
    }

    void pagesWithoutText_data()
    {
        QTest::addColumn<QImage>("page");
        QImage white(600, 400, QImage::Format_RGB32);
        white.fill(Qt::white);
        QImage black(600, 400, QImage::Format_Grayscale8);
        black.fill(0);
        QTest::newRow("white page") << white;
        QTest::newRow("black page") << black;
        QTest::newRow("null image") << QImage();
        QTest::newRow("one pixel") << QImage(1, 1, QImage::Format_Mono);
    }
    void pagesWithoutText()
    {
        QFETCH(QImage, page);
        const QString text = test::awaitTask(PageTextRecognition::recognizeText(page));
        QVERIFY(text.isEmpty());
    }

    void heicPageIsRead()
    {
        const QImage page = fixtures::textImage(accentedText);
        QVERIFY(pvx::test::writeHeic(page, path(QStringLiteral("page.heic"))));
        const QImage loaded = PageImage::load(path(QStringLiteral("page.heic")));
        QCOMPARE(loaded.size(), page.size());
        QCOMPARE(test::awaitTask(PageTextRecognition::recognizeText(loaded)), accentedText);
    }

    // The kind is told by content: a HEIC under another name is still a HEIC, a PNG named JPG a PNG.
    void kindByContent()
    {
        const QImage picture = halves(64, 32);
        QVERIFY(pvx::test::writeHeic(picture, path(QStringLiteral("heic-as.jpg"))));
        QVERIFY(picture.save(path(QStringLiteral("png-as.JPG")), "PNG"));
        QCOMPARE(PageImage::load(path(QStringLiteral("heic-as.jpg"))).size(), picture.size());
        QCOMPARE(PageImage::load(path(QStringLiteral("png-as.JPG"))).size(), picture.size());
    }

    void pictureKinds_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << QByteArray("PNG");
        QTest::newRow("jpeg") << QByteArray("JPEG");
        QTest::newRow("tiff") << QByteArray("TIFF");
        QTest::newRow("bmp") << QByteArray("BMP");
    }
    void pictureKinds()
    {
        QFETCH(QByteArray, format);
        const QImage picture = halves(40, 20);
        const QString file = path(QStringLiteral("kind.") + QString::fromLatin1(format).toLower());
        QVERIFY(picture.save(file, format.constData()));
        const QImage loaded = PageImage::load(file);
        QCOMPARE(loaded.size(), picture.size());
        QVERIFY(qGray(loaded.pixel(2, 10)) < 60);
        QVERIFY(qGray(loaded.pixel(37, 10)) > 200);
    }

    // A picture stored on its side is turned upright as its orientation says.
    void orientationApplied_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpeg") << QByteArray("JPEG");
        QTest::newRow("tiff") << QByteArray("TIFF");
    }
    void orientationApplied()
    {
        QFETCH(QByteArray, format);
        const QString file = path(QStringLiteral("turned.") + QString::fromLatin1(format).toLower());
        QImageWriter writer(file, format);
        if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
            QSKIP("this Qt writes no orientation in this format");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(halves(40, 20)));
        const QImage loaded = PageImage::load(file);
        // Turned a quarter clockwise: the black left half is now on top.
        QCOMPARE(loaded.size(), QSize(20, 40));
        QVERIFY(qGray(loaded.pixel(10, 2)) < 60);
        QVERIFY(qGray(loaded.pixel(10, 37)) > 200);
    }

    // Files that make no page: a null image, never a crash or a hang.
    void noPage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QImage picture = halves(64, 32);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        QVERIFY(pvx::test::writeHeic(picture, path(QStringLiteral("whole.heic"))));
        const QByteArray heic = fileBytes(path(QStringLiteral("whole.heic")));
        QVERIFY(heic.size() > 100);
        // The file-type box of a HEIC with nothing after it: no image in it at all.
        const QByteArray heicHeaderOnly = QByteArray::fromHex("00000018667479706865696300000000") + "mif1heic";

        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("Tisztelt Bíróság!\n");
        QTest::newRow("pdf") << QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n");
        QTest::newRow("png cut short") << png.left(png.size() / 2);
        QTest::newRow("png with a huge header") << hugePngHeader();
        QTest::newRow("png signature only") << png.left(8);
        QTest::newRow("heic without an image") << heicHeaderOnly;
        QTest::newRow("heic cut short") << heic.left(heic.size() / 2);
        QTest::newRow("heic header only") << heic.left(40);
        QByteArray scrambled = heic;
        for (qsizetype i = 64; i < scrambled.size(); i += 7)
            scrambled[i] = char(scrambled[i] ^ 0x5A);
        QTest::newRow("heic scrambled") << scrambled;
    }
    void noPage()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("bad.png"));
        QVERIFY(writeBytes(file, bytes));
        QString reason;
        const QImage loaded = PageImage::load(file, &reason);
        QVERIFY(loaded.isNull());
        QVERIFY(!reason.isEmpty());
        QCOMPARE(test::awaitTask(PageTextRecognition::recognizeText(loaded)), QString());
    }

    void missingFile()
    {
        QVERIFY(PageImage::load(path(QStringLiteral("nowhere.png"))).isNull());
    }
};

PVX_GUI_TEST_MAIN(tst_PageTextRecognition)

} // namespace tst_PageTextRecognition

#include "tst_PageTextRecognition.moc"
