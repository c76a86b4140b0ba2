/*
 * Opens a ZIP archive read-only and copies single entries into memory under a size limit. The
 * object owns the archive handle from a successful open until its destructor, and each read opens
 * and closes its own entry handle.
 */
#include "platform/ZipPackage.h"

#include <QFile>

// Last: from here on the libzip function names are the entries of the loaded table.
#include "platform/ZipLibrary.h"

namespace pvx {

std::unique_ptr<ZipPackage> ZipPackage::open(const QString &filePath)
{
    // Without libzip no package opens, as if the file were damaged.
    if (!libzip::available())
        return nullptr;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(filePath).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return nullptr;
    return std::unique_ptr<ZipPackage>(new ZipPackage(archive));
}

ZipPackage::~ZipPackage()
{
    // Discarding releases the archive without writing anything back to the file.
    zip_discard(m_archive);
}

bool ZipPackage::contains(const char *name) const
{
    return zip_name_locate(m_archive, name, 0) >= 0;
}

std::optional<QByteArray> ZipPackage::read(const char *name, qsizetype limit) const
{
    const zip_int64_t index = zip_name_locate(m_archive, name, 0);
    if (index < 0)
        return std::nullopt;
    // A declared size above the limit is refused before anything is decompressed. When no size is
    // known, the loop below still enforces the limit.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
        && stat.size > zip_uint64_t(limit))
        return std::nullopt;
    zip_file_t *file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        return std::nullopt;
    QByteArray bytes;
    constexpr qsizetype chunk = 64 * 1024;
    for (;;) {
        const qsizetype before = bytes.size();
        bytes.resize(before + chunk);
        const zip_int64_t got = zip_fread(file, bytes.data() + before, zip_uint64_t(chunk));
        if (got < 0) {
            zip_fclose(file);
            return std::nullopt;
        }
        // Cuts the buffer back to the bytes that arrived; at the end of the entry, got is 0 and
        // the whole extra chunk goes.
        bytes.resize(before + qsizetype(got));
        // With a limit of 100000, full chunks give 65536, then 131072, and the read is refused. An
        // entry of exactly the limit passes.
        if (bytes.size() > limit) {
            zip_fclose(file);
            return std::nullopt;
        }
        if (got == 0)
            break;
    }
    zip_fclose(file);
    return bytes;
}

}  // namespace pvx
