#pragma once

#include "documents/UTType.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace pvx {

// Bytes on their way to a file chosen in the save panel, with the content type they are saved as.
struct ExportFileDocument
{
    QByteArray data;
    UTType contentType;

    // Only the generic data type: any bytes can be read.
    static QList<UTType> readableContentTypes();

    // Generic data, plain text, PDF, MP3, M4A, ZIP and DOCX, then the types the MIME database
    // derives from "mp3", "m4a", "zip" and "docx"; every identifier once, first occurrence kept.
    static QList<UTType> writableContentTypes();

    // The regular contents of the file (empty for a folder or anything else that is no regular
    // file, and for a file that cannot be read) under the given content type.
    static ExportFileDocument read(const QString &filePath, const UTType &contentType);

    // Writes the bytes to the file, replacing it atomically. False, with the reason in
    // errorString, when the file cannot be written.
    bool write(const QString &filePath, QString *errorString = nullptr) const;
};

}  // namespace pvx
