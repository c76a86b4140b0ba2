/*
 * Checks the text helpers that count, cut, trim, compare and hash strings by user-perceived
 * characters, code points or UTF-8 bytes, where plain QString calls work in UTF-16 units. Most
 * helpers have a table of rows in a _data function and a short slot that runs once per row. The
 * character functions are also held against ICU on random text, against each other at each cut of
 * one string, on a long text and from several threads. Comparison is checked against the UCS-4
 * form as well, and hashes against fixed digests.
 */
#include "common/Text.h"
#include "support/TestMain.h"

#include <QRandomGenerator>
#include <QtTest>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Text {

using namespace pvx;

namespace {

// Character boundaries straight from ICU's character iterator, with nothing in between: the
// yardstick for text::length, prefix and suffix, which take shortcuts on the way.
QList<qsizetype> icuBoundaries(const QString &text)
{
    // The root locale keeps the result independent of the language set on the machine.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText utext = UTEXT_INITIALIZER;
    // The UText refers to the string's own buffer without copying it, so the text has to stay
    // alive and unchanged until utext_close.
    utext_openUChars(&utext, reinterpret_cast<const UChar *>(text.constData()), text.size(), &status);
    iterator->setText(&utext, status);
    QList<qsizetype> result;
    // next() moves past the boundary at 0, so the list holds the end offset of each character in
    // UTF-16 units and its size is the character count. "e" + U+0301 + "a" gives 2 and 3; empty
    // text gives an empty list.
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next())
        result << at;
    utext_close(&utext);
    return result;
}

// Code points above U+FFFF become surrogate pairs here, so the string can have more units than the
// vector has entries.
QString fromCodePoints(const std::vector<char32_t> &codePoints)
{
    return QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
}

// Four people held together by three joiners: 7 code points and 11 UTF-16 units, yet one
// character.
const QString family = QStringLiteral(u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
// A flag is a pair of regional indicators, 4 UTF-16 units in all.
const QString hungarianFlag = QStringLiteral(u"\U0001F1ED\U0001F1FA");
const QString germanFlag = QStringLiteral(u"\U0001F1E9\U0001F1EA");
const QString thumbsUpMedium = QStringLiteral(u"\U0001F44D\U0001F3FD");

}  // namespace

// Qt Test finds the slots by name and feeds each one from the _data slot of the same name. A new
// table therefore needs both declarations here, with matching names.
class TestText : public QObject
{
    Q_OBJECT

private slots:
    void length_data();
    void length();
    void boundariesAgreeWithIcuOnMixedText();
    void lengthOfLongText();
    void lengthFromSeveralThreads();
    void prefix_data();
    void prefix();
    void suffix_data();
    void suffix();
    void prefixAndSuffixNeverSplitACharacter();
    void utf16OffsetOfCharacter_data();
    void utf16OffsetOfCharacter();
    void trimmed_data();
    void trimmed();
    void trimmedSpacesAndTabs_data();
    void trimmedSpacesAndTabs();
    void normalizedLineEnds_data();
    void normalizedLineEnds();
    void codePointCompare_data();
    void codePointCompare();
    void codePointSortDiffersFromUtf16Sort();
    void stableHash_data();
    void stableHash();
};

