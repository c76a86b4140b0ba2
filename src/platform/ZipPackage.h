#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct zip;

namespace pvx {

// A ZIP package (DOCX, ODT) opened read-only through libzip, for the rich-text reader. libzip is
// loaded when the first package is opened (ZipLibrary.h).
class ZipPackage
{
public:
    // Nothing when the file cannot be opened as a ZIP archive, or libzip cannot be loaded.
    static std::unique_ptr<ZipPackage> open(const QString &filePath);
    ~ZipPackage();

    bool contains(const char *name) const;

    // The inflated part, or nothing when it is missing, encrypted, damaged (libzip checks the
    // CRC) or larger than the limit, whatever its header claims.
    std::optional<QByteArray> read(const char *name, qsizetype limit) const;

private:
    explicit ZipPackage(zip *archive) : m_archive(archive) {}

    zip *m_archive;
};

}  // namespace pvx
