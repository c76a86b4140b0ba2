/*
 * Checks the two steps that read an incoming document through a language model: one finds its
 * type, jurisdiction and kind, the other its names, addresses, reference and subject. Replies are
 * first decoded directly, by cutting the text to its outer braces and reading the object, with
 * unusable parts falling back to defaults. A fake backend then records what the steps send, hands
 * back prepared replies and plays a failed request. The last tests write metadata into the letter
 * held by ProposalState, where the document's sender becomes the recipient.
 */
#include "AnalysisTestSupport.h"
#include "common/DomainError.h"
#include "proposal/ProposalState.h"
#include "proposal/analysis/DocumentClassification.h"
#include "proposal/analysis/DocumentMetadata.h"
#include "proposal/analysis/JsonBraces.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DocumentClassification {

using pvx::DocumentClassification;
using pvx::DocumentIratType;
using pvx::DocumentMetadata;
using pvx::LegalJurisdiction;
using pvx::ProposalDocumentType;
using pvx::test::FakeBackend;

namespace {

const QString kClaudePath = QStringLiteral("/api/claude");

// The lists below end with an empty string, which gives the joined text a final line break, so the
// document starts on a line of its own.
QString lines(const QStringList &list)
{
    return list.join(QLatin1Char('\n'));
}

// The request texts as a reader of the requests expects them, written out line by line.
QString expectedClassificationPrompt()
{
    // Written out by hand and not taken from the production code, so that a change to the prompt
    // there has to be repeated here on purpose. Spelling and accents are part of the comparison.
    return lines({
        "Azonosítsd az alábbi dokumentum típusát, jogrendszerét és irat típusát.",
        "Válaszolj KIZÁRÓLAG valid JSON-ban, semmi más szöveg nélkül:",
        "{",
        "  \"type\": \"birság\",",
        "  \"jurisdiction\": \"hungary\",",
        "  \"irat_type\": \"hatarozat\"",
        "}",
        "",
        "Lehetséges type értékek:",
        "birság / szerzodes / birosagi_hatarozat / hatosagi_dontes / felszolitas",
        "",
        "Lehetséges jurisdiction értékek:",
        "hungary / germany / uk / usa / poland / russia",
        "",
        "Lehetséges irat_type értékek:",
        "hatarozat / vegzes / elrendeles / ertesites / felszolitas / felhivas /",
        "figyelmezetes / itelet / birosagi_vegzes / fizetesi_meghagyas /",
        "vegrehajtasi_lap / foglalasi_jkv / vadirat / gyanusitotti_ert /",
        "feljelentes / szerzodes / felmondas / allas / ajanlat / kereseti_level / egyeb",
        "",
        "Dokumentum (első 1500 karakter):",
        "",
    });
}

QString expectedMetadataPrompt()
{
    // The entry for the representative's name is two adjacent literals with no comma between them,
    // so they form one line of the request. A comma added there would insert a line break and fail
    // the comparison.
    return lines({
        "Az alábbi jogi dokumentumból nyerd ki a következő adatokat.",
        "Válaszolj KIZÁRÓLAG valid JSON-ban, semmi más szöveg nélkül:",
        "{",
        "  \"sender_name\": \"a dokumentumot kibocsátó szervezet neve\",",
        "  \"sender_address\": \"a kibocsátó szervezet postacíme\",",
        "  \"recipient_name\": \"a dokumentum közvetlen címzettjének neve (akinek szól) — ha kiskorú, az ő neve\",",
        "  \"recipient_address\": \"a címzett lakcíme vagy székhelye\",",
        "  \"legal_representative_name\": \"ha a dokumentum kiskorúról szól: a törvényes képviselő neve (szülő neve) "
        "— ha nincs kiskorú érintett: üres string\",",
        "  \"legal_representative_address\": \"a törvényes képviselő lakcíme ha megtalálható, egyébként üres string\",",
        "  \"reference_number\": \"iktatószám vagy ügyszám\",",
        "  \"subject\": \"az ügy tárgya röviden\"",
        "}",
        "Ha valamely adat nem található, az értéke legyen üres string \"\".",
        "Dokumentum (első 2000 karakter):",
        "",
    });
}

// `count` user-perceived characters, each an "e" with a combining acute (two UTF-16 units), so a
// cut counted in code units would show.
QString combiningText(int count)
{
    return QString(QStringLiteral("e\u0301")).repeated(count);
}

DocumentClassification classification(ProposalDocumentType type, LegalJurisdiction jurisdiction, DocumentIratType kind)
{
    return DocumentClassification{type, jurisdiction, kind};
}

// What a reply with nothing usable in it must give: prose, an empty text, a cut object or wrongly
// typed values.
const DocumentClassification kDefaults{};

// The tests that fetch a column named reply hide this function behind their local variable; the
// data functions can still call it.
QString reply(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace

class TestDocumentClassification : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and cleared before each, since the request tests expect a count of
    // exactly one. Prompts are created inside the tests that need them, so no bundle carries over.
    FakeBackend m_backend;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        pvx::test::useClaudeBackend(m_backend, QStringLiteral("tst_DocumentClassification"));
    }

