#include "common/Text.h"
#include "documents/BlockSplitter.h"
#include "support/TestMain.h"

#include <QtTest>

#include <array>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_BlockSplitter {

using namespace pvx;

namespace {

QString repeated(const QString &unit, qsizetype times)
{
    return unit.repeated(times);
}

// n different characters (CJK ideographs, one UTF-16 unit each, no spaces), so every block can
// be found in the text at exactly one place.
QString distinct(qsizetype n, QStringView after = {})
{
    QString text;
    for (qsizetype i = 0; i < n; ++i) {
        text += QChar(char16_t(0x4E00 + i));
        text += after;
    }
    return text;
}

// Where each block starts in the text, in characters; -1 when a block is not found in order.
QList<qsizetype> startsOf(const QString &text, const QStringList &blocks)
{
    QList<qsizetype> starts;
    qsizetype from = 0;
    for (const QString &block : blocks) {
        const qsizetype at = text.indexOf(block, from);
        starts.append(at < 0 ? -1 : text::length(QStringView(text).left(at)));
        if (at >= 0)
            from = at + 1;
    }
    return starts;
}

QList<qsizetype> lengthsOf(const QStringList &blocks)
{
    QList<qsizetype> lengths;
    for (const QString &block : blocks)
        lengths.append(text::length(block));
    return lengths;
}

}  // namespace

