/*
 * Both functions split text with the same helper, so seam matching and prompts agree on what a
 * word is. The overlap search compares lower-cased copies but builds its result from the original
 * words, so their case survives. No state is kept between calls.
 */
#include "reader/TranscriptStitching.h"

#include <QStringList>

#include <algorithm>

namespace pvx {

namespace {

bool isSeparator(QChar c)
{
    // QChar::isSpace covers the Unicode white space and the line and paragraph separators.
    return c.isSpace();
}

QStringList wordsOf(const QString &text)
{
    QStringList words;
    // -1 means no word is open, so a run of separators adds no empty pieces.
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isSeparator(text.at(i))) {
            if (start >= 0)
                words.append(text.sliced(start, i - start));
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    // A word that reaches the end of the text has no separator to close it.
    if (start >= 0)
        words.append(text.sliced(start));
    return words;
}

}  // namespace

QString stitchTranscript(const QString &newText, const QString &previousText, int window)
{
    const QStringList a = wordsOf(previousText);
    const QStringList b = wordsOf(newText);
    // QString::toLower is the locale-free full Unicode lower-casing.
    QStringList aLower;
    QStringList bLower;
    for (const QString &word : a)
        aLower.append(word.toLower());
    for (const QString &word : b)
        bLower.append(word.toLower());

    // Counting down lets the longest overlap win: "we go to the" followed by "Go to the park"
    // fails at k = 4, matches at k = 3 and leaves "park".
    for (qsizetype k = std::min<qsizetype>({qsizetype(window), a.size(), b.size()}); k >= 3; --k) {
        bool same = true;
        for (qsizetype i = 0; i < k && same; ++i)
            same = aLower.at(a.size() - k + i) == bLower.at(i);
        if (same)
            return b.sliced(k).join(QLatin1Char(' '));
    }
    return newText;
}

QString lastWords(const QString &text, int n)
{
    const QStringList words = wordsOf(text);
    // A negative n counts as 0 and gives an empty string.
    const qsizetype count = std::clamp<qsizetype>(n, 0, words.size());
    return words.sliced(words.size() - count).join(QLatin1Char(' '));
}

}  // namespace pvx
