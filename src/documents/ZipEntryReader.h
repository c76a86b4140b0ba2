#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pvx {

// Inflated entries larger than this are refused, so a small archive that inflates to gigabytes
// (a "zip bomb") cannot exhaust memory. Far above any real document part.
inline constexpr qsizetype zipEntryDefaultSizeLimit = qsizetype(64) * 1024 * 1024;

// The bytes of the first entry named exactly `name` (case-sensitive) in a ZIP archive held in
// memory, or nothing. A deliberately small reader for the fallback route of damaged packages: it
// walks the local file headers only (no central directory, data descriptors, CRC or ZIP64), takes
// stored (0) and deflated (8) entries, and returns nothing for anything else: another method, a
// header that runs past the end, a stream that does not inflate completely, or an entry that would
// inflate to more than `sizeLimit` bytes. Never throws; safe on any thread.
std::optional<QByteArray> readZipEntry(const QByteArray &archive, const QString &name,
                                       qsizetype sizeLimit = zipEntryDefaultSizeLimit);

}  // namespace pvx
