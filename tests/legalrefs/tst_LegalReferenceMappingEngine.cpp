/*
 * Checks how lists of legal references, one list per text block, are merged into counted
 * aggregates and turned into proposed citations for other jurisdictions. Most tests build
 * references by hand, call one mapper method and flatten the result to strings, so one comparison
 * covers both fields and order. Ids are random and stay out of those strings; they are checked
 * separately. Two mapper methods, the source inference and the single proposal, are tested alone
 * before the tests of whole builds. The last test starts from plain sentences and feeds the
 * detector's output to the mapper, so its expected values depend on both classes.
 */
#include "legalrefs/LegalReferenceEngine.h"
#include "legalrefs/LegalReferenceMappingEngine.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalReferenceMappingEngine {

using namespace pvx;

using Status = LegalReferenceMappingItem::Status;
using Block = QList<LegalReference>;

namespace {

// Builds a reference whose two text fields are the same string and whose length is that string's
// size in UTF-16 units, so "§823" gets length 4. Each call draws a new id, so a test that wants to
// find a reference again in the result has to keep the object.
LegalReference reference(const QString &normalized, LegalReferenceKind kind, double confidence, qint64 location = 0)
{
    return LegalReference{QUuid::createUuid(),   kind, normalized, normalized, location, normalized.size(), confidence,
                          QStringLiteral("test")};
}

// Stands above the item overload because that one calls it for the source field. A missing source
// prints as "-", which keeps the six-part layout intact and makes "no source" visible in an
// expected string.
QString describe(const std::optional<LegalJurisdiction> &jurisdiction)
{
    return jurisdiction ? toRaw(*jurisdiction) : QStringLiteral("-");
}

// "confidence|source|target|kind|status|citation" of one item.
QString describe(const LegalReferenceMappingItem &item)
{
    // The number goes in first, in its shortest form, so 0.35 prints as "0.35" and 0.9 as "0.9".
    // The other five values are filled in by a single call, so a percent sign inside a citation
    // would not be taken for another placeholder. The id, rationale and source text are left out
    // and need checks of their own.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(item.confidence)
        .arg(describe(item.sourceJurisdiction), toRaw(item.targetJurisdiction), toRaw(item.sourceKind),
             toRaw(item.status), item.proposedEquivalentCitation);
}

// Keeps the order of the items, so comparing the result with an expected list tests the sorting as
// well as the contents.
QStringList describe(const QList<LegalReferenceMappingItem> &items)
{
    QStringList result;
    for (const LegalReferenceMappingItem &item : items)
        result << describe(item);
    return result;
}

// "normalized×count@confidence" of each aggregate.
QStringList describe(const QList<LegalReferenceAggregate> &aggregates)
{
    QStringList result;
    for (const LegalReferenceAggregate &aggregate : aggregates)
        result
            << QStringLiteral("%1x%2@%3").arg(aggregate.normalized).arg(aggregate.count).arg(aggregate.maxConfidence);
    return result;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot with a matching _data slot runs once for
// each row that slot adds. Because the class is defined in a .cpp file, its generated meta-object
// code has to be included at the very end, after the full definition and outside the namespace.
class TestLegalReferenceMappingEngine : public QObject
{
    Q_OBJECT

private slots:
    void nothingToMap();
    void aggregatesAcrossBlocks();
    void aggregateOrder();
    void inferSourceJurisdiction_data();
    void inferSourceJurisdiction();
    void proposeEquivalent_data();
    void proposeEquivalent();
    void familyTables_data();
    void familyTables();
    void ownJurisdictionIsSkipped();
    void itemOrder();
    void freshIdsEveryBuild();
    void realisticTexts_data();
    void realisticTexts();

private:
    // One mapper serves all the tests. It is const, so they can call just its const methods, and
    // no test has to set it up or reset it for the next one.
    const LegalReferenceMappingEngine mapper;
};

void TestLegalReferenceMappingEngine::nothingToMap()
{
    // No blocks at all: both result lists must be empty even though a source and a target are
    // given.
    const auto empty = mapper.buildMapping({}, LegalJurisdiction::hungary, {LegalJurisdiction::usa});
    QVERIFY(empty.aggregates.isEmpty());
    QVERIFY(empty.mapping.isEmpty());
    // Three blocks without references must behave like no blocks. Blocks count for numbering, but
    // a block by itself creates no aggregate.
    const auto blank = mapper.buildMapping({{}, {}, {}}, std::nullopt, {LegalJurisdiction::usa});
    QVERIFY(blank.aggregates.isEmpty());
    QVERIFY(blank.mapping.isEmpty());
}

// References merge on their normalized text alone. The two here differ in kind, confidence,
// position and block, yet give one aggregate with count 2. The kind comes from the first one met,
// the confidence is the higher of 0.7 and 0.95, and each reference stays traceable as an
// occurrence.
void TestLegalReferenceMappingEngine::aggregatesAcrossBlocks()
{
    const LegalReference first = reference(QStringLiteral(u"§823"), LegalReferenceKind::sectionSymbol, 0.7, 4);
    const LegalReference third = reference(QStringLiteral(u"§823"), LegalReferenceKind::codeOrAct, 0.95, 11);
    // The empty list in the middle is there on purpose: the second "§823" sits in the third block,
    // so its occurrence must report index 2. Numbering just the blocks that hold references would
    // give 1.
    const auto result = mapper.buildMapping({{first}, {}, {third}}, LegalJurisdiction::hungary, {});

    QCOMPARE(result.aggregates.size(), 1);
    const LegalReferenceAggregate &aggregate = result.aggregates.first();
    QVERIFY(!aggregate.id.isNull());
    QCOMPARE(aggregate.normalized, QStringLiteral(u"§823"));
    QCOMPARE(aggregate.kind, LegalReferenceKind::sectionSymbol);  // the first one met
    QCOMPARE(aggregate.count, 2);
    QCOMPARE(aggregate.maxConfidence, 0.95);
    QCOMPARE(aggregate.occurrences.size(), 2);
    // An occurrence points back to the detected reference through referenceID, and has an id of
    // its own as well. Occurrences follow the order in which the references were met.
    QCOMPARE(aggregate.occurrences.at(0).referenceID, first.id);
    QCOMPARE(aggregate.occurrences.at(0).blockIndex, 0);
    QCOMPARE(aggregate.occurrences.at(0).rangeLocation, 4);
    QCOMPARE(aggregate.occurrences.at(0).rangeLength, 4);
    QCOMPARE(aggregate.occurrences.at(1).referenceID, third.id);
    QCOMPARE(aggregate.occurrences.at(1).blockIndex, 2);  // the empty block keeps its number
    QCOMPARE(aggregate.occurrences.at(1).rangeLocation, 11);
    QVERIFY(aggregate.occurrences.at(0).id != aggregate.occurrences.at(1).id);
    QVERIFY(result.mapping.isEmpty());  // no targets, no items
}

// Each sort key is tested against the one before it. "once" has the highest confidence, 0.99, but
// a count of 1, so it follows the three texts with count 3. Among those, "c" leads with 0.9, and
// "a" and "b" tie at 0.7 and fall back to the text.
void TestLegalReferenceMappingEngine::aggregateOrder()
{
    const auto section = LegalReferenceKind::sectionSymbol;
    // The input order differs from the expected order at each level: "b" is met before "a", and
    // the emoji before U+FF21. A sort that left ties in the order met would therefore fail. In
    // UTF-16 the emoji starts with the unit D83D, which is below FF21, although its code point
    // 1F600 is above it.
    const Block blocks = {
        reference(QStringLiteral("b"), section, 0.7),           reference(QStringLiteral("once"), section, 0.99),
        reference(QStringLiteral("c"), section, 0.9),           reference(QStringLiteral("b"), section, 0.7),
        reference(QStringLiteral("a"), section, 0.7),           reference(QStringLiteral("c"), section, 0.5),
        reference(QStringLiteral("b"), section, 0.7),           reference(QStringLiteral("c"), section, 0.5),
        reference(QStringLiteral("a"), section, 0.7),           reference(QStringLiteral("a"), section, 0.7),
        reference(QStringLiteral(u"\U0001F600"), section, 0.7), reference(QStringLiteral(u"\uFF21"), section, 0.7),
    };
    // All twelve references form a single block. The expected list below is wrapped in parentheses
    // because the preprocessor does not see braces as grouping and would split the macro's
    // arguments at the commas between the strings.
    const auto result = mapper.buildMapping({blocks}, std::nullopt, {});
    // Count first, then the highest confidence, then the text by code point (U+FF21 before the
    // emoji, which UTF-16 order would put first).
    QCOMPARE(describe(result.aggregates),
             (QStringList{QStringLiteral("cx3@0.9"), QStringLiteral("ax3@0.7"), QStringLiteral("bx3@0.7"),
                          QStringLiteral("oncex1@0.99"), QStringLiteral(u"\uFF21x1@0.7"),
                          QStringLiteral(u"\U0001F600x1@0.7")}));
}

// Each row gives a text, the source the caller already knows, and the answer. A known source wins
// over the text; otherwise the text is searched for the marks of a family of laws, and a text
// without such a mark has no source.
void TestLegalReferenceMappingEngine::inferSourceJurisdiction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<LegalJurisdiction>>("given");
    QTest::addColumn<std::optional<LegalJurisdiction>>("expected");

    // Qt Test checks that the type of each value streamed into a row matches its column. A bare
    // std::nullopt or enum value would not match, so the missing source is a typed constant and
    // the others are wrapped in std::optional.
    const std::optional<LegalJurisdiction> none;
    // The text alone would be taken for German, so this row shows that a given source is returned
    // without regard to the text.
    QTest::newRow("given wins") << QStringLiteral("BGB §823") << std::optional(LegalJurisdiction::poland)
                                << std::optional(LegalJurisdiction::poland);
    QTest::newRow("Ptk.") << QStringLiteral("Ptk. 6:519") << none << std::optional(LegalJurisdiction::hungary);
    QTest::newRow("Btk.") << QStringLiteral("Btk. 370") << none << std::optional(LegalJurisdiction::hungary);
    QTest::newRow("Ákr") << QStringLiteral(u"ÁKR 12") << none << std::optional(LegalJurisdiction::hungary);
    QTest::newRow("StGB") << QStringLiteral(u"StGB §263") << none << std::optional(LegalJurisdiction::germany);
    // "Act" counts as a separate word, either followed by more text as here or at the end as in
    // the next row. Both lead to uk. The last row is the counterpart: the letters inside
    // "Contract" do not count.
    QTest::newRow("act in the middle") << QStringLiteral("Data Protection Act 2018") << none
                                       << std::optional(LegalJurisdiction::uk);
    QTest::newRow("act at the end") << QStringLiteral("Companies Act") << none << std::optional(LegalJurisdiction::uk);
    QTest::newRow("UCC") << QStringLiteral(u"UCC §2-207") << none << std::optional(LegalJurisdiction::usa);
    QTest::newRow("CFR") << QStringLiteral("12 CFR 1026") << none << std::optional(LegalJurisdiction::usa);
    QTest::newRow("k.c.") << QStringLiteral("k.c. Art. 415") << none << std::optional(LegalJurisdiction::poland);
    QTest::newRow("GK RF") << QStringLiteral("GK RF st. 15") << none << std::optional(LegalJurisdiction::russia);
    QTest::newRow("GPK") << QStringLiteral("GPK 131") << none << std::optional(LegalJurisdiction::russia);
    // A text that names two families still gets one answer. This row and "UCC before kk" fix the
    // outcome for two such pairs.
    QTest::newRow("Ptk. before BGB") << QStringLiteral("Ptk. and BGB") << none
                                     << std::optional(LegalJurisdiction::hungary);
    QTest::newRow("UCC before kk") << QStringLiteral("UCC kk") << none << std::optional(LegalJurisdiction::usa);
    // The Latin spelling "GK RF" leads to russia, but the same letters in Cyrillic give no source.
    // This matters later: such a reference is still counted as an aggregate but gets no mapping
    // item.
    QTest::newRow("Cyrillic") << QStringLiteral(u"ГК РФ 10") << none << none;
    QTest::newRow("bare section") << QStringLiteral(u"§12") << none << none;
    QTest::newRow("act inside a word") << QStringLiteral("Contract 5") << none << none;
}

void TestLegalReferenceMappingEngine::inferSourceJurisdiction()
{
    // QFETCH looks up a column by the variable's name and checks its type, so renaming a variable
    // or column means changing both places.
    QFETCH(QString, text);
    QFETCH(std::optional<LegalJurisdiction>, given);
    QFETCH(std::optional<LegalJurisdiction>, expected);

    QCOMPARE(mapper.inferSourceJurisdiction(text, given), expected);
}

// The rows fix which rule answers when several could: GDPR comes before the article rule, and the
// article rule before the one for acts. They also fix which source the item reports. A code family
// replaces the source handed in, while the other rules keep it; the act rule fills in uk if there
// is none.
void TestLegalReferenceMappingEngine::proposeEquivalent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LegalReferenceKind>("kind");
    QTest::addColumn<std::optional<LegalJurisdiction>>("source");
    QTest::addColumn<LegalJurisdiction>("target");
    QTest::addColumn<QString>("expected");  // describe() of the item, or empty for none
    QTest::addColumn<QString>("rationale");

