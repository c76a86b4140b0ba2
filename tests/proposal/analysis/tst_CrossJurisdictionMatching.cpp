/*
 * Checks how one legal paragraph is matched to paragraphs of other jurisdictions, with a temporary
 * database of made-up rows and a fake backend in place of the language model. For each target the
 * matching searches the database with the source text, lists candidates in a request and turns the
 * index in the reply into a match, stored under the database's jurisdiction key. The tests look at
 * both ends: the request the backend recorded and the matches returned. The international lookup
 * uses the same database but sends no request. Backend and database live for the whole run, so
 * init clears the backend and makes new prompts before each test.
 */
#include "AnalysisTestSupport.h"
#include "common/DomainError.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/JurisdictionTexts.h"
#include "proposal/analysis/CrossJurisdictionMatching.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CrossJurisdictionMatching {

using pvx::ExtractedLegalParagraph;
using pvx::JurisdictionMatch;
using pvx::JurisdictionMatches;
using pvx::LegalJurisdiction;
using pvx::LegalPositionMode;
using pvx::test::FakeBackend;
using pvx::test::FixtureParagraph;

namespace {

const QString kClaudePath = QStringLiteral("/api/claude");
// Every fixture row contains these words, so a search with them can hit any jurisdiction that has
// rows. No row belongs to the uk, which serves as the target without candidates.
const QString kSource = QStringLiteral("kertkapu zárása éjjel");

// Made-up rows: the Hungarian source row, twelve German rows that all hold the source's words, one
// UCC and one CFR row, a long international row without title and an English row without them.
QList<FixtureParagraph> fixtureParagraphs()
{
    QList<FixtureParagraph> rows;
    rows.append({"HU", "Ptk", "6:519", QStringLiteral("Próba kapu"), kSource});
    // The numbers run from 901 to 912, so each listed German line has the same "BGB 9" beginning
    // and a code of equal length. Twelve rows are more than the matching reads or lists, so both
    // limits come into play.
    for (int i = 1; i <= 12; ++i)
        rows.append({"DE", "BGB", QString::number(900 + i), QStringLiteral("Tor %1").arg(i),
                     kSource + QStringLiteral(" német %1").arg(i)});
    // This row and the next share the jurisdiction US and are told apart by code: the target ucc
    // lists the first, the target usa the second.
    rows.append({"US", "UCC-A1", "2-201", QStringLiteral("Gate"), kSource + QStringLiteral(" ucc")});
    rows.append({"US", "CFR-12", std::nullopt, std::nullopt, kSource + QStringLiteral(" cfr")});
    // The content is 522 characters long: 21 for the source words, one blank and 500 letters. That
    // is well over the 400 at which the international lookup cuts.
    rows.append({"INT", "EU-KAPU", "Article 7", std::nullopt, kSource + QLatin1Char(' ') + QString(500, u'é')});
    rows.append({"INT", "EU-KAPU", "Article 8", QStringLiteral("Nemzetközi kapu"), kSource + QStringLiteral(" int")});
    return rows;
}

ExtractedLegalParagraph hungarianParagraph()
{
    // The content is left unset, so the source text seen in a request must come from the database
    // row found through the code. The mode is contra while match() passes pro by default, which
    // shows which of the two a result took.
    ExtractedLegalParagraph paragraph;
    paragraph.code = QStringLiteral("Ptk 6:519");
    paragraph.title = QStringLiteral("Próba kapu");
    paragraph.jurisdiction = LegalJurisdiction::hungary;
    paragraph.mode = LegalPositionMode::contra;
    return paragraph;
}

FakeBackend::Reply claude(const QString &text)
{
    FakeBackend::Reply reply;
    reply.body = pvx::test::claudeReplyBody(text);
    return reply;
}

QString userMessage(const FakeBackend::Request &request)
{
    // A missing key or an empty array gives an empty string here, not an error, so a malformed
    // request shows up as a failed comparison in the test.
    return request.json().value("messages").toArray().first().toObject().value("content").toString();
}

// The candidate lines "[n] …" of a matching request.
QStringList listedCandidates(const QString &user)
{
    // Works because no other line of the request starts with a square bracket: the JSON samples at
    // its end start with a brace or with words.
    QStringList lines;
    for (const QString &line : user.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1Char('[')))
            lines.append(line);
    return lines;
}

}  // namespace

