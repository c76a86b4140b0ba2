/*
 * Scans forward for local file headers and returns the data of the first one whose name matches,
 * either copied or passed through inflateRaw. A header with another name moves the scan past its
 * data; bytes that are no header move it by one, so stray bytes between entries are stepped over.
 * Positions taken from header fields are checked against the archive's length before data is read
 * there.
 */
#include "documents/ZipEntryReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pvx {

namespace {

// Low byte first, as ZIP stores its numbers: the bytes 34 12 give 0x1234. The caller makes sure
// that both bytes exist.
uint32_t read16(const unsigned char *at)
{
    return uint32_t(at[0]) | (uint32_t(at[1]) << 8);
}

uint32_t read32(const unsigned char *at)
{
    return read16(at) | (read16(at + 2) << 16);
}

// Raw DEFLATE (no zlib header). Anything but a complete stream within the limit is a failure.
std::optional<QByteArray> inflateRaw(const unsigned char *data, qint64 size, qsizetype limit)
{
    z_stream stream{};
    // Negative window bits tell zlib to expect raw DEFLATE without header or checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;

    QByteArray out;
    constexpr qsizetype chunk = 64 * 1024;
    qint64 consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // zlib counts in 32-bit units; feed very large inputs piecewise.
        if (stream.avail_in == 0 && consumed < size) {
            const qint64 piece = std::min<qint64>(size - consumed, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<unsigned char *>(data + consumed);
            stream.avail_in = uInt(piece);
            consumed += piece;
        }
        if (out.size() > limit)
            break;
        const qsizetype before = out.size();
        // Leaves room for one byte beyond the limit, so that too much output can be told from just
        // enough. With a limit of 10, an entry of 10 bytes ends at 10 and passes, while a longer
        // one reaches 11 and is refused.
        const qsizetype room = std::min(chunk, limit + 1 - before);
        out.resize(before + room);
        stream.next_out = reinterpret_cast<unsigned char *>(out.data() + before);
        stream.avail_out = uInt(room);
        const uInt inputBefore = stream.avail_in;
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = room - qsizetype(stream.avail_out);
        // Cuts the buffer back to what was written, so the next round appends directly after it.
        out.resize(before + produced);
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && consumed >= size)
            break;  // truncated: the input ended before the stream did
        if (status == Z_BUF_ERROR && produced == 0 && stream.avail_in == inputBefore && stream.avail_in != 0)
            break;  // no progress possible
        // Z_BUF_ERROR alone is not fatal: it says that this call could make no progress, and the
        // next round may bring more input or room.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            break;
    }
    inflateEnd(&stream);
    // Both tests are needed, because a stream can end properly on the one byte beyond the limit.
    if (status != Z_STREAM_END || out.size() > limit)
        return std::nullopt;
    return out;
}

}  // namespace

std::optional<QByteArray> readZipEntry(const QByteArray &archive, const QString &name, qsizetype sizeLimit)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(archive.constData());
    // 64-bit arithmetic throughout: header fields are up to 32 bits and added to positions.
    const qint64 length = archive.size();
    if (length < 31)
        return std::nullopt;

    qint64 p = 0;
    // Keeps the 30 fixed header bytes, p to p + 29, inside the archive for the field reads below.
    while (p + 30 < length) {
        if (bytes[p] != 0x50 || bytes[p + 1] != 0x4B || bytes[p + 2] != 0x03 || bytes[p + 3] != 0x04) {
            ++p;
            continue;
        }
        const uint32_t method = read16(bytes + p + 8);
        const qint64 compressedSize = read32(bytes + p + 18);
        const qint64 nameLength = read16(bytes + p + 26);
        const qint64 extraLength = read16(bytes + p + 28);
        const qint64 nameStart = p + 30;
        if (nameStart + nameLength > length)
            return std::nullopt;
        const QByteArray nameBytes = archive.sliced(nameStart, nameLength);
        QString entryName = QString::fromUtf8(nameBytes);
        // Invalid UTF-8 never matches: such a name becomes the empty name.
        if (entryName.toUtf8() != nameBytes)
            entryName.clear();
        const qint64 dataStart = nameStart + nameLength + extraLength;
        if (dataStart + compressedSize > length)
            return std::nullopt;
        if (entryName != name) {
            // The next header is expected right behind this entry's data: a header at 0 with a
            // 5-byte name, no extra field and 20 bytes of data continues at 55. The step is at
            // least 30, so the scan always moves on.
            p = dataStart + compressedSize;
            continue;
        }

        switch (method) {
        case 0:
            if (compressedSize > sizeLimit)
                return std::nullopt;
            return archive.sliced(dataStart, compressedSize);
        case 8:
            // The limit is applied to the bytes as they come out; the uncompressed size in the
            // header is not consulted.
            return inflateRaw(bytes + dataStart, compressedSize, sizeLimit);
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace pvx
