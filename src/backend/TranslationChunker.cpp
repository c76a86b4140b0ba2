#include "backend/TranslationChunker.h"

#include "common/Text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace pvx {

namespace {

constexpr int minimumBudget = 200;
constexpr qsizetype minimumWindow = 300;

qsizetype tokensForLength(qsizetype characters)
{
    return (characters + 2) / 3;
}

// The user-perceived characters of a text, in order.
QStringList graphemes(const QString &text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

bool isWhiteSpace(const QString &grapheme)
{
    return !grapheme.isEmpty() && text::trimmed(grapheme).isEmpty();
}

bool holdsSentenceMark(const QString &grapheme)
{
    return grapheme.contains(QLatin1Char('.')) || grapheme.contains(QLatin1Char('!'))
        || grapheme.contains(QLatin1Char('?'));
}

// The sentences of one line: a mark ends a sentence only where white space (or the line's end)
// follows it, so decimal numbers, dates and section numbers are never torn apart.
QStringList sentencesOf(const QString &line)
{
    QStringList sentences;
    const QStringList characters = graphemes(line);
    QString buffer;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        buffer += characters.at(i);
        const bool atEnd = i + 1 == characters.size();
        if (holdsSentenceMark(characters.at(i)) && (atEnd || isWhiteSpace(characters.at(i + 1)))) {
            const QString sentence = text::trimmed(buffer);
            if (!sentence.isEmpty())
                sentences.append(sentence);
            buffer.clear();
        }
    }
    const QString rest = text::trimmed(buffer);
    if (!rest.isEmpty())
        sentences.append(rest);
    return sentences;
}

// The chunk being built, with its length kept so each step counts only what it adds.
class ChunkBuilder
{
public:
    explicit ChunkBuilder(qsizetype budget) : m_budget(budget) {}

    bool fits(qsizetype characters) const { return tokensForLength(characters) <= m_budget; }
    bool isEmpty() const { return m_current.isEmpty(); }

    void start(const QString &piece, qsizetype length)
    {
        m_current = piece;
        m_length = length;
    }

    // Appends separator + piece when the whole still fits; false (and no change) otherwise.
    bool tryAppend(QChar separator, const QString &piece)
    {
        // The chunk always ends in a visible character, so the join only merges where the
        // separator meets the piece.
        const QString joined = separator + piece;
        const qsizetype length = m_length + text::length(joined);
        if (!fits(length))
            return false;
        m_current += joined;
        m_length = length;
        return true;
    }

    void flush()
    {
        const QString trimmed = text::trimmed(m_current);
        if (!trimmed.isEmpty())
            m_chunks.append(trimmed);
        m_current.clear();
        m_length = 0;
    }

    void appendFinished(const QStringList &pieces) { m_chunks.append(pieces); }

    QStringList take()
    {
        flush();
        return std::move(m_chunks);
    }

private:
    qsizetype m_budget;
    QString m_current;
    qsizetype m_length = 0;
    QStringList m_chunks;
};

}  // namespace

qsizetype estimatedTokens(const QString &text)
{
    return tokensForLength(text::length(text));
}

QStringList hardSplit(const QString &text, int budget)
{
    const qsizetype window = std::max<qsizetype>(3 * qsizetype(budget), minimumWindow);
    QStringList windows;
    const QStringList characters = graphemes(text);
    for (qsizetype start = 0; start < characters.size(); start += window) {
        const qsizetype end = std::min(characters.size(), start + window);
        QString piece;
        for (qsizetype i = start; i < end; ++i)
            piece += characters.at(i);
        piece = text::trimmed(piece);
        if (!piece.isEmpty())
            windows.append(piece);
    }
    return windows;
}

QStringList chunkForTranslation(const QString &input, int limit, int reserve)
{
    const int budget = std::max(limit - reserve, minimumBudget);
    const QString text = text::trimmed(text::normalizedLineEnds(input));
    if (text.isEmpty())
        return {};

    ChunkBuilder chunk(budget);
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString paragraph = text::trimmed(rawLine);
        if (paragraph.isEmpty())
            continue;
        const qsizetype paragraphLength = text::length(paragraph);
        if (chunk.fits(paragraphLength)) {
            if (chunk.isEmpty()) {
                chunk.start(paragraph, paragraphLength);
            } else if (!chunk.tryAppend(QLatin1Char('\n'), paragraph)) {
                chunk.flush();
                chunk.start(paragraph, paragraphLength);
            }
            continue;
        }

        for (const QString &sentence : sentencesOf(paragraph)) {
            if (!chunk.isEmpty() && chunk.tryAppend(QLatin1Char(' '), sentence))
                continue;
            chunk.flush();
            const qsizetype sentenceLength = text::length(sentence);
            if (chunk.fits(sentenceLength))
                chunk.start(sentence, sentenceLength);
            else
                chunk.appendFinished(hardSplit(sentence, budget));
        }
        // What follows an over-long line always starts a chunk of its own.
        chunk.flush();
    }
    return chunk.take();
}

}  // namespace pvx
