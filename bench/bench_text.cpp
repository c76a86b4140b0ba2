// Character counting and regular expressions over a document of about a megabyte of Hungarian
// legal prose, the size of a long contract. The reference rows show what the shortcuts in
// pvx::text::length save over walking ICU's character iterator (the engine it defers to) and
// over QTextBoundaryFinder.
#include "common/Regex.h"
#include "common/Text.h"

#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <benchmark/benchmark.h>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>

namespace {

// About a million UTF-16 units of Hungarian-looking text: accented words, section references,
// CR LF line ends, now and then a combining mark, an emoji with a skin tone or a flag. Built from
// a fixed seed so every run measures the same text.
const QString &document()
{
    // Built on the first call and kept for the whole run. The rows take the text before their
    // timing loop, so the building falls outside the measured time.
    static const QString text = [] {
        // One word is written with U+0301 after the plain vowel: it holds 12 UTF-16 units but 9
        // characters, so counting units would give a wrong length.
        const QStringList words = {
            QStringLiteral(u"árvíztűrő"),
            QStringLiteral(u"tükörfúrógép"),
            QStringLiteral(u"szerződés"),
            QStringLiteral(u"felek"),
            QStringLiteral(u"kötelezettség"),
            QStringLiteral(u"bíróság"),
            QStringLiteral(u"határidő"),
            QStringLiteral(u"jogszabály"),
            QStringLiteral(u"kártérítés"),
            QStringLiteral(u"Ptk."),
            QStringLiteral(u"6:22."),
            QStringLiteral(u"§"),
            QStringLiteral(u"a"),
            QStringLiteral(u"az"),
            QStringLiteral(u"és"),
            QStringLiteral(u"hogy"),
            QStringLiteral(u"nem"),
            QStringLiteral(u"őrző"),
            QStringLiteral(u"ÜGYFÉL"),
            QStringLiteral(u"Munkáltató"),
            QStringLiteral(u"e\u0301rtesi\u0301te\u0301s"),
            QStringLiteral(u"bekezdés"),
            QStringLiteral(u"pont"),
            QStringLiteral(u"2024."),
        };
        // Each entry is a single character to the reader but several UTF-16 units: 4 for the thumb
        // with its skin tone, 4 for the flag, 8 for the family joined by U+200D.
        const QStringList rare = {
            QStringLiteral(u"\U0001F44D\U0001F3FD"),
            QStringLiteral(u"\U0001F1ED\U0001F1FA"),
            QStringLiteral(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"),
        };
        quint32 state = 20240229;
        // Unsigned arithmetic wraps at 2^32, which the generator relies on. The low 8 bits are
        // dropped because they repeat after a short period in such a generator. The result lies in
        // 0 to bound - 1, so bound must not be zero.
        const auto nextRandom = [&state](quint32 bound) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % bound;
        };
        QString result;
        // The loop overshoots a million by at most one word and its separator, so the reserve
        // spares every reallocation.
        result.reserve(1'050'000);
        while (result.size() < 1'000'000) {
            result += words.at(static_cast<qsizetype>(nextRandom(static_cast<quint32>(words.size()))));
            // Out of 1000 rolls, 40 end a sentence with CR LF, 60 add a comma, 4 add a rare emoji
            // and the other 896 a plain space.
            const quint32 roll = nextRandom(1000);
            if (roll < 40)
                result += QStringLiteral(".\r\n");
            else if (roll < 100)
                result += QStringLiteral(", ");
            else if (roll < 104)
                result += QLatin1Char(' ')
                    + rare.at(static_cast<qsizetype>(nextRandom(static_cast<quint32>(rare.size())))) + QLatin1Char(' ');
            else
                result += QLatin1Char(' ');
        }
        return result;
    }();
    return text;
}

void setBytes(benchmark::State &state)
{
    // Two bytes per UTF-16 unit, so the rate refers to the text in memory, not to its UTF-8 size.
    // Call it after the loop, when the iteration count is final.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * document().size() * 2);
}

void BM_TextLength(benchmark::State &state)
{
    const QString &text = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(pvx::text::length(text));
    setBytes(state);
}
BENCHMARK(BM_TextLength)->Unit(benchmark::kMillisecond);

void BM_ReferenceIcuCharacterIterator(benchmark::State &state)
{
    const QString &text = document();
    UErrorCode status = U_ZERO_ERROR;
    // Created once, outside the loop, so that loading the break rules is not timed.
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    for (auto _ : state) {
        UText utext = UTEXT_INITIALIZER;
        // The UText reads the string's own buffer without copying it, so the text must outlive the
        // walk.
        utext_openUChars(&utext, reinterpret_cast<const UChar *>(text.constData()), text.size(), &status);
        iterator->setText(&utext, status);
        qsizetype count = 0;
        // Each call returns the end of one character, and DONE follows the last: "ab" gives 1, 2,
        // DONE, a count of 2.
        for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next())
            ++count;
        utext_close(&utext);
        benchmark::DoNotOptimize(count);
    }
    setBytes(state);
}
BENCHMARK(BM_ReferenceIcuCharacterIterator)->Unit(benchmark::kMillisecond);