    const std::optional<LegalJurisdiction> none;
    const std::optional<LegalJurisdiction> hungary = LegalJurisdiction::hungary;
    QTest::newRow("GDPR, any target") << QStringLiteral("GDPR Art. 6(1)") << LegalReferenceKind::regulation << none
                                      << LegalJurisdiction::poland
                                      << QStringLiteral("0.92|-|poland|regulation|proposedRule|GDPR Art. 6(1)")
                                      << QStringLiteral("GDPR reference is jurisdiction-agnostic (kept as-is).");
    // The kind is article, so the article rule would give 0.55 and needsAI. The GDPR rule answers
    // first with 0.92 and proposedRule. Lower case is recognized, and the citation keeps the
    // spelling it came with.
    QTest::newRow("GDPR before the article rule")
        << QStringLiteral("gdpr Art. 6") << LegalReferenceKind::article << hungary << LegalJurisdiction::usa
        << QStringLiteral("0.92|hungary|usa|article|proposedRule|gdpr Art. 6")
        << QStringLiteral("GDPR reference is jurisdiction-agnostic (kept as-is).");
    QTest::newRow("article") << QStringLiteral("Art. 5") << LegalReferenceKind::article << hungary
                             << LegalJurisdiction::germany
                             << QStringLiteral("0.55|hungary|germany|article|needsAI|Art. 5")
                             << QStringLiteral("Generic Article reference: kept structurally; true equivalence may "
                                               "require instrument context.");
    QTest::newRow("Ptk. to usa") << QStringLiteral("Ptk. 6:519") << LegalReferenceKind::genericSection << hungary
                                 << LegalJurisdiction::usa
                                 << QStringLiteral("0.35|hungary|usa|genericSection|needsAI|UCC/Restatement/State law "
                                                   "(needs mapping): Ptk. 6:519")
                                 << QStringLiteral("No direct code equivalence. Needs AI/context.");
    // The caller says germany, but the text belongs to the Hungarian family, so the item reports
    // hungary. Since the target is hungary too, the citation is kept with 0.95. Whether such an
    // item is wanted at all is decided in buildMapping, not here.
    QTest::newRow("Ptk. own row, whatever the source")
        << QStringLiteral("Ptk. 6:519") << LegalReferenceKind::genericSection
        << std::optional(LegalJurisdiction::germany) << LegalJurisdiction::hungary
        << QStringLiteral("0.95|hungary|hungary|genericSection|proposedRule|Ptk. 6:519")
        << QStringLiteral("Same jurisdiction; kept as-is.");
    QTest::newRow("UCC own row") << QStringLiteral(u"UCC §2-207") << LegalReferenceKind::codeOrAct << hungary
                                 << LegalJurisdiction::usa
                                 << QStringLiteral(u"0.95|usa|usa|codeOrAct|proposedRule|UCC §2-207")
                                 << QStringLiteral("Same jurisdiction; kept as-is.");
    QTest::newRow("BGB to usa") << QStringLiteral(u"BGB §823") << LegalReferenceKind::codeOrAct << hungary
                                << LegalJurisdiction::usa
                                << QStringLiteral(u"0.3|germany|usa|codeOrAct|needsAI|UCC/Restatement/State law (needs "
                                                  u"mapping): BGB §823")
                                << QStringLiteral("No deterministic code equivalence; needs AI/context.");
    // The label in brackets is a display name, "USA" or "United Kingdom", and not the raw value
    // "usa" or "uk" printed in the target field. Changing a display name therefore changes
    // citations.
    QTest::newRow("bare section")
        << QStringLiteral(u"§12") << LegalReferenceKind::sectionSymbol << hungary << LegalJurisdiction::usa
        << QStringLiteral(u"0.35|hungary|usa|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(USA): §12")
        << QStringLiteral(u"Ambiguous section symbol without code context — needs AI/context.");
    QTest::newRow("generic section without Ptk.")
        << QStringLiteral("6:519") << LegalReferenceKind::genericSection << none << LegalJurisdiction::uk
        << QStringLiteral("0.35|-|uk|genericSection|needsAI|UNKNOWN_EQUIVALENT(United Kingdom): 6:519")
        << QStringLiteral(u"Ambiguous section symbol without code context — needs AI/context.");
    // With no source given, the item reports uk, the same answer the source inference gives for
    // this text.
    QTest::newRow("act, no source") << QStringLiteral("Data Protection Act 2018") << LegalReferenceKind::codeOrAct
                                    << none << LegalJurisdiction::germany
                                    << QStringLiteral(
                                           "0.25|uk|germany|codeOrAct|needsAI|NO_DIRECT_EQUIVALENT(Germany): "
                                           "Data Protection Act 2018")
                                    << QStringLiteral(u"Acts are jurisdiction-specific — no safe deterministic "
                                                      u"equivalence.");
    // The same text as in the row before, but with kind article: the article rule takes it, at
    // 0.55 instead of 0.25, and the citation stays unchanged. The kind found by the detector can
    // thus outweigh what the text says.
    QTest::newRow("act, source given") << QStringLiteral("Data Protection Act 2018") << LegalReferenceKind::article
                                       << hungary << LegalJurisdiction::germany
                                       << QStringLiteral(
                                              "0.55|hungary|germany|article|needsAI|Data Protection Act 2018")
                                       << QStringLiteral("Generic Article reference: kept structurally; true "
                                                         "equivalence may require instrument context.");
    // The item's kind is codeOrAct although regulation was handed in, while the given source
    // hungary is kept. An act overrides the kind but not a known source, unlike the code families,
    // which override both.
    QTest::newRow("act with another kind") << QStringLiteral("Companies Act") << LegalReferenceKind::regulation
                                           << hungary << LegalJurisdiction::international
                                           << QStringLiteral("0.25|hungary|international|codeOrAct|needsAI|"
                                                             "NO_DIRECT_EQUIVALENT(International): Companies Act")
                                           << QStringLiteral(u"Acts are jurisdiction-specific — no safe deterministic "
                                                             u"equivalence.");
    // The source inference knows "k.c." as Polish, but there is no proposal for it: recognizing a
    // source does not imply having a mapping. The caller must be ready for an empty result.
    QTest::newRow("k.c. gives nothing") << QStringLiteral("k.c. Art. 415") << LegalReferenceKind::codeOrAct << none
                                        << LegalJurisdiction::russia << QString() << QString();
    QTest::newRow("Cyrillic gives nothing") << QStringLiteral(u"ГК РФ 10") << LegalReferenceKind::codeOrAct << none
                                            << LegalJurisdiction::usa << QString() << QString();
}

