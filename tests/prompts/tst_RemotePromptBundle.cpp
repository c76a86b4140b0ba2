/*
 * Fixes how RemotePromptBundle is read from and written to JSON: which documents decode, how
 * missing, null and empty members differ, and what a bundle's label says. One table of small
 * documents, put together by minimalWith() and withPrompts(), goes through decoding(), while the
 * other tests look closely at single bundles or at a history list. Written bundles are also parsed
 * with Qt's own JSON classes, so an error that encode() and decode() share cannot cancel itself
 * out. The last test ties the case type keys of PromptManager to a fixed list. The tests share no
 * state and can run in any order.
 */
#include "BundleFixtures.h"
#include "prompts/PromptManager.h"
#include "prompts/RemotePromptBundle.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_RemotePromptBundle {

using pvx::RemoteCasePrompt;
using pvx::RemoteGlobalPrompts;
using pvx::RemotePromptBundle;

namespace {

// The minimal document with one member replaced or added; `members` is spliced in as JSON text.
QByteArray minimalWith(const char *members)
{
    // The fixed part has version 3, which is why rows built with this helper expect 3 when they
    // decode. Passing "\"global\":{}" gives {...,"prompts":{},"global":{}}. Empty text adds no
    // comma, since a trailing one would make the JSON invalid.
    QByteArray json = "{\"bundleVersion\":3,\"updatedAt\":\"2025-03-01\",\"prompts\":{}";
    if (*members)
        json += QByteArray(",") + members;
    return json + "}";
}

// Sets the value of the required member itself, so it can also be null or an array, which
// minimalWith() cannot express because it already has "prompts":{}.
QByteArray withPrompts(const char *prompts)
{
    return QByteArray("{\"bundleVersion\":3,\"updatedAt\":\"2025-03-01\",\"prompts\":") + prompts + "}";
}

}  // namespace

