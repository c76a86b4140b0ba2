#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pvx {

// The content type of exported bytes, named by its MIME type from the shared freedesktop.org MIME
// database: the generic data type is "application/octet-stream", PDF "application/pdf", and so on.
class UTType
{
public:
    // The generic data type: any bytes.
    UTType();
    explicit UTType(QString identifier);

    const QString &identifier() const { return m_identifier; }

    static UTType data();
    static UTType plainText();
    static UTType pdf();
    static UTType zip();

    // The type the MIME database gives the extension, else a fixed fallback ("audio/mpeg",
    // "audio/mp4", the word-processing document type). Looked up on every use.
    static UTType mp3();
    static UTType m4a();
    static UTType docx();

    // The type the MIME database derives from a file extension ("docx"), when it knows one.
    static std::optional<UTType> forExtension(const QString &extension);

    // File-panel filters for the type, such as "PDF document (*.pdf)"; "All files (*)" for types
    // without file name patterns (the generic data type).
    QStringList nameFilters() const;

    friend bool operator==(const UTType &a, const UTType &b) { return a.m_identifier == b.m_identifier; }

private:
    QString m_identifier;
};

}  // namespace pvx