    void init() { m_backend.clear(); }

    void cutJSONBraces_data()
    {
        // The cut runs from the first opening brace to the last closing brace. When either is
        // missing, or the last closing one comes before the first opening one, the text comes back
        // unchanged.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cut");
        QTest::newRow("no braces") << "csak szöveg"
                                   << "csak szöveg";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only an opening brace") << "eleje {\"a\": 1"
                                               << "eleje {\"a\": 1";
        QTest::newRow("only a closing brace") << "vége }"
                                              << "vége }";
        // The closing brace is at position 2 and the opening one at 6, so there is no range to
        // cut.
        QTest::newRow("closing before opening") << "a } b { c"
                                                << "a } b { c";
        QTest::newRow("plain object") << "{\"a\": 1}"
                                      << "{\"a\": 1}";
        QTest::newRow("fenced with a language tag") << "```json\n{\"type\": \"birsag\"}\n```"
                                                    << "{\"type\": \"birsag\"}";
        // Nothing pairs the braces: the words between the two objects stay in, and the result is
        // not valid JSON. It is left to the decoding to reject it.
        QTest::newRow("two objects, words around and between") << "Előtte {\"a\": 1} közte {\"b\": 2} utána"
                                                               << "{\"a\": 1} közte {\"b\": 2}";
        QTest::newRow("nested") << "x{\"a\": {\"b\": {}}}y"
                                << "{\"a\": {\"b\": {}}}";
        // These emoji are made of several code points each; the cut must remove them whole outside
        // the braces and keep the flag inside intact.
        QTest::newRow("emoji around") << "👍🏽 {\"a\": \"🇭🇺\"} 👨‍👩‍👧"
                                      << "{\"a\": \"🇭🇺\"}";
    }

    void cutJSONBraces()
    {
        QFETCH(QString, text);
        QFETCH(QString, cut);
        QCOMPARE(pvx::cutJSONBraces(text), cut);
    }

    void classificationReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<DocumentClassification>("expected");

        // Each of the three helpers varies one key and holds the other two at values that give
        // plain results, so a row shows the effect of its own key. The type "x" matches nothing
        // and gives unknown.
        const auto typed = [](const char *type) {
            return reply(QJsonObject{{"type", type}, {"jurisdiction", "hungary"}, {"irat_type", "egyeb"}});
        };
        const auto withJurisdiction = [](const char *jurisdiction) {
            return reply(QJsonObject{{"type", "x"}, {"jurisdiction", jurisdiction}, {"irat_type", "egyeb"}});
        };
        const auto withKind = [](const char *kind) {
            return reply(QJsonObject{{"type", "x"}, {"jurisdiction", "hungary"}, {"irat_type", kind}});
        };
        using T = ProposalDocumentType;
        using J = LegalJurisdiction;
        using K = DocumentIratType;

        QTest::newRow("fenced reply with a language tag")
            << "```json\n{\"type\": \"birsag\", \"jurisdiction\": \"germany\", \"irat_type\": \"vegzes\"}\n```"
            << classification(T::fine, J::germany, K::vegzes);
        QTest::newRow("explanation around the object")
            << "Íme: {\"type\": \"szerzodes\", \"jurisdiction\": \"poland\", \"irat_type\": \"ajanlat\"} Kész."
            << classification(T::contract, J::poland, K::ajanlat);
        // Letter case is ignored but accents are not: "bírság" stays unknown while "BIRSAG" in the
        // next row is a fine.
        QTest::newRow("accented í is not birs") << typed("bírság") << classification(T::unknown, J::hungary, K::egyeb);
        QTest::newRow("capitals without accents") << typed("BIRSAG") << classification(T::fine, J::hungary, K::egyeb);
        QTest::newRow("court decision") << typed("birosagi_hatarozat")
                                        << classification(T::courtOrder, J::hungary, K::egyeb);
        QTest::newRow("authority decision")
            << typed("hatosagi_dontes") << classification(T::administrativeDecision, J::hungary, K::egyeb);
        QTest::newRow("notice") << typed("felszolitas") << classification(T::notice, J::hungary, K::egyeb);
        QTest::newRow("contract") << typed("szerzodes") << classification(T::contract, J::hungary, K::egyeb);
        // The text names the contract first, yet the result is a fine: the order of the tests in
        // the decoding decides, not the order of the words.
        QTest::newRow("first test wins") << typed("szerzodes birsag") << classification(T::fine, J::hungary, K::egyeb);
        QTest::newRow("jurisdiction USA") << withJurisdiction("USA") << classification(T::unknown, J::usa, K::egyeb);
        QTest::newRow("jurisdiction uk") << withJurisdiction("uk") << classification(T::unknown, J::uk, K::egyeb);
        QTest::newRow("jurisdiction Russia")
            << withJurisdiction("Russia") << classification(T::unknown, J::russia, K::egyeb);
        // Values are not trimmed, so the blank makes this an unknown jurisdiction, which falls
        // back to hungary.
        QTest::newRow("jurisdiction with a trailing blank")
            << withJurisdiction("germany ") << classification(T::unknown, J::hungary, K::egyeb);
        // The enum has values for international and ucc, but a classified document cannot get
        // them; both fall back to hungary like an unknown word.
        QTest::newRow("international is never the result")
            << withJurisdiction("international") << classification(T::unknown, J::hungary, K::egyeb);
        QTest::newRow("ucc is never the result")
            << withJurisdiction("ucc") << classification(T::unknown, J::hungary, K::egyeb);
        // Kinds are compared with the unaccented names regardless of case, so the accented word
        // becomes egyeb while the capitals of the next row are recognised.
        QTest::newRow("kind with Hungarian accents")
            << withKind("Határozat") << classification(T::unknown, J::hungary, K::egyeb);
        QTest::newRow("kind case name in capitals")
            << withKind("FIZETESI_MEGHAGYAS") << classification(T::unknown, J::hungary, K::fizetesi_meghagyas);
        QTest::newRow("kind with a leading blank")
            << withKind(" itelet") << classification(T::unknown, J::hungary, K::egyeb);
        QTest::newRow("last kind") << withKind("kereseti_level")
                                   << classification(T::unknown, J::hungary, K::kereseti_level);
        // Each key is present with the wrong type: a number, null and an array. None is converted,
        // not even the array whose one element would be a valid kind.
        QTest::newRow("wrongly typed values")
            << "{\"type\": 5, \"jurisdiction\": null, \"irat_type\": [\"vegzes\"]}" << kDefaults;
        QTest::newRow("missing keys") << "{}" << kDefaults;
        // With no closing brace nothing is cut and the text does not parse, so the two values that
        // could be read by eye are lost as well.
        QTest::newRow("cut before its closing brace")
            << "{\"type\": \"birsag\", \"jurisdiction\": \"usa\"" << kDefaults;
        QTest::newRow("empty") << "" << kDefaults;
        QTest::newRow("prose") << "Sajnos nem tudom eldönteni." << kDefaults;
        // The cut drops the square brackets and leaves the object inside, which is then read as
        // usual. The bare array in the next row has no braces to cut to and is no object, so it
        // gives the defaults.
        QTest::newRow("array") << "[{\"type\": \"birsag\"}]" << classification(T::fine, J::hungary, K::egyeb);
        QTest::newRow("bare array") << "[1, 2]" << kDefaults;
    }