void BM_ReferenceQTextBoundaryFinder(benchmark::State &state)
{
    const QString &text = document();
    for (auto _ : state) {
        // A finder that has reached the end is used up, so every iteration needs a new one and its
        // construction is part of the time.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        qsizetype count = 0;
        while (finder.toNextBoundary() != -1)
            ++count;
        benchmark::DoNotOptimize(count);
    }
    setBytes(state);
}
BENCHMARK(BM_ReferenceQTextBoundaryFinder)->Unit(benchmark::kMillisecond);

void BM_TextPrefixHalf(benchmark::State &state)
{
    const QString &text = document();
    // Counted before the loop, so only the cutting is timed.
    const qsizetype half = pvx::text::length(text) / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(pvx::text::prefix(text, half));
}
BENCHMARK(BM_TextPrefixHalf)->Unit(benchmark::kMillisecond);

void BM_TextSuffix800(benchmark::State &state)
{
    const QString &text = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(pvx::text::suffix(text, 800));
}
BENCHMARK(BM_TextSuffix800)->Unit(benchmark::kMicrosecond);

void BM_TextTrimmed(benchmark::State &state)
{
    // Both ends get mixed white space, including a no-break and an ideographic space. The joined
    // copy is made once, untimed.
    const QString text = QStringLiteral(u" \u00A0\r\n") + document() + QStringLiteral(u"\u3000\t ");
    for (auto _ : state)
        benchmark::DoNotOptimize(pvx::text::trimmed(text));
}
BENCHMARK(BM_TextTrimmed)->Unit(benchmark::kMicrosecond);

void BM_RegexCountCitations(benchmark::State &state)
{
    const QString &text = document();
    // Compiled outside the loop. A match needs "Ptk." followed by "6:22." with a plain space
    // between them; a comma or a second full stop breaks it.
    const pvx::Regex regex(QStringLiteral(u"(?i)\\bptk\\.?\\s*(\\d+):(\\d+)"));
    for (auto _ : state)
        benchmark::DoNotOptimize(regex.count(text));
    setBytes(state);
}
BENCHMARK(BM_RegexCountCitations)->Unit(benchmark::kMillisecond);

void BM_RegexAllMatchesCaseInsensitive(benchmark::State &state)
{
    const QString &text = document();
    // All three words are in the word list in this spelling, so about one word in eight matches.
    const pvx::Regex regex(QStringLiteral(u"szerződés|határidő|őrző"), pvx::Regex::Option::caseInsensitive);
    for (auto _ : state)
        benchmark::DoNotOptimize(regex.allMatches(text));
    setBytes(state);
}
BENCHMARK(BM_RegexAllMatchesCaseInsensitive)->Unit(benchmark::kMillisecond);

void BM_RegexLookBehind(benchmark::State &state)
{
    const QString &text = document();
    // In "6:22." the 6 fails because a colon follows it, while 22 matches: the colon before it is
    // no word character. "2024." matches too.
    const pvx::Regex regex(QStringLiteral(u"(?<!\\w)\\d+(?=\\.)"));
    for (auto _ : state)
        benchmark::DoNotOptimize(regex.count(text));
    setBytes(state);
}
BENCHMARK(BM_RegexLookBehind)->Unit(benchmark::kMillisecond);

void BM_RegexReplaceWhitespace(benchmark::State &state)
{
    const QString &text = document();
    // Single spaces match as well, so nearly every word brings a replacement; CR LF becomes one
    // space.
    const pvx::Regex regex(QStringLiteral("\\s+"));
    for (auto _ : state)
        benchmark::DoNotOptimize(regex.replaceAll(text, QStringLiteral(" ")));
    setBytes(state);
}
BENCHMARK(BM_RegexReplaceWhitespace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