void TestLegalReferenceMappingEngine::proposeEquivalent()
{
    QFETCH(QString, text);
    QFETCH(LegalReferenceKind, kind);
    QFETCH(std::optional<LegalJurisdiction>, source);
    QFETCH(LegalJurisdiction, target);
    QFETCH(QString, expected);
    QFETCH(QString, rationale);

    const std::optional<LegalReferenceMappingItem> item = mapper.proposeEquivalent(text, kind, source, target);
    // An empty expected string stands for "no proposal". The return is needed because the checks
    // below read the item.
    if (expected.isEmpty()) {
        QVERIFY(!item);
        return;
    }
    // A failed QVERIFY leaves the function at once, which keeps the next lines from reading an
    // empty optional.
    QVERIFY(item);
    QCOMPARE(describe(*item), expected);
    // The rationale is itself optional, so the expected text is wrapped to compare like with like.
    // This also demands that it is set.
    QCOMPARE(item->rationale, std::optional(rationale));
    QCOMPARE(item->sourceNormalized, text);
    QVERIFY(!item->id.isNull());
}

// Each row lists one family's answers for all targets. The family's own jurisdiction keeps the
// text with 0.95 and proposedRule; the others put a label in front and need AI. A jurisdiction
// added to the enum lengthens the actual list, so each of these four lists then needs a new entry
// at the matching position.
void TestLegalReferenceMappingEngine::familyTables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");  // one row per target, in declaration order

    // Every row of the four tables: "confidence|source|target|kind|status|citation".
    QTest::newRow("Ptk.")
        << QStringLiteral("Ptk. 1:1")
        << QStringList{
               QStringLiteral("0.35|hungary|usa|genericSection|needsAI|UCC/Restatement/State law "
                              "(needs mapping): Ptk. 1:1"),
               QStringLiteral("0.95|hungary|hungary|genericSection|proposedRule|Ptk. 1:1"),
               QStringLiteral("0.5|hungary|germany|genericSection|needsAI|BGB (needs mapping): Ptk. 1:1"),
               QStringLiteral("0.35|hungary|uk|genericSection|needsAI|UK common law / statute (needs "
                              "mapping): Ptk. 1:1"),
               QStringLiteral("0.45|hungary|poland|genericSection|needsAI|k.c. (needs mapping): Ptk. 1:1"),
               QStringLiteral("0.35|hungary|russia|genericSection|needsAI|GK RF (needs mapping): Ptk. 1:1"),
               QStringLiteral("0.3|hungary|international|genericSection|needsAI|International law "
                              "(needs mapping): Ptk. 1:1"),
               QStringLiteral("0.4|hungary|ucc|genericSection|needsAI|UCC (needs mapping): Ptk. 1:1"),
           };
    // The tables are not mirror images: "Ptk." to germany has 0.5, but "BGB" to hungary 0.45. A
    // value changed in one table has to be checked by itself.
    QTest::newRow("BGB") << QStringLiteral(u"BGB §1")
                         << QStringList{
                                QStringLiteral(u"0.3|germany|usa|codeOrAct|needsAI|UCC/Restatement/State law (needs "
                                               u"mapping): BGB §1"),
                                QStringLiteral(u"0.45|germany|hungary|codeOrAct|needsAI|Ptk. (needs mapping): BGB §1"),
                                QStringLiteral(u"0.95|germany|germany|codeOrAct|proposedRule|BGB §1"),
                                QStringLiteral(u"0.3|germany|uk|codeOrAct|needsAI|UK common law / statute (needs "
                                               u"mapping): BGB §1"),
                                QStringLiteral(u"0.4|germany|poland|codeOrAct|needsAI|k.c. (needs mapping): BGB §1"),
                                QStringLiteral(u"0.35|germany|russia|codeOrAct|needsAI|GK RF (needs mapping): BGB §1"),
                                QStringLiteral(u"0.3|germany|international|codeOrAct|needsAI|International law (needs "
                                               u"mapping): BGB §1"),
                                QStringLiteral(u"0.4|germany|ucc|codeOrAct|needsAI|UCC (needs mapping): BGB §1"),
                            };
    // The targets usa and ucc are distinct. This family belongs to usa, so usa keeps the text with
    // 0.95, while ucc gets the ordinary labelled answer with 0.4. Labels can differ from those of
    // other families too, as with "BGB/HGB" here and plain "BGB" elsewhere.
    QTest::newRow("UCC") << QStringLiteral("UCC 1-1")
                         << QStringList{
                                QStringLiteral("0.95|usa|usa|codeOrAct|proposedRule|UCC 1-1"),
                                QStringLiteral("0.35|usa|hungary|codeOrAct|needsAI|Ptk. (needs mapping): UCC 1-1"),
                                QStringLiteral("0.35|usa|germany|codeOrAct|needsAI|BGB/HGB (needs mapping): UCC 1-1"),
                                QStringLiteral("0.3|usa|uk|codeOrAct|needsAI|Sale of Goods / common law (needs "
                                               "mapping): UCC 1-1"),
                                QStringLiteral("0.3|usa|poland|codeOrAct|needsAI|k.c. / commercial statutes (needs "
                                               "mapping): UCC 1-1"),
                                QStringLiteral("0.3|usa|russia|codeOrAct|needsAI|GK RF / commercial statutes (needs "
                                               "mapping): UCC 1-1"),
                                QStringLiteral("0.3|usa|international|codeOrAct|needsAI|International law (needs "
                                               "mapping): UCC 1-1"),
                                QStringLiteral("0.4|usa|ucc|codeOrAct|needsAI|UCC (needs mapping): UCC 1-1"),
                            };
    // The text is "APK 1", so the row also shows that this mark leads to the same Russian family
    // as "GK RF".
    QTest::newRow("GK RF") << QStringLiteral("APK 1")
                           << QStringList{
                                  QStringLiteral("0.3|russia|usa|codeOrAct|needsAI|UCC/Restatement/State law (needs "
                                                 "mapping): APK 1"),
                                  QStringLiteral("0.35|russia|hungary|codeOrAct|needsAI|Ptk. (needs mapping): APK 1"),
                                  QStringLiteral("0.35|russia|germany|codeOrAct|needsAI|BGB (needs mapping): APK 1"),
                                  QStringLiteral("0.3|russia|uk|codeOrAct|needsAI|UK common law / statute (needs "
                                                 "mapping): APK 1"),
                                  QStringLiteral("0.35|russia|poland|codeOrAct|needsAI|k.c. (needs mapping): APK 1"),
                                  QStringLiteral("0.95|russia|russia|codeOrAct|proposedRule|APK 1"),
                                  QStringLiteral("0.3|russia|international|codeOrAct|needsAI|International law (needs "
                                                 "mapping): APK 1"),
                                  QStringLiteral("0.4|russia|ucc|codeOrAct|needsAI|UCC (needs mapping): APK 1"),
                              };
}