// The expected numbers are user-perceived characters, not units or code points. The rows go
// through the joining rules one at a time, with neighbours that must stay apart next to those that
// must merge.
void TestText::length_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("expected");

    QTest::newRow("empty") << QString() << qsizetype(0);
    QTest::newRow("ascii") << QStringLiteral("Parlavox") << qsizetype(8);
    QTest::newRow("precomposed Hungarian") << QStringLiteral(u"árvíztűrő") << qsizetype(9);
    QTest::newRow("e + combining acute") << QStringLiteral(u"e\u0301") << qsizetype(1);
    QTest::newRow("two combining marks") << QStringLiteral(u"o\u0308\u0301x") << qsizetype(2);
    QTest::newRow("decomposed Cyrillic short i") << QStringLiteral(u"\u0438\u0306") << qsizetype(1);
    QTest::newRow("CR LF") << QStringLiteral("\r\n") << qsizetype(1);
    QTest::newRow("CR LF between letters") << QStringLiteral("a\r\nb") << qsizetype(3);
    // Only a CR directly before an LF joins it: lone CR, then the pair, then lone LF make 3.
    QTest::newRow("CR, CR LF, LF") << QStringLiteral("\r\r\n\n") << qsizetype(3);
    QTest::newRow("LF CR is two") << QStringLiteral("\n\r") << qsizetype(2);
    QTest::newRow("ZWJ family") << family << qsizetype(1);
    QTest::newRow("ZWJ family between letters") << QStringLiteral("a") + family + QStringLiteral("b") << qsizetype(3);
    QTest::newRow("flag") << hungarianFlag << qsizetype(1);
    QTest::newRow("two flags") << hungarianFlag + germanFlag << qsizetype(2);
    // Indicators pair up from the left, so three of them make one flag and one leftover.
    QTest::newRow("odd regional indicator") << hungarianFlag + QStringLiteral(u"\U0001F1E9") << qsizetype(2);
    QTest::newRow("skin tone") << thumbsUpMedium << qsizetype(1);
    QTest::newRow("skin tone in ZWJ sequence")
        << QStringLiteral(u"\U0001F469\U0001F3FD\u200D\U0001F4BB") << qsizetype(1);
    QTest::newRow("rainbow flag") << QStringLiteral(u"\U0001F3F3\uFE0F\u200D\U0001F308") << qsizetype(1);
    // One flag followed by six tag characters: 7 code points and 14 units that count once.
    QTest::newRow("tag sequence flag") << QStringLiteral(
        u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F")
                                       << qsizetype(1);
    QTest::newRow("keycap") << QStringLiteral(u"#\uFE0F\u20E3") << qsizetype(1);
    QTest::newRow("Hangul jamo") << QStringLiteral(u"\u1100\u1161\u11A8") << qsizetype(1);
    QTest::newRow("Devanagari conjunct") << QStringLiteral(u"\u0915\u094D\u0937\u093F") << qsizetype(1);
    QTest::newRow("Thai spacing mark") << QStringLiteral(u"\u0E01\u0E33") << qsizetype(1);
    QTest::newRow("spacing mark after variation selector") << QStringLiteral(u"a\uFE0F\u0E33") << qsizetype(1);
    // The line separator stands alone and joins neither neighbour, so three code points stay three
    // characters.
    QTest::newRow("regional indicator before line separator")
        << QStringLiteral(u"\U0001F1FA\u2028\u0937") << qsizetype(3);
    QTest::newRow("emoji after Devanagari letter") << QStringLiteral(u"\u0915\U0001F469\uFE0F") << qsizetype(2);
    // A high surrogate without its partner counts as a character of its own and must not swallow
    // the letter after it.
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + QStringLiteral("a") << qsizetype(2);
    // "Szia " is 5, the waving hand with its skin tone 1, "! " 2, the accented capital 1, CR LF 1
    // and "ok" 2, which makes 12.
    QTest::newRow("mixed sentence") << QStringLiteral(u"Szia \U0001F44B\U0001F3FD! \u0150\r\nok") << qsizetype(12);
}

void TestText::length()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, expected);
    // Name lookup before "::" skips variables, so text:: still means the namespace although a
    // local variable is called text too.
    QCOMPARE(text::length(text), expected);
}

