#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace pvx {

// Makes one page image out of the frames a scanner sent for it: a grey frame, an interleaved
// RGB frame, or a red, a green and a blue frame (a three-pass scanner), each with 1, 8 or 16 bits
// per sample (16-bit samples in the machine's byte order). Lines sent after the stated height are
// not part of the image; a frame that sent fewer lines than stated gives the lines it sent.
class ScanFrameImage
{
public:
    enum class Format { gray, rgb, red, green, blue, other };

    struct Frame {
        Format format = Format::other;
        int depth = 0;
        int pixelsPerLine = 0;
        int bytesPerLine = 0;
        QByteArray data;  // whole lines, bytesPerLine each (a last partial line is ignored)
    };

    // The image, or a null one with the reason in *reason (when given): no lines, a frame of an
    // unknown format or depth, lines shorter than their pixels, frames that do not make one page.
    // A single 8- or 16-bit frame becomes the image's memory as it is, without a copy: pages are
    // large, so hand the frames over with std::move.
    static QImage assemble(QList<Frame> frames, QString *reason = nullptr);

    // Bytes one line of pixelsPerLine pixels needs at least; -1 for an unknown format or depth.
    static qint64 minimumBytesPerLine(Format format, int depth, int pixelsPerLine);
};

}  // namespace pvx
