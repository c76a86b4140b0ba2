/*
 * Checks how proposal records are written to JSON and read back, and how strictly the reading is
 * done. Sample records go through JSON bytes and are compared field by field; then single members
 * of a valid object are removed or spoiled to see whether decoding yields a value or nothing.
 * Nested matches are covered both on their own and inside a paragraph. Uploaded documents are
 * tested only for construction and equality. Helpers build the samples afresh, so no test depends
 * on another.
 */
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/JurisdictionMatch.h"
#include "proposal/ProposalSchema.h"
#include "proposal/UploadedDoc.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ProposalRecords {

using namespace pvx;

namespace {

// The content holds quotation marks and a line break, so that a round trip also covers the
// characters JSON has to escape.
JurisdictionMatch match(LegalJurisdiction jurisdiction, const QString &code, LegalPositionMode type,
                        std::optional<qint64> id)
{
    JurisdictionMatch m;
    m.jurisdiction = jurisdiction;
    m.code = code;
    m.title = QStringLiteral("Cím ") + code;
    m.content = QStringLiteral("Szöveg \"idézettel\"\nés sortöréssel");
    m.dbParagraphId = id;
    m.matchType = type;
    return m;
}

// Fills the record with values that are easy to lose: a large row id, a blank keyword, an empty
// match group and a match without a row id. The strictness tests also start from it, so it must
// stay decodable.
ExtractedLegalParagraph paragraph()
{
    ExtractedLegalParagraph p;
    p.code = QStringLiteral("Ptk. 6:142");
    p.title = QStringLiteral("Kártérítés");
    p.content = QStringLiteral("Aki szerződésszegéssel kárt okoz…");
    p.jurisdiction = LegalJurisdiction::hungary;
    p.isSelected = false;
    p.mode = LegalPositionMode::contra;
    // This is 2^53 + 1. Passed through a double it would become 9007199254740992, and the
    // comparison in paragraphRoundTrip() would fail.
    p.dbParagraphId = Q_INT64_C(9007199254740993);  // beyond a double's exact range
    // The blank entry has to survive as an entry of its own; dropping it would shorten the list.
    p.searchKeywords = {QStringLiteral("kár"), QString()};
    // The map key names a group, not a jurisdiction: matches of both ucc and usa lie under "US".
    p.matchesByJurisdiction.insert(
        QStringLiteral("US"),
        {match(LegalJurisdiction::ucc, QStringLiteral("UCC 2-714"), LegalPositionMode::pro, 7),
         match(LegalJurisdiction::usa, QStringLiteral("USC 1"), LegalPositionMode::contra, std::nullopt)});
    // A group without matches is still a key and must not vanish when written.
    p.matchesByJurisdiction.insert(QStringLiteral("DE"), {});
    return p;
}

// Text that can't be parsed would give an empty object here, so bad output shows up as a failed
// decode in the caller.
QJsonObject roundTrip(const QJsonObject &object)
{
    // Through bytes, as the checkpoint file and the defaults store them.
    return QJsonDocument::fromJson(QJsonDocument(object).toJson(QJsonDocument::Compact)).object();
}

}  // namespace

class TestProposalRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paragraphRoundTrip()
    {
        const ExtractedLegalParagraph original = paragraph();
        const std::optional<ExtractedLegalParagraph> copy =
            ExtractedLegalParagraph::fromJson(roundTrip(original.toJson()));
        // Must stay ahead of the comparisons, which dereference the optional.
        QVERIFY(copy);
        QCOMPARE(copy->id, original.id);
        QCOMPARE(copy->code, original.code);
        QCOMPARE(copy->title, original.title);
        QCOMPARE(copy->content, original.content);
        QCOMPARE(copy->jurisdiction, original.jurisdiction);
        QCOMPARE(copy->isSelected, false);
        QCOMPARE(copy->mode, LegalPositionMode::contra);
        QCOMPARE(copy->dbParagraphId, original.dbParagraphId);
        QCOMPARE(copy->searchKeywords, original.searchKeywords);
        // Shows that the empty "DE" group survived. The keys come in sorted order, although
        // paragraph() inserts "US" first.
        QCOMPARE(copy->matchesByJurisdiction.keys(), (QStringList{QStringLiteral("DE"), QStringLiteral("US")}));
        const QList<JurisdictionMatch> us = copy->matchesByJurisdiction.value(QStringLiteral("US"));
        // Guards the loop below, which indexes both entries of the list.
        QCOMPARE(us.size(), 2);
        const QList<JurisdictionMatch> originalUs = original.matchesByJurisdiction.value(QStringLiteral("US"));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(us[i].id, originalUs[i].id);
            QCOMPARE(us[i].jurisdiction, originalUs[i].jurisdiction);
            QCOMPARE(us[i].code, originalUs[i].code);
            QCOMPARE(us[i].title, originalUs[i].title);
            QCOMPARE(us[i].content, originalUs[i].content);
            QCOMPARE(us[i].dbParagraphId, originalUs[i].dbParagraphId);
            QCOMPARE(us[i].matchType, originalUs[i].matchType);
        }
    }

    void encodedForm()
    {
        const QJsonObject object = paragraph().toJson();
        QCOMPARE(object.value(QLatin1StringView("jurisdiction")).toString(), QStringLiteral("hungary"));
        QCOMPARE(object.value(QLatin1StringView("mode")).toString(), QStringLiteral("CONTRA"));
        // A UUID without braces has 32 hex digits and 4 hyphens, 36 characters; with braces it
        // would have 38.
        QCOMPARE(object.value(QLatin1StringView("id")).toString().size(), 36);
        const QJsonArray us = object.value(QLatin1StringView("matchesByJurisdiction"))
                                  .toObject()
                                  .value(QLatin1StringView("US"))
                                  .toArray();
        // An absent row id is left out, not written as null.
        QVERIFY(!us.at(1).toObject().contains(QLatin1StringView("dbParagraphId")));
        // Also shows that the order of the matches is kept: the one with row id 7 was added first.
        QCOMPARE(us.at(0).toObject().value(QLatin1StringView("dbParagraphId")).toInteger(), 7);
        QCOMPARE(us.at(0).toObject().value(QLatin1StringView("matchType")).toString(), QStringLiteral("PRO"));
    }

    // Stored records are strict: one missing or mistyped member fails the record.
    void paragraphStrictness_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined = remove the key
        QTest::addColumn<bool>("decodes");
        // The row id is the one member here that may be missing; a missing key and a null both
        // decode to no id.
        QTest::newRow("no row id") << QStringLiteral("dbParagraphId") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("null row id") << QStringLiteral("dbParagraphId") << QJsonValue(QJsonValue::Null) << true;
        QTest::newRow("text row id") << QStringLiteral("dbParagraphId") << QJsonValue(QStringLiteral("12")) << false;
        // A number alone isn't enough, it has to be whole: 1.5 fails the record and is not cut to
        // 1.
        QTest::newRow("fractional row id") << QStringLiteral("dbParagraphId") << QJsonValue(1.5) << false;
        QTest::newRow("no keywords") << QStringLiteral("searchKeywords") << QJsonValue(QJsonValue::Undefined) << false;
        // The array itself is well formed; its element of the wrong type fails the record.
        QTest::newRow("keywords not texts") << QStringLiteral("searchKeywords") << QJsonValue(QJsonArray{1}) << false;
        QTest::newRow("no matches") << QStringLiteral("matchesByJurisdiction") << QJsonValue(QJsonValue::Undefined)
                                    << false;
        QTest::newRow("no title") << QStringLiteral("title") << QJsonValue(QJsonValue::Undefined) << false;
        // No conversion takes place: 1 is not read as true.
        QTest::newRow("selection as number") << QStringLiteral("isSelected") << QJsonValue(1) << false;
        QTest::newRow("lower-case mode") << QStringLiteral("mode") << QJsonValue(QStringLiteral("pro")) << false;
        // The stored text is the one encodedForm() shows, such as "hungary"; a country code is not
        // accepted in its place.
        QTest::newRow("unknown jurisdiction")
            << QStringLiteral("jurisdiction") << QJsonValue(QStringLiteral("HU")) << false;
        // QUuid would read the braced form as well, so decoding has to be stricter than Qt's own
        // parser.
        QTest::newRow("braced id") << QStringLiteral("id")
                                   << QJsonValue(QStringLiteral("{8d1c0c5e-8d8a-4f7a-9a57-2f0f5a3c1b11}")) << false;
        // Letter case is free in ids, unlike in the enumeration texts, where "pro" fails.
        QTest::newRow("lower-case id") << QStringLiteral("id")
                                       << QJsonValue(QStringLiteral("8d1c0c5e-8d8a-4f7a-9a57-2f0f5a3c1b11")) << true;
        // Unknown members are ignored, so a record with additional keys can still be read.
        QTest::newRow("extra key") << QStringLiteral("somethingNew") << QJsonValue(true) << true;
    }

    void paragraphStrictness()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, decodes);
        // Starts from a valid record and alters one member, so a refusal can only come from that
        // member.
        QJsonObject object = paragraph().toJson();
        if (value.isUndefined())
            object.remove(key);
        else
            object.insert(key, value);
        const std::optional<ExtractedLegalParagraph> decoded = ExtractedLegalParagraph::fromJson(object);
        QCOMPARE(decoded.has_value(), decodes);
        // Of the rows for this key only the missing and the null one decode, and both must leave
        // the id unset, not 0.
        if (decoded && key == QLatin1StringView("dbParagraphId"))
            QVERIFY(!decoded->dbParagraphId);
    }

    // A bad match inside fails the paragraph around it.
    void badMatchFailsParagraph()
    {
        // JSON objects and arrays are copied by value, so the spoiled match has to be put back
        // level by level, from the array to the map to the paragraph. Without these inserts the
        // paragraph would still hold the good match.
        QJsonObject object = paragraph().toJson();
        QJsonObject matches = object.value(QLatin1StringView("matchesByJurisdiction")).toObject();
        QJsonArray us = matches.value(QLatin1StringView("US")).toArray();
        QJsonObject first = us.at(0).toObject();
        first.remove(QLatin1StringView("matchType"));
        us.replace(0, first);
        matches.insert(QStringLiteral("US"), us);
        object.insert(QStringLiteral("matchesByJurisdiction"), matches);
        QVERIFY(!ExtractedLegalParagraph::fromJson(object));
        // The same match also fails alone, which shows that the paragraph was refused because of
        // it.
        QVERIFY(!JurisdictionMatch::fromJson(first));
    }

    void schemaRoundTripAndStrictness()
    {
        ProposalSchema schema;
        schema.name = QStringLiteral("Bírság, kontra");
        schema.caseType = LegalCaseType::misdemeanor;
        schema.positionMode = LegalPositionMode::contra;
        schema.jurisdictions = {LegalJurisdiction::ucc, LegalJurisdiction::hungary};
        schema.useClaudeAI = true;
        const QJsonObject object = roundTrip(schema.toJson());
        // The case type is stored as its Hungarian text, while the jurisdictions below are stored
        // as short lower-case names in the order they were given.
        QCOMPARE(object.value(QLatin1StringView("caseType")).toString(), QStringLiteral("Szabálysértési ügy"));
        QCOMPARE(object.value(QLatin1StringView("jurisdictions")).toArray(),
                 (QJsonArray{QStringLiteral("ucc"), QStringLiteral("hungary")}));
        const std::optional<ProposalSchema> copy = ProposalSchema::fromJson(object);
        QVERIFY(copy);
        QCOMPARE(copy->id, schema.id);
        QCOMPARE(copy->name, schema.name);
        QCOMPARE(copy->caseType, schema.caseType);
        QCOMPARE(copy->positionMode, schema.positionMode);
        QCOMPARE(copy->jurisdictions, schema.jurisdictions);
        QCOMPARE(copy->useClaudeAI, true);

        for (const QString &key :
             {QStringLiteral("useClaudeAI"), QStringLiteral("name"), QStringLiteral("jurisdictions")}) {
            // A new copy for each key, so that only one member is missing at a time.
            QJsonObject broken = object;
            broken.remove(key);
            QVERIFY2(!ProposalSchema::fromJson(broken), qPrintable(key));
        }
        QJsonObject badCase = object;
        // This is the enumerator's name, not its stored text "Szabálysértési ügy", so it must be
        // refused.
        badCase.insert(QStringLiteral("caseType"), QStringLiteral("misdemeanor"));
        QVERIFY(!ProposalSchema::fromJson(badCase));
        QJsonObject badJurisdiction = object;
        // One unreadable entry, "US", fails the whole preset; it is not skipped to save the rest.
        badJurisdiction.insert(QStringLiteral("jurisdictions"),
                               QJsonArray{QStringLiteral("usa"), QStringLiteral("US")});
        QVERIFY(!ProposalSchema::fromJson(badJurisdiction));
    }

    void uploadedDocEquality()
    {
        const QUrl url = QUrl::fromLocalFile(QStringLiteral("/home/user/Iratok/vegzes.pdf"));
        const UploadedDoc a = UploadedDoc::make(url, QStringLiteral("szöveg"));
        // make() takes the name from the last part of the URL's path.
        QCOMPARE(a.filename, QStringLiteral("vegzes.pdf"));
        QVERIFY(!a.tenyallas);
        QVERIFY(!a.isExtracting);
        UploadedDoc b = UploadedDoc::make(url, QStringLiteral("szöveg"));
        // Two documents made from the same URL and text still get different ids, and equality
        // takes the id into account.
        QVERIFY(a.id != b.id);
        QVERIFY(!(a == b));
        // With the id copied over the two are equal, so the id was the only difference.
        b.id = a.id;
        QVERIFY(a == b);
        TenyallasResult facts;
        // A default-made result already breaks equality, because one side now has a result and the
        // other has none.
        b.tenyallas = facts;
        QVERIFY(!(a == b));  // before and after the facts were filled in
    }
};

PVX_APPLESS_TEST_MAIN(TestProposalRecords)

} // namespace tst_ProposalRecords

#include "tst_ProposalRecords.moc"
