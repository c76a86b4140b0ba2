/*
 * Holds exported bytes with their content type and moves them between memory and disk. The type
 * lists say what can be read and written; read and write handle the bytes without looking at the
 * type.
 */
#include "documents/ExportFileDocument.h"

#include "common/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace pvx {

QList<UTType> ExportFileDocument::readableContentTypes()
{
    return {UTType::data()};
}

QList<UTType> ExportFileDocument::writableContentTypes()
{
    QList<UTType> candidates{UTType::data(), UTType::plainText(), UTType::pdf(), UTType::mp3(),
                             UTType::m4a(),  UTType::zip(),       UTType::docx()};
    // A type derived from an extension may equal a fixed one above, hence the pass below, which
    // keeps the first of equal types in order.
    for (const char *extension : {"mp3", "m4a", "zip", "docx"}) {
        if (const std::optional<UTType> derived = UTType::forExtension(QString::fromLatin1(extension)))
            candidates.append(*derived);
    }
    QList<UTType> unique;
    for (const UTType &type : candidates) {
        if (!unique.contains(type))
            unique.append(type);
    }
    return unique;
}

ExportFileDocument ExportFileDocument::read(const QString &filePath, const UTType &contentType)
{
    ExportFileDocument document{QByteArray(), contentType};
    const QFileInfo info(filePath);
    // A missing path or a directory gives empty data with the requested type, as does a file that
    // cannot be opened; read reports no error.
    if (!info.isFile())
        return document;
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly))
        document.data = file.readAll();
    return document;
}

bool ExportFileDocument::write(const QString &filePath, QString *errorString) const
{
    return AtomicFile::writeBytes(filePath, data, AtomicFile::Access::normal, errorString);
}

}  // namespace pvx
