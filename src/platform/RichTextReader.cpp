#include "platform/RichTextReader.h"

#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "platform/TextDecoder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>
#include <optional>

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

// --- ZIP packages through libzip -----------------------------------------------------------------

class ZipPackage
{
public:
    static std::unique_ptr<ZipPackage> open(const QString &filePath)
    {
        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(filePath).constData(), ZIP_RDONLY, &error);
        if (!archive)
            return nullptr;
        return std::unique_ptr<ZipPackage>(new ZipPackage(archive));
    }

    ~ZipPackage() { zip_discard(m_archive); }

    bool contains(const char *name) const { return zip_name_locate(m_archive, name, 0) >= 0; }

    // The inflated part, or nothing when it is missing, encrypted, damaged (libzip checks the
    // CRC) or larger than the limit, whatever its header claims.
    std::optional<QByteArray> read(const char *name, qsizetype limit) const
    {
        const zip_int64_t index = zip_name_locate(m_archive, name, 0);
        if (index < 0)
            return std::nullopt;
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
            bytes.resize(before + qsizetype(got));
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

private:
    explicit ZipPackage(zip_t *archive) : m_archive(archive) {}

    zip_t *m_archive;
};

constexpr auto wordMain = QLatin1StringView("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
constexpr auto wordStrict = QLatin1StringView("http://purl.oclc.org/ooxml/wordprocessingml/main");
constexpr auto odfText = QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
constexpr auto odfOffice = QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:office:1.0");

// Paragraphs end in "\n" while collecting; the last one's is dropped at the end.
QString finishParagraphs(QString text)
{
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// word/document.xml: the text runs (w:t), tabs and breaks inside runs, one line per paragraph.
// Deleted text, field codes and everything outside the runs are left out.
std::optional<QString> docxText(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QString text;
    int runDepth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndElement)
            continue;
        const QStringView ns = reader.namespaceUri();
        if (ns != wordMain && ns != wordStrict)
            continue;
        const QStringView name = reader.name();
        if (token == QXmlStreamReader::EndElement) {
            if (name == u"r")
                runDepth = std::max(0, runDepth - 1);
            else if (name == u"p")
                text += u'\n';
            continue;
        }
        if (name == u"r") {
            ++runDepth;
        } else if (name == u"t" && runDepth > 0) {
            text += reader.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (runDepth > 0 && name == u"tab") {
            text += u'\t';
        } else if (runDepth > 0 && (name == u"br" || name == u"cr")) {
            text += u'\n';
        } else if (runDepth > 0 && name == u"noBreakHyphen") {
            text += u'-';
        }
        if (text.size() > RichTextReader::sizeLimit)
            return std::nullopt;
    }
    if (reader.hasError())
        return std::nullopt;
    return finishParagraphs(std::move(text));
}

// content.xml of an OpenDocument text: paragraphs and headings of the body, one line each, with
// tabs, line breaks and runs of spaces; white space in the XML collapses as ODF says. Comments and
// tracked deletions are left out.
std::optional<QString> odtText(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QString text;
    int bodyDepth = 0;
    int paragraphDepth = 0;
    const auto appendCollapsed = [&text](QStringView chunk) {
        for (QChar c : chunk) {
            const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
            if (!space) {
                text += c;
            } else if (!text.isEmpty() && !text.endsWith(u' ') && !text.endsWith(u'\n') && !text.endsWith(u'\t')) {
                text += u' ';
            }
        }
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            if (bodyDepth > 0 && paragraphDepth > 0)
                appendCollapsed(reader.text());
        } else if (token == QXmlStreamReader::StartElement) {
            const QStringView ns = reader.namespaceUri();
            const QStringView name = reader.name();
            if (ns == odfOffice && name == u"body") {
                ++bodyDepth;
            } else if (ns == odfOffice && name == u"annotation") {
                reader.skipCurrentElement();
            } else if (ns == odfText && bodyDepth > 0) {
                if (name == u"p" || name == u"h") {
                    ++paragraphDepth;
                } else if (name == u"tracked-changes") {
                    reader.skipCurrentElement();
                } else if (paragraphDepth > 0 && name == u"tab") {
                    text += u'\t';
                } else if (paragraphDepth > 0 && name == u"line-break") {
                    text += u'\n';
                } else if (paragraphDepth > 0 && name == u"s") {
                    bool ok = false;
                    const int count = reader.attributes().value(QString(odfText), QStringLiteral("c")).toInt(&ok);
                    text += QString(ok ? std::clamp(count, 1, 1000) : 1, u' ');
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView ns = reader.namespaceUri();
            const QStringView name = reader.name();
            if (ns == odfOffice && name == u"body") {
                bodyDepth = std::max(0, bodyDepth - 1);
            } else if (ns == odfText && bodyDepth > 0 && (name == u"p" || name == u"h") && paragraphDepth > 0) {
                --paragraphDepth;
                while (text.endsWith(u' '))
                    text.chop(1);
                text += u'\n';
            }
        }
        if (text.size() > RichTextReader::sizeLimit)
            return std::nullopt;
    }
    if (reader.hasError())
        return std::nullopt;
    return finishParagraphs(std::move(text));
}

// --- outside tools ----------------------------------------------------------------------------

// Runs a tool with an argument list, no shell and no input; its standard output, or nothing when
// it is missing, fails, runs past the time limit or writes more than the size limit.
std::optional<QByteArray> runTool(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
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

// unrtf drops not just the one fallback character after a Unicode escape ("\u337?") but the rest
// of the word as well ("bet\u369?k" loses its "k"); with the fallback written as a hex escape, as
// Word writes it ("\u369\'fb"), it skips exactly one. So plain fallback characters are rewritten
// into hex escapes first. Documents that change the fallback count (\ucN) are left alone.
QByteArray withHexFallbacks(const QByteArray &rtf)
{
    static const QRegularExpression otherCount(QStringLiteral("\\\\uc(?!1(?![0-9]))[0-9]"));
    if (rtf.contains("\\uc") && otherCount.match(QString::fromLatin1(rtf)).hasMatch())
        return rtf;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    QByteArray out;
    out.reserve(rtf.size() + rtf.size() / 8);
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = rtf[i];
        if (c != '\\' || i + 1 >= n) {
            out += c;
            ++i;
            continue;
        }
        const char next = rtf[i + 1];
        if (next == '\\' || next == '{' || next == '}') {  // escaped symbol: not a control word
            out += c;
            out += next;
            i += 2;
            continue;
        }
        qsizetype j = i + 2;
        if (next == 'u' && j < n && (isDigit(rtf[j]) || (rtf[j] == '-' && j + 1 < n && isDigit(rtf[j + 1])))) {
            ++j;
            while (j < n && isDigit(rtf[j]))
                ++j;
            if (j < n && rtf[j] == ' ')
                ++j;  // the delimiter belongs to the control word
            out += rtf.sliced(i, j - i);
            if (j < n) {
                const auto fallback = static_cast<unsigned char>(rtf[j]);
                if (fallback >= 0x20 && fallback < 0x7F && fallback != '\\' && fallback != '{' && fallback != '}') {
                    out += QByteArray("\\'") + QByteArray::number(fallback, 16).rightJustified(2, '0');
                    ++j;
                }
            }
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::optional<QString> rtfText(const QString &absolutePath)
{
    QFile file(absolutePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > RichTextReader::sizeLimit)
        return std::nullopt;
    const QByteArray original = file.readAll();
    const QByteArray prepared = withHexFallbacks(original);
    QString path = absolutePath;
    std::unique_ptr<QTemporaryFile> copy;
    if (prepared != original) {
        const QString workDir = AppPaths::workDir();
        if (workDir.isEmpty())
            return std::nullopt;
        copy = std::make_unique<QTemporaryFile>(workDir + QStringLiteral("/pvx-rtf-XXXXXX.rtf"));
        if (!copy->open() || copy->write(prepared) != prepared.size() || !copy->flush())
            return std::nullopt;
        path = QFileInfo(copy->fileName()).absoluteFilePath();
    }
    // unrtf takes no "--"; the absolute path cannot look like an option. Its HTML keeps every
    // character, its plain-text mode does not.
    const std::optional<QByteArray> html = runTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    if (!html)
        return std::nullopt;
    // unrtf writes a tab as seven forced spaces and a line end, which the HTML reader would turn
    // into eight spaces; a private-use character carries it through instead, unless the document
    // uses that character itself.
    static const QByteArray unrtfTab = QByteArray("&nbsp;").repeated(7) + '\n';
    QString source = QString::fromUtf8(*html);
    const bool markTabs = !html->contains("&#57344;") && !source.contains(QChar(0xE000));
    if (markTabs)
        source.replace(QString::fromLatin1(unrtfTab), QStringLiteral("&#57344;"));
    std::optional<QString> text = htmlText(source);
    if (text && markTabs)
        text->replace(QChar(0xE000), u'\t');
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
            text = format == Format::docx ? docxText(*xml) : odtText(*xml);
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
