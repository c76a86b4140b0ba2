#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace pvx {

// Builds a whole ZIP archive in memory from named buffers, every entry stored (no compression),
// so a word-processing package can be made without the file system or an outside tool.
//
// The archive carries no times, flags, extra fields, comments, data descriptors or ZIP64 records;
// names are written as their UTF-8 bytes with the UTF-8 flag clear, in the given order, duplicates
// included. The format's limits (65,535 entries, names of 65,535 bytes, sizes and offsets below
// 4 GiB) are checked: rather than writing an archive with truncated fields, makeArchive throws
// std::length_error.
class KWZipWriter
{
public:
    struct Entry
    {
        QString name;  // path inside the archive with "/" as separator
        QByteArray data;
    };

    static QByteArray makeArchive(const QList<Entry> &entries);

    // The CRC-32 of ZIP (reflected polynomial 0xEDB88320); 0 for no bytes. Safe on any thread.
    static uint32_t crc32(const QByteArray &bytes);
    static uint32_t crc32(const char *data, qsizetype size);
};

}  // namespace pvx
