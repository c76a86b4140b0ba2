/*
 * Pins down how the Regex wrapper behaves: case folding, Unicode classes, options, match ranges,
 * groups, replacement templates, escaping and shared use by threads. Most tests come in pairs,
 * where a _data slot fills a table and Qt Test then runs the slot of the same name once for each
 * row. Positions are counted in UTF-16 units throughout, and spans() shortens match lists to
 * "start:length" strings for comparison. matcherAgreesWithScans() runs a Matcher and firstMatch()
 * over the same text and demands equal answers at every position, in both the look-behind and the
 * all-matches tests.
 */
#include "common/Regex.h"
#include "support/TestMain.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Regex {

using pvx::Regex;

namespace {

// "start:length" of every match, for compact expectations.
QStringList spans(const QList<Regex::Match> &matches)
{
    QStringList result;
    for (const Regex::Match &match : matches)
        result << QStringLiteral("%1:%2").arg(match.start()).arg(match.length());
    return result;
}

// At every position (and just outside the text) a Matcher finds a match exactly where a scan from
// that position finds one beginning there, with the same end.
void matcherAgreesWithScans(const Regex &regex, const QString &text)
{
    Regex::Matcher matcher(regex, text);
    // Every unit is tried, the middle of a surrogate pair included, plus one position before the
    // text and one after it.
    for (qsizetype at = -1; at <= text.size() + 1; ++at) {
        // firstMatch() treats a negative start as 0 and could report a match there, so the
        // expected answer for -1 is set by hand to no match.
        const std::optional<Regex::Match> scanned = at < 0 ? std::nullopt : regex.firstMatch(text, at);
        qsizetype end = -1;
        const bool found = matcher.matchAt(at, &end);
        // The scan may run on and find a match further along; only one that begins exactly at this
        // position counts for the Matcher.
        QCOMPARE(found, scanned.has_value() && scanned->start() == at);
        if (found)
            QCOMPARE(end, scanned->end());
    }
}

}  // namespace

class TestRegex : public QObject
{
    Q_OBJECT

private slots:
    void caseInsensitiveFolding_data();
    void caseInsensitiveFolding();
    void unicodeClasses_data();
    void unicodeClasses();
    void rangesAreUtf16Units();
    void lookBehind_data();
    void lookBehind();
    void options_data();
    void options();
    void invalidPattern_data();
    void invalidPattern();
    void allMatches_data();
    void allMatches();
    void firstMatchFrom_data();
    void firstMatchFrom();
    void groups();
    void namedGroups();
    void matchKeepsItsText();
    void replaceAll_data();
    void replaceAll();
    void escapedTemplateIsInsertedLiterally_data();
    void escapedTemplateIsInsertedLiterally();
    void escapedPattern_data();
    void escapedPattern();
    void oneRegexFromSeveralThreads();
};

// Folding must join the capital and small forms of one letter and nothing more: "ő" matches "Ő",
// but "o" does not match "ő", and a Cyrillic letter does not match the Latin one that looks like
// it. The option and the inline (?i) are both tried.
void TestRegex::caseInsensitiveFolding_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Regex::Options>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");

    const Regex::Options none;
    const Regex::Options ci = Regex::Option::caseInsensitive;
    QTest::newRow("Hungarian sentence, option")
        << QStringLiteral(u"árvíztűrő tükörfúrógép") << ci << QStringLiteral(u"ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP") << true;
    QTest::newRow("o double acute, inline") << QStringLiteral(u"(?i)ő") << none << QStringLiteral(u"Ő") << true;
    QTest::newRow("U double acute, inline") << QStringLiteral(u"(?i)Ű") << none << QStringLiteral(u"ű") << true;
    QTest::newRow("a acute in a class") << QStringLiteral(u"(?i)[á]+") << none << QStringLiteral(u"ÁÁ") << true;
    QTest::newRow("Cyrillic word") << QStringLiteral(u"(?i)привет") << none << QStringLiteral(u"ПРИВЕТ") << true;
    QTest::newRow("Cyrillic capitals to small") << QStringLiteral(u"ДЕЛО") << ci << QStringLiteral(u"дело") << true;
    QTest::newRow("Cyrillic yo") << QStringLiteral(u"(?i)ё") << none << QStringLiteral(u"Ё") << true;
    QTest::newRow("no accent folding: o vs ő") << QStringLiteral(u"(?i)o") << none << QStringLiteral(u"ő") << false;
    QTest::newRow("no accent folding: u vs ű") << QStringLiteral(u"(?i)u") << none << QStringLiteral(u"Ű") << false;
    QTest::newRow("case matters without the option") << QStringLiteral(u"ő") << none << QStringLiteral(u"Ő") << false;
    QTest::newRow("Cyrillic e is not Latin e") << QStringLiteral(u"(?i)е") << none << QStringLiteral("E") << false;
}

