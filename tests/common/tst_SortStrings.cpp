#include "common/SortStrings.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SortStrings {

using namespace pvx;

namespace {

const QString composedE = QStringLiteral(u"\u00E9");     // é as one code point
const QString decomposedE = QStringLiteral(u"e\u0301");  // e and a combining acute

}  // namespace

class TestSortStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortsByCodePointAfterComposition_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty line first, capitals before small letters")
            << QStringList{"banana", "Apple", "apple", ""} << QStringList{"", "Apple", "apple", "banana"};
        QTest::newRow("accented capitals after every ASCII letter")
            << QStringList{QStringLiteral(u"Ábel"), "zebra", "Zoltan", QStringLiteral(u"Éva"), "abc"}
            << QStringList{"Zoltan", "abc", "zebra", QStringLiteral(u"Ábel"), QStringLiteral(u"Éva")};
        QTest::newRow("combining accent sorts as its composed form")
            << QStringList{decomposedE + "z", "f", composedE + "a", "e"}
            << QStringList{"e", "f", composedE + "a", decomposedE + "z"};
        // A character above U+FFFF sorts after U+FFxx, which a UTF-16 comparison gets wrong.
        QTest::newRow("astral characters after the private-use and halfwidth range")
            << QStringList{QStringLiteral(u"\U0001F600"), QStringLiteral(u"\uFF21"), "a"}
            << QStringList{"a", QStringLiteral(u"\uFF21"), QStringLiteral(u"\U0001F600")};
        QTest::newRow("prefix before its extension")
            << QStringList{"ab", "a", "abc", "a"} << QStringList{"a", "a", "ab", "abc"};
        QTest::newRow("nothing to sort") << QStringList{} << QStringList{};
    }

    void sortsByCodePointAfterComposition()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        sortStringsInPlace(input);
        QCOMPARE(input, expected);
    }

    // Texts that are equal after composition keep their order, in either order, and are not
    // rewritten by the sort.
    void equalTextsKeepTheirOrderAndForm()
    {
        QStringList first{decomposedE, "b", composedE, "a"};
        sortStringsInPlace(first);
        QCOMPARE(first, (QStringList{"a", "b", decomposedE, composedE}));

        QStringList second{composedE, decomposedE, "a"};
        sortStringsInPlace(second);
        QCOMPARE(second, (QStringList{"a", composedE, decomposedE}));
    }
};

PVX_GUILESS_TEST_MAIN(TestSortStrings)

} // namespace tst_SortStrings

#include "tst_SortStrings.moc"
