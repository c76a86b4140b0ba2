/*
 * Exercises a record of case facts that is read from loosely shaped JSON, written back to JSON and
 * rendered as a text summary. Reading is lenient inside the object, where numbers, lists and
 * nested objects are turned into text or string lists, but the outermost value has to be an object
 * or nothing is returned. The data-driven tests feed one JSON value at a time through decodeOne()
 * into several fields of the same sort. The later tests cover rejected input, equality and the
 * exact layout of the summary.
 */
#include "proposal/TenyallasResult.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TenyallasResult {

using namespace pvx;

class TestTenyallasResult : public QObject
{
    Q_OBJECT

private:
    // Wraps the value as the only member of an object and decodes that. The value is pasted in as
    // raw JSON, so a string has to bring its own quotes: "\"saját\"" and not "saját".
    static TenyallasResult decodeOne(const QByteArray &key, const QByteArray &jsonValue)
    {
        const std::optional<TenyallasResult> result = TenyallasResult::decode("{\"" + key + "\": " + jsonValue + "}");
        // QVERIFY returns without a value on failure, which a function with a result cannot do, so
        // a failed decode ends the program here.
        if (!result)
            qFatal("did not decode: %s", jsonValue.constData());
        return *result;
    }

private Q_SLOTS:
    void textFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        // The spaces around the text survive, so any trimming is left to the code that uses the
        // field.
        QTest::newRow("string kept untrimmed") << QByteArray("\" A \"") << QStringLiteral(" A ");
        QTest::newRow("integer") << QByteArray("12") << QStringLiteral("12");
        QTest::newRow("fraction") << QByteArray("12.5") << QStringLiteral("12.5");
        QTest::newRow("true") << QByteArray("true") << QStringLiteral("igen");
        // QCOMPARE treats a null and an empty QString as equal, so this row does not tell them
        // apart.
        QTest::newRow("null") << QByteArray("null") << QString();
        // Elements are joined with "; ", while the values of an object, in the row below, are
        // joined with a dash and lose their keys.
        QTest::newRow("array") << QByteArray("[\"A\", \"B\"]") << QStringLiteral("A; B");
        QTest::newRow("object") << QByteArray("{\"nev\": \"Kiss Anna\", \"szerep\": \"felperes\"}")
                                << QStringLiteral("Kiss Anna — felperes");
    }

    void textFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        // The same value goes through three fields, because all of them have to follow one
        // conversion.
        QCOMPARE(decodeOne("felek", json).felek, text);
        QCOMPARE(decodeOne("kereselem", json).kereselem, text);
        QCOMPARE(decodeOne("forras", json).forras, text);
    }

    void listFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("one string") << QByteArray("\"egy tény\"") << QStringList{QStringLiteral("egy tény")};
        // An empty string on its own gives no entries, yet inside an array it is kept, as the row
        // "strings keep empties" shows.
        QTest::newRow("empty string") << QByteArray("\"\"") << QStringList();
        // A bare number is dropped here, but as an array element it becomes text: the 2 in the row
        // "mixed" gives "2".
        QTest::newRow("number") << QByteArray("3") << QStringList();
        QTest::newRow("bool") << QByteArray("false") << QStringList();
        QTest::newRow("null") << QByteArray("null") << QStringList();
        QTest::newRow("strings keep empties")
            << QByteArray("[\"a\", \"\", \" \"]") << QStringList{QStringLiteral("a"), QString(), QStringLiteral(" ")};
        // Four elements give two entries: the null and the object whose only value is empty are
        // left out, and the number is turned into text.
        QTest::newRow("mixed") << QByteArray("[\"a\", null, {\"x\": \"\"}, 2]")
                               << QStringList{QStringLiteral("a"), QStringLiteral("2")};
        // The two objects are rendered differently: the one with nev gives its values alone,
        // "Okirat — 2025", while the one with only leiras keeps its key, "leiras: fotó".
        QTest::newRow("objects") << QByteArray("[{\"nev\": \"Okirat\", \"datum\": \"2025\"}, {\"leiras\": \"fotó\"}]")
                                 << QStringList{QStringLiteral("Okirat — 2025"), QStringLiteral("leiras: fotó")};
        // A single object counts as a list of one, so it need not be wrapped in an array.
        QTest::newRow("one object") << QByteArray("{\"nev\": \"X\"}") << QStringList{QStringLiteral("X")};
        QTest::newRow("empty object") << QByteArray("{}") << QStringList();
    }

    void listFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, list);
        QCOMPARE(decodeOne("tenyallasPontok", json).tenyallasPontok, list);
        QCOMPARE(decodeOne("jogalapok", json).jogalapok, list);
        QCOMPARE(decodeOne("bizonyitekok", json).bizonyitekok, list);
    }

    void overrideOnlyFromString()
    {
        QCOMPARE(decodeOne("editedSummaryOverride", "\"saját\"").editedSummaryOverride, QStringLiteral("saját"));
        // Unlike felek, where 12 becomes "12", this field takes nothing but a JSON string and
        // otherwise stays empty.
        QCOMPARE(decodeOne("editedSummaryOverride", "12").editedSummaryOverride, QString());
        QCOMPARE(decodeOne("editedSummaryOverride", "[\"a\"]").editedSummaryOverride, QString());
    }

    void onlyObjectsDecode()
    {
        // The array holds a usable object, but it is not unwrapped; the outermost value decides.
        QVERIFY(!TenyallasResult::decode("[{\"felek\": \"A\"}]"));
        QVERIFY(!TenyallasResult::decode("Nem JSON válasz"));
        // JSON that breaks off in the middle is rejected as a whole, with no partial record.
        QVERIFY(!TenyallasResult::decode("{\"felek\": "));
        // Unknown members are ignored, so this decodes to a record equal to a default one. A
        // result with a value therefore does not mean that a known field was found.
        const std::optional<TenyallasResult> empty = TenyallasResult::decode("{\"valami\": 1}");
        QVERIFY(empty);
        QCOMPARE(*empty, TenyallasResult());
    }

    void roundTripAndEquality()
    {
        TenyallasResult facts;
        facts.felek = QStringLiteral("Kiss Anna (felperes)");
        // The empty second entry has to survive the round trip, so neither direction may drop
        // blanks from a list.
        facts.tenyallasPontok = {QStringLiteral("a"), QString()};
        facts.jogalapok = {QStringLiteral("Ptk. 6:519")};
        facts.editedSummaryOverride = QStringLiteral("saját");
        const QJsonObject object = facts.toJson();
        // All 13 members are written although only four fields were set. The unset list
        // vitasKerdesek is written as an empty array instead of being left out.
        QCOMPARE(object.size(), 13);
        QVERIFY(object.value(QLatin1StringView("vitasKerdesek")).isArray());
        QCOMPARE(TenyallasResult::fromJson(object), std::optional(facts));
        TenyallasResult other = facts;
        // Changing this one field is enough to make the records unequal, so it takes part in the
        // comparison.
        other.editedSummaryOverride.clear();
        QVERIFY(!(other == facts));
    }

    // Sections without content are left out with their headings, but the title line remains, with
    // empty brackets when there is no source.
    void summaryOfEmptyRecord() { QCOMPARE(TenyallasResult().summaryText(), QStringLiteral("TÉNYÁLLÁS ():")); }

    void summaryText()
    {
        TenyallasResult facts;
        facts.forras = QStringLiteral("vegzes.pdf");
        facts.felek = QStringLiteral("A és B");
        facts.idozites = QStringLiteral("2025. március");
        facts.tenyallasPontok = {QStringLiteral("első"), QStringLiteral("második")};
        facts.felperesiAllaspot = {QStringLiteral("fp")};
        // A list with one empty string is not an empty list, so its heading is printed with a bare
        // bullet and a trailing space.
        facts.alperesiAllaspot = {QString()};
        // Evidence is joined on one line with " | " and references with ", ", while the other
        // lists get one line for each entry.
        facts.bizonyitekok = {QStringLiteral("✓ szerződés"), QStringLiteral("✗ HIÁNYZÓ: számla")};
        facts.hivatkozott = {QStringLiteral("Ptk. 6:142"), QStringLiteral("Pp. 1. §")};
        facts.vitasKerdesek = {QStringLiteral("kár összege")};
        facts.eredmeny = QStringLiteral("fellebbezés 15 napon belül");
        // This field and editedSummaryOverride are filled in, yet neither text appears in the
        // expected summary: summaryText() uses neither of them.
        facts.jogalapok = {QStringLiteral("SOHA NEM LÁTSZIK")};
        facts.kereselem = QStringLiteral("kártérítés");
        facts.editedSummaryOverride = QStringLiteral("EZ SEM");
        // Undisputed facts are numbered from 1, the positions and open questions are bulleted, and
        // lines are separated by a newline with none after the last.
        const QString expected = QStringLiteral("TÉNYÁLLÁS (vegzes.pdf):\n"
                                                "Felek: A és B\n"
                                                "Időrend: 2025. március\n"
                                                "Vitathatatlan tények:\n"
                                                "  1. első\n"
                                                "  2. második\n"
                                                "Felperesi álláspontok:\n"
                                                "  • fp\n"
                                                "Alperesi álláspontok:\n"
                                                "  • \n"
                                                "Bizonyítékok: ✓ szerződés | ✗ HIÁNYZÓ: számla\n"
                                                "Hivatkozások: Ptk. 6:142, Pp. 1. §\n"
                                                "Vitás kérdések:\n"
                                                "  • kár összege\n"
                                                "Eredmény: fellebbezés 15 napon belül\n"
                                                "Kérelem: kártérítés");
        QCOMPARE(facts.summaryText(), expected);
    }
};

PVX_APPLESS_TEST_MAIN(TestTenyallasResult)

} // namespace tst_TenyallasResult

#include "tst_TenyallasResult.moc"
