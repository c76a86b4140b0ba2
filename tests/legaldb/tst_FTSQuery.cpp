/*
 * Checks the exact full-text query built from what a user types, one table row per rule. Text with
 * " OR " between pieces becomes quoted phrases joined by OR; other text is split into words, and
 * those of three or more characters become quoted phrases side by side. When no word is long
 * enough, the text itself becomes one phrase. The comparison is of whole strings, so the order of
 * phrases and the spaces between them count too.
 */
#include "legaldb/LegalDatabaseService.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_FTSQuery {

using namespace pvx;

class TestFTSQuery : public QObject
{
    Q_OBJECT

private slots:
    void buildFTSQuery_data();
    void buildFTSQuery();
};

void TestFTSQuery::buildFTSQuery_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString q = QStringLiteral("\"");
    // Adds the quotes only and escapes nothing, so a term passed in must already be free of
    // quotes.
    const auto phrase = [&](const QString &term) { return q + term + q; };

    QTest::newRow("alternatives, empty last piece dropped")
        << QStringLiteral(u"Mietvertrag OR Kündigung OR  ")
        << phrase(QStringLiteral("Mietvertrag")) + QStringLiteral(" OR ") + phrase(QStringLiteral(u"Kündigung"));
    QTest::newRow("alternatives have no length rule")
        << QStringLiteral("a OR b")
        << phrase(QStringLiteral("a")) + QStringLiteral(" OR ") + phrase(QStringLiteral("b"));
    QTest::newRow("a piece of several words is one phrase")
        << QStringLiteral("breach of contract OR negligence")
        << phrase(QStringLiteral("breach of contract")) + QStringLiteral(" OR ") + phrase(QStringLiteral("negligence"));
    QTest::newRow("alternatives are trimmed of line breaks too")
        << QStringLiteral(u"\n kár OR tort\n")
        << phrase(QStringLiteral(u"kár")) + QStringLiteral(" OR ") + phrase(QStringLiteral("tort"));
    // OR followed by a no-break space is read as an ordinary word here, and with two characters it
    // is dropped like any short word.
    QTest::newRow("a no-break space after OR is no separator")
        << QStringLiteral(u"\n kár \t OR\u00a0\ttort\n") << QStringLiteral(u"\"kár\" \"tort\"");
    QTest::newRow("quotes deleted inside alternatives")
        << QStringLiteral("\"tort\" OR x\"y")
        << phrase(QStringLiteral("tort")) + QStringLiteral(" OR ") + phrase(QStringLiteral("xy"));
    QTest::newRow("words: two-character words dropped")
        << QStringLiteral("the law of contract") << QStringLiteral("\"the\" \"law\" \"contract\"");
    QTest::newRow("lower-case or is a short word, not an operator")
        << QStringLiteral("contract or tort") << QStringLiteral("\"contract\" \"tort\"");
    // Both words are too short (one and two characters), so the whole text comes back as a single
    // phrase.
    QTest::newRow("OR without a following space is no separator")
        << QStringLiteral("x OR") << phrase(QStringLiteral("x OR"));
    QTest::newRow("quoted word") << QStringLiteral("say \"hello\"") << QStringLiteral("\"say\" \"hello\"");
    QTest::newRow("a line feed does not split words")
        << QStringLiteral("foo\nbar") << phrase(QStringLiteral("foo\nbar"));
    QTest::newRow("no-break space and tab split words")
        << QStringLiteral(u"kár\u00a0térítés\tösszege") << QStringLiteral(u"\"kár\" \"térítés\" \"összege\"");
    // The first word is three code units but two characters, so it goes; the second is four code
    // units and three characters, so it stays.
    QTest::newRow("characters, not code units: é written with a combining mark counts once")
        << QStringLiteral(u"re\u0301 ab\u0301c") << QStringLiteral(u"\"ab\u0301c\"");
    // The flag takes four UTF-16 units yet counts as one, so with the x the word has two
    // characters and is dropped.
    QTest::newRow("a flag is one character")
        << QStringLiteral(u"\U0001F1ED\U0001F1FAx abc") << QStringLiteral(u"\"abc\"");
    QTest::newRow("three accented letters count as three") << QStringLiteral(u"őrű") << QStringLiteral(u"\"őrű\"");
    QTest::newRow("empty text gives an empty phrase") << QString() << QStringLiteral("\"\"");
    QTest::newRow("only short words: the text itself") << QStringLiteral("a b") << QStringLiteral("\"a b\"");
    // The literal keeps its embedded NUL, since its length comes from the array and not from a
    // terminator. Only the tab splits here; the line feed stays inside the second phrase.
    QTest::newRow("control characters dropped, tab and line feed kept")
        << QStringLiteral(u"k\u0000\u0001ár\u007F\tx\u009Fyz\nw") << QStringLiteral(u"\"kár\" \"xyz\nw\"");
    QTest::newRow("a NUL between alternatives")
        << QStringLiteral(u"kár\u0000 OR \u0000tort")
        << phrase(QStringLiteral(u"kár")) + QStringLiteral(" OR ") + phrase(QStringLiteral("tort"));
    QTest::newRow("nothing but control characters") << QStringLiteral(u"\u0000\u001B") << QStringLiteral("\"\"");

    // Twelve phrases at most, on both paths.
    QStringList fifteenWords;
    QStringList firstTwelve;
    QStringList fifteenPieces;
    QStringList twelvePhrases;
    // Each word has at least five characters, so the length rule drops none and only the limit
    // removes word13 to word15.
    for (int i = 1; i <= 15; ++i) {
        const QString word = QStringLiteral("word%1").arg(i);
        fifteenWords << word;
        fifteenPieces << word;
        if (i <= 12) {
            firstTwelve << phrase(word);
            twelvePhrases << phrase(word);
        }
    }
    QTest::newRow("15 words keep the first 12")
        << fifteenWords.join(QLatin1Char(' ')) << firstTwelve.join(QLatin1Char(' '));
    QTest::newRow("15 alternatives keep the first 12")
        << fifteenPieces.join(QStringLiteral(" OR ")) << twelvePhrases.join(QStringLiteral(" OR "));

    // 150 characters of short words: the first 100, with the quote among them dropped.
    QString shortWords;
    while (shortWords.size() < 150)
        shortWords += QStringLiteral("ab ");
    shortWords.truncate(150);
    // Index 10 is the b of the fourth "ab", inside the part that is kept.
    shortWords[10] = QLatin1Char('"');
    // The cut comes before the quote is removed, so the expected phrase has 99 characters, not
    // 100.
    QString expectedHead = shortWords.left(100);
    expectedHead.remove(QLatin1Char('"'));
    QTest::newRow("150 characters of short words give the first 100") << shortWords << phrase(expectedHead);
}

void TestFTSQuery::buildFTSQuery()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(LegalDatabaseService::buildFTSQuery(text), expected);
}

PVX_GUILESS_TEST_MAIN(TestFTSQuery)

} // namespace tst_FTSQuery

#include "tst_FTSQuery.moc"
