/*
 * Tests two text helpers: stitchTranscript, which drops from the start of a new piece the words
 * that already end the previous one, and lastWords, which returns the tail of a text with single
 * spaces. Each table function supplies rows to the test of the same name, and the test compares
 * one call with the row's expected text. An overlap counts from three words up and ignores case
 * and spacing but not punctuation.
 */
#include "reader/TranscriptStitching.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TranscriptStitching {

using namespace pvx;

class TestTranscriptStitching : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stitch_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("piece");
        QTest::newRow("four words removed, case ignored")
            << QStringLiteral("we meet on Monday at the court") << QStringLiteral("Monday at the Court house tomorrow")
            << QStringLiteral("house tomorrow");
        QTest::newRow("two-word overlap kept")
            << QStringLiteral("we meet on Monday at the court") << QStringLiteral("the court house tomorrow")
            << QStringLiteral("the court house tomorrow");
        // All five words of the new piece end the previous text, so the result is empty.
        QTest::newRow("exact repeat adds nothing") << QStringLiteral("we meet on Monday at the court")
                                                   << QStringLiteral("on Monday at the court") << QString();
        // "court." and "court" are different words here, so no suffix matches and even a four-word
        // repeat stays.
        QTest::newRow("trailing full stop differs")
            << QStringLiteral("we meet on Monday at the court.") << QStringLiteral("Monday at the court house")
            << QStringLiteral("Monday at the court house");
        // Overlaps of three and of six words both match. Taking six leaves "d", while taking three
        // would leave "a b c d".
        QTest::newRow("longest overlap wins")
            << QStringLiteral("a b c a b c") << QStringLiteral("a b c a b c d") << QStringLiteral("d");
        // The overlap is exactly three words, the smallest that is removed. What remains is joined
        // again with single spaces.
        QTest::newRow("line breaks and runs of spaces are separators")
            << QStringLiteral("szerdán a\nBÍRÓSÁG  előtt") << QStringLiteral("a bíróság\telőtt\n  ÁLL   a per")
            << QStringLiteral("ÁLL a per");
        QTest::newRow("full lower-casing beyond ASCII")
            << QStringLiteral("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP ΣΟΦΊΑ") << QStringLiteral("árvíztűrő tükörfúrógép σοφία van")
            << QStringLiteral("van");
        QTest::newRow("fewer than three words: unchanged with its spacing")
            << QStringLiteral("at the court") << QStringLiteral("the  court") << QStringLiteral("the  court");
        QTest::newRow("no overlap: unchanged")
            << QStringLiteral("one two three four") << QStringLiteral("five six  seven")
            << QStringLiteral("five six  seven");
    }

    void stitch()
    {
        QFETCH(QString, previous);
        QFETCH(QString, next);
        QFETCH(QString, piece);
        QCOMPARE(stitchTranscript(next, previous, 30), piece);
    }

    // Only the last `window` words of the previous text are compared.
    void windowLimitsTheOverlap()
    {
        QStringList words;
        // The words are all different, so an overlap can match at one length only.
        for (int i = 1; i <= 40; ++i)
            words.append(QStringLiteral("w%1").arg(i));
        const QString previous = words.join(QLatin1Char(' '));
        const QString repeated = words.join(QLatin1Char(' ')) + QStringLiteral(" end");
        // The whole 40-word repeat is longer than the window; no shorter suffix of the previous
        // text starts the new one, so nothing is removed.
        QCOMPARE(stitchTranscript(repeated, previous, 30), repeated);
        // mid(10) starts at w11, so the repeat is w11 to w40: 30 words, exactly the window, and
        // only "end" remains.
        QCOMPARE(stitchTranscript(words.mid(10).join(QLatin1Char(' ')) + QStringLiteral(" end"), previous, 30),
                 QStringLiteral("end"));
    }

    void lastWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("more than five") << QStringLiteral("one two three four five six seven")
                                        << QStringLiteral("three four five six seven");
        QTest::newRow("fewer than five, spacing normalised")
            << QStringLiteral("  egy\nkét\t három ") << QStringLiteral("egy két három");
        QTest::newRow("blank") << QStringLiteral(" \n ") << QString();
    }

    void lastWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        // The qualifier is needed because this slot has the same name and would hide the function.
        QCOMPARE(pvx::lastWords(text, 5), words);
    }
};

PVX_GUILESS_TEST_MAIN(TestTranscriptStitching)

} // namespace tst_TranscriptStitching

#include "tst_TranscriptStitching.moc"