void TestLegalReferenceMappingEngine::familyTables()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    QStringList actual;
    for (const LegalJurisdiction target : allCases<LegalJurisdiction>()) {
        // The family decides kind and source, whatever is handed in.
        const auto item =
            mapper.proposeEquivalent(text, LegalReferenceKind::unknown, LegalJurisdiction::poland, target);
        // Each target must get an answer; the test stops at the first one without. Poland is
        // handed in as the source, so a family that kept the caller's value would show up in the
        // source field of each line.
        QVERIFY(item);
        actual << describe(*item);
    }
    QCOMPARE(actual, expected);
}

// Skipping happens in buildMapping, before a proposal is used: a target equal to the aggregate's
// source gets no item. Asked directly, proposeEquivalent would answer "BGB" to hungary with 0.45,
// but here the given source is hungary and the item is left out.
void TestLegalReferenceMappingEngine::ownJurisdictionIsSkipped()
{
    const Block block = {reference(QStringLiteral("Ptk. 6:519"), LegalReferenceKind::genericSection, 0.9),
                         reference(QStringLiteral(u"BGB §823"), LegalReferenceKind::codeOrAct, 0.9),
                         reference(QStringLiteral("GDPR Art. 6(1)"), LegalReferenceKind::regulation, 0.85)};
    // Every aggregate's source is the given hungary, so the one target hungary is always skipped.
    const auto result = mapper.buildMapping({block}, LegalJurisdiction::hungary, {LegalJurisdiction::hungary});
    // The aggregates are complete even when no item comes of them, so the two lists cannot be
    // matched by position.
    QCOMPARE(result.aggregates.size(), 3);
    QVERIFY(result.mapping.isEmpty());

    // Without a source, BGB is taken for German: germany is skipped, usa gets an item.
    const auto inferred =
        mapper.buildMapping({{block.at(1)}}, std::nullopt, {LegalJurisdiction::germany, LegalJurisdiction::usa});
    QCOMPARE(describe(inferred.mapping),
             QStringList{QStringLiteral(
                 u"0.3|germany|usa|codeOrAct|needsAI|UCC/Restatement/State law (needs mapping): BGB §823")});
}

