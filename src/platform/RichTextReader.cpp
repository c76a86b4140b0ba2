#include "platform/RichTextReader.h"

#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "common/Text.h"
#include "platform/OfficeDocumentText.h"
#include "platform/RtfGroups.h"
#include "platform/TextDecoder.h"
#include "platform/ZipPackage.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pvx {

namespace {

DomainError readerError(RichTextReader::ErrorCode code, const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    switch (code) {
    case RichTextReader::noSuchFile:
        return DomainError(
            RichTextReader::errorDomain, code,
            QStringLiteral("The file \u201c%1\u201d couldn\u2019t be opened because there is no such file.").arg(name));
    case RichTextReader::noPermission:
        return DomainError(
            RichTextReader::errorDomain, code,
            QStringLiteral(
                "The file \u201c%1\u201d couldn\u2019t be opened because you don\u2019t have permission to view it.")
                .arg(name));
    case RichTextReader::unsupportedFormat:
        return DomainError(
            RichTextReader::errorDomain, code,
            QStringLiteral(
                "The file \u201c%1\u201d couldn\u2019t be opened because it isn\u2019t in the correct format.")
                .arg(name));
    case RichTextReader::unreadable:
        break;
    }
    return DomainError(RichTextReader::errorDomain, RichTextReader::unreadable,
                       QStringLiteral("The file \u201c%1\u201d couldn\u2019t be read.").arg(name));
}

// --- outside tools ----------------------------------------------------------------------------

// Runs a tool with an argument list, no shell and no input, in the given folder (when one is
// given); its standard output, or nothing when it is missing, fails, runs past the time limit or
// writes more than the size limit.
std::optional<QByteArray> runTool(const QString &tool, const QStringList &arguments, const QString &workingFolder = {})
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(int(RichTextReader::toolTimeLimit.count())))
        return std::nullopt;

    const QDeadlineTimer deadline(RichTextReader::toolTimeLimit);
    QByteArray output;
    bool failed = false;
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 250)));
        output += process.readAllStandardOutput();
        if (output.size() > RichTextReader::sizeLimit || deadline.hasExpired()) {
            failed = true;
            process.kill();
            process.waitForFinished(5000);
            break;
        }
    }
    output += process.readAllStandardOutput();
    if (failed || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || output.size() > RichTextReader::sizeLimit)
        return std::nullopt;
    return output;
}

std::optional<QString> htmlText(const QString &html);

// --- RTF --------------------------------------------------------------------------------------

std::optional<QString> rtfText(const QString &absolutePath)
{
    QFile file(absolutePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > RichTextReader::sizeLimit)
        return std::nullopt;
    const QByteArray original = file.readAll();
    const QByteArray prepared = rtfWithHexFallbacks(rtfWithKeptSpaceRuns(rtfWithoutInformationGroup(original)));

    // unrtf writes a document's pictures into its current folder, over any file of the same name
    // there. It runs without pictures, and still in a fresh folder of the private work folder,
    // removed afterwards, so whatever it writes lands nowhere else.
    const QString workDir = AppPaths::workDir();
    if (workDir.isEmpty())
        return std::nullopt;
    QTemporaryDir folder(workDir + QStringLiteral("/pvx-rtf-XXXXXX"));
    if (!folder.isValid())
        return std::nullopt;
    QString path = absolutePath;
    if (prepared != original) {
        path = folder.filePath(QStringLiteral("document.rtf"));
        QFile copy(path);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || copy.write(prepared) != prepared.size() || !copy.flush())
            return std::nullopt;
    }
    // unrtf takes no "--"; the absolute path cannot look like an option. Its HTML keeps every
    // character, its plain-text mode does not.
    const std::optional<QByteArray> html =
        runTool(QStringLiteral("unrtf"), {QStringLiteral("--nopict"), QStringLiteral("--html"), path}, folder.path());
    if (!html)
        return std::nullopt;
    // unrtf opens the body only at the first plain character: whatever comes before it (letters
    // written as Unicode escapes, a whole document of them) lands in the head, where no HTML
    // reader shows it. Without the head and body tags all of it is body text; what else unrtf
    // writes into the head (a meta tag, comments) holds no text.
    // The line end unrtf writes between closing the head and opening the body goes too: it is no
    // text, and would part a word whose first letters were escapes.
    static const QRegularExpression headEnd(QStringLiteral("</head>\\s*<body>"));
    QString source = QString::fromUtf8(*html);
    source.remove(headEnd);
    for (const QLatin1StringView tag : {QLatin1StringView("<head>"), QLatin1StringView("</head>"),
                                        QLatin1StringView("<body>"), QLatin1StringView("</body>")})
        source.remove(tag);
    // unrtf writes a tab as seven forced spaces and a line end, which the HTML reader would turn
    // into eight spaces; a private-use character carries it through instead, unless the document
    // uses that character itself.
    static const QByteArray unrtfTab = QByteArray("&nbsp;").repeated(7) + '\n';
    const bool markTabs = !html->contains("&#57344;") && !source.contains(QChar(0xE000));
    if (markTabs)
        source.replace(QString::fromLatin1(unrtfTab), QStringLiteral("&#57344;"));
    std::optional<QString> text = htmlText(source);
    if (text && markTabs)
        text->replace(QChar(0xE000), u'\t');
    // A document with text that comes out without any was not read.
    if (text && text::trimmed(*text).isEmpty() && rtfHoldsText(original))
        return std::nullopt;
    return text;
}