void TestRegex::caseInsensitiveFolding()
{
    QFETCH(QString, pattern);
    QFETCH(Regex::Options, options);
    QFETCH(QString, text);
    QFETCH(bool, matches);

    const Regex regex(pattern, options);
    QVERIFY2(regex.isValid(), qPrintable(regex.errorString()));
    QCOMPARE(regex.matches(text), matches);
    // The whole text has to be captured, so a match that folds only some of the letters does not
    // pass. The optional holds a value here, since matches() has just returned true.
    if (matches)
        QCOMPARE(regex.firstMatch(text)->captured(), text);
}

void TestRegex::unicodeClasses_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<QString>("captured");

    QTest::newRow("\\w with Hungarian letters") << QStringLiteral("\\w+") << QStringLiteral(u"—tükörfúrógép!")
                                                << qsizetype(1) << QStringLiteral(u"tükörfúrógép");
    QTest::newRow("\\w with Cyrillic") << QStringLiteral("\\w+") << QStringLiteral(u"«Привет»") << qsizetype(1)
                                       << QStringLiteral(u"Привет");
    QTest::newRow("\\d with Arabic-Indic digits")
        << QStringLiteral("\\d+") << QStringLiteral(u"no. ٣٤٥") << qsizetype(4) << QStringLiteral(u"٣٤٥");
    QTest::newRow("\\s with no-break and em space") << QStringLiteral("\\s+") << QStringLiteral(u"a\u00A0\u2003b")
                                                    << qsizetype(1) << QStringLiteral(u"\u00A0\u2003");
    // The start at 4 shows that "ő" counts as a word character. If it did not, there would be a
    // boundary between "t" and "ő", and the pattern would already match at 1, inside "tőr".
    QTest::newRow("\\b around accented word")
        << QStringLiteral(u"\\bőr\\b") << QStringLiteral(u"tőr őr") << qsizetype(4) << QStringLiteral(u"őr");
    // The same trap at the start of a word only: "út" inside "kút" begins at 1 but has a letter
    // before it, so the match is the separate word at 4.
    QTest::newRow("\\b before an accented letter")
        << QStringLiteral(u"\\bút") << QStringLiteral(u"kút út") << qsizetype(4) << QStringLiteral(u"út");
    // The second \b falls between "k" and the full stop, and the optional stop is then taken into
    // the match, giving "Ptk." with its dot.
    QTest::newRow("legal abbreviation") << QStringLiteral("(?i)\\bptk\\b\\.?") << QStringLiteral("a Ptk. 6:1")
                                        << qsizetype(2) << QStringLiteral("Ptk.");
}

void TestRegex::unicodeClasses()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(QString, captured);

    // The Regex is a temporary that is gone after this statement, so the match has to remain
    // usable without it.
    const std::optional<Regex::Match> match = Regex(pattern).firstMatch(text);
    QVERIFY(match);
    QCOMPARE(match->start(), start);
    QCOMPARE(match->captured(), captured);
}

void TestRegex::rangesAreUtf16Units()
{
    // The thumbs-up and its skin tone are two UTF-16 units each.
    const QString text = QStringLiteral(u"\U0001F44D\U0001F3FD Ptk. 6:22");
    const std::optional<Regex::Match> match = Regex(QStringLiteral("(\\d+):(\\d+)")).firstMatch(text);
    QVERIFY(match);
    // The two emoji parts fill units 0-3, the space is 4, "Ptk." is 5-8 and another space is 9, so
    // "6:22" covers 10 up to but not including 14. Counting characters in place of units would
    // give 8.
    QCOMPARE(match->start(), qsizetype(10));
    QCOMPARE(match->length(), qsizetype(4));
    QCOMPARE(match->end(), qsizetype(14));
    QCOMPARE(match->start(2), qsizetype(12));
    QCOMPARE(text.mid(match->start(), match->length()), QStringLiteral("6:22"));

    const QList<Regex::Match> all = Regex(QStringLiteral(u"ő")).allMatches(QStringLiteral(u"\U0001F600ő\U0001F600ő"));
    // Each emoji takes two units, so the letters stand at 2 and at 2 + 1 + 2 = 5.
    QCOMPARE(spans(all), QStringList({QStringLiteral("2:1"), QStringLiteral("5:1")}));
}

