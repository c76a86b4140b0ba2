#pragma once

#include <QString>

#include <chrono>

namespace pvx {

// Reads the text of a word-processing document, recognising its format by its content rather
// than its name: DOCX and ODT (the main part of the package, through libzip), DOC (antiword), RTF
// (unrtf), HTML (QTextDocument) and plain text (UTF-8, Windows-1250 or ISO 8859-2). The result
// keeps the paragraph structure, one paragraph per line, with tabs and line breaks; styling is
// dropped.
//
// Input is untrusted: package parts are read up to a size limit, the outside tools get argument
// lists (never a shell), the path after "--" or as an absolute path so it is never taken for an
// option, and a time limit; unrtf runs without pictures in a fresh folder of the private work
// folder, removed afterwards. Pictures leave no object replacement characters in the text, and an
// RTF document that holds text but yields none is unreadable. Synchronous; safe on any thread
// (HTML and RTF need a QGuiApplication).
class RichTextReader
{
public:
    enum class Format { docx, odt, doc, rtf, html, plainText, unsupported };

    // Throws pvx::DomainError of errorDomain: noSuchFile, noPermission, unsupportedFormat or
    // unreadable (damaged content, a tool that failed or ran out of time, a part over the limit).
    static QString read(const QString &filePath);

    // The format read() would take the file for; unsupported also for a file it cannot open.
    static Format detectFormat(const QString &filePath);

    static inline const QString errorDomain = QStringLiteral("RichTextReader");
    enum ErrorCode { unreadable = 256, noPermission = 257, unsupportedFormat = 259, noSuchFile = 260 };

    static constexpr std::chrono::milliseconds toolTimeLimit{30000};
    // The largest package part inflated and the most text taken from a tool or a document.
    static constexpr qsizetype sizeLimit = qsizetype(64) * 1024 * 1024;
};

}  // namespace pvx