// --- HTML ---------------------------------------------------------------------------------------

// Never fetches what a document refers to (style sheets, images): only its own text counts.
class SelfContainedDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

std::optional<QString> htmlSource(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf16)).decode(bytes);
    static const QRegularExpression charset(QStringLiteral("<meta[^>]+charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(QString::fromLatin1(bytes.left(4096)));
    if (match.hasMatch()) {
        if (std::optional<QString> text = TextDecoder::decodeDeclared(bytes, match.captured(1)))
            return text;
    }
    return TextDecoder::decodeWithFallbacks(bytes);
}

std::optional<QString> htmlText(const QString &html)
{
    // QTextDocument lays out with fonts, which need the GUI application object.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    SelfContainedDocument document;
    document.setHtml(html);
    QString text = document.toPlainText();
    // Pictures come out as object replacement characters, which are no text.
    text.remove(QChar::ObjectReplacementCharacter);
    while (text.endsWith(u'\n') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

// --- detection --------------------------------------------------------------------------------

bool looksLikeHtml(const QByteArray &head)
{
    QByteArray start = head.left(8192).toLower();
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    start = start.trimmed();
    if (!start.startsWith('<'))
        return false;
    return start.startsWith("<!doctype html") || start.contains("<html") || start.contains("<body")
        || start.contains("<head");
}

RichTextReader::Format detectInHead(const QString &filePath, const QByteArray &head)
{
    using Format = RichTextReader::Format;
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06")) {
        const std::unique_ptr<ZipPackage> package = ZipPackage::open(filePath);
        if (!package)
            return Format::unsupported;
        if (package->contains("word/document.xml"))
            return Format::docx;
        if (package->contains("content.xml")) {
            const std::optional<QByteArray> mimetype = package->read("mimetype", 256);
            if (mimetype && mimetype->startsWith("application/vnd.oasis.opendocument.text"))
                return Format::odt;
        }
        return Format::unsupported;
    }
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Format::doc;
    QByteArray start = head;
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    if (start.trimmed().startsWith("{\\rtf"))
        return Format::rtf;
    if (head.startsWith("%PDF-"))
        return Format::unsupported;
    if (looksLikeHtml(head))
        return Format::html;
    // Text has no NUL bytes, unless it is UTF-16 with its byte-order mark.
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF") || !head.contains('\0'))
        return Format::plainText;
    return Format::unsupported;
}

void checkAccess(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists())
        throw readerError(RichTextReader::noSuchFile, filePath);
    if (info.isDir())
        throw readerError(RichTextReader::unsupportedFormat, filePath);
    if (!info.isReadable())
        throw readerError(RichTextReader::noPermission, filePath);
}

QByteArray readAll(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw readerError(RichTextReader::noPermission, filePath);
    if (file.size() > RichTextReader::sizeLimit)
        throw readerError(RichTextReader::unreadable, filePath);
    return file.readAll();
}

}  // namespace

RichTextReader::Format RichTextReader::detectFormat(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return Format::unsupported;
    return detectInHead(filePath, file.read(8192));
}

QString RichTextReader::read(const QString &filePath)
{
    checkAccess(filePath);
    const Format format = detectFormat(filePath);
    // Tools get an absolute path: never taken for an option, even by a tool that knows no "--".
    const QString absolutePath = QFileInfo(filePath).absoluteFilePath();
    std::optional<QString> text;
    switch (format) {
    case Format::unsupported:
        throw readerError(unsupportedFormat, filePath);
    case Format::docx:
    case Format::odt: {
        const std::unique_ptr<ZipPackage> package = ZipPackage::open(filePath);
        const char *part = format == Format::docx ? "word/document.xml" : "content.xml";
        const std::optional<QByteArray> xml = package ? package->read(part, sizeLimit) : std::nullopt;
        if (xml)
            text = format == Format::docx ? docxDocumentText(*xml) : odtDocumentText(*xml);
        break;
    }
    case Format::doc:
        // UTF-8 out, one paragraph per line.
        if (const std::optional<QByteArray> out =
                runTool(QStringLiteral("antiword"),
                        {QStringLiteral("-m"), QStringLiteral("UTF-8.txt"), QStringLiteral("-w"), QStringLiteral("0"),
                         QStringLiteral("--"), absolutePath})) {
            // antiword opens with an empty line and ends every paragraph with a line feed.
            QString decoded = QString::fromUtf8(*out);
            while (decoded.startsWith(u'\n'))
                decoded.remove(0, 1);
            while (decoded.endsWith(u'\n'))
                decoded.chop(1);
            text = decoded;
        }
        break;
    case Format::rtf:
        text = rtfText(absolutePath);
        break;
    case Format::html:
        if (const std::optional<QString> source = htmlSource(readAll(filePath)))
            text = htmlText(*source);
        break;
    case Format::plainText: {
        const QByteArray bytes = readAll(filePath);
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
            text = QStringDecoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf16))
                       .decode(bytes);
        else
            text = TextDecoder::decodeWithFallbacks(bytes);
        break;
    }
    }
    if (!text)
        throw readerError(unreadable, filePath);
    return *text;
}

}  // namespace pvx