void TestRegex::lookBehind_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("negative: percent not after a digit")
        << QStringLiteral("(?<!\\d)%") << QStringLiteral("5% and %") << QStringList({QStringLiteral("7:1")});
    // A look-behind may vary in length as long as it has an upper limit; \s? makes this one or two
    // units long. The last "4" follows "and ", so it is left out. An unlimited look-behind is
    // among the invalid patterns below.
    QTest::newRow("positive with optional space")
        << QStringLiteral(u"(?<=§\\s?)\\d+") << QStringLiteral(u"§12 and § 3 and 4")
        << QStringList({QStringLiteral("1:2"), QStringLiteral("10:1")});
    QTest::newRow("after an abbreviation") << QStringLiteral("(?<=\\bPtk\\. )\\d+:\\d+")
                                           << QStringLiteral("Ptk. 6:22, 1:1") << QStringList({QStringLiteral("5:4")});
    QTest::newRow("negative everywhere") << QStringLiteral("(?<![a-z])b") << QStringLiteral("ab cb") << QStringList();
    // The "x" at 2 directly follows the emoji and is refused, so the look-behind has to take both
    // surrogates as one character. The "x" at 4 follows a space.
    QTest::newRow("negative after an emoji") << QStringLiteral(u"(?<!\U0001F600)x") << QStringLiteral(u"\U0001F600x x")
                                             << QStringList({QStringLiteral("4:1")});
}

void TestRegex::lookBehind()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    const Regex regex(pattern);
    QVERIFY2(regex.isValid(), qPrintable(regex.errorString()));
    QCOMPARE(spans(regex.allMatches(text)), expected);
    // Look-behind needs the text before the tried position, so the Matcher has to see it too, even
    // when asked about one place only.
    matcherAgreesWithScans(regex, text);
}

// Most options appear beside the same pattern and text without them, so each pair shows that the
// option, and not the pattern, makes the difference.
void TestRegex::options_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Regex::Options>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");  // -1: no match

    using O = Regex::Option;
    const Regex::Options none;
    QTest::newRow("caseInsensitive") << QStringLiteral(u"ÁRVÍZ") << Regex::Options(O::caseInsensitive)
                                     << QStringLiteral(u"az árvíz") << qsizetype(3);
    QTest::newRow("case-sensitive by default")
        << QStringLiteral(u"ÁRVÍZ") << none << QStringLiteral(u"az árvíz") << qsizetype(-1);
    // The spaces and everything from # on are dropped from the pattern, which leaves "ab", found
    // at 1.
    QTest::newRow("allowCommentsAndWhitespace")
        << QStringLiteral("a b  # the letters a and b") << Regex::Options(O::allowCommentsAndWhitespace)
        << QStringLiteral("xab") << qsizetype(1);
    QTest::newRow("white space counts by default")
        << QStringLiteral("a b") << none << QStringLiteral("xab") << qsizetype(-1);
    // As a regular expression this would match "axb" at 0; taken literally it first fits at 4.
    QTest::newRow("ignoreMetacharacters") << QStringLiteral("a.b") << Regex::Options(O::ignoreMetacharacters)
                                          << QStringLiteral("axb a.b") << qsizetype(4);
    QTest::newRow("metacharacters by default")
        << QStringLiteral("a.b") << none << QStringLiteral("axb a.b") << qsizetype(0);
    // The parentheses are plain characters here, so they must be in the text, while the letter
    // between them still ignores case.
    QTest::newRow("literal and case-insensitive")
        << QStringLiteral(u"(Ő)") << (O::ignoreMetacharacters | O::caseInsensitive) << QStringLiteral(u"x(ő)")
        << qsizetype(1);
    QTest::newRow("dotMatchesLineSeparators") << QStringLiteral("a.b") << Regex::Options(O::dotMatchesLineSeparators)
                                              << QStringLiteral("a\nb") << qsizetype(0);
    QTest::newRow("dot stops at a line feed by default")
        << QStringLiteral("a.b") << none << QStringLiteral("a\nb") << qsizetype(-1);
    QTest::newRow("anchorsMatchLines") << QStringLiteral("^b$") << Regex::Options(O::anchorsMatchLines)
                                       << QStringLiteral("a\nb\nc") << qsizetype(2);
    QTest::newRow("anchors at the text's ends by default")
        << QStringLiteral("^b$") << none << QStringLiteral("a\nb\nc") << qsizetype(-1);
    // With this option only the line feed ends a line, so the dot may take a carriage return, and
    // in a row below U+2028.
    QTest::newRow("useUnixLineSeparators lets dot take CR")
        << QStringLiteral("a.b") << Regex::Options(O::useUnixLineSeparators) << QStringLiteral("a\rb") << qsizetype(0);
    QTest::newRow("CR ends a line by default")
        << QStringLiteral("a.b") << none << QStringLiteral("a\rb") << qsizetype(-1);
    QTest::newRow("useUnixLineSeparators lets dot take U+2028")
        << QStringLiteral("a.b") << Regex::Options(O::useUnixLineSeparators) << QStringLiteral(u"a\u2028b")
        << qsizetype(0);
    // Unicode word rules do not break at an apostrophe between letters, so no boundary stands
    // before the "t". The plain rule in the next row sees one there and matches at 4.
    QTest::newRow("useUnicodeWordBoundaries keeps can't whole")
        << QStringLiteral("\\bt\\b") << Regex::Options(O::useUnicodeWordBoundaries) << QStringLiteral("can't")
        << qsizetype(-1);
    QTest::newRow("apostrophe is a boundary by default")
        << QStringLiteral("\\bt\\b") << none << QStringLiteral("can't") << qsizetype(4);
}

