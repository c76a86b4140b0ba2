/*
 * Checks the rules that turn a TenyallasResult into the ordered items of a facts view, in a full
 * and a compact form, without drawing anything. Results are built in memory, with lists whose
 * lengths are the real input; the static functions of TenyallasDetail then cut long lists, count
 * entries and choose titles and colours. The items are compared first by their field names, which
 * proves presence and order together, and then one by one for details. The tests share no state,
 * so they can run in any order.
 */
#include "common/SystemColors.h"
#include "proposal/TenyallasResult.h"
#include "proposal/facts/TenyallasDetail.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TenyallasDetail {

using pvx::AppLanguage;
using pvx::TenyallasDetail;
using pvx::TenyallasResult;

namespace {

// Numbers the entries from 1, so numbered(2, "felperes") gives "felperes 1" and "felperes 2", and
// a count of 0 gives an empty list. Distinct entries let a test see which ones were kept. The
// prefix must not contain a marker such as %1, because the second arg() would fill that one
// instead.
QStringList numbered(int count, const QString &prefix = QStringLiteral("tény"))
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(QStringLiteral("%1 %2").arg(prefix).arg(i));
    return items;
}

// Keeps the order of the items, so one comparison catches a missing, an extra and a misplaced
// section.
QStringList fields(const QList<TenyallasDetail::Item> &items)
{
    QStringList names;
    for (const auto &item : items)
        names.append(item.field);
    return names;
}

// Returns a pointer into the given list, or null when no item has that field. The list has to be a
// named variable that stays unchanged while the pointer is used. Callers dereference without a
// check, because they compare the field names first and QCOMPARE leaves the test when these
// differ.
const TenyallasDetail::Item *find(const QList<TenyallasDetail::Item> &items, const QString &field)
{
    for (const auto &item : items) {
        if (item.field == field)
            return &item;
    }
    return nullptr;
}

// A result with every field filled.
TenyallasResult fullResult()
{
    TenyallasResult result;
    result.felek = QStringLiteral("Kiss Anna – Nagy Béla");
    result.idozites = QStringLiteral("2024. március – 2025. január");
    // Five facts lie above the compact limit of 3 and below the full limit of 99, so the same
    // result shows both the cut and the uncut list.
    result.tenyallasPontok = numbered(5);
    result.felperesiAllaspot = numbered(2, QStringLiteral("felperes"));
    result.alperesiAllaspot = numbered(1, QStringLiteral("alperes"));
    result.bizonyitekok = numbered(4, QStringLiteral("bizonyíték"));
    result.hivatkozott = numbered(3, QStringLiteral("Ptk."));
    result.vitasKerdesek = numbered(2, QStringLiteral("kérdés"));
    result.kereselem = QStringLiteral("a kár megtérítése");
    result.eredmeny = QStringLiteral("részben helyt adott");
    // The legal grounds and the source are filled in so that their absence from both forms means
    // they are left out, not that they were empty.
    result.jogalapok = {QStringLiteral("Ptk. 6:519. §")};
    result.forras = QStringLiteral("ítélet.pdf");
    return result;
}

}  // namespace

