/*
 * Decodes a page picture from one open file, with the cheap refusals (unopened, empty, wrong kind,
 * too large) placed before the decoding; HEIF content goes to its own decoder, the rest through
 * QImageReader.
 */
#include "scanner/PageImage.h"

#include "platform/HeifImage.h"

#include <QFile>
#include <QImageReader>

namespace pvx {

namespace {

QImage fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return {};
}

}  // namespace

QImage PageImage::load(const QString &path, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(reason, file.errorString());
    if (file.size() == 0)
        return fail(reason, QStringLiteral("empty file"));

    // Peeking leaves the read position at the start, so either decoder still gets the whole file.
    if (HeifImage::isHeif(file.peek(64))) {
        if (file.size() > maximumFileBytes)
            return fail(reason, QStringLiteral("file too large"));
        return HeifImage::read(file.readAll(), maximumPixels, reason);
    }

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // The decoders of the picture kinds the card offers, and no other.
    static const QByteArrayList accepted{"png", "jpeg", "jpg", "tiff", "tif", "bmp"};
    if (!accepted.contains(reader.format().toLower()))
        return fail(reason, QStringLiteral("not a picture of a known kind"));
    const QSize size = reader.size();
    // A format may not tell its size beforehand. Then the allocation limit is the bound:
    // 120,000,000 × 4 / 1,048,576 gives 457, plus one for the rounding, so 458 MB.
    if (size.isValid() && qint64(size.width()) * size.height() > maximumPixels)
        return fail(reason, QStringLiteral("image too large"));
    // Four bytes a pixel is the most a page takes once decoded.
    reader.setAllocationLimit(int(maximumPixels * 4 / (1024 * 1024)) + 1);
    QImage image = reader.read();
    if (image.isNull())
        return fail(reason, reader.errorString());
    return image;
}

}  // namespace pvx