void TestRegex::options()
{
    QFETCH(QString, pattern);
    QFETCH(Regex::Options, options);
    QFETCH(QString, text);
    QFETCH(qsizetype, start);

    const Regex regex(pattern, options);
    QVERIFY2(regex.isValid(), qPrintable(regex.errorString()));
    QCOMPARE(regex.options(), options);
    const std::optional<Regex::Match> match = regex.firstMatch(text);
    // -1 stands for no match in the table, which keeps the expected value a plain number.
    QCOMPARE(match ? match->start() : qsizetype(-1), start);
}

void TestRegex::invalidPattern_data()
{
    QTest::addColumn<QString>("pattern");

    QTest::newRow("open group") << QStringLiteral("(abc");
    QTest::newRow("open class") << QStringLiteral("[a-");
    QTest::newRow("nothing to repeat") << QStringLiteral("*a");
    QTest::newRow("bad interval") << QStringLiteral("a{2,1}");
    // a+ has no greatest length, which a look-behind must have.
    QTest::newRow("unbounded look-behind") << QStringLiteral("(?<=a+)b");
    QTest::newRow("unfinished group name") << QStringLiteral("(?<name");
}

void TestRegex::invalidPattern()
{
    QFETCH(QString, pattern);

    const Regex regex(pattern);
    QVERIFY(!regex.isValid());
    QVERIFY(!regex.errorString().isEmpty());
    // The pattern text is kept even when it does not compile.
    QCOMPARE(regex.pattern(), pattern);
    // Holds "(abc" as plain text, so falling back to a literal search for the first pattern would
    // be noticed.
    const QString text = QStringLiteral("abc aab (abc b");
    QVERIFY(!regex.firstMatch(text));
    QVERIFY(regex.allMatches(text).isEmpty());
    QVERIFY(!regex.matches(text));
    QCOMPARE(regex.count(text), qsizetype(0));
    // Replacing with an invalid pattern hands the text back unchanged, not empty.
    QCOMPARE(regex.replaceAll(text, QStringLiteral("X")), text);

    // A default-constructed Regex must behave like one whose pattern failed to compile.
    const Regex unset;
    QVERIFY(!unset.isValid());
    QVERIFY(!unset.matches(text));
    QCOMPARE(unset.replaceAll(text, QStringLiteral("X")), text);
}

