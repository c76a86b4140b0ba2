#pragma once

#include <QImage>
#include <QString>

namespace pvx::test {

// Writes the image as HEIC through libheif's HEVC encoder; false when libheif cannot.
bool writeHeic(const QImage &source, const QString &path);

}  // namespace pvx::test
