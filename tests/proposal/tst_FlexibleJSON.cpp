/*
 * Feeds small JSON snippets to FlexibleJSON::decode and checks the kind and the display text that
 * come out. Each snippet passes through parse() to become a QJsonValue, which decode() turns into
 * a tree. One table covers scalars, arrays and empties, a second the way an object's entries are
 * ordered, labelled and joined. The last test walks a decoded tree through its accessors instead
 * of its text. The tests share no state, so they may run in any order.
 */
#include "proposal/FlexibleJSON.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_FlexibleJSON {

using namespace pvx;

namespace {

// Parses one JSON value given as text (wrapped in an array, so scalars parse too).
QJsonValue parse(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + json + "]", &error);
    // Without this stop a malformed fixture would give an empty document, at(0) would return
    // Undefined, and decode() would turn that into a null value that a row might accept.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture: %s", json.constData());
    return document.array().at(0);
}

}  // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end; without it the class's meta-object
// code would be missing when linking.
class TestFlexibleJSON : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs this with decodesEveryShape() by the _data suffix and runs that slot once per
    // row. The column names must match the QFETCH names.
    void decodesEveryShape_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        using K = FlexibleJSON::Kind;
        // QString() stands for an empty text: QString compares null and empty as equal, so these
        // rows do not tell the two apart.
        QTest::newRow("null") << QByteArray("null") << int(K::null) << QString();
        // The outer spaces stay: text() does not trim a string.
        QTest::newRow("string") << QByteArray("\"  Kovács Béla \"") << int(K::string)
                                << QStringLiteral("  Kovács Béla ");
        QTest::newRow("empty string") << QByteArray("\"\"") << int(K::string) << QString();
        QTest::newRow("true") << QByteArray("true") << int(K::boolean) << QStringLiteral("igen");
        QTest::newRow("false") << QByteArray("false") << int(K::boolean) << QStringLiteral("nem");
        QTest::newRow("integral") << QByteArray("45.0") << int(K::number) << QStringLiteral("45");
        QTest::newRow("negative") << QByteArray("-12") << int(K::number) << QStringLiteral("-12");
        // The sign of a negative zero is dropped, so the text is "0" and not "-0".
        QTest::newRow("negative zero") << QByteArray("-0.0") << int(K::number) << QStringLiteral("0");
        QTest::newRow("fraction") << QByteArray("2.5") << int(K::number) << QStringLiteral("2.5");
        QTest::newRow("shortest fraction") << QByteArray("0.1") << int(K::number) << QStringLiteral("0.1");
        // Integral and within 64 bits, so all sixteen digits are written out instead of an
        // exponent.
        QTest::newRow("big integral") << QByteArray("1e15") << int(K::number) << QStringLiteral("1000000000000000");
        // Integral but past the 64-bit range: the shortest decimal form, no overflow.
        QTest::newRow("huge") << QByteArray("1e300") << int(K::number) << QStringLiteral("1e+300");
        // This is 2^63, one more than the largest signed 64-bit integer, so it has to take the
        // decimal form like the row above.
        QTest::newRow("just past int64") << QByteArray("9223372036854775808") << int(K::number)
                                         << QStringLiteral("9.223372036854776e+18");
        QTest::newRow("empty array") << QByteArray("[]") << int(K::array) << QString();
        // The inner array becomes "a; b" and is joined to "c" with the same separator, so the text
        // no longer shows the nesting.
        QTest::newRow("nested array") << QByteArray("[[\"a\", \"b\"], \"c\"]") << int(K::array)
                                      << QStringLiteral("a; b; c");
        // null, "" and {} all have an empty text and are skipped before joining, which leaves "a"
        // and "2" with a single separator.
        QTest::newRow("array drops empty texts")
            << QByteArray("[\"a\", null, \"\", {}, 2]") << int(K::array) << QStringLiteral("a; 2");
        QTest::newRow("empty object") << QByteArray("{}") << int(K::object) << QString();
        // An entry with an empty text loses its key too; otherwise "x: " would be left over.
        QTest::newRow("object of empties") << QByteArray("{\"nev\": \"\", \"x\": null}") << int(K::object) << QString();
    }

    void decodesEveryShape()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const FlexibleJSON value = FlexibleJSON::decode(parse(json));
        QCOMPARE(int(value.kind()), kind);
        QCOMPARE(value.text(), text);
    }

    void objectText_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        // Naming keys first, in their own order and without the key; the rest by key.
        QTest::newRow("event") << QByteArray("{\"datum\": \"2025-03-05\", \"esemeny\": \"kézbesítés\", "
                                             "\"helyszin\": \"Budapest\"}")
                               << QStringLiteral("Budapest — 2025-03-05 — esemeny: kézbesítés");
        // Both names are shown, nev first, although name sorts before it by key.
        QTest::newRow("nev and name") << QByteArray("{\"name\": \"B\", \"nev\": \"A\"}") << QStringLiteral("A — B");
        // Fixes the whole order of the unlabelled keys: rend, nev, name, szerepkor, szerep, cim,
        // helyszin, datum, mennyiseg, osszeg. It is neither alphabetical nor the order of the
        // input, which is exactly reversed.
        QTest::newRow("all preferred") << QByteArray(
            "{\"osszeg\": 10, \"mennyiseg\": 2, \"datum\": \"d\", \"helyszin\": \"h\", \"cim\": \"c\", "
            "\"szerep\": \"s\", \"szerepkor\": \"sk\", \"name\": \"n2\", \"nev\": \"n1\", \"rend\": 1}")
                                       << QStringLiteral("1 — n1 — n2 — sk — s — c — h — d — 2 — 10");
        QTest::newRow("empty preferred falls through")
            << QByteArray("{\"nev\": \"\", \"b\": \"x\"}") << QStringLiteral("b: x");
        // A value is rendered by its own rules before it is joined: true gives "igen" and the
        // array "A; B". Of the labelled keys, igazolt precedes iratok because g sorts before r.
        QTest::newRow("nested values") << QByteArray(
            "{\"nev\": \"Kiss Anna\", \"iratok\": [\"A\", \"B\"], \"igazolt\": true}")
                                       << QStringLiteral("Kiss Anna — igazolt: igen — iratok: A; B");
        // Keys in Unicode scalar order: "é" (U+00E9) after "z", an emoji key after both.
        QTest::newRow("scalar order") << QByteArray("{\"\xf0\x9f\x93\x8c\": \"3\", \"\xc3\xa9\": \"2\", \"z\": \"1\"}")
                                      << QStringLiteral("z: 1 — é: 2 — 📌: 3");
        // Only a truly empty text is dropped. The label "a: " is followed by the value's own
        // space, hence two spaces after the colon.
        QTest::newRow("space is not empty") << QByteArray("{\"a\": \" \"}") << QStringLiteral("a:  ");
    }

    void objectText()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(FlexibleJSON::decode(parse(json)).text(), text);
    }

    void keepsStructure()
    {
        const FlexibleJSON value = FlexibleJSON::decode(parse("{\"a\": [1, {\"b\": null}]}"));
        QCOMPARE(value.kind(), FlexibleJSON::Kind::object);
        const FlexibleJSON &a = value.object().value(QStringLiteral("a"));
        QCOMPARE(a.kind(), FlexibleJSON::Kind::array);
        QCOMPARE(a.array().size(), 2);
        QCOMPARE(a.array().at(0).number(), 1.0);
        // The null entry is still in the tree; empties are left out of the text only.
        QCOMPARE(a.array().at(1).object().value(QStringLiteral("b")).kind(), FlexibleJSON::Kind::null);
        // Undefined is what QJsonObject returns for an absent key; it decodes to the same kind as
        // a JSON null.
        QCOMPARE(FlexibleJSON::decode(QJsonValue(QJsonValue::Undefined)).kind(), FlexibleJSON::Kind::null);
    }
};

PVX_APPLESS_TEST_MAIN(TestFlexibleJSON)

} // namespace tst_FlexibleJSON

#include "tst_FlexibleJSON.moc"