void TestText::boundariesAgreeWithIcuOnMixedText()
{
    // Plain letters right next to marks, joiners, pictographs, Hangul, Indic letters and CR: the
    // places where taking a shortcut past ICU would go wrong first.
    const std::vector<char32_t> pool = {
        U'a',          U'\u00E1',     U'\u0151',     U'\u0416',     U' ',          U'\t',         U'\r',
        U'\n',         U'\u0085',     U'\u00A9',     U'\u00AD',     U'\u0301',     U'\u200D',     U'\u200C',
        U'\uFE0F',     U'\u20E3',     U'#',          U'\u0600',     U'\u0915',     U'\u094D',     U'\u0937',
        U'\u093F',     U'\u0903',     U'\u0E01',     U'\u0E33',     U'\u1100',     U'\u1161',     U'\u11A8',
        U'\uAC00',     U'\uAC01',     U'\u2028',     U'\u00A0',     U'\u3000',     U'\u4E2D',     U'\u2764',
        U'\U0001F468', U'\U0001F469', U'\U0001F3FD', U'\U0001F1ED', U'\U0001F1FA', U'\U0001F525', U'\U000E0067',
        U'\U000E007F', U'\U0001F3F4',
    };
    // The fixed seed gives the same strings on each run, so a failure can be repeated.
    QRandomGenerator random(20240229);
    for (int round = 0; round < 20000; ++round) {
        // bounded(12) yields 0 to 11, so a string has 1 to 12 code points and is never empty.
        std::vector<char32_t> codePoints(1 + random.bounded(12));
        for (char32_t &c : codePoints)
            c = pool[random.bounded(static_cast<quint32>(pool.size()))];
        const QString text = fromCodePoints(codePoints);
        const QList<qsizetype> expected = icuBoundaries(text);

        // The first n characters must end exactly at ICU's boundary number n, so the sizes of the
        // growing prefixes rebuild the whole list.
        QList<qsizetype> viaPrefix;
        for (qsizetype n = 1; n <= expected.size(); ++n)
            viaPrefix << text::prefix(text, n).size();
        // Suffixes are taken from longest to shortest so that their start offsets rise like ICU's
        // list. For boundaries 2 and 3, the suffix of 1 character starts at 3 - 1 = 2, and the
        // empty suffix starts at 3.
        QList<qsizetype> viaSuffix;
        for (qsizetype n = expected.size() - 1; n >= 0; --n)
            viaSuffix << text.size() - text::suffix(text, n).size();

        // Compared by hand rather than with QCOMPARE so that the failing string can be logged
        // before QFAIL leaves the slot.
        if (text::length(text) != expected.size() || viaPrefix != expected || viaSuffix != expected) {
            QStringList units;
            // Logged as hexadecimal units, because joiners, marks and control characters would not
            // show up as text.
            for (const QChar c : text)
                units << QString::number(c.unicode(), 16);
            qWarning() << "units" << units << "ICU" << expected << "prefix" << viaPrefix << "suffix" << viaSuffix;
            QFAIL("character boundaries differ from ICU's");
        }
    }
}

void TestText::lengthOfLongText()
{
    // Several megabytes with a character that needs the full rules every few letters.
    const QString piece = QStringLiteral(u"Árvíztűrő tükörfúrógép, \u00A0ő\u0301 ") + thumbsUpMedium
        + QStringLiteral("\r\n") + hungarianFlag + family;
    // The accented letter followed by U+0301 is one of the 27. The other four are the thumb, CR
    // LF, the flag and the family, so a piece has 31 characters.
    const qsizetype pieceLength = 27 + 4;  // 27 letters, spaces and marks, then four emoji-like characters
    QCOMPARE(text::length(piece), pieceLength);

    // A piece ends with the family and starts with a letter, which do not merge, so the counts
    // simply multiply: 31 * 40000 = 1240000.
    const qsizetype repeats = 40000;
    const QString text = piece.repeated(repeats);
    QCOMPARE(text::length(text), pieceLength * repeats);

    // 800 is not a multiple of 31: 25 pieces make 775 characters, so the cut falls inside a
    // further piece and not at its edge.
    const QString last = text::suffix(text, 800);
    QCOMPARE(text::length(last), qsizetype(800));
    // The length alone would not show altered text, so the piece is also matched against the end
    // of the original.
    QVERIFY(text.endsWith(last));
    const QString first = text::prefix(text, 800);
    QCOMPARE(text::length(first), qsizetype(800));
    QVERIFY(text.startsWith(first));
}