class tst_TenyallasDetail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A list section draws at most its limit and names the rest: 99 in the full form, 3 for the
    // undisputed facts in the compact form; exactly the limit has no overflow.
    void limits_data()
    {
        // In each row the shown and the overflow numbers add up to the number of items: 120 items
        // at a limit of 99 give 99 and 21, and below or at the limit the overflow is 0.
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("overflow");
        QTest::newRow("full, 100 items") << 100 << TenyallasDetail::fullLimit << 99 << 1;
        QTest::newRow("full, 120 items") << 120 << TenyallasDetail::fullLimit << 99 << 21;
        QTest::newRow("full, exactly 99") << 99 << TenyallasDetail::fullLimit << 99 << 0;
        QTest::newRow("full, thousands") << 5000 << TenyallasDetail::fullLimit << 99 << 4901;
        QTest::newRow("compact, 3") << 3 << TenyallasDetail::compactLimit << 3 << 0;
        QTest::newRow("compact, 4") << 4 << TenyallasDetail::compactLimit << 3 << 1;
        QTest::newRow("compact, 5") << 5 << TenyallasDetail::compactLimit << 3 << 2;
        QTest::newRow("empty") << 0 << TenyallasDetail::fullLimit << 0 << 0;
    }

    void limits()
    {
        QFETCH(int, items);
        QFETCH(int, limit);
        const QStringList list = numbered(items);
        const auto shown = TenyallasDetail::shownItems(list, limit);
        QTEST(int(shown.shown.size()), "shown");
        QTEST(int(shown.overflow), "overflow");
        // The kept entries must be the first ones in their original order, not just the right
        // number of them.
        QCOMPARE(shown.shown, list.mid(0, shown.shown.size()));
    }

    void overflowText_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("… +1 további");
        QTest::newRow("en") << AppLanguage(AppLanguage::en) << QStringLiteral("… +1 more");
        QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral("… +1 weitere");
        QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QStringLiteral("… +1 więcej");
        // Russian and the automatic setting fall back to the English wording.
        QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("… +1 more");
        QTest::newRow("auto") << AppLanguage(AppLanguage::auto_) << QStringLiteral("… +1 more");
    }

    void overflowText()
    {
        QFETCH(AppLanguage, language);
        QTEST(TenyallasDetail::overflowText(language, 1), "text");
    }

    // The counts row shows each count only when above zero, in the order plaintiff, defendant,
    // citations.
    void countsRow_data()
    {
        QTest::addColumn<int>("plaintiff");
        QTest::addColumn<int>("defendant");
        QTest::addColumn<int>("cited");
        QTest::addColumn<QStringList>("texts");
        // A count of zero leaves no "0" entry behind: with all three at zero the row is an empty
        // list.
        QTest::newRow("nothing") << 0 << 0 << 0 << QStringList();
        QTest::newRow("two citations only") << 0 << 0 << 2 << QStringList{QStringLiteral("2 hiv.")};
        QTest::newRow("all three") << 3 << 1 << 7
                                   << QStringList{QStringLiteral("3 felp. érv"), QStringLiteral("1 alp. érv"),
                                                  QStringLiteral("7 hiv.")};
        QTest::newRow("defendant only") << 0 << 4 << 0 << QStringList{QStringLiteral("4 alp. érv")};
    }

    void countsRow()
    {
        QFETCH(int, plaintiff);
        QFETCH(int, defendant);
        QFETCH(int, cited);
        TenyallasResult result;
        // The counts are taken from the list lengths, so lists of the wanted length are enough and
        // their wording does not matter.
        result.felperesiAllaspot = numbered(plaintiff);
        result.alperesiAllaspot = numbered(defendant);
        result.hivatkozott = numbered(cited);
        QStringList texts;
        for (const auto &count : TenyallasDetail::countsRow(result))
            texts.append(count.text());
        QTEST(texts, "texts");
    }

    void countColours()
    {
        const auto counts = TenyallasDetail::countsRow(fullResult());
        // Checked before the indexing below. The full result has 2, 1 and 3 entries in the counted
        // lists, so none is dropped and each index stands for a fixed kind: plaintiff, defendant,
        // citations.
        QCOMPARE(counts.size(), 3);
        QCOMPARE(counts[0].color, pvx::SystemColors::green());
        QCOMPARE(counts[1].color, pvx::SystemColors::orange());
        QCOMPARE(counts[2].color, pvx::SystemColors::indigo());
    }

    // The full form shows every field in its order, the compact form only the parties, the
    // timeline, three undisputed facts and the counts: never the evidence, the disputed questions,
    // the claim or the outcome. The legal grounds and the source are in neither.
    void forms()
    {
        const TenyallasResult result = fullResult();
        const auto full = TenyallasDetail::items(result, true);
        QCOMPARE(fields(full),
                 (QStringList{"felek", "idozites", "tenyallasPontok", "felperesiAllaspot", "alperesiAllaspot",
                              "bizonyitekok", "hivatkozott", "vitasKerdesek", "kereselem", "eredmeny"}));
        // Single texts are joined to their label in the title, while a list section such as
        // vitasKerdesek has only the label there and its entries in the list.
        QCOMPARE(find(full, "kereselem")->title, QStringLiteral("Kérelem: a kár megtérítése"));
        QCOMPARE(find(full, "eredmeny")->title, QStringLiteral("Eredmény: részben helyt adott"));
        QVERIFY(find(full, "eredmeny")->medium);
        QCOMPARE(find(full, "idozites")->tone, TenyallasDetail::Tone::secondary);
        // All five facts fit under the full limit; the compact form below cuts the same list to 3
        // and reports 5 - 3 = 2 as overflow.
        QCOMPARE(find(full, "tenyallasPontok")->list.shown.size(), 5);
        QCOMPARE(find(full, "vitasKerdesek")->title, QStringLiteral("Vitás kérdések"));
        QCOMPARE(find(full, "vitasKerdesek")->color, pvx::SystemColors::red());

        const auto compact = TenyallasDetail::items(result, false);
        // One counts item stands in for the arguments of both sides and the citations, which the
        // full form lists in sections of their own.
        QCOMPARE(fields(compact), (QStringList{"felek", "idozites", "tenyallasPontok", "counts"}));
        QCOMPARE(find(compact, "tenyallasPontok")->list.shown.size(), 3);
        QCOMPARE(find(compact, "tenyallasPontok")->list.overflow, 2);
        QCOMPARE(find(compact, "counts")->counts.size(), 3);
    }

    // Texts count when they have a character, blanks included; empty lists are left out; a
    // compact view of an empty result still has its (empty) counts row.
    void emptyAndBlankFields()
    {
        TenyallasResult result;
        // Three blanks are enough for the parties to be shown, since texts are not trimmed before
        // the check for emptiness.
        result.felek = QStringLiteral("   ");
        // One entry above the full limit, which shows that items() applies the same cut as
        // shownItems(): 99 shown and 1 left over.
        result.vitasKerdesek = numbered(100);
        const auto full = TenyallasDetail::items(result, true);
        QCOMPARE(fields(full), (QStringList{"felek", "vitasKerdesek"}));
        QCOMPARE(find(full, "vitasKerdesek")->list.shown.size(), 99);
        QCOMPARE(find(full, "vitasKerdesek")->list.overflow, 1);

        const auto compact = TenyallasDetail::items(TenyallasResult(), false);
        QCOMPARE(fields(compact), QStringList{"counts"});
        // The item itself is present even without counts, so code that draws it must accept an
        // empty list.
        QVERIFY(compact.first().counts.isEmpty());
    }
};

PVX_GUILESS_TEST_MAIN(tst_TenyallasDetail)

} // namespace tst_TenyallasDetail

#include "tst_TenyallasDetail.moc"