class TestCrossJurisdictionMatching : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    QTemporaryDir m_dir;
    // Declared after the temporary folder and therefore destroyed before it, so the service is
    // gone by the time the folder with its database file is removed.
    std::unique_ptr<pvx::LegalDatabaseService> m_database;
    std::unique_ptr<pvx::test::TestPrompts> m_prompts;

    JurisdictionMatches match(const ExtractedLegalParagraph &paragraph, const QList<LegalJurisdiction> &targets,
                              LegalPositionMode mode = LegalPositionMode::pro)
    {
        // Waits for the task to finish, and an error of the task comes out of this call as an
        // exception, which the failure test relies on.
        return pvx::test::awaitTask(pvx::matchAcrossJurisdictions(paragraph, targets, mode, m_prompts->manager(),
                                                                  *m_database, std::chrono::milliseconds(0)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to run before the client is pointed at it. The database is built once
        // and opened read-only, so the tests can share it without affecting each other.
        QVERIFY(m_backend.start());
        pvx::test::useClaudeBackend(m_backend, QStringLiteral("tst_CrossJurisdictionMatching"));
        QVERIFY(m_dir.isValid());
        const QString path = pvx::test::buildLegalDatabase(m_dir, fixtureParagraphs());
        QVERIFY(!path.isEmpty());
        m_database = std::make_unique<pvx::LegalDatabaseService>(pvx::LegalDatabaseService::openReadOnly(path));
    }

    void init()
    {
        // The tests compare absolute request counts, so each must start from zero. New prompts
        // keep a bundle activated by one test from reaching the next.
        m_backend.clear();
        m_prompts = std::make_unique<pvx::test::TestPrompts>();
    }

    void cleanup() { m_prompts.reset(); }

    // The whole request of one target and the match made of the chosen candidate.
    void requestAndChosenMatch()
    {
        m_backend.enqueueReply(kClaudePath, claude(QStringLiteral("{\"best_index\": 1, \"is_relevant\": true}")));
        // Hungary is the source's own jurisdiction and is skipped, which leaves one request for
        // two targets.
        const JurisdictionMatches matches =
            match(hungarianParagraph(), {LegalJurisdiction::hungary, LegalJurisdiction::ucc}, LegalPositionMode::pro);

        QCOMPARE(m_backend.requestCount(kClaudePath), 1);
        const QJsonObject body = m_backend.lastRequest().json();
        QCOMPARE(body.value("max_tokens").toInt(), 60);
        QCOMPARE(body.value("system").toString(),
                 QStringLiteral("Jogi paragrafus értékelő. Csak valid JSON-t adj vissza, semmi más szöveg nélkül."));
        // The whole text is compared, including the wording for the pro mode, so a changed blank
        // or line break in the request fails here.
        const QString expected = QStringLiteral("Forrás jogszabály (") + pvx::flagLabel(LegalJurisdiction::hungary)
            + QStringLiteral("):\nPtk 6:519: Próba kapu\nkertkapu zárása éjjel\n\nKeress ")
            + pvx::flagLabel(LegalJurisdiction::ucc)
            + QStringLiteral(" jogrendben olyan paragrafust amely ALÁTÁMASZTJA, MEGERŐSÍTI a "
                             "következő jogszabályt.\n\nTalálatok:\n[1] UCC-A1 2-201 – Gate: "
                             "kertkapu zárása éjjel ucc\n\nVálaszolj KIZÁRÓLAG valid "
                             "JSON-ban:\n{ \"best_index\": 1, \"is_relevant\": true }\nHa "
                             "egyik sem releváns: { \"best_index\": 0, \"is_relevant\": false }");
        QCOMPARE(userMessage(m_backend.lastRequest()), expected);

        // The target was ucc, but the key is the database's US; the match itself still says ucc.
        QCOMPARE(matches.keys(), QStringList{"US"});
        QCOMPARE(matches["US"].size(), 1);
        const JurisdictionMatch chosen = matches.value("US").first();
        QCOMPARE(chosen.jurisdiction, LegalJurisdiction::ucc);
        QCOMPARE(chosen.code, QStringLiteral("UCC-A1 2-201"));
        QCOMPARE(chosen.title, QStringLiteral("Gate"));
        QCOMPARE(chosen.content, QStringLiteral("kertkapu zárása éjjel ucc"));
        QVERIFY(chosen.dbParagraphId);
        // The mode passed to the call wins over the contra of the paragraph.
        QCOMPARE(chosen.matchType, LegalPositionMode::pro);
        QVERIFY(!chosen.id.isNull());
    }

    // A bundle's prompt is used even when empty; a candidate without number or title keeps its
    // separators, and the match has an empty title.
    void bundlePromptAndBareCandidate()
    {
        pvx::RemotePromptBundle bundle = pvx::test::TestPrompts::bundle();
        pvx::RemoteGlobalPrompts global;
        global.paragraphEvalSystemPrompt = QString();
        bundle.global = global;
        QVERIFY(m_prompts->activate(bundle));
        m_backend.enqueueReply(kClaudePath, claude(QStringLiteral("{\"best_index\": 1, \"is_relevant\": true}")));
        const JurisdictionMatches matches = match(hungarianParagraph(), {LegalJurisdiction::usa});

        QCOMPARE(m_backend.requestCount(kClaudePath), 1);
        QCOMPARE(m_backend.lastRequest().json().value("system").toString(), QString());
        // The two blanks after CFR-12 are the separators around the missing number, and the dash
        // is followed directly by the colon of the missing title. The code of the match, compared
        // next, no longer has the trailing blank.
        QCOMPARE(listedCandidates(userMessage(m_backend.lastRequest())),
                 QStringList{"[1] CFR-12  – : kertkapu zárása éjjel cfr"});
        QCOMPARE(matches["US"].first().code, QStringLiteral("CFR-12"));
        QCOMPARE(matches["US"].first().title, QString());
        QCOMPARE(matches["US"].first().jurisdiction, LegalJurisdiction::usa);
    }

    void replyDecoding_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("chosen");  // 1-based listed candidate, 0 for no match

        QTest::newRow("prose around the object")
            << QStringLiteral("Íme a válasz: {\"best_index\": 2, \"is_relevant\": true} Remélem, segít.") << 2;
        QTest::newRow("code fence") << QStringLiteral("```json\n{ \"best_index\": 5, \"is_relevant\": true }\n```")
                                    << 5;
        // A sixth candidate was read from the database but not shown in the request, so its index
        // counts as no choice.
        QTest::newRow("beyond the five listed") << QStringLiteral("{\"best_index\": 6, \"is_relevant\": true}") << 0;
        QTest::newRow("none chosen") << QStringLiteral("{\"best_index\": 0, \"is_relevant\": false}") << 0;
        QTest::newRow("not relevant") << QStringLiteral("{\"best_index\": 1, \"is_relevant\": false}") << 0;
        // The decoding does not convert: a number in quotes, a fraction and a quoted true each
        // lead to no match.
        QTest::newRow("index as a string") << QStringLiteral("{\"best_index\": \"2\", \"is_relevant\": true}") << 0;
        QTest::newRow("index with a fraction") << QStringLiteral("{\"best_index\": 1.5, \"is_relevant\": true}") << 0;
        QTest::newRow("relevance as a string") << QStringLiteral("{\"best_index\": 1, \"is_relevant\": \"true\"}") << 0;
        QTest::newRow("no JSON") << QStringLiteral("Egyik sem illik.") << 0;
        QTest::newRow("cut short") << QStringLiteral("{\"best_index\": 1, \"is_rel") << 0;
    }

    // Ten German candidates are read, five are listed, and only those can be chosen.
    void replyDecoding()
    {
        QFETCH(QString, reply);
        QFETCH(int, chosen);
        m_backend.enqueueReply(kClaudePath, claude(reply));
        const JurisdictionMatches matches = match(hungarianParagraph(), {LegalJurisdiction::germany});

        QCOMPARE(m_backend.requestCount(kClaudePath), 1);
        const QStringList listed = listedCandidates(userMessage(m_backend.lastRequest()));
        QCOMPARE(listed.size(), 5);
        // The order of the rows within the list is left open; just the numbering and the code are
        // checked.
        for (int i = 0; i < listed.size(); ++i)
            QVERIFY(listed[i].startsWith(QStringLiteral("[%1] BGB 9").arg(i + 1)));
        if (chosen == 0) {
            QVERIFY(matches.isEmpty());
            return;
        }
        // The expected code is taken from the request itself, so the test needs no assumption
        // about which row the search ranks where.
        QCOMPARE(matches.keys(), QStringList{"DE"});
        const JurisdictionMatch match = matches.value("DE").first();
        // "[n] BGB 907 – Tor 7: …": the code of the chosen line.
        const QString line = listed[chosen - 1];
        // The four characters skipped are the bracketed index and its blank, which holds because
        // indexes go no higher than 5. In "[2] BGB 907 – Tor 7" the dash part starts at 11, so 11
        // - 4 = 7 characters give "BGB 907".
        QCOMPARE(match.code, line.mid(4, line.indexOf(QStringLiteral(" – ")) - 4));
        QCOMPARE(match.jurisdiction, LegalJurisdiction::germany);
    }

    void targetOrder_data()
    {
        QTest::addColumn<QList<LegalJurisdiction>>("targets");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<LegalJurisdiction>("holderOfUS");

        // Both targets write to the key US and the later one replaces the earlier, so two requests
        // leave one match.
        QTest::newRow("usa then ucc") << QList{LegalJurisdiction::usa, LegalJurisdiction::ucc} << 2 << QStringList{"US"}
                                      << LegalJurisdiction::ucc;
        QTest::newRow("ucc then usa") << QList{LegalJurisdiction::ucc, LegalJurisdiction::usa} << 2 << QStringList{"US"}
                                      << LegalJurisdiction::usa;
        // The last column is read only when the result has the key US; in this row and those below
        // it is a filler.
        QTest::newRow("own jurisdiction only")
            << QList{LegalJurisdiction::hungary} << 0 << QStringList{} << LegalJurisdiction::usa;
        QTest::newRow("no candidates in uk, own skipped")
            << QList{LegalJurisdiction::uk, LegalJurisdiction::hungary, LegalJurisdiction::international} << 1
            << QStringList{"INT"} << LegalJurisdiction::usa;
        QTest::newRow("no targets") << QList<LegalJurisdiction>{} << 0 << QStringList{} << LegalJurisdiction::usa;
    }

    void targetOrder()
    {
        QFETCH(QList<LegalJurisdiction>, targets);
        QFETCH(int, requests);
        QFETCH(QStringList, keys);
        QFETCH(LegalJurisdiction, holderOfUS);
        // One standing reply serves however many requests the row makes, unlike the queued replies
        // of the tests with a fixed number.
        m_backend.setReply(kClaudePath, claude(QStringLiteral("{\"best_index\": 1, \"is_relevant\": true}")));
        const JurisdictionMatches matches = match(hungarianParagraph(), targets);

        QCOMPARE(m_backend.requestCount(kClaudePath), requests);
        QCOMPARE(matches.keys(), keys);
        if (matches.contains("US"))
            QCOMPARE(matches["US"].first().jurisdiction, holderOfUS);
        for (const QList<JurisdictionMatch> &list : matches)
            QCOMPARE(list.size(), 1);
    }

    // Without database content or a hit for its code, a paragraph has nothing to search with.
    void emptySourceText()
    {
        // Neither source of text is usable: the code is not in the database and the content is
        // blanks, which count as empty.
        ExtractedLegalParagraph paragraph = hungarianParagraph();
        paragraph.code = QStringLiteral("Nincs 1");
        paragraph.content = QStringLiteral(" \t ");
        const JurisdictionMatches matches =
            match(paragraph, {LegalJurisdiction::germany, LegalJurisdiction::ucc, LegalJurisdiction::international});
        QVERIFY(matches.isEmpty());
        QCOMPARE(m_backend.requestCount(), 0);
        QVERIFY(pvx::internationalMatches(paragraph, *m_database).isEmpty());

        // The paragraph's own content stands in when its code finds nothing.
        paragraph.content = kSource;
        m_backend.setReply(kClaudePath, claude(QStringLiteral("{\"best_index\": 1, \"is_relevant\": true}")));
        QCOMPARE(match(paragraph, {LegalJurisdiction::ucc}).keys(), QStringList{"US"});
        QCOMPARE(pvx::internationalMatches(paragraph, *m_database).size(), 2);
    }

    // A failed request at the second target ends the operation; the first target's match is lost.
    void failureAtTheSecondTarget()
    {
        m_backend.enqueueReply(kClaudePath, claude(QStringLiteral("{\"best_index\": 1, \"is_relevant\": true}")));
        m_backend.enqueueReply(kClaudePath, FakeBackend::Reply::text(QByteArrayLiteral("overloaded"), 529));
        // The flag is needed because a call that returned normally would skip the catch block and
        // its checks, and the test would pass.
        bool failed = false;
        try {
            match(hungarianParagraph(), {LegalJurisdiction::germany, LegalJurisdiction::ucc});
        } catch (const pvx::DomainError &error) {
            failed = true;
            QCOMPARE(error.code(), 529);
        }
        QVERIFY(failed);
        QCOMPARE(m_backend.requestCount(kClaudePath), 2);
    }

    void internationalRows()
    {
        // Takes no mode and no targets: the match type comes from the paragraph, here contra, and
        // both international rows are returned without a choice by the model.
        const QList<JurisdictionMatch> rows = pvx::internationalMatches(hungarianParagraph(), *m_database);
        QCOMPARE(rows.size(), 2);
        QStringList codes;
        for (const JurisdictionMatch &row : rows) {
            codes.append(row.code);
            QCOMPARE(row.jurisdiction, LegalJurisdiction::international);
            QCOMPARE(row.matchType, LegalPositionMode::contra);
            QVERIFY(row.dbParagraphId);
            if (row.code == QStringLiteral("EU-KAPU Article 7")) {
                // No title: the code's name; the content cut at 400 characters.
                QCOMPARE(row.title, QStringLiteral("Próba EU-KAPU"));
                QCOMPARE(pvx::text::length(row.content), 400);
                QVERIFY(row.content.startsWith(kSource));
            } else {
                QCOMPARE(row.title, QStringLiteral("Nemzetközi kapu"));
                QCOMPARE(row.content, kSource + QStringLiteral(" int"));
            }
        }
        // Sorted first because the order in which the search returns the rows is not what is
        // tested.
        codes.sort();
        QCOMPARE(codes, (QStringList{"EU-KAPU Article 7", "EU-KAPU Article 8"}));
        QCOMPARE(m_backend.requestCount(), 0);
    }
};

PVX_GUILESS_TEST_MAIN(TestCrossJurisdictionMatching)

} // namespace tst_CrossJurisdictionMatching

#include "tst_CrossJurisdictionMatching.moc"
