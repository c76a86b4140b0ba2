#pragma once

#include <QString>

namespace pvx {

// Unpacks a gzip- or zlib-wrapped file (recognised by its header) into destination, streaming
// through two buffers of 64 KiB whatever the size. The destination is created or emptied.
//
// Throws GzipError: ioError when either file cannot be opened, read or written; dataCorrupted
// with zlib's code when the data is not valid compressed data, and with Z_BUF_ERROR (-5) when the
// input ends before the end of the compressed stream (an empty input included); initFailed when
// zlib cannot start. After a failure the partly written destination stays on disk, closed; the
// caller removes it. Bytes after the end of the compressed stream are ignored.
void gunzipFile(const QString &source, const QString &destination);

}  // namespace pvx