// Eight threads count the same string at once and must all find what the main thread found before
// they started. This would show state shared between calls without protection.
void TestText::lengthFromSeveralThreads()
{
    const QString text =
        (QStringLiteral(u"ő\u0301 ") + family + hungarianFlag + QStringLiteral("\r\nxy")).repeated(5000);
    const qsizetype expected = text::length(text);
    // Seven characters a piece: the marked letter, a space, the family, the flag, CR LF, x and y.
    QCOMPARE(expected, qsizetype(5000 * 7));

    // The vector is sized before any thread starts and never grows, so each thread can write its
    // own element without a lock. An element left at -1 marks a thread that gave up.
    std::vector<qsizetype> results(8, -1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&text, &results, i] {
            qsizetype last = -1;
            for (int round = 0; round < 20; ++round) {
                const qsizetype found = text::length(text);
                // The first round has nothing to compare with; each later one must repeat the
                // count before it.
                if (round > 0 && found != last)
                    return;  // leaves a wrong value behind for the check below
                last = found;
            }
            results[i] = last;
        });
    }
    // All threads are joined before the first QCOMPARE, since that macro may leave the function,
    // and destroying a std::thread that is still joinable ends the program.
    for (std::thread &thread : threads)
        thread.join();
    for (const qsizetype result : results)
        QCOMPARE(result, expected);
}

// n counts characters, so a result can hold more units than n. Zero and negative n give an empty
// string, and n past the end gives the whole text.
void TestText::prefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("combining mark stays") << QStringLiteral(u"e\u0301a") << qsizetype(1) << QStringLiteral(u"e\u0301");
    QTest::newRow("whole flag") << hungarianFlag + germanFlag << qsizetype(1) << hungarianFlag;
    QTest::newRow("whole family") << family + QStringLiteral("x") << qsizetype(1) << family;
    // Two characters but three units: the letter and the unsplit CR LF.
    QTest::newRow("CR LF together") << QStringLiteral("a\r\nb") << qsizetype(2) << QStringLiteral("a\r\n");
    QTest::newRow("skin tone stays") << thumbsUpMedium + QStringLiteral("ok") << qsizetype(1) << thumbsUpMedium;
    QTest::newRow("zero") << QStringLiteral("abc") << qsizetype(0) << QString();
    QTest::newRow("negative") << QStringLiteral("abc") << qsizetype(-3) << QString();
    QTest::newRow("longer than text") << QStringLiteral(u"ab\u0301") << qsizetype(5) << QStringLiteral(u"ab\u0301");
    QTest::newRow("exact length") << QStringLiteral("abc") << qsizetype(3) << QStringLiteral("abc");
}

void TestText::prefix()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, n);
    QFETCH(QString, expected);
    QCOMPARE(text::prefix(text, n), expected);
}

// Mirrors the prefix rows from the other end, with the same limits for n.
void TestText::suffix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole flag") << QStringLiteral("ab") + hungarianFlag << qsizetype(1) << hungarianFlag;
    // Going backwards, the four indicators must still split two and two, not at the last one.
    QTest::newRow("two flags") << hungarianFlag + germanFlag << qsizetype(1) << germanFlag;
    QTest::newRow("whole family") << QStringLiteral("x") + family << qsizetype(1) << family;
    QTest::newRow("CR LF together") << QStringLiteral("a\r\n") << qsizetype(1) << QStringLiteral("\r\n");
    QTest::newRow("combining mark with its base")
        << QStringLiteral(u"xe\u0301") << qsizetype(1) << QStringLiteral(u"e\u0301");
    QTest::newRow("skin tone with its emoji") << QStringLiteral("a") + thumbsUpMedium << qsizetype(1) << thumbsUpMedium;
    QTest::newRow("zero") << QStringLiteral("abc") << qsizetype(0) << QString();
    QTest::newRow("negative") << QStringLiteral("abc") << qsizetype(-1) << QString();
    QTest::newRow("longer than text") << QStringLiteral("abc") << qsizetype(10) << QStringLiteral("abc");
}

void TestText::suffix()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, n);
    QFETCH(QString, expected);
    QCOMPARE(text::suffix(text, n), expected);
}

