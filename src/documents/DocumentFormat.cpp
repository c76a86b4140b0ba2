/*
 * Sorts documents by file name alone, except for startsAsPDF, which reads the file's first bytes.
 */
#include "documents/DocumentFormat.h"

#include <QFile>
#include <QFileInfo>

namespace pvx {

QString documentExtension(const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Covers both no dot (-1) and a leading dot (0). Only the last dot counts: "a.tar.gz" gives
    // "gz", and "notes." gives an empty extension.
    if (dot <= 0)
        return {};
    return name.sliced(dot + 1).toLower();
}

DocumentFormat documentFormat(const QString &filePath)
{
    const QString extension = documentExtension(filePath);
    if (extension == u"pdf")
        return DocumentFormat::pdf;
    if (extension == u"docx")
        return DocumentFormat::docx;
    if (extension == u"doc")
        return DocumentFormat::doc;
    if (extension == u"png" || extension == u"jpg" || extension == u"jpeg")
        return DocumentFormat::picture;
    if (extension == u"txt")
        return DocumentFormat::text;
    return DocumentFormat::other;
}

bool startsAsPDF(const QString &filePath)
{
    QFile file(filePath);
    // A file shorter than five bytes yields fewer and compares unequal.
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

}  // namespace pvx