// Holds no members, so each slot builds what it needs. decoding() and displayLabel() run once for
// each row that the slot with the same name and "_data" adds.
class TestRemotePromptBundle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decoding_data()
    {
        // The version column is read only for rows that decode; the 0 in failing rows merely fills
        // the cell.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<qint64>("version");

        QTest::newRow("minimal") << minimalWith("") << true << qint64(3);
        // An unknown member is skipped whatever its type, so a document with additional keys still
        // decodes.
        QTest::newRow("extra top-level key") << minimalWith("\"comment\":[1,2]") << true << qint64(3);
        QTest::newRow("keys in any order")
            << QByteArray("{\"prompts\":{},\"updatedAt\":\"x\",\"bundleVersion\":8}") << true << qint64(8);

        // Required keys: missing, null and wrong types all fail.
        QTest::newRow("prompts missing") << QByteArray("{\"bundleVersion\":3,\"updatedAt\":\"2025-03-01\"}") << false
                                         << qint64(0);
        // A required member may not be null, whereas null in the optional "global" further down
        // counts as absent.
        QTest::newRow("prompts null") << withPrompts("null") << false << qint64(0);
        QTest::newRow("prompts array") << withPrompts("[]") << false << qint64(0);
        QTest::newRow("version missing") << QByteArray("{\"updatedAt\":\"2025-03-01\",\"prompts\":{}}") << false
                                         << qint64(0);
        QTest::newRow("version null") << QByteArray(
            "{\"bundleVersion\":null,\"updatedAt\":\"2025-03-01\",\"prompts\":{}}")
                                      << false << qint64(0);
        QTest::newRow("version as text") << QByteArray(
            "{\"bundleVersion\":\"3\",\"updatedAt\":\"2025-03-01\",\"prompts\":{}}")
                                         << false << qint64(0);
        QTest::newRow("updatedAt missing") << QByteArray("{\"bundleVersion\":3,\"prompts\":{}}") << false << qint64(0);
        QTest::newRow("updatedAt null") << QByteArray("{\"bundleVersion\":3,\"updatedAt\":null,\"prompts\":{}}")
                                        << false << qint64(0);
        QTest::newRow("updatedAt number")
            << QByteArray("{\"bundleVersion\":3,\"updatedAt\":20250301,\"prompts\":{}}") << false << qint64(0);

        // Integers: integral values within 64 bits only.
        auto version = [](const char *number) {
            // The number goes in unquoted and exactly as spelled, so forms such as 1e3 and values
            // beyond 64 bits reach the decoder, which a qint64 argument could not provide.
            return QByteArray("{\"bundleVersion\":") + number + ",\"updatedAt\":\"d\",\"prompts\":{}}";
        };
        // Decoding checks only that the version is a 64-bit integer. Zero and negative versions
        // pass, so a caller that needs a positive one has to check for itself.
        QTest::newRow("version zero") << version("0") << true << qint64(0);
        QTest::newRow("version negative") << version("-2") << true << qint64(-2);
        // The value decides, not the spelling: 3.0 is read as 3 and 1e3 as 1000, but 3.5 has a
        // fraction and fails rather than being rounded.
        QTest::newRow("version 3.0") << version("3.0") << true << qint64(3);
        QTest::newRow("version 1e3") << version("1e3") << true << qint64(1000);
        QTest::newRow("version 3.5") << version("3.5") << false << qint64(0);
        // This value, 2^63 - 1, has no exact double. The nearest is 2^63, which is already out of
        // range, so a reader that goes through double would fail this row.
        QTest::newRow("version max") << version("9223372036854775807") << true << std::numeric_limits<qint64>::max();
        QTest::newRow("version min") << version("-9223372036854775808") << true << std::numeric_limits<qint64>::min();
        // One above the largest value has to fail, not wrap round to a negative number or be cut
        // to the maximum. The range is lopsided: -2^63 in the row above is valid, 2^63 is not.
        QTest::newRow("version 2^63") << version("9223372036854775808") << false << qint64(0);
        QTest::newRow("version 1e30") << version("1e30") << false << qint64(0);
        // A boolean is not taken as the number 1.
        QTest::newRow("version true") << version("true") << false << qint64(0);
        QTest::newRow("engineVersion text") << minimalWith("\"engineVersion\":\"1\"") << false << qint64(0);
        QTest::newRow("engineVersion 1.5") << minimalWith("\"engineVersion\":1.5") << false << qint64(0);
        // For an optional integer null means absent, so the document decodes, but text or a
        // fraction in the same place makes it fail.
        QTest::newRow("engineVersion null") << minimalWith("\"engineVersion\":null") << true << qint64(3);

        // Optional texts at the top level.
        QTest::newRow("releaseName number") << minimalWith("\"releaseName\":5") << false << qint64(0);
        // A wrong type in an optional member fails the whole document; it is not treated as if the
        // member were missing.
        QTest::newRow("releaseNotes object") << minimalWith("\"releaseNotes\":{}") << false << qint64(0);
        QTest::newRow("outputFormat bool") << minimalWith("\"outputFormat\":false") << false << qint64(0);

        // The general section and its texts.
        QTest::newRow("global array") << minimalWith("\"global\":[]") << false << qint64(0);
        QTest::newRow("global text") << minimalWith("\"global\":\"x\"") << false << qint64(0);
        QTest::newRow("global null") << minimalWith("\"global\":null") << true << qint64(3);
        // The same strictness holds inside the section: one text of the wrong type rejects the
        // bundle, not just that text.
        QTest::newRow("global text number") << minimalWith("\"global\":{\"ocrUserPrompt\":1}") << false << qint64(0);
        QTest::newRow("global base bool")
            << minimalWith("\"global\":{\"tenyallasBaseSystem\":true}") << false << qint64(0);
        QTest::newRow("global last key array")
            << minimalWith("\"global\":{\"bizonyitekokUserTemplate\":[\"{{DOCUMENT}}\"]}") << false << qint64(0);
        // The number would be a wrong type for a known text, but types are checked only for known
        // keys.
        QTest::newRow("global unknown key") << minimalWith("\"global\":{\"newPrompt\":1}") << true << qint64(3);

        // Case prompts, one level deeper.
        QTest::newRow("case prompt text") << withPrompts("{\"criminal\":\"x\"}") << false << qint64(0);
        // A case entry has to be an object, so null fails here, unlike null for "global" or for a
        // text inside an entry.
        QTest::newRow("case prompt null") << withPrompts("{\"criminal\":null}") << false << qint64(0);
        QTest::newRow("case schema number") << withPrompts("{\"criminal\":{\"schema\":1}}") << false << qint64(0);
        QTest::newRow("case layer array") << withPrompts("{\"labor\":{\"caseTypeLayer\":[]}}") << false << qint64(0);
        // The entry's key is no known case type, yet its contents are checked like the others, so
        // the number in its letter text fails the document.
        QTest::newRow("bad entry under unknown key")
            << withPrompts("{\"criminal\":{},\"zzz\":{\"letterSystemPromptPL\":2}}") << false << qint64(0);
        // Inside an entry, an unknown member is skipped and a null text is absent, so both can
        // stand side by side in a valid document.
        QTest::newRow("case unknown key")
            << withPrompts("{\"criminal\":{\"note\":7,\"schema\":null}}") << true << qint64(3);

        // Not a bundle at all.
        QTest::newRow("top-level array") << QByteArray("[") + minimalWith("") + "]" << false << qint64(0);
        QTest::newRow("not JSON") << QByteArray("{\"bundleVersion\":3,") << false << qint64(0);
        // Empty input is a failure with an error text, not a bundle with default values.
        QTest::newRow("empty") << QByteArray() << false << qint64(0);
    }

    // Compares only the version of a decoded bundle, which suffices to tell acceptance from
    // refusal; the contents are checked by the tests that follow.
    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(qint64, version);
        QString error;
        const std::optional<RemotePromptBundle> bundle = RemotePromptBundle::decode(json, &error);
        QCOMPARE(bundle.has_value(), decodes);
        if (decodes) {
            QCOMPARE(bundle->bundleVersion, version);
        } else {
            QVERIFY2(!error.isEmpty(), "a failed decoding says why");
        }
    }

    void minimalBundleHasNothingOptional()
    {
        const std::optional<RemotePromptBundle> bundle = RemotePromptBundle::decode(minimalWith(""));
        QVERIFY(bundle);
        QCOMPARE(bundle->updatedAt, QStringLiteral("2025-03-01"));
        // "prompts" is required but may be empty, so an empty map does not mean that the member
        // was missing.
        QVERIFY(bundle->prompts.isEmpty());
        QVERIFY(!bundle->global);
        QVERIFY(!bundle->releaseName && !bundle->releaseNotes && !bundle->engineVersion && !bundle->outputFormat);
        // Without a release name the label is made from the version and the date text.
        QCOMPARE(bundle->displayLabel(), QStringLiteral("v3 \u2014 2025-03-01"));
    }

    void nullAndMissingBothMeanAbsent()
    {
        // The section mixes a null text with an empty one, so the two cases are told apart within
        // the same object.
        const std::optional<RemotePromptBundle> bundle =
            RemotePromptBundle::decode(minimalWith("\"releaseName\":null,\"engineVersion\":null,\"global\":{"
                                                   "\"ocrUserPrompt\":null,\"letterBaseSystem\":\"\"}"));
        QVERIFY(bundle);
        QVERIFY(!bundle->releaseName);
        QVERIFY(!bundle->engineVersion);
        // The section is present because its object is, even though one of the texts in it is
        // null.
        QVERIFY(bundle->global);
        QVERIFY(!bundle->global->ocrUserPrompt);
        // Present but empty is not absent.
        QCOMPARE(bundle->global->letterBaseSystem, std::optional<QString>(QString()));
        QCOMPARE(bundle->displayLabel(), QStringLiteral("v3 \u2014 2025-03-01"));

        // Written back without the keys that were null.
        const QJsonObject written = QJsonDocument::fromJson(bundle->encode()).object();
        QVERIFY(!written.contains(QStringLiteral("releaseName")));
        QVERIFY(!written.contains(QStringLiteral("engineVersion")));
        // Searching the raw bytes covers each level of the document, including the text within
        // "global" that came in as null.
        QVERIFY(!bundle->encode().contains("null"));
        // The empty text survives the round trip while the null one vanishes:
        // {"ocrUserPrompt":null,"letterBaseSystem":""} becomes {"letterBaseSystem":""}.
        QCOMPARE(written.value(QStringLiteral("global")).toObject(),
                 QJsonObject({{QStringLiteral("letterBaseSystem"), QString()}}));
    }

    void emptyGlobalIsPresent()
    {
        const std::optional<RemotePromptBundle> bundle = RemotePromptBundle::decode(minimalWith("\"global\":{}"));
        QVERIFY(bundle && bundle->global);
        // The contents equal a section with nothing set, so only the optional around it tells an
        // empty section from an absent one.
        QCOMPARE(*bundle->global, RemoteGlobalPrompts());
        // And it is written as an object again, never dropped.
        QCOMPARE(QJsonDocument::fromJson(bundle->encode()).object().value(QStringLiteral("global")),
                 QJsonValue(QJsonObject()));
    }

    void textsAreKeptExactly()
    {
        // The doubled backslash puts a JSON escape into the document, so the decoded text is two
        // spaces, a line break and one space. Trimming it or treating blank text as absent would
        // break the comparison below.
        const std::optional<RemotePromptBundle> bundle = RemotePromptBundle::decode(
            withPrompts("{\"criminal\":{\"letterSystemPromptDE\":\"\",\"schema\":\"  \\n \"},"
                        "\"Criminal\":{\"schema\":\"nagy\"}}"));
        QVERIFY(bundle);
        const RemoteCasePrompt criminal = bundle->prompts.value(QStringLiteral("criminal"));
        // A null and an empty QString compare equal, so this line tells a present text from an
        // absent one, but not those two forms apart.
        QCOMPARE(criminal.letterSystemPromptDE, std::optional<QString>(QString()));
        QCOMPARE(criminal.schema, std::optional<QString>(QStringLiteral("  \n ")));
        QVERIFY(!criminal.letterSystemPromptHU);
        // A key that differs only in its first letter is a different key.
        QCOMPARE(bundle->prompts.value(QStringLiteral("Criminal")).schema,
                 std::optional<QString>(QStringLiteral("nagy")));
        QCOMPARE(bundle->prompts.size(), 2);
    }

    void fullBundleSurvivesEncoding()
    {
        RemotePromptBundle bundle = pvx::test::cleanBundle(9007199254740993);  // 2^53 + 1: exact, not a double
        bundle.releaseName = QStringLiteral("Tavaszi kiadás");
        bundle.releaseNotes = QStringLiteral("Új tényállás-sablon 📄");
        bundle.engineVersion = 1;
        bundle.outputFormat = QStringLiteral("Markdown");
        RemoteCasePrompt full;
        // Fills each text that fields() lists with a value naming its own key, so a text written
        // under the wrong key can be recognised. A field added to that list is included without a
        // change here.
        for (const RemoteCasePrompt::Field &field : RemoteCasePrompt::fields())
            full.*field.member = QStringLiteral("case ") + field.key;
        bundle.prompts.insert(QStringLiteral("labor"), full);
        // An unknown key with an empty entry has to survive too; dropping either would make the
        // round trip unequal.
        bundle.prompts.insert(QStringLiteral("unknownKey"), RemoteCasePrompt());
        RemoteGlobalPrompts global;
        for (const RemoteGlobalPrompts::Field &field : RemoteGlobalPrompts::fields())
            global.*field.member = QStringLiteral("global ") + field.key + QStringLiteral(" {{DOCUMENT}}");
        bundle.global = global;

        const QByteArray encoded = bundle.encode();
        QVERIFY2(!encoded.contains('\n'), "compact JSON");
        // Compares the whole bundle, not single members, so a value lost or altered on the way
        // fails here.
        QCOMPARE(RemotePromptBundle::decode(encoded), std::optional<RemotePromptBundle>(bundle));

        // Keys equal the field names.
        const QJsonObject object = QJsonDocument::fromJson(encoded).object();
        QCOMPARE(object.value(QStringLiteral("bundleVersion")).toInteger(), qint64(9007199254740993));
        QCOMPARE(object.value(QStringLiteral("releaseNotes")).toString(), QStringLiteral("Új tényállás-sablon 📄"));
        // Each listed global text was filled above, so each is written. This count has to change
        // together with the list of fields.
        QCOMPARE(object.value(QStringLiteral("global")).toObject().size(), 13);
        const QJsonObject labor =
            object.value(QStringLiteral("prompts")).toObject().value(QStringLiteral("labor")).toObject();
        // QJsonObject gives its keys in sorted order, so the expected list is alphabetical
        // whatever order the encoder writes them in.
        QCOMPARE(labor.keys(),
                 (QStringList{"caseTypeLayer", "letterSystemPromptDE", "letterSystemPromptHU", "letterSystemPromptPL",
                              "schema", "tenyallasSystemPrompt"}));
        QCOMPARE(labor.value(QStringLiteral("letterSystemPromptPL")).toString(),
                 QStringLiteral("case letterSystemPromptPL"));
    }

    void absentOptionalsAreNotWritten()
    {
        RemotePromptBundle bundle;
        bundle.bundleVersion = 4;
        bundle.updatedAt = QStringLiteral("2025-04-01");
        const QJsonObject object = QJsonDocument::fromJson(bundle.encode()).object();
        QCOMPARE(object.keys(), (QStringList{"bundleVersion", "prompts", "updatedAt"}));
        // The empty map is written as an object, because decode() rejects a document without
        // "prompts".
        QCOMPARE(object.value(QStringLiteral("prompts")), QJsonValue(QJsonObject()));
    }

    void displayLabel_data()
    {
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QString>("updatedAt");
        // The column holds an optional, so that a name that is not set and a name that is empty
        // can be separate rows.
        QTest::addColumn<std::optional<QString>>("releaseName");
        QTest::addColumn<QString>("label");
        QTest::newRow("named") << qint64(12) << QStringLiteral("2025-01-01")
                               << std::optional<QString>(QStringLiteral("Tavasz")) << QStringLiteral("Tavasz (v12)");
        // An empty name still counts as a name: the label takes the named form and starts with a
        // space, instead of falling back to the date.
        QTest::newRow("empty name") << qint64(3) << QStringLiteral("2025-01-01") << std::optional<QString>(QString())
                                    << QStringLiteral(" (v3)");
        QTest::newRow("no name") << qint64(3) << QStringLiteral("2025-01-01") << std::optional<QString>()
                                 << QStringLiteral("v3 \u2014 2025-01-01");
        // The date text is used as it stands, without being parsed, and the minus sign follows the
        // "v" directly.
        QTest::newRow("negative") << qint64(-2) << QStringLiteral("tegnap") << std::optional<QString>()
                                  << QStringLiteral("v-2 \u2014 tegnap");
    }

    void displayLabel()
    {
        QFETCH(qint64, version);
        QFETCH(QString, updatedAt);
        QFETCH(std::optional<QString>, releaseName);
        QFETCH(QString, label);
        RemotePromptBundle bundle;
        bundle.bundleVersion = version;
        bundle.updatedAt = updatedAt;
        bundle.releaseName = releaseName;
        QCOMPARE(bundle.displayLabel(), label);
    }

    void historyListIsAllOrNothing()
    {
        const QList<RemotePromptBundle> two = {pvx::test::cleanBundle(5), pvx::test::cleanBundle(2)};
        const QByteArray encoded = RemotePromptBundle::encodeList(two);
        QCOMPARE(RemotePromptBundle::decodeList(encoded), std::optional<QList<RemotePromptBundle>>(two));
        // An empty array is a valid, empty history. The result is a list without entries, not the
        // nullopt that stands for a failure.
        QCOMPARE(RemotePromptBundle::decodeList("[]"),
                 std::optional<QList<RemotePromptBundle>>(QList<RemotePromptBundle>()));

        // Adds a third entry whose "updatedAt" is a number. The two sound entries before it do not
        // save the list: the result is nullopt, and the error starts with "[2].updatedAt", giving
        // the index counted from 0 and the member.
        QJsonArray array = QJsonDocument::fromJson(encoded).array();
        array.append(QJsonObject{{QStringLiteral("bundleVersion"), 1},
                                 {QStringLiteral("updatedAt"), 7},
                                 {QStringLiteral("prompts"), QJsonObject()}});
        QString error;
        QCOMPARE(RemotePromptBundle::decodeList(QJsonDocument(array).toJson(), &error), std::nullopt);
        QVERIFY2(error.startsWith(QStringLiteral("[2].updatedAt")), qPrintable(error));
        // A single bundle is not taken for a list with one entry; the top level has to be an
        // array.
        QCOMPARE(RemotePromptBundle::decodeList(minimalWith("")), std::nullopt);
    }

    void caseTypeKeysAreCaseNames()
    {
        QStringList keys;
        // Both the names and their order are compared, so adding, renaming or moving a case type
        // fails here. Since bundle keys are matched exactly, down to upper and lower case, a
        // renamed key would no longer find its prompts in existing bundles.
        for (pvx::LegalCaseType type : pvx::LegalCaseType::allCases())
            keys.append(pvx::PromptManager::caseTypeKey(type));
        QCOMPARE(keys,
                 (QStringList{"administrative", "misdemeanor", "civilLitigation", "inheritance", "criminal", "labor",
                              "consumerProtection", "dataProtection", "realEstate", "enforcement", "education",
                              "commercial", "vaccination"}));
    }
};

// Uses the GUI variant of the test main, as no widgets are created here, unlike in the panel's
// tests.
PVX_GUI_TEST_MAIN(TestRemotePromptBundle)

} // namespace tst_RemotePromptBundle

#include "tst_RemotePromptBundle.moc"
