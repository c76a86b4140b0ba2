#include "backend/TranslationChunker.h"
#include "common/Text.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TranslationChunker {

using pvx::chunkForTranslation;
using pvx::text::length;

namespace {

QString repeated(const QString &unit, qsizetype times)
{
    return unit.repeated(times);
}

QList<qsizetype> lengths(const QStringList &chunks)
{
    QList<qsizetype> result;
    for (const QString &chunk : chunks)
        result.append(length(chunk));
    return result;
}

// The text without any white space: what must survive chunking unchanged and in order.
QString visible(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (!c.isSpace())
            result.append(c);
    }
    return result;
}

// A long sentence of about `characters` characters ending in a full stop, with numbers that hold
// points of their own.
QString sentence(qsizetype characters, int seed)
{
    QString text = QStringLiteral("A %1. § (2) bekezdése szerint 3.5 százalék, 2024.05.17. napján ").arg(seed);
    while (length(text) < characters - 1)
        text += QStringLiteral("árvíztűrő tükörfúrógép ");
    return pvx::text::prefix(text, characters - 1).trimmed() + QLatin1Char('.');
}

}  // namespace

class TestTranslationChunker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exactChunks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("reserve");
        QTest::addColumn<QStringList>("chunks");

        QTest::newRow("empty") << QString() << 6000 << 400 << QStringList();
        QTest::newRow("white space only") << QStringLiteral(" \r\n\t\n\r  \u00a0") << 6000 << 400 << QStringList();
        QTest::newRow("line ends and blank lines")
            << QStringLiteral("  első sor \r\nmásodik\n\n\n   harmadik\rnegyedik  \r\n") << 6000 << 400
            << QStringList{QStringLiteral("első sor\nmásodik\nharmadik\nnegyedik")};
        QTest::newRow("emoji and accents stay whole")
            << QStringLiteral("Üdv 👨‍👩‍👧 🇭🇺!\nŐrült ő.") << 6000 << 400
            << QStringList{QStringLiteral("Üdv 👨‍👩‍👧 🇭🇺!\nŐrült ő.")};

        // Budget 200 (600 characters): a line over it goes sentence by sentence; a short line and the
        // first sentence of the long line share a chunk after a space, not a line feed.
        const QString s1 = repeated(QStringLiteral("a"), 299) + QLatin1Char('.');
        const QString s2 = repeated(QStringLiteral("b"), 399) + QLatin1Char('.');
        const QString s3 = repeated(QStringLiteral("c"), 99) + QLatin1Char('!');
        QTest::newRow("short line joins the first sentence")
            << QStringLiteral("Rövid.\n") + s1 + QLatin1Char(' ') + s2 + QStringLiteral("  ") + s3
                + QStringLiteral("\nUtána.")
            << 500 << 400
            << QStringList{QStringLiteral("Rövid. ") + s1, s2 + QLatin1Char(' ') + s3, QStringLiteral("Utána.")};
    }

    void exactChunks()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(int, reserve);
        QFETCH(QStringList, chunks);
        QCOMPARE(chunkForTranslation(text, limit, reserve), chunks);
    }

    void chunkSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("reserve");
        QTest::addColumn<QList<qsizetype>>("sizes");

        const QString x = QStringLiteral("x");
        QTest::newRow("exactly the budget") << repeated(x, 16800) << 6000 << 400 << QList<qsizetype>{16800};
        QTest::newRow("one over the budget") << repeated(x, 16801) << 6000 << 400 << QList<qsizetype>{16800, 1};
        QTest::newRow("two lines of 10000") << repeated(x, 10000) + QLatin1Char('\n') + repeated(x, 10000) << 6000
                                            << 400 << QList<qsizetype>{10000, 10000};
        QStringList six(6, repeated(x, 3000));
        QTest::newRow("five lines of 3000 to a chunk")
            << six.join(QLatin1Char('\n')) << 6000 << 400 << QList<qsizetype>{15004, 3000};
        QTest::newRow("40000 without marks, after a short line") << QStringLiteral("eleje\n") + repeated(x, 40000)
                + QStringLiteral("\nvége") << 6000 << 400 << QList<qsizetype>{5, 16800, 16800, 6400, 4};
        // Emoji count as one character each, however many code units they take.
        QTest::newRow("emoji windows") << repeated(QStringLiteral("👨‍👩‍👧"), 700) << 500 << 400
                                       << QList<qsizetype>{600, 100};
        QTest::newRow("budget floor") << repeated(x, 700) << 300 << 400 << QList<qsizetype>{600, 100};
        QTest::newRow("budget floor at 500/400") << repeated(x, 601) << 500 << 400 << QList<qsizetype>{600, 1};
    }

    void chunkSizes()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(int, reserve);
        QFETCH(QList<qsizetype>, sizes);
        QCOMPARE(lengths(chunkForTranslation(text, limit, reserve)), sizes);
    }

    // Points inside numbers, dates and section numbers are no sentence ends: a long line cut at its
    // sentences reads exactly as before once its chunks are put side by side again.
    void numbersInLongLinesStayWhole()
    {
        const QString unit =
            QStringLiteral("A 2024.05.17. napján 3.5 és 1.2.3 érték szerint, Ptk. 6:519. § alapján... Tehát? Igen! ");
        const QString text = unit.repeated(8).trimmed();
        QVERIFY(length(text) > 600);
        const QStringList chunks = chunkForTranslation(text, 500, 400);
        QCOMPARE(chunks.size(), 2);
        QCOMPARE(chunks.join(QLatin1Char(' ')), text);
        for (const QString &chunk : chunks) {
            QVERIFY(length(chunk) <= 600);
            QVERIFY(!chunk.contains(QStringLiteral("3. 5")));
            QVERIFY(!chunk.contains(QStringLiteral("1. 2")));
        }
    }

    void hardSplitWindows()
    {
        QCOMPARE(pvx::hardSplit(QString(), 5600), QStringList());
        QCOMPARE(pvx::hardSplit(QStringLiteral("ab"), 1), QStringList{QStringLiteral("ab")});
        // A window that is only white space is left out; the others are trimmed.
        const QString text = repeated(QStringLiteral("a"), 299) + QLatin1Char(' ') + repeated(QStringLiteral(" "), 300)
            + QStringLiteral(" b");
        QCOMPARE(pvx::hardSplit(text, 100), (QStringList{repeated(QStringLiteral("a"), 299), QStringLiteral("b")}));
    }

    // Nothing may be lost or repeated between chunks: a long text of every kind of line comes back
    // whole, in order, when its chunks are put together again.
    void chunksHoldTheWholeText()
    {
        QStringList lines;
        for (int i = 0; i < 40; ++i) {
            switch (i % 5) {
            case 0:
                lines.append(
                    QStringLiteral("  %1. pont: árvíztűrő tükörfúrógép – 😀 👍🏽 🇭🇺 e\u0301\t")
                        .arg(i));
                break;
            case 1:  // a line over the budget made of long sentences
                lines.append(sentence(7000, i) + QLatin1Char(' ') + sentence(9000, i) + QStringLiteral("  ")
                             + sentence(3000, i));
                break;
            case 2:  // a line over the budget without any sentence end
                lines.append(repeated(QStringLiteral("ŐŰ👨‍👩‍👧x"), 9000));
                break;
            case 3:
                lines.append(QString());
                break;
            default:
                lines.append(repeated(QStringLiteral("Szó 3.5 "), 400));
                break;
            }
        }
        const QString text = lines.join(QStringLiteral("\r\n"));
        const QStringList chunks = chunkForTranslation(text, 6000, 400);

        QVERIFY(chunks.size() > 10);
        for (const QString &chunk : chunks) {
            QVERIFY(!chunk.isEmpty());
            QCOMPARE(pvx::text::trimmed(chunk), chunk);
            QVERIFY(pvx::estimatedTokens(chunk) <= 5600);
            // No character is cut in half at a window's edge.
            QVERIFY(!chunk.front().isLowSurrogate() && !chunk.back().isHighSurrogate());
            QVERIFY(chunk.front() != QChar(0x200D) && chunk.front() != QChar(0x0301));
        }
        QCOMPARE(visible(chunks.join(QString())), visible(text));
        QVERIFY(chunks.join(QLatin1Char(' ')).count(QStringLiteral("3.5")) == text.count(QStringLiteral("3.5")));
    }
};

PVX_GUILESS_TEST_MAIN(TestTranslationChunker)

} // namespace tst_TranslationChunker

#include "tst_TranslationChunker.moc"