void TestLegalReferenceMappingEngine::itemOrder()
{
    // The confidences here belong to the detected references and do not reach the items: "§12"
    // comes in with 0.95 and its items have 0.35 from the mapping rules.
    const Block block = {reference(QStringLiteral(u"§12"), LegalReferenceKind::sectionSymbol, 0.95),
                         reference(QStringLiteral(u"§7"), LegalReferenceKind::sectionSymbol, 0.95),
                         reference(QStringLiteral(u"BGB §823"), LegalReferenceKind::codeOrAct, 0.9),
                         reference(QStringLiteral("Ptk. 6:519"), LegalReferenceKind::genericSection, 0.9),
                         reference(QStringLiteral("GK RF 10"), LegalReferenceKind::codeOrAct, 0.75)};
    // Five aggregates and two targets make ten pairs, and skipping "GK RF 10" to russia leaves
    // nine items. The targets are passed with usa first, but russia comes first in the result by
    // raw value. Citations compare as text and not as numbers, so "§12" stands before "§7".
    const auto result = mapper.buildMapping({block}, std::nullopt, {LegalJurisdiction::usa, LegalJurisdiction::russia});
    // Confidence first; at equal confidence no source, then germany, hungary, ... by raw value;
    // then the target's raw value; then the citation. "GK RF 10" is taken for Russian, so its
    // target russia is skipped.
    QCOMPARE(
        describe(result.mapping),
        (QStringList{
            QStringLiteral(u"0.35|-|russia|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(Russia): §12"),
            QStringLiteral(u"0.35|-|russia|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(Russia): §7"),
            QStringLiteral(u"0.35|-|usa|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(USA): §12"),
            QStringLiteral(u"0.35|-|usa|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(USA): §7"),
            QStringLiteral(u"0.35|germany|russia|codeOrAct|needsAI|GK RF (needs mapping): BGB §823"),
            QStringLiteral("0.35|hungary|russia|genericSection|needsAI|GK RF (needs mapping): Ptk. 6:519"),
            QStringLiteral("0.35|hungary|usa|genericSection|needsAI|UCC/Restatement/State law (needs mapping): "
                           "Ptk. 6:519"),
            QStringLiteral("0.3|germany|usa|codeOrAct|needsAI|UCC/Restatement/State law (needs mapping): BGB §823"),
            QStringLiteral("0.3|russia|usa|codeOrAct|needsAI|UCC/Restatement/State law (needs mapping): GK RF 10"),
        }));
}

