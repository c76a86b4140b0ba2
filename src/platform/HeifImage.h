#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace pvx {

// HEIC and HEIF pictures through libheif: Qt's own image plugins on Debian read neither. The
// primary image is decoded with its rotation and mirroring applied, as it is meant to be seen.
class HeifImage
{
public:
    // Whether the bytes begin as a HEIF file (the first few dozen bytes are enough).
    static bool isHeif(const QByteArray &head);

    // The primary image, or a null image with the reason in *reason when there is none, the file is
    // damaged, the image holds more than maximumPixels pixels (checked before decoding), or libheif
    // cannot be loaded (it is opened when first needed: HeifLibrary.h).
    static QImage read(const QByteArray &bytes, qint64 maximumPixels, QString *reason = nullptr);
};

}  // namespace pvx