// Cuts one string at each character position, both ends included, and checks that the head and the
// tail fit together without loss or overlap.
void TestText::prefixAndSuffixNeverSplitACharacter()
{
    const QString text = QStringLiteral(u"\u0150s e\u0301 ") + family + QStringLiteral("\r\n") + hungarianFlag
        + germanFlag + thumbsUpMedium + QStringLiteral(u"\u1100\u1161\u11A8 z");
    const qsizetype total = text::length(text);
    // Five characters up to the second space, then the family, CR LF, two flags, the thumb, the
    // Hangul syllable, a space and z.
    QCOMPARE(total, qsizetype(13));
    for (qsizetype k = 0; k <= total; ++k) {
        const QString head = text::prefix(text, k);
        // Counted from the other end, total - k must reach the same cut as k does from the front.
        // With k = 8 the cut lies between the two flags.
        const QString tail = text::suffix(text, total - k);
        QCOMPARE(head + tail, text);
        QCOMPARE(text::length(head), k);
        QCOMPARE(text::length(tail), total - k);
    }
}

// Turns a character index into a position usable with QString. Offsets are sums of the unit
// counts: index 2 gives 4 + 2 = 6 and index 3 gives 8. Indexes outside the text are clamped to 0
// or to the full 9 units.
void TestText::utf16OffsetOfCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("index");
    QTest::addColumn<qsizetype>("expected");

    const QString text = hungarianFlag + QStringLiteral(u"e\u0301\r\nz");  // units: 4, 2, 2, 1
    QTest::newRow("first") << text << qsizetype(0) << qsizetype(0);
    QTest::newRow("after flag") << text << qsizetype(1) << qsizetype(4);
    QTest::newRow("after combining mark") << text << qsizetype(2) << qsizetype(6);
    QTest::newRow("after CR LF") << text << qsizetype(3) << qsizetype(8);
    QTest::newRow("end") << text << qsizetype(4) << qsizetype(9);
    QTest::newRow("past the end") << text << qsizetype(40) << qsizetype(9);
    QTest::newRow("negative") << text << qsizetype(-2) << qsizetype(0);
}

void TestText::utf16OffsetOfCharacter()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, index);
    QFETCH(qsizetype, expected);
    QCOMPARE(text::utf16OffsetOfCharacter(text, index), expected);
}

// Line breaks and Unicode spaces go from both ends, and whatever lies between the first and last
// other character stays.
void TestText::trimmed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("spaces") << QStringLiteral("  a b  ") << QStringLiteral("a b");
    QTest::newRow("no-break space") << QStringLiteral(u"\u00A0x\u00A0") << QStringLiteral("x");
    QTest::newRow("line and paragraph separators") << QStringLiteral(u"\u2028x\u2029") << QStringLiteral("x");
    QTest::newRow("ideographic space") << QStringLiteral(u"\u3000\u5168\u3000") << QStringLiteral(u"\u5168");
    QTest::newRow("ogham and narrow no-break space") << QStringLiteral(u"\u1680x\u202F") << QStringLiteral("x");
    QTest::newRow("tabs and CR LF") << QStringLiteral("\t\r\nx y\r\n\t") << QStringLiteral("x y");
    QTest::newRow("NEL, VT, FF") << QStringLiteral(u"\u0085\u000Bx\u000C") << QStringLiteral("x");
    QTest::newRow("inner white space kept") << QStringLiteral(u"a \u00A0\r\n\tb") << QStringLiteral(u"a \u00A0\r\n\tb");
    QTest::newRow("only white space") << QStringLiteral(u" \t\r\n\u3000\u2028") << QString();
    // Zero-width characters look like nothing but are not white space, so this row and the next
    // two must come back unchanged.
    QTest::newRow("zero-width space is not white space")
        << QStringLiteral(u"\u200Bx\u200B") << QStringLiteral(u"\u200Bx\u200B");
    QTest::newRow("BOM is not white space") << QStringLiteral(u"\uFEFFx") << QStringLiteral(u"\uFEFFx");
    QTest::newRow("Mongolian vowel separator is not") << QStringLiteral(u"\u180Ex") << QStringLiteral(u"\u180Ex");
    QTest::newRow("emoji at the edge kept") << QStringLiteral(" ") + family + QStringLiteral(" ") << family;
    QTest::newRow("empty") << QString() << QString();
}

void TestText::trimmed()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text::trimmed(text), expected);
}

