#pragma once

#include <QImage>
#include <QString>

namespace pvx {

// A page picture taken from a file for text recognition: PNG, JPEG, TIFF (its first page), BMP,
// HEIC or HEIF, told by content rather than by name, turned upright as its orientation says.
class PageImage
{
public:
    // The largest picture taken, in pixels; larger ones are refused before they are decoded.
    static constexpr qint64 maximumPixels = 120'000'000;
    // The largest file read whole (HEIF is decoded from memory).
    static constexpr qint64 maximumFileBytes = 256ll * 1024 * 1024;

    // The picture, or a null image when the file is missing, of another kind, damaged, empty or too
    // large (the reason then in *reason when given).
    static QImage load(const QString &path, QString *reason = nullptr);
};

}  // namespace pvx
