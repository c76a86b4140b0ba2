#include "platform/RtfGroups.h"

#include <QList>

#include <optional>

namespace pvx {

namespace {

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

}  // namespace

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
QByteArray rtfWithHexFallbacks(const QByteArray &rtf)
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

// unrtf writes a run of plain spaces as it stands into its HTML, where a run counts as one space
// ("a  b" reads "a b"). Each space of such a run becomes \~, a non-breaking space, which unrtf
// writes as &nbsp; and the HTML reader gives back as a plain space. The space that ends a control
// word is no text and does not count; line ends inside a run are no text either and stay as they
// are. Groups that hold no text are copied unchanged.
QByteArray rtfWithKeptSpaceRuns(const QByteArray &rtf)
{
    if (!rtf.contains("  ") && !rtf.contains(" \r") && !rtf.contains(" \n"))
        return rtf;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const qsizetype n = rtf.size();
    QByteArray out;
    out.reserve(n + n / 8);
    int depth = 0;
    int skipFrom = -1;        // the depth of the text-less group being passed over
    bool groupStart = false;  // the last thing read opened a group
    qsizetype i = 0;
    while (i < n) {
        const char c = rtf[i];
        const bool atGroupStart = std::exchange(groupStart, false);
        if (c == '{' || c == '}') {
            if (c == '{') {
                ++depth;
                groupStart = true;
            } else {
                if (depth == skipFrom)
                    skipFrom = -1;
                --depth;
            }
            out += c;
            ++i;
            continue;
        }
        const bool inText = skipFrom < 0;
        if (c == '\\' && i + 1 < n && isLetter(rtf[i + 1])) {
            const ControlWord control = controlWordAt(rtf, i);
            if (atGroupStart && inText && isTextlessDestination(control.word))
                skipFrom = depth;
            qsizetype end = control.end;
            if (control.word == "bin" && control.parameter && *control.parameter > 0)
                end = std::min(n, end + qsizetype(*control.parameter));  // raw bytes, copied as they are
            out += rtf.sliced(i, end - i);
            i = end;
            continue;
        }
        if (c == '\\') {
            // An escaped symbol, taken whole.
            if (i + 1 < n && rtf[i + 1] == '*' && atGroupStart && inText)
                skipFrom = depth;
            const qsizetype length = i + 1 < n && rtf[i + 1] == '\'' ? 4 : 2;
            out += rtf.sliced(i, std::min(length, n - i));
            i += length;
            continue;
        }
        if (c == ' ' && inText) {
            qsizetype end = i;
            int spaces = 0;
            while (end < n && (rtf[end] == ' ' || rtf[end] == '\r' || rtf[end] == '\n')) {
                if (rtf[end] == ' ')
                    ++spaces;
                ++end;
            }
            for (qsizetype k = i; k < end; ++k) {
                if (rtf[k] == ' ' && spaces >= 2)
                    out += "\\~";
                else
                    out += rtf[k];
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// The document without its information group ({\info ...}: title, author, dates and the like),
// which is no part of its text. unrtf writes it into the HTML head, author and all, unescaped.
QByteArray rtfWithoutInformationGroup(const QByteArray &rtf)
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

}  // namespace pvx
