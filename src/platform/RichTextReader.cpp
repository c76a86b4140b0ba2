#include "platform/RichTextReader.h"

#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "common/Text.h"
#include "platform/TextDecoder.h"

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
#include <QXmlStreamReader>

#include <zip.h>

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

// The control word that starts with the backslash at `at` (letters, then an optional signed
// number, then the one space that ends it): its letters, its number and where it ends.
struct ControlWord
{
    QByteArray word;
    std::optional<qint64> parameter;
    qsizetype end;
};

ControlWord controlWordAt(const QByteArray &rtf, qsizetype at)
{
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const qsizetype n = rtf.size();
    qsizetype i = at + 1;
    while (i < n && isLetter(rtf[i]))
        ++i;
    ControlWord result{rtf.sliced(at + 1, i - at - 1), std::nullopt, i};
    const qsizetype numberStart = i;
    if (i < n && rtf[i] == '-')
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && isDigit(rtf[i]) && i - digitsStart < 10)
        ++i;
    if (i > digitsStart) {
        result.parameter = rtf.sliced(numberStart, i - numberStart).toLongLong();
    } else {
        i = numberStart;
    }
    if (i < n && rtf[i] == ' ')
        ++i;
    result.end = i;
    return result;
}

// The groups that hold no text of the document: font, colour and style tables, pictures, the
// information group and the like (and every group marked ignorable with \*).
bool isTextlessDestination(const QByteArray &word)
{
    static const QList<QByteArray> tables = {
        "fonttbl", "colortbl",  "stylesheet",   "info",     "pict",      "listtable", "listoverridetable",
        "revtbl",  "rsidtbl",   "filetbl",      "pgdsctbl", "objdata",   "fldinst",   "datafield",
        "shpinst", "sp",        "sn",           "sv",       "bkmkstart", "bkmkend",   "panose",
        "falt",    "leveltext", "levelnumbers", "listname", "xmlnstbl",  "themedata", "latentstyles",
    };
    return tables.contains(word);
}

// Two things unrtf gets wrong in the text it reads, mended in the RTF it is given:
// - It ignores \ucN and after a Unicode escape always skips one thing: one hex escape, as Word
//   writes the fallback ("\u369\'fb"); but the rest of the word when the fallback is a plain
//   letter ("bet\u369?k" loses its "k"), and the next letter or escape when there is no fallback
//   (\uc0). So every Unicode escape gets the one fallback unrtf expects, a hex escape, in place of
//   its own (as many characters as the \ucN in force says, one by default, never past the group's
//   end).
// - It drops the plain spaces that come after escaped letters and before the document's first
//   plain letter ("{\rtf1\ansi\uc1 \u337? x}" reads "őx"): those spaces are written as the hex
//   escape of a space, which it keeps.
QByteArray withHexFallbacks(const QByteArray &rtf)
{
    if (!rtf.contains("\\u") && !rtf.contains("\\'"))
        return rtf;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const qsizetype n = rtf.size();
    QByteArray out;
    out.reserve(n + n / 8);
    std::vector<qint64> outerCounts;  // the fallback count of each enclosing group
    qint64 fallbackCount = 1;
    int depth = 0;
    int skipFrom = -1;         // the depth of the text-less group being passed over
    bool groupStart = false;   // the last thing read opened a group
    bool escapedText = false;  // the document's text so far holds an escaped letter...
    bool plainText = false;    // ...or a plain one
    qsizetype i = 0;
    while (i < n) {
        const char c = rtf[i];
        const bool atGroupStart = std::exchange(groupStart, false);
        if (c == '{' || c == '}') {
            if (c == '{') {
                outerCounts.push_back(fallbackCount);
                ++depth;
                groupStart = true;
            } else {
                if (!outerCounts.empty()) {
                    fallbackCount = outerCounts.back();
                    outerCounts.pop_back();
                }
                if (depth == skipFrom)
                    skipFrom = -1;
                --depth;
            }
            out += c;
            ++i;
            continue;
        }
        const bool inText = skipFrom < 0;
        if (c != '\\' || i + 1 >= n || !isLetter(rtf[i + 1])) {
            // Text, or an escaped symbol taken whole so "\\u12" stays text.
            const qsizetype length = c == '\\' ? (i + 1 < n && rtf[i + 1] == '\'' ? 4 : 2) : 1;
            if (c == '\\' && i + 1 < n && rtf[i + 1] == '*' && atGroupStart && inText)
                skipFrom = depth;
            if (inText && c == ' ' && escapedText && !plainText) {
                out += "\\'20";
                ++i;
                continue;
            }
            if (inText && c == '\\' && i + 1 < n && rtf[i + 1] == '\'')
                escapedText = true;
            else if (inText && c != '\\' && static_cast<unsigned char>(c) > ' ')
                plainText = true;
            out += rtf.sliced(i, std::min(length, n - i));
            i += length;
            continue;
        }
        const ControlWord control = controlWordAt(rtf, i);
        if (atGroupStart && inText && isTextlessDestination(control.word))
            skipFrom = depth;
        if (control.word == "u" && control.parameter) {
            if (skipFrom < 0)
                escapedText = true;
            out += "\\u" + QByteArray::number(*control.parameter) + "\\'3f";
            i = control.end;
            for (qint64 skipped = 0; skipped < fallbackCount && i < n;) {
                const char f = rtf[i];
                if (f == '{' || f == '}')
                    break;
                if (f == '\r' || f == '\n') {
                    ++i;  // line ends are no part of RTF text
                    continue;
                }
                if (f != '\\')
                    ++i;
                else if (i + 1 < n && isLetter(rtf[i + 1]))
                    i = controlWordAt(rtf, i).end;
                else
                    i += i + 1 < n && rtf[i + 1] == '\'' ? 4 : 2;
                ++skipped;
            }
            continue;
        }
        if (control.word == "uc" && control.parameter)
            fallbackCount = std::clamp<qint64>(*control.parameter, 0, 64);
        qsizetype end = control.end;
        if (control.word == "bin" && control.parameter && *control.parameter > 0)
            end = std::min(n, end + qsizetype(*control.parameter));  // raw bytes, copied as they are
        out += rtf.sliced(i, end - i);
        i = end;
    }
    return out;
}