// Two builds from the same input agree in content and order, but aggregates, occurrences and items
// all get new ids. An id kept from one build therefore cannot be used to find its counterpart in
// the next.
void TestLegalReferenceMappingEngine::freshIdsEveryBuild()
{
    const QList<Block> blocks = {{reference(QStringLiteral(u"§12"), LegalReferenceKind::sectionSymbol, 0.95)}};
    const auto first = mapper.buildMapping(blocks, LegalJurisdiction::hungary, {LegalJurisdiction::usa});
    const auto second = mapper.buildMapping(blocks, LegalJurisdiction::hungary, {LegalJurisdiction::usa});
    QCOMPARE(describe(first.mapping), describe(second.mapping));
    QCOMPARE(describe(first.aggregates), describe(second.aggregates));
    QVERIFY(first.aggregates.first().id != second.aggregates.first().id);
    QVERIFY(first.aggregates.first().occurrences.first().id != second.aggregates.first().occurrences.first().id);
    QVERIFY(first.mapping.first().id != second.mapping.first().id);
}

// The expected aggregates come from the detector's findings, so a change in its patterns,
// normalizing or confidences shows up here even if the mapper is untouched.
void TestLegalReferenceMappingEngine::realisticTexts_data()
{
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<std::optional<LegalJurisdiction>>("source");
    QTest::addColumn<QList<LegalJurisdiction>>("targets");
    QTest::addColumn<QStringList>("aggregates");
    QTest::addColumn<QStringList>("mapping");

    // One phrase can yield two references: "BGB § 823" is found as a code citation and again as a
    // bare "§823", and both are mapped. The three items at 0.35 share source and target, so the
    // citation decides: "UCC/..." sorts before "UNKNOWN...", which puts "Ptk. 6:519" first. The
    // given source hungary does not stop the BGB item from reporting germany.
    QTest::newRow("Hungarian claim, to the USA")
        << QStringList{QStringLiteral(u"A felperes a Ptk. 6:519. § alapján kér kártérítést."),
                       QStringLiteral(u"Lásd még Ptk. 6:519 és a § 12/A rendelkezéseit, valamint a BGB § 823 "
                                      u"szabályát.")}
        << std::optional(LegalJurisdiction::hungary) << QList<LegalJurisdiction>{LegalJurisdiction::usa}
        << QStringList{QStringLiteral("Ptk. 6:519x2@0.9"), QStringLiteral(u"§12/Ax1@0.95"),
                       QStringLiteral(u"§823x1@0.95"), QStringLiteral(u"BGB §823x1@0.9")}
        << QStringList{
               QStringLiteral("0.35|hungary|usa|genericSection|needsAI|UCC/Restatement/State law (needs mapping): "
                              "Ptk. 6:519"),
               QStringLiteral(u"0.35|hungary|usa|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(USA): §12/A"),
               QStringLiteral(u"0.35|hungary|usa|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(USA): §823"),
               QStringLiteral(u"0.3|germany|usa|codeOrAct|needsAI|UCC/Restatement/State law (needs mapping): BGB §823"),
           };

    // Eight aggregates and three targets make 24 pairs. BGB to germany and UCC to usa are skipped
    // as their own jurisdiction, and the Cyrillic reference has no proposal for any of the three,
    // which leaves 19 items. The GDPR, article and bare section references have no source, so none
    // of their targets is skipped.
    QTest::newRow("English brief, source inferred")
        << QStringList{QStringLiteral(u"The claim under UCC § 2-207 and GDPR Art. 6(1) was upheld; cf. BGB § 823, "
                                      u"the Data Protection Act 2018 and ГК РФ 10.")}
        << std::optional<LegalJurisdiction>()
        << QList<LegalJurisdiction>{LegalJurisdiction::germany, LegalJurisdiction::usa, LegalJurisdiction::hungary}
        << QStringList{QStringLiteral(u"§2-207x1@0.95"),        QStringLiteral(u"§823x1@0.95"),
                       QStringLiteral(u"BGB §823x1@0.9"),       QStringLiteral(u"UCC §2-207x1@0.9"),
                       QStringLiteral("GDPR Art. 6(1)x1@0.85"), QStringLiteral("Art. 6(1)x1@0.8"),
                       QStringLiteral(u"ГК РФ 10x1@0.75"),      QStringLiteral("the Data Protection Act 2018x1@0.7")}
        << QStringList{
               QStringLiteral("0.92|-|germany|regulation|proposedRule|GDPR Art. 6(1)"),
               QStringLiteral("0.92|-|hungary|regulation|proposedRule|GDPR Art. 6(1)"),
               QStringLiteral("0.92|-|usa|regulation|proposedRule|GDPR Art. 6(1)"),
               QStringLiteral("0.55|-|germany|article|needsAI|Art. 6(1)"),
               QStringLiteral("0.55|-|hungary|article|needsAI|Art. 6(1)"),
               QStringLiteral("0.55|-|usa|article|needsAI|Art. 6(1)"),
               QStringLiteral(u"0.45|germany|hungary|codeOrAct|needsAI|Ptk. (needs mapping): BGB §823"),
               QStringLiteral(u"0.35|-|germany|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(Germany): §2-207"),
               QStringLiteral(u"0.35|-|germany|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(Germany): §823"),
               QStringLiteral(u"0.35|-|hungary|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(Hungary): §2-207"),
               QStringLiteral(u"0.35|-|hungary|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(Hungary): §823"),
               QStringLiteral(u"0.35|-|usa|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(USA): §2-207"),
               QStringLiteral(u"0.35|-|usa|sectionSymbol|needsAI|UNKNOWN_EQUIVALENT(USA): §823"),
               QStringLiteral(u"0.35|usa|germany|codeOrAct|needsAI|BGB/HGB (needs mapping): UCC §2-207"),
               QStringLiteral(u"0.35|usa|hungary|codeOrAct|needsAI|Ptk. (needs mapping): UCC §2-207"),
               QStringLiteral(u"0.3|germany|usa|codeOrAct|needsAI|UCC/Restatement/State law (needs mapping): BGB §823"),
               QStringLiteral("0.25|uk|germany|codeOrAct|needsAI|NO_DIRECT_EQUIVALENT(Germany): the Data Protection "
                              "Act 2018"),
               QStringLiteral("0.25|uk|hungary|codeOrAct|needsAI|NO_DIRECT_EQUIVALENT(Hungary): the Data Protection "
                              "Act 2018"),
               QStringLiteral("0.25|uk|usa|codeOrAct|needsAI|NO_DIRECT_EQUIVALENT(USA): the Data Protection Act 2018"),
           };

    // The skip compares the target with the given source, poland, and not with the family found in
    // the text. Hence "GK RF st. 15" and "GPK 131" do get items from russia to russia, at 0.95.
    // "k.c. Art. 415" is counted but has no proposal; its article part, detected separately as
    // "Art. 415", supplies the third item.
    QTest::newRow("Polish pleading, to Russia")
        << QStringList{QStringLiteral(u"Powód wywodzi roszczenie z k.c. art. 415,"),
                       QStringLiteral(u"a pozwany powołuje GK RF st. 15 oraz GPK 131.")}
        << std::optional(LegalJurisdiction::poland) << QList<LegalJurisdiction>{LegalJurisdiction::russia}
        << QStringList{QStringLiteral("Art. 415x1@0.8"), QStringLiteral("GK RF st. 15x1@0.75"),
                       QStringLiteral("GPK 131x1@0.7"), QStringLiteral("k.c. Art. 415x1@0.7")}
        << QStringList{QStringLiteral("0.95|russia|russia|codeOrAct|proposedRule|GK RF st. 15"),
                       QStringLiteral("0.95|russia|russia|codeOrAct|proposedRule|GPK 131"),
                       QStringLiteral("0.55|poland|russia|article|needsAI|Art. 415")};
}

void TestLegalReferenceMappingEngine::realisticTexts()
{
    QFETCH(QStringList, blocks);
    QFETCH(std::optional<LegalJurisdiction>, source);
    QFETCH(QList<LegalJurisdiction>, targets);
    QFETCH(QStringList, aggregates);
    QFETCH(QStringList, mapping);

    const LegalReferenceEngine detector;
    // One list is added per text, even if nothing was found in it, because a list's position
    // becomes the block index of its occurrences.
    QList<Block> references;
    for (const QString &block : blocks)
        references << detector.detectReferences(block);
    const auto result = mapper.buildMapping(references, source, targets);
    // Aggregates are compared first since the items are derived from them. If this check fails the
    // test ends here, which points to detection or merging rather than to the mapping rules.
    QCOMPARE(describe(result.aggregates), aggregates);
    QCOMPARE(describe(result.mapping), mapping);
}

PVX_GUILESS_TEST_MAIN(TestLegalReferenceMappingEngine)

} // namespace tst_LegalReferenceMappingEngine

#include "tst_LegalReferenceMappingEngine.moc"
