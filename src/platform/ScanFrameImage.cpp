/*
 * Turns the raw frames of one scanned page into a QImage. The assemble step checks the geometry of
 * each frame first, because the helpers below index into the bytes without bounds checks. A single
 * grey or RGB frame then lends its own buffer to the image where QImage can read the layout, and
 * is copied row by row otherwise; three colour bands are interleaved sample by sample. A null
 * image with a reason means the frames were refused; one with the reason untouched means QImage
 * itself could not be created.
 */
#include "platform/ScanFrameImage.h"

#include <QColor>

#include <algorithm>
#include <cstring>

namespace pvx {

namespace {

using Format = ScanFrameImage::Format;
using Frame = ScanFrameImage::Frame;

// Zero marks a format with no known sample layout; minimumBytesPerLine turns it into -1.
int channelsOf(Format format)
{
    switch (format) {
    case Format::gray:
    case Format::red:
    case Format::green:
    case Format::blue:
        return 1;
    case Format::rgb:
        return 3;
    case Format::other:
        break;
    }
    return 0;
}

// Whole lines only: the division drops a cut last line, so 2500 bytes at 1000 per line count as 2.
qint64 linesOf(const Frame &frame)
{
    return frame.bytesPerLine > 0 ? frame.data.size() / frame.bytesPerLine : 0;
}

// Sample `index` of a line (pixel times channels plus channel), scaled to 16 bits. A set bit of a
// 1-bit frame is full intensity here; grey line art turns it round where it is read.
quint16 sampleAt(const uchar *line, int depth, qint64 index)
{
    switch (depth) {
    case 1:
        return ((line[index / 8] >> (7 - index % 8)) & 1) ? 0xFFFF : 0;
    case 8:
        // 257 spreads 0..255 over the full 16 bits: 255 becomes 65535, and a later shift right by
        // 8 gives back the exact byte.
        return quint16(line[index] * 257);
    default: {
        quint16 value;
        // Copied rather than cast, since a line may start at an odd address; the bytes are taken
        // in the machine's own order.
        std::memcpy(&value, line + index * 2, 2);
        return value;
    }
    }
}

bool failFrame(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

// QImage calls this when the last image sharing the buffer lets go of it.
void releaseBuffer(void *buffer)
{
    delete static_cast<QByteArray *>(buffer);
}

// The frame's own bytes as the image, for the formats whose lines QImage reads as they are.
QImage adopt(Frame &frame, int lines)
{
    QImage::Format format = QImage::Format_Invalid;
    if (frame.format == Format::gray && frame.depth == 8)
        format = QImage::Format_Grayscale8;
    else if (frame.format == Format::gray && frame.depth == 16)
        format = QImage::Format_Grayscale16;
    else if (frame.format == Format::rgb && frame.depth == 8)
        format = QImage::Format_RGB888;
    // 16-bit samples must lie on even addresses.
    if (format == QImage::Format_Invalid || (frame.depth == 16 && frame.bytesPerLine % 2 != 0))
        return {};
    // On the heap, so that the bytes outlive the frame they are moved out of.
    auto *buffer = new QByteArray(std::move(frame.data));
    buffer->data();  // unshared: the image writes into it only through its own copy
    QImage image(reinterpret_cast<uchar *>(buffer->data()), frame.pixelsPerLine, lines, frame.bytesPerLine, format,
                 releaseBuffer, buffer);
    // A null image never runs its cleanup function, so the buffer has to be freed here.
    if (image.isNull())
        delete buffer;
    return image;
}

// Copies the lines into an image with its own memory. Relies on assemble having checked format,
// depth and line length.
QImage single(const Frame &frame, int lines)
{
    const int width = frame.pixelsPerLine;
    const auto rowOf = [&](int y) { return reinterpret_cast<const uchar *>(frame.data.constData()) + qint64(y) * frame.bytesPerLine; };
    QImage image;
    if (frame.format == Format::gray) {
        if (frame.depth == 1) {
            image = QImage(width, lines, QImage::Format_Mono);
            if (image.isNull())
                return image;
            // Grey line art: a set bit is black.
            image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        } else {
            image = QImage(width, lines, frame.depth == 8 ? QImage::Format_Grayscale8 : QImage::Format_Grayscale16);
        }
        if (image.isNull())
            return image;
        // Only the bytes that carry pixels are copied: the scanner's line padding and QImage's row
        // alignment may differ.
        const qint64 bytes = ScanFrameImage::minimumBytesPerLine(frame.format, frame.depth, width);
        for (int y = 0; y < lines; ++y)
            std::memcpy(image.scanLine(y), rowOf(y), size_t(bytes));
        return image;
    }
    // Interleaved RGB.
    if (frame.depth == 8) {
        image = QImage(width, lines, QImage::Format_RGB888);
        if (image.isNull())
            return image;
        for (int y = 0; y < lines; ++y)
            std::memcpy(image.scanLine(y), rowOf(y), size_t(width) * 3);
        return image;
    }
    if (frame.depth == 16) {
        image = QImage(width, lines, QImage::Format_RGBX64);
        if (image.isNull())
            return image;
        for (int y = 0; y < lines; ++y) {
            const uchar *in = rowOf(y);
            auto *out = reinterpret_cast<quint16 *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // Three 16-bit samples are 6 bytes; the fourth channel of RGBX64 is not in the
                // data and is filled as opaque.
                std::memcpy(out, in, 6);
                out[3] = 0xFFFF;
                out += 4;
                in += 6;
            }
        }
        return image;
    }
    // Depth 1 is what remains. The bits run on across pixels: green of pixel 3 is sample 10, bit 5
    // of the second byte.
    image = QImage(width, lines, QImage::Format_RGB888);
    if (image.isNull())
        return image;
    for (int y = 0; y < lines; ++y) {
        const uchar *in = rowOf(y);
        uchar *out = image.scanLine(y);
        for (qint64 i = 0; i < qint64(width) * 3; ++i)
            out[i] = sampleAt(in, 1, i) ? 255 : 0;
    }
    return image;
}

}  // namespace

qint64 ScanFrameImage::minimumBytesPerLine(Format format, int depth, int pixelsPerLine)
{
    const int channels = channelsOf(format);
    if (channels == 0 || (depth != 1 && depth != 8 && depth != 16) || pixelsPerLine < 0)
        return -1;
    // Rounded up to whole bytes: 10 RGB pixels at depth 1 are 30 bits, so 4 bytes. The 64-bit
    // product keeps wide lines from overflowing.
    return (qint64(pixelsPerLine) * channels * depth + 7) / 8;
}

QImage ScanFrameImage::assemble(QList<Frame> frames, QString *reason)
{
    if (frames.isEmpty()) {
        failFrame(reason, QStringLiteral("no frame"));
        return {};
    }
    for (const Frame &frame : frames) {
        const qint64 needed = minimumBytesPerLine(frame.format, frame.depth, frame.pixelsPerLine);
        if (needed < 0) {
            failFrame(reason, QStringLiteral("unsupported frame (format %1, depth %2)").arg(int(frame.format)).arg(frame.depth));
            return {};
        }
        if (frame.pixelsPerLine == 0 || frame.bytesPerLine < needed) {
            failFrame(reason, QStringLiteral("lines shorter than their pixels"));
            return {};
        }
        if (linesOf(frame) == 0) {
            failFrame(reason, QStringLiteral("no lines"));
            return {};
        }
    }

    if (frames.size() == 1) {
        Frame &frame = frames.front();
        if (frame.format != Format::gray && frame.format != Format::rgb) {
            failFrame(reason, QStringLiteral("a single colour band"));
            return {};
        }
        // QImage counts its lines in int.
        const int lines = int(std::min<qint64>(linesOf(frame), INT_MAX));
        // A layout that adopt does not take is turned down before the data is moved, so the bytes
        // are still there to copy.
        if (QImage image = adopt(frame, lines); !image.isNull())
            return image;
        return single(frame, lines);
    }

    // One frame per colour, in whichever order the scanner sent them.
    const Frame *bands[3] = {nullptr, nullptr, nullptr};
    for (const Frame &frame : frames) {
        const int slot = frame.format == Format::red ? 0 : frame.format == Format::green ? 1 : frame.format == Format::blue ? 2 : -1;
        // A second frame of the same colour is refused, as is a band whose depth differs from the
        // first one's.
        if (slot < 0 || bands[slot] || frame.depth != frames.front().depth) {
            failFrame(reason, QStringLiteral("frames that do not make one page"));
            return {};
        }
        bands[slot] = &frame;
    }
    // Each frame has filled a different slot by now, so a count of three means that no band
    // pointer is null.
    if (frames.size() != 3) {
        failFrame(reason, QStringLiteral("frames that do not make one page"));
        return {};
    }
    int width = INT_MAX;
    qint64 lines = INT_MAX;
    // The bands may differ in size, so the page is cut to what they share: 1000, 1000 and 998
    // lines make 998. Reading stays inside the shortest band.
    for (const Frame *band : bands) {
        width = std::min(width, band->pixelsPerLine);
        lines = std::min(lines, linesOf(*band));
    }
    const int depth = frames.front().depth;
    QImage image(width, int(lines), depth == 16 ? QImage::Format_RGBX64 : QImage::Format_RGB888);
    if (image.isNull())
        return image;
    for (int y = 0; y < int(lines); ++y) {
        const uchar *in[3];
        for (int c = 0; c < 3; ++c)
            in[c] = reinterpret_cast<const uchar *>(bands[c]->data.constData()) + qint64(y) * bands[c]->bytesPerLine;
        if (depth == 16) {
            auto *out = reinterpret_cast<quint16 *>(image.scanLine(y));
            for (int x = 0; x < width; ++x, out += 4) {
                for (int c = 0; c < 3; ++c)
                    out[c] = sampleAt(in[c], 16, x);
                out[3] = 0xFFFF;
            }
        } else {
            uchar *out = image.scanLine(y);
            for (int x = 0; x < width; ++x, out += 3) {
                // The high byte restores an 8-bit sample exactly (0x80 is read as 0x8080) and
                // turns a set bit of a 1-bit band into 255.
                for (int c = 0; c < 3; ++c)
                    out[c] = uchar(sampleAt(in[c], depth, x) >> 8);
            }
        }
    }
    return image;
}

}  // namespace pvx
