// The document reader on arbitrary bytes in a file: DOCX and ODT packages, DOC and RTF through the
// outside tools, HTML and plain text, recognised by content. Every file must give text or one of
// the reader's own errors, never a crash or a hang; a plain UTF-8 text comes back unchanged; and
// nothing may appear in the current folder (an outside tool writing a document's pictures there
// would overwrite the user's files of the same name).
//
// Run it in a scratch folder all the same.
#include "common/DomainError.h"
#include "platform/RichTextReader.h"
#include "platform/TextDecoder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList currentFolderEntries()
{
    return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// libFuzzer itself writes into the current folder only when it stops.
void checkCurrentFolder()
{
    static const QStringList before = currentFolderEntries();
    if (currentFolderEntries() != before) {
        std::fprintf(stderr, "the reader wrote into the current folder\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // HTML goes through QTextDocument, which needs the GUI application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    checkCurrentFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("document"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }

    const pvx::RichTextReader::Format format = pvx::RichTextReader::detectFormat(path);
    QString text;
    try {
        text = pvx::RichTextReader::read(path);
        checkCurrentFolder();
    } catch (const pvx::DomainError &error) {
        checkCurrentFolder();
        // The file is there and readable: only its content can be at fault.
        if (error.domain() != pvx::RichTextReader::errorDomain
            || (error.code() != pvx::RichTextReader::unreadable
                && error.code() != pvx::RichTextReader::unsupportedFormat)) {
            std::fprintf(stderr, "unexpected error: %s\n", qPrintable(error.description()));
            std::abort();
        }
        if (error.code() == pvx::RichTextReader::unsupportedFormat
            && format != pvx::RichTextReader::Format::unsupported)
            std::abort();
        return 0;
    }
    if (format == pvx::RichTextReader::Format::unsupported)
        std::abort();
    if (format == pvx::RichTextReader::Format::plainText && !bytes.startsWith("\xEF\xBB\xBF")
        && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")) {
        const std::optional<QString> utf8 = pvx::TextDecoder::decode(bytes, pvx::TextDecoder::Encoding::utf8);
        if (utf8 && *utf8 != text)
            std::abort();
    }
    return 0;
}
