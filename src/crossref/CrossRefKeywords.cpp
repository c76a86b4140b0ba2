/*
 * Cuts text into lower-case words and sifts keywords out of them by length and a stop list. The
 * stop list is compared exactly, so isKeyword() expects a word in the form words() gives it.
 */
#include "crossref/CrossRefKeywords.h"

#include "common/Text.h"

#include <QList>

namespace pvx {

namespace {

bool isWordCodePoint(char32_t codePoint)
{
    // Combining marks count as part of a word, so an accented letter stored as a base letter and a
    // mark does not split it.
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

}  // namespace

QStringList CrossRefKeywords::words(const QString &text)
{
    QStringList found;
    QList<char32_t> piece;
    const auto finishPiece = [&] {
        if (piece.isEmpty())
            return;
        found.append(QString::fromUcs4(piece.constData(), piece.size()).toLower());
        piece.clear();
    };
    // Goes by code points, since a letter outside the basic plane takes two QChars and neither
    // half has the category of a letter.
    for (const char32_t codePoint : text.toUcs4()) {
        if (isWordCodePoint(codePoint))
            piece.append(codePoint);
        else
            finishPiece();
    }
    // The last word has no separator behind it and would be lost without this call.
    finishPiece();
    return found;
}

bool CrossRefKeywords::isKeyword(const QString &word)
{
    return text::length(word) >= minimumLength && !stopList().contains(word);
}

QStringList CrossRefKeywords::keywords(const QString &title)
{
    QStringList found;
    for (const QString &word : words(title)) {
        if (isKeyword(word))
            found.append(word);
    }
    return found;
}

const QStringList &CrossRefKeywords::stopList()
{
    // Entries under five characters, such as "that" and "from", already fail the length test in
    // isKeyword().
    static const QStringList words{"shall",      "state",     "states", "person",  "persons", "right",    "rights",
                                   "include",    "including", "other",  "others",  "their",   "which",    "that",
                                   "have",       "from",      "with",   "this",    "under",   "such",     "been",
                                   "also",       "each",      "party",  "parties", "where",   "when",     "they",
                                   "make",       "made",      "take",   "taken",   "ensure",  "provided", "provide",
                                   "accordance", "measures",  "basis",  "equal",   "without"};
    return words;
}

}  // namespace pvx