// A narrower trim than the one above: it takes tabs and space separators but stops at any kind of
// line break.
void TestText::trimmedSpacesAndTabs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("spaces and tabs") << QStringLiteral(" \tx y\t ") << QStringLiteral("x y");
    QTest::newRow("space separators") << QStringLiteral(u"\u00A0\u3000x\u2009\u202F") << QStringLiteral("x");
    QTest::newRow("line feeds stay") << QStringLiteral("\nx\n") << QStringLiteral("\nx\n");
    // The spaces lie inside the line breaks, so the trim never reaches them.
    QTest::newRow("CR LF stays") << QStringLiteral("\r\n x \r\n") << QStringLiteral("\r\n x \r\n");
    QTest::newRow("spaces around a line feed") << QStringLiteral(" \n\t") << QStringLiteral("\n");
    QTest::newRow("line separator stays") << QStringLiteral(u"\u2028x") << QStringLiteral(u"\u2028x");
    QTest::newRow("vertical tab stays") << QStringLiteral(u"\u000Bx") << QStringLiteral(u"\u000Bx");
    QTest::newRow("NEL stays") << QStringLiteral(u"x\u0085") << QStringLiteral(u"x\u0085");
    QTest::newRow("only spaces") << QStringLiteral(u" \t\u3000") << QString();
}

void TestText::trimmedSpacesAndTabs()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text::trimmedSpacesAndTabs(text), expected);
}

// CR LF and a lone CR each become one LF. The pair has to be recognised as a unit: changing each
// CR separately would turn CR, CR LF into three breaks instead of two.
void TestText::normalizedLineEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\nb");
    QTest::newRow("CR then CR LF") << QStringLiteral("\r\r\n") << QStringLiteral("\n\n");
    QTest::newRow("LF CR is two breaks") << QStringLiteral("\n\r") << QStringLiteral("\n\n");
    QTest::newRow("blank line") << QStringLiteral("x\r\n\r\ny") << QStringLiteral("x\n\ny");
    QTest::newRow("trailing CR") << QStringLiteral(u"\u0151\r") << QStringLiteral(u"\u0151\n");
    QTest::newRow("LF only unchanged") << QStringLiteral("a\nb\n") << QStringLiteral("a\nb\n");
    // Only CR is rewritten; U+2028 and U+0085 also break lines but pass through.
    QTest::newRow("other breaks untouched") << QStringLiteral(u"a\u2028b\u0085") << QStringLiteral(u"a\u2028b\u0085");
}

void TestText::normalizedLineEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text::normalizedLineEnds(text), expected);
}

// expected is the sign of comparing a with b. The rows gather around surrogates, because there the
// order of UTF-16 units and the order of code points part ways.
void TestText::codePointCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    // The emoji starts with the unit D83D, which is below FF5E, so comparing units would give the
    // opposite answer.
    QTest::newRow("fullwidth tilde before emoji") << QStringLiteral(u"\uFF5E") << QStringLiteral(u"\U0001F600") << -1;
    QTest::newRow("private use before supplementary")
        << QStringLiteral(u"\uE000") << QStringLiteral(u"\U00010000") << -1;
    QTest::newRow("emoji differ in trail unit") << QStringLiteral(u"\U0001F600") << QStringLiteral(u"\U0001F601") << -1;
    QTest::newRow("differ in lead unit") << QStringLiteral(u"\U0001F600") << QStringLiteral(u"\U00020000") << -1;
    QTest::newRow("after common prefix") << QStringLiteral(u"ab\uFFFD") << QStringLiteral(u"ab\U0001F600x") << -1;
    // An unpaired surrogate is ranked by its own value, D800, rather than as part of a
    // supplementary character.
    QTest::newRow("lone surrogate below U+E000") << QString(QChar(0xD800)) << QStringLiteral(u"\uE000") << -1;
    // Compared character by character, "1" comes before "2", so 10 sorts ahead of 2.
    QTest::newRow("digits, not numbers") << QStringLiteral("UCC-10") << QStringLiteral("UCC-2") << -1;
    QTest::newRow("prefix first") << QStringLiteral("UCC-2") << QStringLiteral("UCC-2A") << -1;
    QTest::newRow("capitals before small letters") << QStringLiteral("Z") << QStringLiteral("a") << -1;
    QTest::newRow("accented letter after ASCII") << QStringLiteral(u"\u00C9") << QStringLiteral("F") << 1;
    QTest::newRow("empty first") << QString() << QStringLiteral("a") << -1;
    QTest::newRow("equal") << QStringLiteral(u"\u0151\U0001F600") << QStringLiteral(u"\u0151\U0001F600") << 0;
}

