/*
 * Checks how the card order is read from the shared defaults, written back and rearranged, and
 * which titles cards carry in each language. The order is stored as a JSON array of raw names
 * under one key, and loading turns whatever is there into a full list of the nine cards. The
 * storage tests share that key through UserDefaults::shared(), so it is removed before each of
 * them runs. Expected orders are written as space-separated raw names, which one helper turns into
 * card lists. Moves and titles are checked on plain values, without the stored order.
 */
#include "common/UserDefaults.h"
#include "mainwindow/CardOrder.h"
#include "mainwindow/CardType.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CardOrder {

using pvx::AppLanguage;
using pvx::CardType;
using pvx::UserDefaults;

using CardList = QList<CardType>;

namespace {

// Each name has to be an exact raw value, since the result of fromRaw is dereferenced without a
// check. An empty string gives an empty list, because empty parts are skipped.
CardList parse(const QString &names)
{
    CardList list;
    for (const QString &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list.append(*pvx::fromRaw<CardType>(name));
    return list;
}

}  // namespace

class TestCardOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and again before every data row, so an array
    // stored by one row is gone when the next one starts.
    void init() { UserDefaults::shared().remove(pvx::cardOrderKey); }

    void noStoredOrderGivesDeclarationOrder()
    {
        QCOMPARE(pvx::loadCardOrder(UserDefaults::shared()),
                 parse(QStringLiteral("pipeline mediaImport mediokonverzio player dictaphone proposal corpusIuris "
                                      "scanner deadlines")));
        // The fallback order is only returned, not written: the key is still absent after loading.
        QVERIFY(!UserDefaults::shared().contains(pvx::cardOrderKey));
    }

