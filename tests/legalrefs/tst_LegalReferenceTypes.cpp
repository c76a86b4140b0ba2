/*
 * Pins the stored text, JSON form, equality, hashing and ordering of the legal reference value
 * types. Qt Test calls the private slots one by one; a slot whose name ends in _data fills a
 * table, and the slot with the same base name runs once per row and fetches its cells. The JSON
 * tests begin with an object written by toJson, expect it to decode to an equal value, then change
 * one key and expect fromJson to give nullopt. The test class has no fields, so nothing passes
 * from one slot to the next.
 */
#include "legalrefs/LegalJurisdiction.h"
#include "legalrefs/LegalReference.h"
#include "legalrefs/LegalReferenceAggregate.h"
#include "legalrefs/LegalReferenceKind.h"
#include "legalrefs/LegalReferenceMappingItem.h"
#include "legalrefs/LegalReferenceOccurrence.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <algorithm>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalReferenceTypes {

using namespace pvx;

namespace {

// The values are assigned by position, so they must follow the member order of LegalReference. The
// span starts at 12 and its length 9 is that of the text "ptk 6:519". referenceJsonRoundTrip
// repeats several of these values and must change along with them.
LegalReference sampleReference()
{
    // A QUuid does not remember letter case, so the upper-case id that referenceJsonRoundTrip
    // expects has to come from toJson and not from this literal.
    return LegalReference{QUuid::fromString(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")),
                          LegalReferenceKind::genericSection,
                          QStringLiteral(u"ptk 6:519"),
                          QStringLiteral(u"Ptk. 6:519"),
                          12,
                          9,
                          0.9,
                          QStringLiteral("ptk_colon")};
}

// Only the span differs between two results, the id included in what stays the same. Two calls
// with equal arguments therefore give equal references, and referenceOrder can put any difference
// in order down to the span.
LegalReference at(qint64 location, qint64 length)
{
    LegalReference reference = sampleReference();
    reference.rangeLocation = location;
    reference.rangeLength = length;
    return reference;
}

}  // namespace

// Qt Test finds the tests through the meta-object, so they have to remain private slots of a
// Q_OBJECT class. Renaming a test means renaming its _data slot too, or the test runs without its
// rows.
class TestLegalReferenceTypes : public QObject
{
    Q_OBJECT

private slots:
    void jurisdictions_data();
    void jurisdictions();
    void jurisdictionFromRawIsExact_data();
    void jurisdictionFromRawIsExact();
    void jurisdictionOrder();
    void jurisdictionJson();
    void kinds();
    void statuses();
    void referenceEquality();
    void referenceJsonRoundTrip();
    void referenceJsonNeedsEveryKey_data();
    void referenceJsonNeedsEveryKey();
    void referenceJsonRejectsWrongValues_data();
    void referenceJsonRejectsWrongValues();
    void referenceOrder();
    void occurrenceAndAggregateJson();
    void mappingItemJson();
};

void TestLegalReferenceTypes::jurisdictions_data()
{
    // Column names and types must match the QFETCH calls in jurisdictions(); a mismatch shows only
    // when the test runs.
    QTest::addColumn<LegalJurisdiction>("jurisdiction");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("display");

    QTest::newRow("usa") << LegalJurisdiction::usa << QStringLiteral("usa") << QStringLiteral("USA");
    QTest::newRow("hungary") << LegalJurisdiction::hungary << QStringLiteral("hungary") << QStringLiteral("Hungary");
    QTest::newRow("germany") << LegalJurisdiction::germany << QStringLiteral("germany") << QStringLiteral("Germany");
    // The display name cannot be derived from the raw text by changing case: "uk" becomes "United
    // Kingdom", while "usa" becomes "USA" and "poland" becomes "Poland".
    QTest::newRow("uk") << LegalJurisdiction::uk << QStringLiteral("uk") << QStringLiteral("United Kingdom");
    QTest::newRow("poland") << LegalJurisdiction::poland << QStringLiteral("poland") << QStringLiteral("Poland");
    QTest::newRow("russia") << LegalJurisdiction::russia << QStringLiteral("russia") << QStringLiteral("Russia");
    QTest::newRow("international") << LegalJurisdiction::international << QStringLiteral("international")
                                   << QStringLiteral("International");
    QTest::newRow("ucc") << LegalJurisdiction::ucc << QStringLiteral("ucc") << QStringLiteral("UCC");
}

void TestLegalReferenceTypes::jurisdictions()
{
    QFETCH(LegalJurisdiction, jurisdiction);
    QFETCH(QString, raw);
    QFETCH(QString, display);

    QCOMPARE(toRaw(jurisdiction), raw);
    QCOMPARE(displayName(jurisdiction), display);
    QCOMPARE(fromRaw<LegalJurisdiction>(raw), jurisdiction);
    // Both hashes take the same seed, 7, because the seed changes the result. Equality here ties
    // the hash of a jurisdiction to its raw text rather than to its position in the enum.
    QCOMPARE(qHash(jurisdiction, 7), qHash(raw, 7));
}

void TestLegalReferenceTypes::jurisdictionFromRawIsExact_data()
{
    QTest::addColumn<QString>("raw");
    // The first rows are near misses: "USA" differs from the valid "usa" only in case, and " uk"
    // from "uk" only by a space. They fail to match only as long as the lookup neither folds case
    // nor trims.
    QTest::newRow("display name USA") << QStringLiteral("USA");
    QTest::newRow("display name Hungary") << QStringLiteral("Hungary");
    QTest::newRow("padded") << QStringLiteral(" uk");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << QStringLiteral("france");
}

void TestLegalReferenceTypes::jurisdictionFromRawIsExact()
{
    QFETCH(QString, raw);
    QCOMPARE(fromRaw<LegalJurisdiction>(raw), std::nullopt);
    // The JSON route has to be as strict as the plain text route, so the same text is refused
    // through both.
    QCOMPARE(enumFromJson<LegalJurisdiction>(QJsonValue(raw)), std::nullopt);
}

void TestLegalReferenceTypes::jurisdictionOrder()
{
    // The declared order is not alphabetical, so this list also catches an allCases that returns
    // its values sorted.
    const QList<LegalJurisdiction> declared = {LegalJurisdiction::usa,           LegalJurisdiction::hungary,
                                               LegalJurisdiction::germany,       LegalJurisdiction::uk,
                                               LegalJurisdiction::poland,        LegalJurisdiction::russia,
                                               LegalJurisdiction::international, LegalJurisdiction::ucc};
    QCOMPARE(allCases<LegalJurisdiction>(), declared);

    // Sorting the raw texts gives another order than the declared one: usa moves from first to
    // last. Among the texts in "u", the second letter decides, which gives ucc, uk, usa.
    QStringList raws;
    for (const LegalJurisdiction jurisdiction : allCases<LegalJurisdiction>())
        raws << toRaw(jurisdiction);
    std::sort(raws.begin(), raws.end());
    QCOMPARE(raws,
             (QStringList{QStringLiteral("germany"), QStringLiteral("hungary"), QStringLiteral("international"),
                          QStringLiteral("poland"), QStringLiteral("russia"), QStringLiteral("ucc"),
                          QStringLiteral("uk"), QStringLiteral("usa")}));
}

void TestLegalReferenceTypes::jurisdictionJson()
{
    QCOMPARE(enumToJson(LegalJurisdiction::uk), QJsonValue(QStringLiteral("uk")));
    QCOMPARE(enumFromJson<LegalJurisdiction>(QJsonValue(QStringLiteral("russia"))), LegalJurisdiction::russia);
    // A number is not read as an index into the cases; position 3, counted from zero, would be uk.
    QCOMPARE(enumFromJson<LegalJurisdiction>(QJsonValue(3)), std::nullopt);
    // A default QJsonValue is JSON null, which is a different thing from a missing key.
    QCOMPARE(enumFromJson<LegalJurisdiction>(QJsonValue()), std::nullopt);
}

void TestLegalReferenceTypes::kinds()
{
    // Listed in the order expected of allCases, since the loop pairs the two lists by index. A new
    // kind has to be added at the same position here.
    const QStringList raws = {QStringLiteral("sectionSymbol"), QStringLiteral("article"),
                              QStringLiteral("codeOrAct"),     QStringLiteral("regulation"),
                              QStringLiteral("caseLaw"),       QStringLiteral("genericSection"),
                              QStringLiteral("unknown")};
    const QList<LegalReferenceKind> &cases = allCases<LegalReferenceKind>();
    // A failed QCOMPARE leaves the slot, so unequal sizes end the test before raws.at(i) could run
    // past the end.
    QCOMPARE(cases.size(), raws.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        QCOMPARE(toRaw(cases.at(i)), raws.at(i));
        QCOMPARE(fromRaw<LegalReferenceKind>(raws.at(i)), cases.at(i));
    }
    // Differs from "sectionSymbol" only in its first letter, so it matches nothing while the
    // lookup respects case.
    QCOMPARE(fromRaw<LegalReferenceKind>(u"SectionSymbol"), std::nullopt);
    QCOMPARE(enumFromJson<LegalReferenceKind>(QJsonValue(QStringLiteral("caseLaw"))), LegalReferenceKind::caseLaw);
}

void TestLegalReferenceTypes::statuses()
{
    using Status = LegalReferenceMappingItem::Status;
    // These texts are paired by index with the cases of the nested Status enum, so their order
    // counts as well as their spelling.
    const QStringList raws = {QStringLiteral("proposedRule"), QStringLiteral("needsAI"), QStringLiteral("resolved"),
                              QStringLiteral("rejected")};
    const QList<Status> &cases = allCases<Status>();
    QCOMPARE(cases.size(), raws.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        QCOMPARE(toRaw(cases.at(i)), raws.at(i));
        QCOMPARE(fromRaw<Status>(raws.at(i)), cases.at(i));
    }
    // Only the case of the last letter differs from the valid "needsAI".
    QCOMPARE(fromRaw<Status>(u"needsAi"), std::nullopt);
}

void TestLegalReferenceTypes::referenceEquality()
{
    const LegalReference a = sampleReference();
    LegalReference b = a;
    QCOMPARE(a, b);
    // Equal values must hash alike under one seed. The unequal pairs below are not hashed, because
    // different values may share a hash.
    QCOMPARE(qHash(a, 1), qHash(b, 1));
    b.id = QUuid::createUuid();
    QVERIFY(a != b);
    // Going back to a before each change keeps the difference to a single field, so each check
    // shows that this field alone breaks equality.
    b = a;
    b.confidence = 0.95;
    QVERIFY(a != b);
    b = a;
    b.detectedByRule = QStringLiteral("section_symbol");
    QVERIFY(a != b);
}

void TestLegalReferenceTypes::referenceJsonRoundTrip()
{
    const LegalReference reference = sampleReference();
    const QJsonObject json = reference.toJson();
    // The count catches a key added to the output. Such a key also belongs in the list of
    // referenceJsonNeedsEveryKey_data if it is required.
    QCOMPARE(json.keys().size(), 8);
    QCOMPARE(json.value(QLatin1String("id")).toString(), QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    QCOMPARE(json.value(QLatin1String("kind")).toString(), QStringLiteral("genericSection"));
    // toInteger gives 0 for a value that is not a whole number, so a location written as text
    // would fail here instead of passing as 12.
    QCOMPARE(json.value(QLatin1String("rangeLocation")).toInteger(), 12);
    QCOMPARE(json.value(QLatin1String("confidence")).toDouble(), 0.9);
    QCOMPARE(LegalReference::fromJson(json), reference);

    // Through text and back, and with a lower-case id as other writers produce.
    const QJsonObject reread = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    // The numbers have to survive the text form: 12 and 9 must come back as whole numbers, since
    // fromJson refuses a fractional length.
    QCOMPARE(LegalReference::fromJson(reread), reference);
    QJsonObject lower = json;
    // Inserting under an existing key replaces its value, so the object still has eight keys.
    lower.insert(QLatin1String("id"), QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    QCOMPARE(LegalReference::fromJson(lower), reference);
}

void TestLegalReferenceTypes::referenceJsonNeedsEveryKey_data()
{
    QTest::addColumn<QString>("key");
    // Each key becomes both the row name and the cell, so a failing row names the key that was
    // wrongly treated as optional.
    for (const char *key :
         {"id", "kind", "raw", "normalized", "rangeLocation", "rangeLength", "confidence", "detectedByRule"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestLegalReferenceTypes::referenceJsonNeedsEveryKey()
{
    QFETCH(QString, key);
    QJsonObject json = sampleReference().toJson();
    // Removing a key that is not there changes nothing; the object would then decode and the test
    // would fail, so a misspelt key in the table does not go unnoticed.
    json.remove(key);
    QCOMPARE(LegalReference::fromJson(json), std::nullopt);
}

void TestLegalReferenceTypes::referenceJsonRejectsWrongValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");

    // QUuid::fromString itself accepts braces, so refusing them takes a stricter check of the text
    // in fromJson.
    QTest::newRow("id with braces") << QStringLiteral("id")
                                    << QJsonValue(QStringLiteral("{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}"));
    QTest::newRow("id not a UUID") << QStringLiteral("id") << QJsonValue(QStringLiteral("not-a-uuid"));
    QTest::newRow("unknown kind") << QStringLiteral("kind") << QJsonValue(QStringLiteral("statute"));
    QTest::newRow("raw as number") << QStringLiteral("raw") << QJsonValue(5);
    QTest::newRow("location as text") << QStringLiteral("rangeLocation") << QJsonValue(QStringLiteral("12"));
    // 1.5 is a valid JSON number, so checking for a number is not enough. The value must be whole,
    // and neither rounded nor replaced by a default.
    QTest::newRow("fractional length") << QStringLiteral("rangeLength") << QJsonValue(1.5);
    // The key is present but holds null, which must be refused just like a missing key.
    QTest::newRow("confidence null") << QStringLiteral("confidence") << QJsonValue(QJsonValue::Null);
}

void TestLegalReferenceTypes::referenceJsonRejectsWrongValues()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject json = sampleReference().toJson();
    json.insert(key, value);
    QCOMPARE(LegalReference::fromJson(json), std::nullopt);
}

void TestLegalReferenceTypes::referenceOrder()
{
    // The smaller location comes first, and at the same location the longer span does. So (10, 3)
    // precedes (10, 2), while (9, 1) precedes both although it is the shortest.
    const LegalReference nineShort = at(9, 1);
    const LegalReference tenLong = at(10, 3);
    const LegalReference tenShort = at(10, 2);
    QVERIFY(LegalReference::precedes(tenLong, tenShort));
    QVERIFY(!LegalReference::precedes(tenShort, tenLong));
    // operator< must agree with precedes, as the sort below uses the operator.
    QVERIFY(nineShort < tenLong);
    QVERIFY(nineShort < tenShort);
    QVERIFY(!(tenLong < nineShort));
    // Equal spans are equivalent: neither comes first.
    QVERIFY(!LegalReference::precedes(tenLong, at(10, 3)));

    // The list starts as (10, 2), (9, 1), (10, 3) and must end as (9, 1), (10, 3), (10, 2).
    // std::sort needs a strict ordering, which is why equal spans may not precede each other.
    QList<LegalReference> list = {tenShort, nineShort, tenLong};
    std::sort(list.begin(), list.end());
    QCOMPARE(list, (QList<LegalReference>{nineShort, tenLong, tenShort}));
}

void TestLegalReferenceTypes::occurrenceAndAggregateJson()
{
    const LegalReferenceOccurrence first{QUuid::createUuid(), QUuid::createUuid(), 0, 4, 5};
    const LegalReferenceOccurrence second{QUuid::createUuid(), QUuid::createUuid(), 2, 0, 5};
    QCOMPARE(LegalReferenceOccurrence::fromJson(first.toJson()), first);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical and says nothing
    // about member order.
    QCOMPARE(first.toJson().keys(),
             (QStringList{QStringLiteral("blockIndex"), QStringLiteral("id"), QStringLiteral("rangeLength"),
                          QStringLiteral("rangeLocation"), QStringLiteral("referenceID")}));

    const LegalReferenceAggregate aggregate{
        QUuid::createUuid(), QStringLiteral(u"§823"), LegalReferenceKind::sectionSymbol, 2, 0.95, {first, second}};
    const QJsonObject json = aggregate.toJson();
    QCOMPARE(LegalReferenceAggregate::fromJson(json), aggregate);
    // Dereferencing relies on the comparison above, which has already left the slot if decoding
    // gave nullopt.
    QCOMPARE(qHash(*LegalReferenceAggregate::fromJson(json), 3), qHash(aggregate, 3));

    // One broken occurrence spoils the aggregate: none of its keys is optional.
    QJsonArray occurrences = json.value(QLatin1String("occurrences")).toArray();
    // Values taken from a QJsonArray or QJsonObject are copies. The changed occurrence must be put
    // back into the array, and the array into the object, or the aggregate would stay intact.
    QJsonObject broken = occurrences.at(1).toObject();
    broken.remove(QLatin1String("referenceID"));
    occurrences.replace(1, broken);
    QJsonObject withBroken = json;
    withBroken.insert(QLatin1String("occurrences"), occurrences);
    QCOMPARE(LegalReferenceAggregate::fromJson(withBroken), std::nullopt);

    // The count is required even though two occurrences are present: decoding must not work it out
    // from the list.
    QJsonObject withoutCount = json;
    withoutCount.remove(QLatin1String("count"));
    QCOMPARE(LegalReferenceAggregate::fromJson(withoutCount), std::nullopt);
}

void TestLegalReferenceTypes::mappingItemJson()
{
    // The two nullopt values are the source jurisdiction and the rationale, the item's optional
    // members. The target jurisdiction between them is required.
    LegalReferenceMappingItem item{QUuid::createUuid(),
                                   QStringLiteral(u"§12"),
                                   LegalReferenceKind::sectionSymbol,
                                   std::nullopt,
                                   LegalJurisdiction::usa,
                                   QStringLiteral(u"UNKNOWN_EQUIVALENT(USA): §12"),
                                   std::nullopt,
                                   0.35,
                                   LegalReferenceMappingItem::Status::needsAI};
    QJsonObject json = item.toJson();
    // Absent optionals are left out, and decode back as absent.
    QVERIFY(!json.contains(QLatin1String("sourceJurisdiction")));
    QVERIFY(!json.contains(QLatin1String("rationale")));
    QCOMPARE(json.value(QLatin1String("status")).toString(), QStringLiteral("needsAI"));
    QCOMPARE(LegalReferenceMappingItem::fromJson(json), item);

    // With both optionals filled, the same item now covers the other form, in which their keys are
    // written and read back.
    item.sourceJurisdiction = LegalJurisdiction::hungary;
    item.rationale = QStringLiteral("Ambiguous section symbol without code context — needs AI/context.");
    json = item.toJson();
    QCOMPARE(json.value(QLatin1String("sourceJurisdiction")).toString(), QStringLiteral("hungary"));
    QCOMPARE(LegalReferenceMappingItem::fromJson(json), item);
    QCOMPARE(qHash(*LegalReferenceMappingItem::fromJson(json), 5), qHash(item, 5));

    // Optional means that the key may be missing, not that a bad value is ignored. "Hungary" is
    // the display name, not the raw "hungary", so the whole item is refused instead of losing its
    // source.
    QJsonObject wrongSource = json;
    wrongSource.insert(QLatin1String("sourceJurisdiction"), QStringLiteral("Hungary"));
    QCOMPARE(LegalReferenceMappingItem::fromJson(wrongSource), std::nullopt);
    QJsonObject withoutTarget = json;
    withoutTarget.remove(QLatin1String("targetJurisdiction"));
    QCOMPARE(LegalReferenceMappingItem::fromJson(withoutTarget), std::nullopt);
    // An unknown status fails the item as well and does not fall back to one of the four known
    // ones.
    QJsonObject unknownStatus = json;
    unknownStatus.insert(QLatin1String("status"), QStringLiteral("done"));
    QCOMPARE(LegalReferenceMappingItem::fromJson(unknownStatus), std::nullopt);
}

PVX_GUILESS_TEST_MAIN(TestLegalReferenceTypes)

} // namespace tst_LegalReferenceTypes

#include "tst_LegalReferenceTypes.moc"