void TestRegex::allMatches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // The search goes on from the end of each match, so the pairs at 0 and 2 are found, none at 1,
    // and the fifth "a" is left over.
    QTest::newRow("non-overlapping") << QStringLiteral("aa") << QStringLiteral("aaaaa")
                                     << QStringList({QStringLiteral("0:2"), QStringLiteral("2:2")});
    // Nothing matches before "b" at 0, the run is 1-3, and an empty match directly after the run
    // at 4 still counts, as does the one at the end of the text, 5.
    QTest::newRow("empty matches around a run")
        << QStringLiteral("a*") << QStringLiteral("baaac")
        << QStringList({QStringLiteral("0:0"), QStringLiteral("1:3"), QStringLiteral("4:0"), QStringLiteral("5:0")});
    QTest::newRow("empty pattern") << QString() << QStringLiteral("ab")
                                   << QStringList(
                                          {QStringLiteral("0:0"), QStringLiteral("1:0"), QStringLiteral("2:0")});
    // After the empty match at 0 the search moves on by the whole pair, so position 1 between the
    // surrogates is never reported.
    QTest::newRow("empty matches step over a surrogate pair")
        << QStringLiteral("x*") << QStringLiteral(u"\U0001F600")
        << QStringList({QStringLiteral("0:0"), QStringLiteral("2:0")});
    // The letters "í" and "ő" count as word characters, so the boundaries lie only around the two
    // words: 0 and 2, then 3 and 5.
    QTest::newRow("word boundaries") << QStringLiteral("\\b") << QStringLiteral(u"hí ők")
                                     << QStringList({QStringLiteral("0:0"), QStringLiteral("2:0"),
                                                     QStringLiteral("3:0"), QStringLiteral("5:0")});
    QTest::newRow("no match") << QStringLiteral("z") << QStringLiteral("abc") << QStringList();
    // An empty text still has one position, so a pattern that can match nothing is found in it
    // once.
    QTest::newRow("empty text, empty match")
        << QStringLiteral("^") << QString() << QStringList({QStringLiteral("0:0")});
}

void TestRegex::allMatches()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    const Regex regex(pattern);
    QVERIFY2(regex.isValid(), qPrintable(regex.errorString()));
    QCOMPARE(spans(regex.allMatches(text)), expected);
    // count() and matches() have to agree with the list from allMatches(), empty matches included.
    QCOMPARE(regex.count(text), qsizetype(expected.size()));
    QCOMPARE(regex.matches(text), !expected.isEmpty());

    matcherAgreesWithScans(regex, text);
}

void TestRegex::firstMatchFrom_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("start");  // -1: no match

    QTest::newRow("skips earlier matches")
        << QStringLiteral("ab") << QStringLiteral("ab ab ab") << qsizetype(1) << qsizetype(3);
    QTest::newRow("match at from") << QStringLiteral("ab") << QStringLiteral("ab ab ab") << qsizetype(3)
                                   << qsizetype(3);
    QTest::newRow("negative from is 0") << QStringLiteral("ab") << QStringLiteral("ab ab") << qsizetype(-4)
                                        << qsizetype(0);
    QTest::newRow("from at the end") << QStringLiteral("ab") << QStringLiteral("ab") << qsizetype(2) << qsizetype(-1);
    // The end of the text is a valid place to start from, and an empty match may lie there.
    QTest::newRow("empty match at the end")
        << QStringLiteral("$") << QStringLiteral("ab") << qsizetype(2) << qsizetype(2);
    // b* can match nothing anywhere, yet a start beyond the text gives no match; it is not pulled
    // back to the end as a negative one is raised to 0.
    QTest::newRow("from past the end") << QStringLiteral("b*") << QStringLiteral("ab") << qsizetype(9) << qsizetype(-1);
    // The starting position limits where a match may begin, not what the pattern may look at: the
    // "a" at 0 is still visible.
    QTest::newRow("look-behind sees text before from")
        << QStringLiteral("(?<=a)b") << QStringLiteral("ab") << qsizetype(1) << qsizetype(1);
    // For the same reason ^ means the start of the text and not the starting position, although an
    // "a" stands at 2.
    QTest::newRow("^ does not match at from")
        << QStringLiteral("^a") << QStringLiteral("a a") << qsizetype(2) << qsizetype(-1);
}

void TestRegex::firstMatchFrom()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, start);

    const std::optional<Regex::Match> match = Regex(pattern).firstMatch(text, from);
    QCOMPARE(match ? match->start() : qsizetype(-1), start);
}