class TestBlockSplitter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("maximum");
        QTest::addColumn<qsizetype>("overlap");
        QTest::addColumn<QList<qsizetype>>("lengths");
        QTest::addColumn<QList<qsizetype>>("starts");

        const QString hard = distinct(3000);
        QTest::newRow("hard cuts") << hard << qsizetype(1400) << qsizetype(0) << QList<qsizetype>{1400, 1400, 200}
                                   << QList<qsizetype>{0, 1400, 2800};
        QTest::newRow("hard cuts with overlap") << hard << qsizetype(1400) << qsizetype(240)
                                                << QList<qsizetype>{1400, 1400, 680} << QList<qsizetype>{0, 1160, 2320};

        // A line feed at 1100 lies before the search part (1140 on); the space at 1200 is in it.
        QString early = distinct(1500);
        early[1100] = u'\n';
        early[1200] = u' ';
        QTest::newRow("space in the last part")
            << early << qsizetype(1400) << qsizetype(0) << QList<qsizetype>{1200, 299} << QList<qsizetype>{0, 1201};

        // The last line feed wins over a later space; the line feed belongs to the block.
        QString lineFeed = distinct(1500);
        lineFeed[1300] = u'\n';
        lineFeed[1350] = u' ';
        QTest::newRow("line feed before space")
            << lineFeed << qsizetype(1400) << qsizetype(0) << QList<qsizetype>{1300, 199} << QList<qsizetype>{0, 1301};

        // CR LF is one character and no line feed: a hard cut, counted in characters.
        QString crlf = distinct(1601);
        crlf.replace(1300, 1, QStringLiteral("\r\n"));
        QTest::newRow("CR LF is not a break")
            << crlf << qsizetype(1400) << qsizetype(0) << QList<qsizetype>{1400, 201} << QList<qsizetype>{0, 1400};

        // e + combining acute: two UTF-16 units, one character.
        const QString accents = distinct(3000, u"\u0301");
        QTest::newRow("combining marks") << accents << qsizetype(1400) << qsizetype(0)
                                         << QList<qsizetype>{1400, 1400, 200} << QList<qsizetype>{0, 1400, 2800};
        QString flags;  // 30 different flags (pairs of regional indicators)
        for (int i = 0; i < 30; ++i)
            flags +=
                QString::fromUcs4(std::array<char32_t, 2>{U'\U0001F1E6' + i / 26, U'\U0001F1E6' + i % 26}.data(), 2);
        QTest::newRow("flags") << flags << qsizetype(20) << qsizetype(0) << QList<qsizetype>{20, 10}
                               << QList<qsizetype>{0, 20};

        // Small maximum: the search part is the whole window.
        QTest::newRow("small maximum") << QStringLiteral("one two three four") << qsizetype(8) << qsizetype(0)
                                       << QList<qsizetype>{7, 5, 4} << QList<qsizetype>{0, 8, 14};
        QTest::newRow("small maximum with overlap")
            << QStringLiteral("one two three four") << qsizetype(8) << qsizetype(3) << QList<qsizetype>{7, 2, 5, 7}
            << QList<qsizetype>{0, 5, 8, 11};
    }

    void splits()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, maximum);
        QFETCH(qsizetype, overlap);
        QFETCH(QList<qsizetype>, lengths);
        QFETCH(QList<qsizetype>, starts);
        const QStringList blocks = splitIntoBlocks(text, maximum, overlap);
        QCOMPARE(lengthsOf(blocks), lengths);
        QCOMPARE(startsOf(text, blocks), starts);
    }

    void shortTextComesBackUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("maximum");
        QTest::newRow("exactly the maximum") << QStringLiteral("  padded \n") << qsizetype(10);
        QTest::newRow("shorter") << QStringLiteral(" x ") << qsizetype(1400);
        QTest::newRow("CR LF counts once") << QStringLiteral("ab\r\ncd") << qsizetype(5);
        QTest::newRow("empty") << QString() << qsizetype(1);
    }

    void shortTextComesBackUnchanged()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, maximum);
        QCOMPARE(splitIntoBlocks(text, maximum, 240), QStringList{text});
    }

    void blankBlocksAreDropped()
    {
        const QString text = QStringLiteral("start") + repeated(QStringLiteral(" "), 3000) + QStringLiteral("end");
        const QStringList blocks = splitIntoBlocks(text, 1000, 0);
        QCOMPARE(blocks, (QStringList{QStringLiteral("start"), QStringLiteral("end")}));
    }

    // Every maximum and overlap ends; blocks stay within the maximum and, however large the
    // overlap, hold at most about twice the text.
    void terminatesForEveryMaximumAndOverlap_data()
    {
        QTest::addColumn<qsizetype>("maximum");
        QTest::addColumn<qsizetype>("overlap");
        const QList<std::pair<qsizetype, qsizetype>> cases = {
            {1, 0},       {1, 1},       {1, 50},      {2, 1},         {10, 9},    {10, 10},
            {10, 1000},   {259, 258},   {260, 259},   {261, 2},       {300, 299}, {1400, 240},
            {1400, 1139}, {1400, 1140}, {1400, 1400}, {1400, 100000}, {0, 5},     {-3, -3},
        };
        for (const auto &[maximum, overlap] : cases)
            QTest::addRow("%lld/%lld", qlonglong(maximum), qlonglong(overlap)) << maximum << overlap;
    }

    void terminatesForEveryMaximumAndOverlap()
    {
        QFETCH(qsizetype, maximum);
        QFETCH(qsizetype, overlap);
        QString text;
        for (int i = 0; i < 400; ++i)
            text += (i % 7 == 0) ? QStringLiteral("szó\n") : (i % 3 ? QStringLiteral("mondat ") : QStringLiteral("x"));
        text += repeated(QStringLiteral("z"), 3000);
        const qsizetype length = text::length(text);

        const QStringList blocks = splitIntoBlocks(text, maximum, overlap);
        QVERIFY(!blocks.isEmpty());
        qsizetype total = 0;
        for (const QString &block : blocks) {
            QVERIFY(!block.isEmpty());
            QVERIFY(text::length(block) <= std::max<qsizetype>(maximum, 1));
            total += text::length(block);
        }
        QVERIFY2(total <= 2 * length + std::max<qsizetype>(maximum, 1), qPrintable(QString::number(total)));
        // Nothing is lost: the last block ends the text.
        QVERIFY(text.endsWith(blocks.last()));
    }
};

PVX_GUILESS_TEST_MAIN(TestBlockSplitter)

} // namespace tst_BlockSplitter

#include "tst_BlockSplitter.moc"