    // Two outcomes are covered. A usable array keeps its cards in front and the missing ones
    // follow in declaration order; an array with one bad element, or data of another shape, counts
    // as no order at all.
    void storedOrder_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("expected");
        const QString all = QStringLiteral(
            "pipeline mediaImport mediokonverzio player dictaphone proposal corpusIuris scanner deadlines");
        QTest::newRow("empty array") << QByteArray("[]") << all;
        // The two stored cards lead in their stored order, then the other seven follow as
        // declared, so pipeline is not repeated.
        QTest::newRow("partial") << QByteArray("[\"scanner\",\"pipeline\"]")
                                 << QStringLiteral("scanner pipeline mediaImport mediokonverzio player dictaphone "
                                                   "proposal corpusIuris deadlines");
        QTest::newRow("full, reversed")
            << QByteArray("[\"deadlines\",\"scanner\",\"corpusIuris\",\"proposal\",\"dictaphone\",\"player\","
                          "\"mediokonverzio\",\"mediaImport\",\"pipeline\"]")
            << QStringLiteral("deadlines scanner corpusIuris proposal dictaphone player mediokonverzio mediaImport "
                              "pipeline");
        // Raw names match by exact case. The valid "scanner" beside the bad name is dropped too,
        // otherwise it would come first in the result.
        QTest::newRow("wrong letter case") << QByteArray("[\"scanner\",\"Pipeline\"]") << all;
        QTest::newRow("unknown name") << QByteArray("[\"scanner\",\"translator\"]") << all;
        QTest::newRow("element not a string") << QByteArray("[\"scanner\",3]") << all;
        QTest::newRow("not an array") << QByteArray("{\"order\":[\"scanner\"]}") << all;
        QTest::newRow("not JSON") << QByteArray("scanner,pipeline") << all;
        // A name stored twice keeps its first place only: no card shows twice.
        QTest::newRow("duplicate") << QByteArray("[\"player\",\"scanner\",\"player\"]")
                                   << QStringLiteral("player scanner pipeline mediaImport mediokonverzio dictaphone "
                                                     "proposal corpusIuris deadlines");
    }

    void storedOrder()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, expected);
        // The bytes go in as they are, past saveCardOrder, which is how malformed values reach the
        // loader.
        UserDefaults::shared().setData(pvx::cardOrderKey, stored);
        const CardList order = pvx::loadCardOrder(UserDefaults::shared());
        QCOMPARE(order, parse(expected));
        // Reading never repairs the stored value; the next change of the order does.
        QCOMPARE(UserDefaults::shared().data(pvx::cardOrderKey), stored);
    }

    // Saving writes just the cards it is given and does not complete the list.
    void savedOrderIsAJsonArrayOfRawValues()
    {
        const CardList order = parse(QStringLiteral("deadlines pipeline"));
        pvx::saveCardOrder(order, UserDefaults::shared());
        QCOMPARE(UserDefaults::shared().data(pvx::cardOrderKey), QByteArray("[\"deadlines\",\"pipeline\"]"));
        // Loading appends the seven cards that were not saved, so only the first two are compared.
        QCOMPARE(pvx::loadCardOrder(UserDefaults::shared()).mid(0, 2), order);
    }

    // The destination is a gap counted in the list before anything is taken out. Moving row 0 to 2
    // therefore puts pipeline in front of mediokonverzio, at index 1 of the result.
    void moves_data()
    {
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("expected");
        // Starting from "pipeline mediaImport mediokonverzio player".
        QTest::newRow("first down past one")
            << QList<int>{0} << 2 << QStringLiteral("mediaImport pipeline mediokonverzio player");
        QTest::newRow("last to top") << QList<int>{3} << 0
                                     << QStringLiteral("player pipeline mediaImport mediokonverzio");
        // A destination equal to the list's length, here 4, is valid and means after the last row.
        QTest::newRow("to the end") << QList<int>{1} << 4
                                    << QStringLiteral("pipeline mediokonverzio player mediaImport");
        QTest::newRow("onto itself") << QList<int>{1} << 1
                                     << QStringLiteral("pipeline mediaImport mediokonverzio player");
        // The moved rows keep their order in the list, not the order of the offsets: {3, 0} still
        // puts pipeline before player. Without them mediaImport and mediokonverzio remain, and the
        // pair goes into the gap before mediokonverzio.
        QTest::newRow("two rows keep their order")
            << QList<int>{3, 0} << 2 << QStringLiteral("mediaImport pipeline player mediokonverzio");
    }

    void moves()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(int, destination);
        QFETCH(QString, expected);
        const CardList start = parse(QStringLiteral("pipeline mediaImport mediokonverzio player"));
        QCOMPARE(pvx::movedCards(start, offsets, destination), parse(expected));
    }

    void titles_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("deadlines");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("Lejátszó")
                            << QStringLiteral("Határidők");
        QTest::newRow("en") << AppLanguage(AppLanguage::en) << QStringLiteral("Media Player")
                            << QStringLiteral("Deadlines");
        QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral("Media Player")
                            << QStringLiteral("Fristen");
        QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QStringLiteral("Odtwarzacz")
                            << QStringLiteral("Terminy");
        // Every other language, Russian and auto included, reads the Hungarian names.
        QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("Lejátszó")
                            << QStringLiteral("Határidők");
        QTest::newRow("auto") << AppLanguage(AppLanguage::auto_) << QStringLiteral("Lejátszó")
                              << QStringLiteral("Határidők");
        QTest::newRow("fr") << AppLanguage(AppLanguage::fr) << QStringLiteral("Lejátszó")
                            << QStringLiteral("Határidők");
    }

    void titles()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QString, player);
        QFETCH(QString, deadlines);
        QCOMPARE(pvx::title(CardType::player, language), player);
        QCOMPARE(pvx::title(CardType::deadlines, language), deadlines);
        // This title is the same in every language, so it needs no column.
        QCOMPARE(pvx::title(CardType::corpusIuris, language), QStringLiteral("Zirudi Razoz"));
    }
};

PVX_GUI_TEST_MAIN(TestCardOrder)

} // namespace tst_CardOrder

#include "tst_CardOrder.moc"