// The document without its information group ({\info ...}: title, author, dates and the like),
// which is no part of its text. unrtf writes it into the HTML head, author and all, unescaped.
QByteArray withoutInformationGroup(const QByteArray &rtf)
{
    qsizetype start = rtf.indexOf("{\\info");
    while (start >= 0 && start + 6 < rtf.size() && ((rtf[start + 6] | 0x20) >= 'a' && (rtf[start + 6] | 0x20) <= 'z'))
        start = rtf.indexOf("{\\info", start + 1);
    if (start < 0)
        return rtf;
    int depth = 0;
    for (qsizetype i = start; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '\\') {
            if (i + 1 < rtf.size() && ((rtf[i + 1] | 0x20) >= 'a' && (rtf[i + 1] | 0x20) <= 'z')) {
                const ControlWord control = controlWordAt(rtf, i);
                i = control.end;
                if (control.word == "bin" && control.parameter && *control.parameter > 0)
                    i += qsizetype(*control.parameter);  // raw bytes, braces included
            } else {
                i += 2;  // an escaped symbol
            }
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return rtf.first(start) + rtf.sliced(i + 1);
        ++i;
    }
    return rtf;  // unbalanced: leave it to unrtf
}

// Whether the document's body holds any text: a letter or other visible character, a Unicode
// escape or a hex escape outside the groups that hold no text (font, colour and style tables,
// pictures, the information group and every group marked ignorable with \*).
bool rtfHoldsText(const QByteArray &rtf)
{
    const qsizetype n = rtf.size();
    int depth = 0;
    int skipFrom = -1;  // the depth of the group whose content is being skipped
    bool groupStart = false;
    for (qsizetype i = 0; i < n;) {
        const char c = rtf[i];
        const bool atGroupStart = std::exchange(groupStart, false);
        if (c == '{') {
            ++depth;
            groupStart = true;
            ++i;
        } else if (c == '}') {
            if (depth == skipFrom)
                skipFrom = -1;
            --depth;
            ++i;
        } else if (c == '\\' && i + 1 < n) {
            const char next = rtf[i + 1];
            if ((next | 0x20) >= 'a' && (next | 0x20) <= 'z') {
                const ControlWord control = controlWordAt(rtf, i);
                i = control.end;
                if (control.word == "bin" && control.parameter && *control.parameter > 0)
                    i += qsizetype(*control.parameter);
                if (skipFrom >= 0)
                    continue;
                if (atGroupStart && isTextlessDestination(control.word))
                    skipFrom = depth;
                else if (control.word == "u" && control.parameter)
                    return true;
            } else {
                if (next == '*' && atGroupStart && skipFrom < 0)
                    skipFrom = depth;
                else if (skipFrom < 0 && (next == '\'' || next == '\\' || next == '{' || next == '}'))
                    return true;
                i += 2;
            }
        } else {
            if (skipFrom < 0 && static_cast<unsigned char>(c) > ' ')
                return true;
            ++i;
        }
    }
    return false;
}

std::optional<QString> rtfText(const QString &absolutePath)
{
    QFile file(absolutePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > RichTextReader::sizeLimit)
        return std::nullopt;
    const QByteArray original = file.readAll();
    const QByteArray prepared = withHexFallbacks(withoutInformationGroup(original));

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
