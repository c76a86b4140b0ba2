/*
 * Keeps a MIME type name and uses Qt's MIME database to get from a file extension to a name and
 * from a name to panel filters. plainText, pdf and zip are fixed names without a lookup, while
 * mp3, m4a and docx go through forExtension and fall back to a fixed name.
 */
#include "documents/UTType.h"

#include <QMimeDatabase>
#include <QMimeType>

namespace pvx {

namespace {

const QString genericData = QStringLiteral("application/octet-stream");

UTType forExtensionOr(const QString &extension, const QString &fallback)
{
    return UTType::forExtension(extension).value_or(UTType(fallback));
}

}  // namespace

UTType::UTType() : m_identifier(genericData) {}

// The name is taken without a check; one the database does not know shows only in nameFilters,
// which then offers all files.
UTType::UTType(QString identifier) : m_identifier(std::move(identifier)) {}

UTType UTType::data()
{
    return UTType();
}

UTType UTType::plainText()
{
    return UTType(QStringLiteral("text/plain"));
}

UTType UTType::pdf()
{
    return UTType(QStringLiteral("application/pdf"));
}

UTType UTType::zip()
{
    return UTType(QStringLiteral("application/zip"));
}

UTType UTType::mp3()
{
    return forExtensionOr(QStringLiteral("mp3"), QStringLiteral("audio/mpeg"));
}

UTType UTType::m4a()
{
    return forExtensionOr(QStringLiteral("m4a"), QStringLiteral("audio/mp4"));
}

UTType UTType::docx()
{
    return forExtensionOr(QStringLiteral("docx"),
                          QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"));
}

std::optional<UTType> UTType::forExtension(const QString &extension)
{
    if (extension.isEmpty())
        return std::nullopt;
    // The database matches whole file names, so "docx" is looked up as "file.docx". Several types
    // may match, and the first one the loop accepts wins.
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("file.") + extension);
    for (const QMimeType &type : types) {
        // Folders and other non-file types do not hold data.
        if (type.isValid() && !type.isDefault() && !type.name().startsWith(QLatin1String("inode/")))
            return UTType(type.name());
    }
    return std::nullopt;
}

QStringList UTType::nameFilters() const
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(m_identifier);
    if (!type.isValid() || type.isDefault() || type.globPatterns().isEmpty())
        return {QStringLiteral("All files (*)")};
    return {type.filterString()};
}

}  // namespace pvx