    void classificationReply()
    {
        QFETCH(QString, reply);
        QFETCH(DocumentClassification, expected);
        const DocumentClassification actual = DocumentClassification::fromReply(reply);
        // Compared field by field, so that a failure tells which of the three is wrong.
        QCOMPARE(actual.documentType, expected.documentType);
        QCOMPARE(actual.jurisdiction, expected.jurisdiction);
        QCOMPARE(actual.kind, expected.kind);
    }

    // Both steps send one Claude request with the fixed text and the cut document; the system
    // prompt is the bundle's whenever it has one, even an empty one.
    void requests_data()
    {
        QTest::addColumn<bool>("metadata");
        // Together with the next column this gives three states: no bundle, a bundle with a prompt
        // for the step, and a bundle that lacks it. The first and the last must both lead to the
        // built-in prompt.
        QTest::addColumn<std::optional<QString>>("bundlePrompt");  // none: no active bundle
        QTest::addColumn<bool>("bundleWithoutKey");
        QTest::addColumn<int>("documentLength");

        for (const bool metadata : {false, true}) {
            const QByteArray step = metadata ? "metadata" : "classification";
            // The limits on the document text differ by step, and the row lengths are derived from
            // them: 40 is well below, limit + 7 is cut, and a length equal to the limit keeps all
            // its characters and loses just the end marker.
            const int limit = metadata ? 2000 : 1500;
            QTest::newRow(step + ", built-in, short text") << metadata << std::optional<QString>() << false << 40;
            QTest::newRow(step + ", built-in, long text") << metadata << std::optional<QString>() << false << limit + 7;
            QTest::newRow(step + ", built-in, exactly at the limit")
                << metadata << std::optional<QString>() << false << limit;
            QTest::newRow(step + ", bundle text")
                << metadata << std::optional<QString>(QStringLiteral("Saját rendszerprompt")) << false << 10;
            QTest::newRow(step + ", empty bundle text") << metadata << std::optional<QString>(QString()) << false << 10;
            QTest::newRow(step + ", bundle without the key") << metadata << std::optional<QString>() << true << 10;
        }
    }