void TestRegex::groups()
{
    const Regex regex(QStringLiteral("(a)|(b)(x)?"));
    QCOMPARE(regex.groupCount(), 3);

    // The "b" at 1 matches through the second alternative, so group 1 is skipped and the optional
    // group 3 finds no "x".
    const std::optional<Regex::Match> match = regex.firstMatch(QStringLiteral("-b"));
    QVERIFY(match);
    QCOMPARE(match->groupCount(), 3);
    // Group 1 took no part: the platform's "not found" range, and no text.
    QCOMPARE(match->start(1), qsizetype(-1));
    QCOMPARE(match->end(1), qsizetype(-1));
    QCOMPARE(match->length(1), qsizetype(0));
    QVERIFY(!match->hasCaptured(1));
    QVERIFY(match->captured(1).isEmpty());
    QCOMPARE(match->start(2), qsizetype(1));
    QCOMPARE(match->captured(2), QStringLiteral("b"));
    // (x)? was passed over as a whole, so it took no part; compare (x*) below, which takes part
    // with an empty text.
    QVERIFY(!match->hasCaptured(3));
    // A group the pattern does not have is treated the same way.
    QCOMPARE(match->start(7), qsizetype(-1));
    // A negative group number is also answered as a group that is not there.
    QCOMPARE(match->length(-1), qsizetype(0));

    // An optional group that matched nothing did take part.
    const std::optional<Regex::Match> empty = Regex(QStringLiteral("a(x*)b")).firstMatch(QStringLiteral("ab"));
    QVERIFY(empty && empty->hasCaptured(1));
    QCOMPARE(empty->start(1), qsizetype(1));
    QCOMPARE(empty->length(1), qsizetype(0));
}

void TestRegex::namedGroups()
{
    const Regex regex(QStringLiteral("(?<code>[A-Z]+)-(?<number>\\d+)"));
    const std::optional<Regex::Match> match = regex.firstMatch(QStringLiteral("see UCC-10"));
    QVERIFY(match);
    QCOMPARE(match->captured(QStringLiteral("code")), QStringLiteral("UCC"));
    QCOMPARE(match->captured(QStringLiteral("number")), QStringLiteral("10"));
    // Named groups are numbered along with the others by their opening parenthesis, so "number" is
    // 2.
    QCOMPARE(match->groupNumber(QStringLiteral("number")), 2);
    QCOMPARE(match->groupNumber(QStringLiteral("missing")), -1);
    QVERIFY(match->captured(QStringLiteral("missing")).isEmpty());
}

void TestRegex::matchKeepsItsText()
{
    const Regex regex(QStringLiteral("\\d+"));
    std::optional<Regex::Match> match;
    {
        QString text = QStringLiteral("Ptk. 6:22");
        match = regex.firstMatch(text);
        text.replace(u'6', u'9');  // the caller's copy changes and then goes away
    }
    QVERIFY(match);
    // Reads "6" and not "9", so the match must answer from the text as it was when searched.
    QCOMPARE(match->captured(), QStringLiteral("6"));
}

