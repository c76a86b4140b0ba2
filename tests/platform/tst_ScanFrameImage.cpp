/*
 * Checks how ScanFrameImage::assemble joins scanned frames into one QImage. The tests are
 * table-driven: images() expects an image of a given size and colour, noImage() a null image
 * together with a reason. The helper frame() fills a whole frame with one byte value, so looking
 * at two opposite corners is enough to check the colour. Rows that need a geometry that does not
 * add up write the Frame out by hand instead.
 */
#include "platform/ScanFrameImage.h"
#include "support/TestMain.h"

#include <QTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ScanFrameImage {

using namespace pvx;
using Format = ScanFrameImage::Format;
using Frame = ScanFrameImage::Frame;

namespace {

// A frame of `lines` lines, every byte `fill`, with `padding` bytes after each line's pixels.
Frame frame(Format format, int depth, int width, int lines, char fill, int padding = 0)
{
    // A Frame carries no line count. It is implied by the size of the data divided by the bytes
    // per line, so the padding has to be part of both.
    const int bytes = int(ScanFrameImage::minimumBytesPerLine(format, depth, width)) + padding;
    // The cast makes the product a qsizetype rather than an int. Zero lines give empty data with a
    // bytes-per-line value that is still valid.
    return {format, depth, width, bytes, QByteArray(qsizetype(bytes) * lines, fill)};
}

}  // namespace

class tst_ScanFrameImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void images_data()
    {
        QTest::addColumn<QList<Frame>>("frames");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("pixel");
        // The padding has the same value as the pixels, so here the size is what matters: the
        // width must stay 5 and not take in the 3 extra bytes.
        QTest::newRow("gray with padded lines") << QList<Frame>{frame(Format::gray, 8, 5, 3, char(0x80), 3)} << QSize(5, 3)
                                                << QColor(128, 128, 128);
        // Nine one-bit pixels do not fit in one byte, so the second corner checked, (8, 1), lies
        // in the second byte of its line.
        QTest::newRow("line art: set bits are black") << QList<Frame>{frame(Format::gray, 1, 9, 2, char(0xFF))} << QSize(9, 2)
                                                      << QColor(0, 0, 0);
        QTest::newRow("rgb") << QList<Frame>{frame(Format::rgb, 8, 4, 2, char(0x40))} << QSize(4, 2) << QColor(64, 64, 64);
        // Red is the narrowest with 5 pixels, and green has 3 lines against 2, so the common area
        // is 5 by 2. Only red is filled with 0xFF and it comes second in the list, so a pure red
        // result shows that bands are matched by format and not by position.
        QTest::newRow("three bands of different widths: the narrowest")
            << QList<Frame>{frame(Format::blue, 8, 6, 2, 0), frame(Format::red, 8, 5, 2, char(0xFF)),
                            frame(Format::green, 8, 6, 3, 0)}
            << QSize(5, 2) << QColor(255, 0, 0);
        Frame partial = frame(Format::gray, 8, 4, 2, 0);
        // Two bytes are less than a line of four 8-bit pixels, so the height must stay 2.
        partial.data.append(2, 'x');
        QTest::newRow("a partial last line is left out") << QList<Frame>{partial} << QSize(4, 2) << QColor(0, 0, 0);
    }
    void images()
    {
        QFETCH(QList<Frame>, frames);
        QFETCH(QSize, size);
        QFETCH(QColor, pixel);
        QString reason;
        const QImage image = ScanFrameImage::assemble(frames, &reason);
        // The null check comes before the pixel checks so that a failure prints the reason.
        QVERIFY2(!image.isNull(), qPrintable(reason));
        QCOMPARE(image.size(), size);
        QCOMPARE(image.pixelColor(0, 0).toRgb(), pixel);
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1).toRgb(), pixel);
    }

    // Frames that make no image give a reason, never a crash or a read past their data.
    void noImage_data()
    {
        QTest::addColumn<QList<Frame>>("frames");
        QTest::newRow("nothing") << QList<Frame>{};
        QTest::newRow("no lines") << QList<Frame>{frame(Format::gray, 8, 4, 0, 0)};
        // Four RGB pixels of 8 bits per channel take 12 bytes, and the data is one byte short of
        // that.
        QTest::newRow("less than a line") << QList<Frame>{{Format::rgb, 8, 4, 12, QByteArray(11, 0)}};
        // The bytes per line are 0 as well, so a line count taken by division would divide by
        // zero.
        QTest::newRow("no pixels") << QList<Frame>{{Format::gray, 8, 0, 0, QByteArray(4, 0)}};
        // A line of 6 bytes cannot hold the 12 its pixels need. The 60 bytes of data are ample,
        // which leaves the line length as the only reason to refuse.
        QTest::newRow("lines shorter than their pixels") << QList<Frame>{{Format::rgb, 8, 4, 6, QByteArray(60, 0)}};
        // Four pixels of 12 bits fit exactly in 6 bytes, so only the depth itself can be refused.
        QTest::newRow("unknown depth") << QList<Frame>{{Format::gray, 12, 4, 6, QByteArray(60, 0)}};
        QTest::newRow("unknown format") << QList<Frame>{{Format::other, 8, 4, 4, QByteArray(16, 0)}};
        QTest::newRow("one band alone") << QList<Frame>{frame(Format::red, 8, 4, 2, 0)};
        QTest::newRow("two bands") << QList<Frame>{frame(Format::red, 8, 4, 2, 0), frame(Format::green, 8, 4, 2, 0)};
        // The number of frames is right here, but green is absent.
        QTest::newRow("a band twice")
            << QList<Frame>{frame(Format::red, 8, 4, 2, 0), frame(Format::red, 8, 4, 2, 0), frame(Format::blue, 8, 4, 2, 0)};
        QTest::newRow("bands of different depths")
            << QList<Frame>{frame(Format::red, 8, 4, 2, 0), frame(Format::green, 16, 4, 2, 0), frame(Format::blue, 8, 4, 2, 0)};
        QTest::newRow("gray among bands")
            << QList<Frame>{frame(Format::red, 8, 4, 2, 0), frame(Format::gray, 8, 4, 2, 0), frame(Format::blue, 8, 4, 2, 0)};
        QTest::newRow("a band with no lines")
            << QList<Frame>{frame(Format::red, 8, 4, 2, 0), frame(Format::green, 8, 4, 0, 0), frame(Format::blue, 8, 4, 2, 0)};
    }
    void noImage()
    {
        QFETCH(QList<Frame>, frames);
        QString reason;
        QVERIFY(ScanFrameImage::assemble(frames, &reason).isNull());
        QVERIFY(!reason.isEmpty());
    }
};

PVX_GUILESS_TEST_MAIN(tst_ScanFrameImage)

} // namespace tst_ScanFrameImage

#include "tst_ScanFrameImage.moc"