    void requests()
    {
        QFETCH(bool, metadata);
        QFETCH(std::optional<QString>, bundlePrompt);
        QFETCH(bool, bundleWithoutKey);
        QFETCH(int, documentLength);

        pvx::test::TestPrompts prompts;
        if (bundlePrompt || bundleWithoutKey) {
            pvx::RemotePromptBundle bundle = pvx::test::TestPrompts::bundle();
            pvx::RemoteGlobalPrompts global;
            // The same column feeds whichever step the row tests, so the value has to go into that
            // step's own field for the request to show it.
            if (bundlePrompt) {
                if (metadata)
                    global.metadataSystemPrompt = bundlePrompt;
                else
                    global.classificationSystemPrompt = bundlePrompt;
            } else {
                // The other step's key only.
                global.paragraphEvalSystemPrompt = QStringLiteral("más");
            }
            // The global prompts are copied into the bundle, so they must be filled in before this
            // line and the bundle completed before it is activated.
            bundle.global = global;
            QVERIFY(prompts.activate(bundle));
        }

        // The marker at the end shows whether the text was cut: it reaches the request when the
        // document fits and is gone when it does not.
        const QString document = combiningText(documentLength) + QStringLiteral("VÉGE");
        // An empty object is enough as a reply: it decodes to the default result, and the interest
        // of this test lies in the request.
        m_backend.setReply(
            kClaudePath,
            FakeBackend::Reply::text(pvx::test::claudeReplyBody(QStringLiteral("{}")), 200, "application/json"));
        QString expectedSystem;
        QString expectedUser;
        int expectedTokens = 0;
        if (metadata) {
            QCOMPARE(pvx::test::awaitTask(pvx::extractDocumentMetadata(document, prompts.manager())),
                     DocumentMetadata());
            expectedSystem = bundlePrompt.value_or(
                QStringLiteral("Dokumentum adat kinyerő. KIZÁRÓLAG valid JSON-t adj vissza, semmi más szöveg nélkül."));
            // With 2007 characters the first 2000 remain, which are 4000 UTF-16 units, and the
            // marker is gone; with 40 the sum 44 fits and the marker stays. The formula does not
            // cover a length such as 1998, where the cut would fall inside the marker, so rows
            // must avoid the last three lengths below the limit.
            expectedUser = expectedMetadataPrompt() + combiningText(std::min(documentLength, 2000))
                + (documentLength + 4 <= 2000 ? QStringLiteral("VÉGE") : QString());
            expectedTokens = 400;
        } else {
            const DocumentClassification result =
                pvx::test::awaitTask(pvx::classifyDocument(document, prompts.manager()));
            QVERIFY(result == kDefaults);
            expectedSystem = bundlePrompt.value_or(
                QStringLiteral("Dokumentum osztályozó. KIZÁRÓLAG valid JSON-t adj vissza, semmi más szöveg nélkül."));
            // The same rule with the limit of 1500: lengths from 1497 to 1499 would split the
            // marker and need another expected text.
            expectedUser = expectedClassificationPrompt() + combiningText(std::min(documentLength, 1500))
                + (documentLength + 4 <= 1500 ? QStringLiteral("VÉGE") : QString());
            expectedTokens = 120;
        }

        // Checked before the body is read, so that the last request is known to be the one this
        // step sent.
        QCOMPARE(m_backend.requestCount(kClaudePath), 1);
        const QJsonObject body = m_backend.lastRequest().json();
        QCOMPARE(body.value("model").toString(), QStringLiteral("claude-sonnet-4-6"));
        QCOMPARE(body.value("max_tokens").toInt(), expectedTokens);
        QCOMPARE(body.value("system").toString(), expectedSystem);
        const QJsonArray messages = body.value("messages").toArray();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().toObject().value("role").toString(), QStringLiteral("user"));
        QCOMPARE(messages.first().toObject().value("content").toString(), expectedUser);
    }

    void repliesReachTheResult()
    {
        // The queue is served in order: the first reply is meant for the classification and the
        // second for the metadata, so the two calls below must keep this order.
        m_backend.enqueueReply(kClaudePath,
                               FakeBackend::Reply::text(pvx::test::claudeReplyBody(
                                   QStringLiteral("```json\n{\"type\": \"hatosagi_dontes\", \"jurisdiction\": "
                                                  "\"germany\", \"irat_type\": \"hatarozat\"}\n```"))));
        m_backend.enqueueReply(kClaudePath,
                               FakeBackend::Reply::text(pvx::test::claudeReplyBody(QStringLiteral(
                                   "{\"sender_name\": \"Hivatal\", \"reference_number\": \"12/2025\"}"))));
        pvx::test::TestPrompts prompts;
        const DocumentClassification found =
            pvx::test::awaitTask(pvx::classifyDocument(QStringLiteral("Határozat"), prompts.manager()));
        QVERIFY(found
                == classification(ProposalDocumentType::administrativeDecision, LegalJurisdiction::germany,
                                  DocumentIratType::hatarozat));
        const DocumentMetadata metadata =
            pvx::test::awaitTask(pvx::extractDocumentMetadata(QStringLiteral("Határozat"), prompts.manager()));
        QCOMPARE(metadata.senderName, QStringLiteral("Hivatal"));
        QCOMPARE(metadata.referenceNumber, QStringLiteral("12/2025"));
        // The reply has no subject, and a missing key leaves its field empty without affecting the
        // others.
        QCOMPARE(metadata.subject, QString());
    }

    // A failed request is the step's failure, with the backend client's error.
    void failedRequestFails_data()
    {
        QTest::addColumn<bool>("metadata");
        QTest::newRow("classification") << false;
        QTest::newRow("metadata") << true;
    }

    void failedRequestFails()
    {
        QFETCH(bool, metadata);
        m_backend.setReply(kClaudePath, FakeBackend::Reply::text("túlterhelt", 529));
        pvx::test::TestPrompts prompts;
        try {
            if (metadata)
                pvx::test::awaitTask(pvx::extractDocumentMetadata(QStringLiteral("szöveg"), prompts.manager()));
            else
                pvx::test::awaitTask(pvx::classifyDocument(QStringLiteral("szöveg"), prompts.manager()));
            // Reached when no exception was thrown. The macro leaves the test function, so a step
            // that swallowed the error cannot pass.
            QFAIL("the step did not fail");
        } catch (const pvx::DomainError &error) {
            QCOMPARE(error.domain(), QStringLiteral("ClaudeAPI"));
            QCOMPARE(error.code(), 529);
        }
    }

    void metadataReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<DocumentMetadata>("expected");

        // The values carry outer blanks, a small initial and a final line break on purpose: they
        // must arrive exactly as the reply gave them, with no tidying on the way.
        QJsonObject full{
            {"sender_name", "  kormányhivatal "}, {"sender_address", "1000 Próbaváros, Fő utca 1."},
            {"recipient_name", "kiss péter"},     {"recipient_address", "2000 Mintafalu, Kert utca 2."},
            {"legal_representative_name", ""},    {"legal_representative_address", ""},
            {"reference_number", "ÜGY-1/2025"},   {"subject", "bírság\n"},
        };
        QTest::newRow("every key, untrimmed and lower-cased values kept")
            << reply(full) << DocumentMetadata{"  kormányhivatal ",
                                               "1000 Próbaváros, Fő utca 1.",
                                               "kiss péter",
                                               "2000 Mintafalu, Kert utca 2.",
                                               "",
                                               "",
                                               "ÜGY-1/2025",
                                               "bírság\n"};
        // Values of another type become empty strings: the number 12345 is not turned into text,
        // and null and the object are dropped. The one real string, Anna, is kept.
        QTest::newRow("reference as a number, subject null, name an object")
            << "```\n{\"reference_number\": 12345, \"subject\": null, \"sender_name\": {\"x\": 1}, "
               "\"recipient_name\": \"Anna\"}\n```"
            << DocumentMetadata{"", "", "Anna", "", "", "", "", ""};
        QTest::newRow("prose") << "Nem találtam adatot." << DocumentMetadata();
        // The first value is complete, but the object as a whole does not parse, so nothing is
        // rescued from it.
        QTest::newRow("truncated") << "{\"sender_name\": \"Hivatal\", \"subject\": \"bír" << DocumentMetadata();
        QTest::newRow("empty") << "" << DocumentMetadata();
    }

    void metadataReply()
    {
        QFETCH(QString, reply);
        QFETCH(DocumentMetadata, expected);
        QCOMPARE(DocumentMetadata::fromReply(reply), expected);
    }

    void metadataToLetter_data()
    {
        QTest::addColumn<DocumentMetadata>("metadata");
        QTest::addColumn<QStringList>("parties");  // sender name, address, recipient name, address, reference, subject

        // The fields go by position: sender, recipient and representative, each with name and
        // address, then reference and subject. A reordering in the struct would silently shift
        // these values.
        const DocumentMetadata withRepresentative{"Iskola",   "Iskola út 1.", "Kis Anna", "Anna címe",
                                                  "Kis Béla", "Béla címe",    "A-7",      "Igazolatlan hiányzás"};
        // The letter is the answer to the document, so the school that sent it becomes the
        // recipient, and the representative writes in place of Kis Anna.
        QTest::newRow("representative writes the letter")
            << withRepresentative
            << QStringList{"Kis Béla", "Béla címe", "Iskola", "Iskola út 1.", "A-7", "Igazolatlan hiányzás"};
        // A name of one blank is not empty, so the representative is still chosen. The address
        // goes with the name: it stays empty and does not fall back to that of the addressee.
        DocumentMetadata blankRepresentative = withRepresentative;
        blankRepresentative.legalRepresentativeName = QStringLiteral(" ");
        blankRepresentative.legalRepresentativeAddress.clear();
        QTest::newRow("a one-blank representative name still counts")
            << blankRepresentative << QStringList{" ", "", "Iskola", "Iskola út 1.", "A-7", "Igazolatlan hiányzás"};
        // The representative's address is still filled in here, but without a name it is ignored
        // and the addressee's own name and address are used.
        DocumentMetadata noRepresentative = withRepresentative;
        noRepresentative.legalRepresentativeName.clear();
        QTest::newRow("addressee writes the letter")
            << noRepresentative
            << QStringList{"Kis Anna", "Anna címe", "Iskola", "Iskola út 1.", "A-7", "Igazolatlan hiányzás"};
        QTest::newRow("empty fields overwrite") << DocumentMetadata() << QStringList{"", "", "", "", "", ""};
        // Runs the decoding and the transfer together: the dropped number ends as an empty
        // reference in the letter, replacing the old one.
        QTest::newRow("reference given as a number stays empty")
            << DocumentMetadata::fromReply(QStringLiteral("{\"reference_number\": 42, \"recipient_name\": \"Ő\"}"))
            << QStringList{"Ő", "", "", "", "", ""};
    }

    void metadataToLetter()
    {
        QFETCH(DocumentMetadata, metadata);
        QFETCH(QStringList, parties);

        // The defaults and checkpoint files lie in this folder. It is declared first and so
        // destroyed last, after the objects that were given paths in it.
        QTemporaryDir dir;
        pvx::UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
        pvx::ProposalState state(defaults, dir.filePath(QStringLiteral("checkpoint.json")));
        // Every field starts with a value, so the test can tell an overwritten field from an
        // untouched one. The six fields of the parties column must change even to empty, while
        // contact, body text and jurisdiction must survive.
        pvx::ProposalLetterDocument before;
        before.senderName = QStringLiteral("régi feladó");
        before.senderAddress = QStringLiteral("régi cím");
        before.senderContact = QStringLiteral("+36 1 000 0000");
        before.recipientName = QStringLiteral("régi címzett");
        before.recipientAddress = QStringLiteral("régi címzett címe");
        before.referenceNumber = QStringLiteral("régi szám");
        before.subject = QStringLiteral("régi tárgy");
        before.bodyText = QStringLiteral("Tisztelt Hivatal!");
        before.jurisdiction = LegalJurisdiction::germany;
        state.setLetterDocument(before);

        pvx::applyMetadataToLetter(state, metadata);
        const pvx::ProposalLetterDocument &letter = state.letterDocument();
        // The extra parentheses keep the commas of the list from being read as separate arguments
        // of the macro. The order follows the parties column.
        QCOMPARE((QStringList{letter.senderName, letter.senderAddress, letter.recipientName, letter.recipientAddress,
                              letter.referenceNumber, letter.subject}),
                 parties);
        QCOMPARE(letter.senderContact, before.senderContact);
        QCOMPARE(letter.bodyText, before.bodyText);
        QCOMPARE(letter.jurisdiction, LegalJurisdiction::germany);
    }
};

PVX_GUILESS_TEST_MAIN(TestDocumentClassification)

} // namespace tst_DocumentClassification

#include "tst_DocumentClassification.moc"