void TestText::codePointCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);

    // Only the sign is checked, so codePointCompare may return any negative or positive number.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    QCOMPARE(sign(text::codePointCompare(a, b)), expected);
    // Swapping the arguments must flip the sign, and codePointLess must agree in both directions.
    // For equal texts it is false both ways, as a sort's ordering requires.
    QCOMPARE(sign(text::codePointCompare(b, a)), -expected);
    QCOMPARE(text::codePointLess(a, b), expected < 0);
    QCOMPARE(text::codePointLess(b, a), expected > 0);
    // The same order as comparing the code points one by one (toUcs4 turns a lone surrogate into
    // U+FFFD, so that row has no such counterpart).
    if (!a.isValidUtf16() || !b.isValidUtf16())
        return;
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    // UCS-4 holds one code point per element, so this plain comparison gives the reference order
    // without any surrogates.
    const bool ucs4Less = std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
    QCOMPARE(text::codePointLess(a, b), ucs4Less);
}

void TestText::codePointSortDiffersFromUtf16Sort()
{
    QStringList names = {QStringLiteral(u"\U0001F600"), QStringLiteral(u"\uFF5E"), QStringLiteral("b"),
                         QStringLiteral(u"\u00E1"), QStringLiteral("B")};
    // UTF-16 order puts the emoji (a surrogate pair) before U+FF5E; code-point order does not.
    QVERIFY(QString::compare(names.at(0), names.at(1)) < 0);

    // The expected order follows the values 42, 62, E1, FF5E and 1F600 (hexadecimal).
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &x, const QString &y) { return text::codePointLess(x, y); });
    const QStringList expected = {QStringLiteral("B"), QStringLiteral("b"), QStringLiteral(u"\u00E1"),
                                  QStringLiteral(u"\uFF5E"), QStringLiteral(u"\U0001F600")};
    QCOMPARE(names, expected);
}

// The 64-bit value reads the first eight digest bytes with the highest byte first, as a signed
// number. Digests starting with e3 or 8f have the top bit set and so come out negative.
void TestText::stableHash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<qint64>("value64");

    // Digests from sha256sum over the UTF-8 bytes; the 64-bit values are their first eight bytes.
    QTest::newRow("Parlavox") << QStringLiteral("Parlavox")
                              << QStringLiteral("2b3145c75c1ce5c2bc22117ab787a7e9f49cd555403cce2e215184b82a6f4aca")
                              << qint64(3112345540035929538);
    QTest::newRow("empty") << QString()
                           << QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855")
                           << qint64(-2039914840885289964);
    // Accented letters take two bytes in UTF-8, so hashing the UTF-16 units or a Latin-1 form
    // would give another digest.
    QTest::newRow("Hungarian, UTF-8 bytes")
        << QStringLiteral(u"árvíztűrő tükörfúrógép")
        << QStringLiteral("8f78453bcd88cb902c86638bafa48432fcbc262ede1eeacc2b623e14b1ea0a92")
        << qint64(-8108655005926896752);
}

void TestText::stableHash()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QFETCH(qint64, value64);

    // The three functions must describe the same digest: as 64 hex digits, as the shortened number
    // and as 32 raw bytes. stableHash takes bytes, so the text is encoded here first.
    QCOMPARE(text::stableHashHex(text), hex);
    QCOMPARE(text::stableHash64(text), value64);
    QCOMPARE(text::stableHash(text.toUtf8()), QByteArray::fromHex(hex.toLatin1()));
}

PVX_GUILESS_TEST_MAIN(TestText)

} // namespace tst_Text

#include "tst_Text.moc"