// The templates are C++ literals, so each backslash is written twice: "\\$$1" is the template
// \$$1, a literal dollar sign followed by group 1.
void TestRegex::replaceAll_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("expected");

    QTest::newRow("group reference") << QStringLiteral("(\\d+)%") << QStringLiteral(u"5% és 10%")
                                     << QStringLiteral(u"$1 százalék") << QStringLiteral(u"5 százalék és 10 százalék");
    QTest::newRow("whole match") << QStringLiteral("\\w+") << QStringLiteral(u"ab őz") << QStringLiteral("[$0]")
                                 << QStringLiteral(u"[ab] [őz]");
    QTest::newRow("escaped dollar") << QStringLiteral("(\\d+)%") << QStringLiteral("5%") << QStringLiteral("\\$$1")
                                    << QStringLiteral("$5");
    QTest::newRow("escaped backslash") << QStringLiteral("x") << QStringLiteral("axb") << QStringLiteral("\\\\")
                                       << QStringLiteral("a\\b");
    // A backslash only makes the next character literal; \n in a template gives the letter n and
    // not a line feed.
    QTest::newRow("escaped ordinary letter")
        << QStringLiteral("x") << QStringLiteral("x") << QStringLiteral("\\n") << QStringLiteral("n");
    // A dollar sign refers to a group only when a digit follows; otherwise it stays as it is, also
    // at the end of the template.
    QTest::newRow("dollar without digit")
        << QStringLiteral("x") << QStringLiteral("x") << QStringLiteral("$a$") << QStringLiteral("$a$");
    QTest::newRow("trailing backslash vanishes")
        << QStringLiteral("a") << QStringLiteral("a") << QStringLiteral("x\\") << QStringLiteral("x");
    // Each match fills one of the two groups and the other gives empty text, so the results are
    // <a> and <b>.
    QTest::newRow("group that took no part")
        << QStringLiteral("(a)|(b)") << QStringLiteral("ab") << QStringLiteral("<$1$2>") << QStringLiteral("<a><b>");
    QTest::newRow("group the pattern lacks")
        << QStringLiteral("(a)") << QStringLiteral("a") << QStringLiteral("[$2]") << QStringLiteral("[]");
    // How many digits are read depends on the groups in the pattern. With one group there is no
    // group 10, so $10 is group 1 followed by a plain 0: "a0".
    QTest::newRow("one digit with fewer than ten groups")
        << QStringLiteral("(a)") << QStringLiteral("a") << QStringLiteral("$10") << QStringLiteral("a0");
    // With ten groups two digits are read: $10 gives "j", and $01 is group 1, the same as $1.
    QTest::newRow("two digits with ten groups")
        << QStringLiteral("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)") << QStringLiteral("abcdefghij")
        << QStringLiteral("$10-$1-$01") << QStringLiteral("j-a-a");
    // The empty matches at 0, 1 and 2 each insert a dash, and the letters between them are copied
    // over.
    QTest::newRow("empty matches") << QStringLiteral("x*") << QStringLiteral("ab") << QStringLiteral("-")
                                   << QStringLiteral("-a-b-");
    QTest::newRow("surrogate pairs intact") << QStringLiteral(u"ő") << QStringLiteral(u"\U0001F600ő\U0001F600")
                                            << QStringLiteral(u"Ő") << QStringLiteral(u"\U0001F600Ő\U0001F600");
    // Captured text keeps the case it had in the searched text, so each pair is swapped in its own
    // case.
    QTest::newRow("case-insensitive swap") << QStringLiteral(u"(?i)(ű)(ő)") << QStringLiteral(u"ŰŐ űő")
                                           << QStringLiteral("$2$1") << QStringLiteral(u"ŐŰ őű");
    QTest::newRow("no match leaves the text")
        << QStringLiteral("q") << QStringLiteral(u"árvíz!") << QStringLiteral("$0$0") << QStringLiteral(u"árvíz!");
    // Runs of five and of seven asterisks are each replaced once as a whole; a run of two is below
    // the minimum and stays.
    QTest::newRow("runs of asterisks") << QStringLiteral("\\*{5,}") << QStringLiteral("a ***** b ** c *******")
                                       << QStringLiteral("___") << QStringLiteral("a ___ b ** c ___");
}

void TestRegex::replaceAll()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QString, templ);
    QFETCH(QString, expected);

    const Regex regex(pattern);
    QVERIFY2(regex.isValid(), qPrintable(regex.errorString()));
    QCOMPARE(regex.replaceAll(text, templ), expected);
}

void TestRegex::escapedTemplateIsInsertedLiterally_data()
{
    QTest::addColumn<QString>("replacement");

    QTest::newRow("dollars and digits") << QStringLiteral("$1 costs $0.50");
    // Ends in a backslash, which would vanish from an unescaped template, as a replaceAll row
    // shows.
    QTest::newRow("backslashes") << QStringLiteral("C:\\temp\\$x\\");
    QTest::newRow("plain") << QStringLiteral(u"őrült ünnep");
}

void TestRegex::escapedTemplateIsInsertedLiterally()
{
    QFETCH(QString, replacement);
    // The group is there on purpose: unescaped, $1 and $0 would both insert "X", and the first row
    // would come out as "X costs X.50".
    const Regex regex(QStringLiteral("(X)"));
    QCOMPARE(regex.replaceAll(QStringLiteral("aXb"), Regex::escapedTemplate(replacement)),
             QStringLiteral("a") + replacement + QStringLiteral("b"));
}

