/*
 * Packs named byte arrays into a ZIP archive in memory, without compression. makeArchive goes
 * through the entries once, writing each local header and its data to the output while collecting
 * the matching directory records in a second buffer, which is appended at the end with the closing
 * record. Sizes and offsets are checked against the 16-bit and 32-bit fields of the format, and
 * std::length_error is thrown when one does not fit.
 */
#include "documents/KWZipWriter.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace pvx {

namespace {

using CrcTable = std::array<uint32_t, 256>;

// Built on first use; a function-local static is initialised once even when several threads
// compute their first CRC at the same time.
const CrcTable &crcTable()
{
    static const CrcTable table = [] {
        CrcTable t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Eight rounds handle the eight bits of the index, lowest first. For 128, seven shifts
            // bring the bit down to 1 and the eighth round yields 0xEDB88320 itself.
            for (int round = 0; round < 8; ++round)
                c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// ZIP numbers are little-endian whatever the machine: the signature 0x04034B50 comes out as the
// bytes 50 4B 03 04.
void put16(QByteArray &out, uint32_t value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void put32(QByteArray &out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

constexpr qsizetype max16 = std::numeric_limits<uint16_t>::max();
constexpr qint64 max32 = std::numeric_limits<uint32_t>::max();

// Guards the narrowing cast, which would otherwise wrap round and leave a wrong offset or size in
// the archive.
uint32_t checked32(qint64 value, const char *what)
{
    if (value < 0 || value > max32)
        throw std::length_error(std::string("ZIP archive too large: ") + what + " does not fit in 32 bits");
    return static_cast<uint32_t>(value);
}

}  // namespace

uint32_t KWZipWriter::crc32(const char *data, qsizetype size)
{
    const CrcTable &table = crcTable();
    // CRC-32 starts from all ones and inverts the result, so empty input gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype i = 0; i < size; ++i)
        crc = (crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFFu];
    return ~crc;
}

uint32_t KWZipWriter::crc32(const QByteArray &bytes)
{
    return crc32(bytes.constData(), bytes.size());
}

QByteArray KWZipWriter::makeArchive(const QList<Entry> &entries)
{
    if (entries.size() > max16)
        throw std::length_error("ZIP archive too large: more than 65535 entries");

    QByteArray out;
    QByteArray centralDirectory;
    for (const Entry &entry : entries) {
        // Taken before the header is appended, because the directory record must point at the
        // header's first byte.
        const uint32_t offset = checked32(out.size(), "a local header offset");
        const QByteArray name = entry.name.toUtf8();
        if (name.size() > max16)
            throw std::length_error("ZIP archive entry name longer than 65535 bytes");
        const uint32_t size = checked32(entry.data.size(), "an entry size");
        const uint32_t crc = crc32(entry.data);

        put32(out, 0x04034B50u);
        put16(out, 20);  // version needed to extract
        put16(out, 0);   // flags: the UTF-8 name flag stays clear
        put16(out, 0);   // stored
        put16(out, 0);   // time
        put16(out, 0);   // date
        put32(out, crc);
        // Compressed and uncompressed size are equal because the data is stored.
        put32(out, size);
        put32(out, size);
        put16(out, uint32_t(name.size()));
        put16(out, 0);  // extra field
        out.append(name);
        out.append(entry.data);

        // Repeats the values of the local header; readers may compare the two, so a change to one
        // belongs in the other.
        put32(centralDirectory, 0x02014B50u);
        put16(centralDirectory, 20);  // version made by
        put16(centralDirectory, 20);  // version needed to extract
        put16(centralDirectory, 0);   // flags
        put16(centralDirectory, 0);   // stored
        put16(centralDirectory, 0);   // time
        put16(centralDirectory, 0);   // date
        put32(centralDirectory, crc);
        put32(centralDirectory, size);
        put32(centralDirectory, size);
        put16(centralDirectory, uint32_t(name.size()));
        put16(centralDirectory, 0);  // extra field
        put16(centralDirectory, 0);  // comment
        put16(centralDirectory, 0);  // disk number start
        put16(centralDirectory, 0);  // internal attributes
        put32(centralDirectory, 0);  // external attributes
        put32(centralDirectory, offset);
        centralDirectory.append(name);
    }

    // Must be read before the directory is appended, while the output still ends where the
    // directory will begin.
    const uint32_t directoryOffset = checked32(out.size(), "the central directory offset");
    const uint32_t directorySize = checked32(centralDirectory.size(), "the central directory size");
    out.append(centralDirectory);
    put32(out, 0x06054B50u);
    put16(out, 0);  // this disk
    put16(out, 0);  // disk of the central directory
    // Entries on this disk, then entries in total; they are equal in a single-volume archive. An
    // empty list gives just this 22-byte record.
    put16(out, uint32_t(entries.size()));
    put16(out, uint32_t(entries.size()));
    put32(out, directorySize);
    put32(out, directoryOffset);
    put16(out, 0);  // comment
    return out;
}

}  // namespace pvx
