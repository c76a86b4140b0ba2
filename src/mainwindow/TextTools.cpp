/*
 * Implements the text box edit tools as pure string functions with thin wrappers around them. A
 * menu choice enters through apply, which picks the wrapper; the wrapper reads the binding, passes
 * the text through the matching string function and writes the result back. The line tools share
 * one way of splitting text, and both the case tools and the sentence tool go through a single ICU
 * mapping. No state is kept between calls; besides the binding, only the system clipboard is
 * touched.
 */
#include "mainwindow/TextTools.h"

#include "common/Clipboard.h"
#include "common/SortStrings.h"
#include "common/Text.h"
#include "localization/UIStr.h"

#include <unicode/ustring.h>

#include <vector>

namespace pvx {

namespace {

const QChar lineFeed = QLatin1Char('\n');

QStringList linesOf(const QString &text)
{
    // Empty parts are kept so that joining with line feeds gives back the same text: "a\n\nb" is
    // three lines. An empty text is one empty line, not an empty list.
    return text.split(lineFeed, Qt::KeepEmptyParts);
}

bool isBlank(QChar c)
{
    // The tab is named separately because Unicode classes it as a control character, not as a
    // space separator. Line feeds are control characters too and so do not count as blanks.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// ICU's root-locale mapping: the Unicode default (full) case mapping, the same for every user.
QString mapped(const QString &text, TextTools::CaseMapping mapping)
{
    if (text.isEmpty())
        return text;
    // QChar and ICU's UChar are both 16-bit UTF-16 units, so the text can be passed without
    // conversion.
    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    const auto convert = [&](UChar *into, int32_t capacity, UErrorCode *status) {
        // The empty locale name selects ICU's root locale. A null pointer would select the process
        // default, and under a Turkish one "i" would become "İ".
        return mapping == TextTools::CaseMapping::upper
            ? u_strToUpper(into, capacity, source, int32_t(text.size()), "", status)
            : u_strToLower(into, capacity, source, int32_t(text.size()), "", status);
    };
    UErrorCode status = U_ZERO_ERROR;
    // The first pass only measures, since mapping can change the length: "straße" has 6 units,
    // "STRASSE" has 7. With no room given, the overflow status is the expected outcome and not an
    // error.
    const int32_t needed = convert(nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return text;
    // The extra unit leaves room for the terminating null that ICU adds when it fits.
    std::vector<UChar> buffer(size_t(needed) + 1);
    // ICU functions return at once when the status they get already holds a failure, so the
    // overflow from the measuring pass has to be cleared.
    status = U_ZERO_ERROR;
    const int32_t written = convert(buffer.data(), int32_t(buffer.size()), &status);
    if (U_FAILURE(status))
        return text;
    return QString(reinterpret_cast<const QChar *>(buffer.data()), written);
}

// The first user-perceived character upper-cased, the rest as it was.
QString firstUpper(const QString &text)
{
    // The first character may take several UTF-16 units, for example "e" followed by a combining
    // accent, so the rest starts after its size and not at index 1.
    const QString first = text::prefix(text, 1);
    return mapped(first, TextTools::CaseMapping::upper) + text.mid(first.size());
}

}  // namespace

QList<TextTools::MenuItem> TextTools::menuItems(AppLanguage language)
{
    const auto text = [language](UIStr::LabelKey key) { return UIStr::label(key, language); };
    // The optional third value is dividerAfter and the fourth destructive, which is why the last
    // item has to spell out false before true.
    return {
        {Tool::copy, text(UIStr::LabelKey::textToolCopy)},
        {Tool::paste, text(UIStr::LabelKey::textToolPaste)},
        {Tool::cut, text(UIStr::LabelKey::textToolCut), true},
        {Tool::uppercase, text(UIStr::LabelKey::textToolUppercase)},
        {Tool::lowercase, text(UIStr::LabelKey::textToolLowercase)},
        {Tool::sentenceCase, text(UIStr::LabelKey::textToolSentenceCase), true},
        {Tool::removeEmptyLines, text(UIStr::LabelKey::textToolRemoveEmptyLines)},
        {Tool::removeExtraSpaces, text(UIStr::LabelKey::textToolRemoveExtraSpaces)},
        {Tool::joinLines, text(UIStr::LabelKey::textToolJoinLines)},
        {Tool::sortLines, text(UIStr::LabelKey::textToolSortLines), true},
        {Tool::clearAll, text(UIStr::LabelKey::textToolClearAll), false, true},
    };
}

void TextTools::apply(Tool tool, const Binding<QString> &text)
{
    switch (tool) {
    case Tool::copy:
        return copyText(text);
    case Tool::paste:
        return pasteText(text);
    case Tool::cut:
        return cutText(text);
    case Tool::uppercase:
        return changeCase(text, CaseMapping::upper);
    case Tool::lowercase:
        return changeCase(text, CaseMapping::lower);
    case Tool::sentenceCase:
        return sentenceCase(text);
    case Tool::removeEmptyLines:
        return removeEmptyLines(text);
    case Tool::removeExtraSpaces:
        return removeExtraSpaces(text);
    case Tool::joinLines:
        return joinLines(text);
    case Tool::sortLines:
        return sortLines(text);
    case Tool::clearAll:
        return clearText(text);
    }
}

void TextTools::copyText(const Binding<QString> &text)
{
    Clipboard::instance().setText(text.get());
}

void TextTools::pasteText(const Binding<QString> &text)
{
    const QString clipboard = Clipboard::instance().text();
    // Returning here avoids writing to the binding; pasted() would give the same text back, but
    // setting it would still count as a write.
    if (clipboard.isEmpty())
        return;
    text.set(pasted(text.get(), clipboard));
}

void TextTools::cutText(const Binding<QString> &text)
{
    // The copy has to come first: once the binding is emptied there is nothing left to put on the
    // clipboard.
    copyText(text);
    text.set(QString());
}

void TextTools::changeCase(const Binding<QString> &text, CaseMapping mapping)
{
    text.set(caseChanged(text.get(), mapping));
}

void TextTools::sentenceCase(const Binding<QString> &text)
{
    text.set(sentenceCased(text.get()));
}

void TextTools::removeEmptyLines(const Binding<QString> &text)
{
    text.set(withoutEmptyLines(text.get()));
}

void TextTools::removeExtraSpaces(const Binding<QString> &text)
{
    text.set(withoutExtraSpaces(text.get()));
}

void TextTools::joinLines(const Binding<QString> &text)
{
    text.set(joinedLines(text.get()));
}

void TextTools::sortLines(const Binding<QString> &text)
{
    text.set(sortedLines(text.get()));
}

void TextTools::clearText(const Binding<QString> &text)
{
    text.set(QString());
}

QString TextTools::pasted(const QString &text, const QString &clipboard)
{
    if (clipboard.isEmpty())
        return text;
    // The line feed is added even when the text already ends with one, so "a\n" and "b" give
    // "a\n\nb".
    return text.isEmpty() ? clipboard : text + lineFeed + clipboard;
}

QString TextTools::caseChanged(const QString &text, CaseMapping mapping)
{
    return mapped(text, mapping);
}

QString TextTools::sentenceCased(const QString &text)
{
    QStringList sentences;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('.'))
            continue;
        // A full stop inside a number, a date or an address is followed by something other than
        // a blank: it ends no sentence.
        if (i + 1 < text.size() && !isBlank(text.at(i + 1)))
            continue;
        sentences.append(text.mid(start, i - start));
        start = i + 1;
    }
    // Added even when empty: the empty last piece is what restores the closing full stop in the
    // join.
    sentences.append(text.mid(start));
    for (QString &sentence : sentences)
        sentence = firstUpper(text::trimmedSpacesAndTabs(sentence));
    return sentences.join(QStringLiteral(". "));
}

QString TextTools::withoutEmptyLines(const QString &text)
{
    QStringList kept;
    for (const QString &line : linesOf(text)) {
        if (!text::trimmedSpacesAndTabs(line).isEmpty())
            kept.append(line);
    }
    return kept.join(lineFeed);
}

QString TextTools::withoutExtraSpaces(const QString &text)
{
    QStringList lines = linesOf(text);
    // Splitting at single spaces and skipping the empty parts turns "  a   b " into "a b"; a line
    // of spaces only becomes an empty line.
    for (QString &line : lines)
        line = line.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    return lines.join(lineFeed);
}

QString TextTools::joinedLines(const QString &text)
{
    QStringList kept;
    for (const QString &line : linesOf(text)) {
        const QString trimmed = text::trimmedSpacesAndTabs(line);
        if (!trimmed.isEmpty())
            kept.append(trimmed);
    }
    return kept.join(QLatin1Char(' '));
}

QString TextTools::sortedLines(const QString &text)
{
    // A text that ends with a line feed has an empty last line, which is sorted along with the
    // others.
    QStringList lines = linesOf(text);
    sortStringsInPlace(lines);
    return lines.join(lineFeed);
}

}  // namespace pvx