// In several rows the text begins with something the unescaped pattern would match, so a start
// after 0 shows that the escaping worked. For example, a.b* would find "aab" at 0, while the
// literal stands at 4.
void TestRegex::escapedPattern_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");

    QTest::newRow("dot and star") << QStringLiteral("a.b*") << QStringLiteral("aab a.b*") << qsizetype(4);
    QTest::newRow("groups and slash") << QStringLiteral("(N/A)") << QStringLiteral("N/A (N/A)") << qsizetype(4);
    QTest::newRow("anchors and alternation") << QStringLiteral("^x|y$") << QStringLiteral("x ^x|y$") << qsizetype(2);
    QTest::newRow("class and interval") << QStringLiteral("[ab]{2}?+") << QStringLiteral("ab [ab]{2}?+")
                                        << qsizetype(3);
    // Unescaped, \d would match the digit at 0.
    QTest::newRow("backslash") << QStringLiteral("\\d") << QStringLiteral("1 \\d") << qsizetype(2);
    QTest::newRow("closing bracket alone") << QStringLiteral("a]") << QStringLiteral("a]") << qsizetype(0);
}

void TestRegex::escapedPattern()
{
    QFETCH(QString, literal);
    QFETCH(QString, text);
    QFETCH(qsizetype, start);

    const Regex regex(Regex::escapedPattern(literal));
    QVERIFY2(regex.isValid(), qPrintable(regex.errorString()));
    const std::optional<Regex::Match> match = regex.firstMatch(text);
    QVERIFY(match);
    QCOMPARE(match->start(), start);
    QCOMPARE(match->captured(), literal);
    // Fixes the exact escaped form, in which the slash gets a backslash although the pattern would
    // match without one.
    QCOMPARE(Regex::escapedPattern(QStringLiteral("(N/A)")), QStringLiteral("\\(N\\/A\\)"));
}

void TestRegex::oneRegexFromSeveralThreads()
{
    // The look-behind rejects a number glued to a word, and (?i) applies only to the second
    // alternative. Each match fills one of the two groups, so "<$1$2>" shows whichever took part.
    const Regex regex(QStringLiteral(u"(?<![\\w])(\\d+)\\.\\s?§|(?i)\\b(ő\\w*)"));
    QVERIFY2(regex.isValid(), qPrintable(regex.errorString()));

    // Each thread searches its own text; the expected answers come from one thread first.
    struct Job
    {
        QString text;
        qsizetype count = 0;
        QString replaced;
        QStringList spans;
    };
    std::vector<Job> jobs;
    for (int i = 0; i < 8; ++i) {
        Job job;
        // arg() fills both %1 places with the same single digit. Each job gets its own length,
        // from 200 repetitions up to 459, so the threads do not all search the same text.
        job.text = QStringLiteral(u"%1. § Őrző őz \U0001F600 x%1. § ŐSZ ").arg(i).repeated(200 + 37 * i);
        job.count = regex.count(job.text);
        job.replaced = regex.replaceAll(job.text, QStringLiteral("<$1$2>"));
        job.spans = spans(regex.allMatches(job.text));
        // Each repetition has four matches: the first number with its section sign, "Őrző", "őz"
        // and "ŐSZ". The number after "x" is refused by the look-behind. For i = 0 that makes 200
        // * 4 = 800.
        QCOMPARE(job.count, qsizetype((200 + 37 * i) * 4));
        jobs.push_back(job);
    }

    // The threads only count wrong answers; the single comparison is made on the main thread after
    // they have ended.
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    // The threads keep references to the elements of jobs, so the vector must be complete before
    // the first one starts: a later push_back could move the elements.
    for (const Job &job : jobs) {
        threads.emplace_back([&regex, &job, &failures] {
            const Regex copy = regex;  // copies share the compiled pattern
            for (int round = 0; round < 30; ++round) {
                // Even rounds use the shared object and odd rounds this thread's copy, 15 of each,
                // so both ways of sharing are under load at once.
                const Regex &use = round % 2 ? copy : regex;
                if (use.count(job.text) != job.count
                    || use.replaceAll(job.text, QStringLiteral("<$1$2>")) != job.replaced
                    || spans(use.allMatches(job.text)) != job.spans)
                    ++failures;
            }
        });
    }
    // Joining has to come before the function ends, since the threads refer to its locals and
    // destroying a joinable std::thread ends the program. It also makes the count below final.
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(failures.load(), 0);
}

PVX_GUILESS_TEST_MAIN(TestRegex)

} // namespace tst_Regex

#include "tst_Regex.moc"
