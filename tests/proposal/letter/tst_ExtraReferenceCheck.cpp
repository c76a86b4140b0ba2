/*
 * Tests how references typed in by the user are judged for relevance: blanks are dropped, the
 * legal database is searched, Claude gets the reference with the hits, and its JSON reply becomes
 * a verdict that is later shown next to the input field. Parsing a reply and placing the messages
 * are tested on their own from data tables; the remaining tests run validateExtraReferences as a
 * whole. Its requests go to a FakeBackend that plays back scripted replies and records what was
 * sent. The database is built once and shared, while the backend is cleared before every test, so
 * a test has to script its replies itself.
 */
#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/ExtraReferenceCheck.h"
#include "proposal/letter/LetterTestSupport.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ExtraReferenceCheck {

using namespace pvx;
using test::FakeBackend;

namespace {

// Scripted replies and recorded requests are both looked up by this path, so it has to match the
// endpoint the check calls.
const QString claudePath = QStringLiteral("/api/claude");
// Expected as the "system" value when the test activates no prompt bundle of its own; the
// comparison is exact, down to the full stop.
const QString defaultSystem =
    QStringLiteral(u"Jogi relevanciát értékelsz. Csak és kizárólag valid JSON-t válaszolj, semmi mást.");

// Wraps the text in a Claude response body, so that it arrives as the model's answer and not as
// the raw HTTP body.
FakeBackend::Reply claudeReply(const QString &text)
{
    return FakeBackend::Reply::text(test::claudeReplyBody(text), 200, "application/json");
}

// 440 characters long: a 40-character sentence and 400 times k. A hit quotes the first 400, so the
// expected text ends after 360 of the k's and a missing cut would show.
const QString akrContent = QStringLiteral(u"A hatóság a döntést közli az ügyféllel. ") + QString(400, QLatin1Char('k'));

// The document text has 700 characters on purpose, 100 more than the prompt quotes.
ExtraReferenceInput input(const QStringList &references)
{
    return {references, QStringLiteral(u"Közigazgatási ügy"), QStringLiteral(u"Hatósági döntés"),
            QString(700, QLatin1Char('d'))};
}

}  // namespace

class tst_ExtraReferenceCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Without this, requestCount() and lastRequest() would also see the requests of earlier tests,
    // and the check for zero requests would fail.
    void init() { m_backend.clear(); }
    void verdictFromReply_data();
    void verdictFromReply();
    void messages_data();
    void messages();
    void judgesEachReferenceInTurn();
    void bundleSystemPromptUsedEvenWhenEmpty();
    void noReferencesMakeNoRequest();
    void failedDatabaseReadStillJudges();

private:
    // Declared before the database so that it is destroyed after it: members go in reverse order,
    // and the service is gone before the folder with its file is removed.
    QTemporaryDir m_dir;
    FakeBackend m_backend;
    std::unique_ptr<LegalDatabaseService> m_database;
};

// Runs once. A failed QVERIFY here makes Qt Test skip the test functions, so they can rely on
// m_database being set.
void tst_ExtraReferenceCheck::initTestCase()
{
    QVERIFY(m_backend.start());
    test::useClaudeBackend(m_backend, QStringLiteral("tst_ExtraReferenceCheck"));
    // Just the Hungarian paragraph contains the phrase "döntést közli"; the German one shares the
    // single word "döntést" and has no section number. A search may therefore return one hit or
    // two, which judgesEachReferenceInTurn allows for.
    const QList<test::FixtureParagraph> paragraphs{
        {QStringLiteral("HU"), QStringLiteral("Akr"), QStringLiteral("82"), QStringLiteral(u"Közlés"), akrContent},
        {QStringLiteral("DE"), QStringLiteral("VwVfG"), std::nullopt, QStringLiteral(u"Bekanntgabe"),
         QStringLiteral(u"Die Behörde gibt den döntést bekannt.")},
    };
    // The builder reports failure as an empty path. No precedent patterns are needed here.
    const QString path = test::buildLetterDatabase(m_dir, paragraphs, {});
    QVERIFY(!path.isEmpty());
    m_database = std::make_unique<LegalDatabaseService>(LegalDatabaseService::openReadOnly(path));
}

// The rows separate two outcomes that both give false: a reply that is not a JSON object gets the
// "could not be read" reason, while an object with a missing or mistyped field keeps what is
// usable and leaves the rest at false or empty.
void tst_ExtraReferenceCheck::verdictFromReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("relevant");
    QTest::addColumn<QString>("reason");

    const QString unreadable = QStringLiteral(u"Nem sikerült értelmezni a választ");
    QTest::newRow("plain object") << QStringLiteral(u"{\"relevant\": true, \"reason\": \"illik\"}") << true
                                  << QStringLiteral("illik");
    QTest::newRow("json fence") << QStringLiteral(u"```json\n{\"relevant\": true, \"reason\": \"jó\"}\n```") << true
                                << QStringLiteral(u"jó");
    // Fences are removed wherever they stand, here three backticks in front and six behind.
    QTest::newRow("stray fences") << QStringLiteral(u"``` {\"relevant\": false, \"reason\": \"nem\"} ``````") << false
                                  << QStringLiteral("nem");
    // No search for braces takes place: with words around it the reply is not valid JSON as a
    // whole and counts as unreadable.
    QTest::newRow("prose around the object is not cut")
        << QStringLiteral(u"Íme: {\"relevant\": true, \"reason\": \"x\"} kész") << false << unreadable;
    // The text "true" is not converted to a boolean. The object itself was readable, so the reason
    // stays empty.
    QTest::newRow("relevant as text, no reason") << QStringLiteral(u"{\"relevant\": \"true\"}") << false << QString();
    QTest::newRow("reason of another type")
        << QStringLiteral(u"{\"relevant\": true, \"reason\": 3}") << true << QString();
    // Valid JSON, but not an object, so it is treated like broken text.
    QTest::newRow("array") << QStringLiteral("[true]") << false << unreadable;
    QTest::newRow("empty reply") << QString() << false << unreadable;
}

// The reference and the database text must come through unchanged in every row, also when the
// reply is unreadable, because the message is later matched by the reference.
void tst_ExtraReferenceCheck::verdictFromReply()
{
    QFETCH(QString, reply);
    QFETCH(bool, relevant);
    QFETCH(QString, reason);

    const ExtraReferenceVerdict verdict =
        extraReferenceVerdictFromReply(QStringLiteral("R"), QStringLiteral("D"), reply);
    QCOMPARE(verdict.reference, QStringLiteral("R"));
    QCOMPARE(verdict.databaseText, QStringLiteral("D"));
    QCOMPARE(verdict.relevant, relevant);
    QCOMPARE(verdict.reason, reason);
}

// One message is expected per reference, at the same index, however many verdicts there are.
void tst_ExtraReferenceCheck::messages_data()
{
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<ExtraReferenceVerdictList>("verdicts");
    QTest::addColumn<QStringList>("expected");

    const QString ok = QStringLiteral(u"✅ Releváns — beépítve a levélbe");
    QTest::newRow("default single empty entry")
        << QStringList{QString()} << ExtraReferenceVerdictList{} << QStringList{QString()};
    // Four references meet two verdicts: the blank entry and C, which has no verdict, get an empty
    // message, and "  A  " finds the verdict of A once trimmed. Matching by position would give
    // the blank entry the message of A.
    QTest::newRow("index alignment with blanks and trimming")
        << QStringList{QStringLiteral(" \t"), QStringLiteral("  A  "), QStringLiteral("B"), QStringLiteral("C")}
        << ExtraReferenceVerdictList{{QStringLiteral("A"), {}, true, {}}, {QStringLiteral("B"), {}, false, {}}}
        << QStringList{QString(), ok, QStringLiteral(u"⚠️ Nem releváns: "), QString()};
    QTest::newRow("duplicates show the first verdict")
        << QStringList{QStringLiteral("A"), QStringLiteral("A ")}
        << ExtraReferenceVerdictList{{QStringLiteral("A"), {}, false, QStringLiteral("első")},
                                     {QStringLiteral("A"), {}, true, {}}}
        << QStringList{QStringLiteral(u"⚠️ Nem releváns: első"), QStringLiteral(u"⚠️ Nem releváns: első")};
    // Trimming takes spaces and tabs but not line breaks, so "A\n" does not match the verdict of
    // "A" and its message stays empty.
    QTest::newRow("line break stays part of the reference")
        << QStringList{QStringLiteral("A\n")} << ExtraReferenceVerdictList{{QStringLiteral("A"), {}, true, {}}}
        << QStringList{QString()};
}

void tst_ExtraReferenceCheck::messages()
{
    QFETCH(QStringList, references);
    QFETCH(ExtraReferenceVerdictList, verdicts);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    ProposalState state(defaults, dir.filePath(QStringLiteral("checkpoint.json")));
    state.setUserExtraReferences(references);
    applyExtraReferenceMessages(state, verdicts);
    QCOMPARE(state.extraRefValidationMessages(), expected);
}

void tst_ExtraReferenceCheck::judgesEachReferenceInTurn()
{
    test::TestPrompts prompts;
    // Three replies are queued although two requests are expected. A retry after the 529, or a
    // request for a blank entry, would use up the third and raise the count.
    m_backend.enqueueReply(claudePath,
                           claudeReply(QStringLiteral(u"```json\n{\"relevant\": true, \"reason\": \"ok\"}\n```")));
    m_backend.enqueueReply(claudePath, FakeBackend::Reply::text("túlterhelt", 529));
    m_backend.enqueueReply(claudePath, claudeReply(QStringLiteral(u"{\"relevant\": false, \"reason\": \"más\"}")));

    // Two of the four entries are blank and drop out. The outer spaces and the tab are trimmed
    // away, while the line break inside "semmi\nilyen" is kept.
    const ExtraReferenceInput in =
        input({QStringLiteral("  döntést közli \t"), QString(), QStringLiteral("semmi\nilyen"), QStringLiteral("  ")});
    const ExtraReferenceVerdictList verdicts =
        test::awaitTask(validateExtraReferences(in, prompts.manager(), *m_database));

    const QList<FakeBackend::Request> requests = m_backend.requests(claudePath);
    QCOMPARE(requests.size(), 2);
    QCOMPARE(verdicts.size(), 2);

    const QString hitText = QStringLiteral(u"[HU] Próba Akr 82: ") + akrContent.left(400);
    // Taken from the result because further hits may follow the first on new lines; the prompt
    // below must then quote exactly this text.
    const QString hits = verdicts[0].databaseText;
    QVERIFY2(hits.startsWith(hitText + QLatin1Char('\n')) || hits == hitText, qPrintable(hits));
    QCOMPARE(verdicts[0], (ExtraReferenceVerdict{QStringLiteral(u"döntést közli"), hits, true, QStringLiteral("ok")}));
    QCOMPARE(verdicts[1].reference, QStringLiteral("semmi\nilyen"));
    QCOMPARE(verdicts[1].databaseText, QString());
    QCOMPARE(verdicts[1].relevant, false);
    // A failed request becomes a verdict that carries the error as its reason, so one failure does
    // not lose the result of the other reference.
    QCOMPARE(verdicts[1].reason, QStringLiteral(u"Ellenőrzési hiba: Claude API hiba (529): túlterhelt"));

    const QJsonObject first = requests[0].json();
    QCOMPARE(first.value("model").toString(), QStringLiteral("claude-sonnet-4-6"));
    QCOMPARE(first.value("max_tokens").toInt(), 200);
    QCOMPARE(first.value("system").toString(), defaultSystem);
    const QJsonArray messages = first.value("messages").toArray();
    QCOMPARE(messages.size(), 1);
    // Compared as a whole, so any change of wording or line breaks in the prompt has to be
    // repeated here. The document part is cut from 700 to 600 characters.
    const QString expectedUser =
        QStringLiteral(u"Egy felhasználó ezt a hivatkozást szeretné beépíteni egy válaszlevélbe:\n"
                       u"HIVATKOZÁS: döntést közli\nÜGYTÍPUS: Közigazgatási ügy\n"
                       u"DOKUMENTUM TÍPUS: Hatósági döntés\nDOKUMENTUM RÉSZLET: ")
        + QString(600, QLatin1Char('d')) + QStringLiteral(u"\nADATBÁZIS TALÁLAT: ") + hits
        + QStringLiteral(u"\n\nDöntsd el: releváns-e ez a hivatkozás ehhez az ügyhöz?\n"
                         u"Válaszolj KIZÁRÓLAG ebben a JSON formátumban, semmi más szöveg:\n"
                         u"{\"relevant\": true, \"reason\": \"rövid magyarázat magyarul\"}");
    QCOMPARE(messages[0].toObject().value("content").toString(), expectedUser);
    // Without a hit the prompt says so in words, although databaseText in the verdict stays empty.
    QVERIFY(requests[1]
                .json()
                .value("messages")
                .toArray()[0]
                .toObject()
                .value("content")
                .toString()
                .contains(QStringLiteral(u"ADATBÁZIS TALÁLAT: Nem található az adatbázisban\n")));
}

void tst_ExtraReferenceCheck::bundleSystemPromptUsedEvenWhenEmpty()
{
    test::TestPrompts prompts;
    RemotePromptBundle bundle = test::TestPrompts::bundle();
    RemoteGlobalPrompts global;
    // The prompt is present in the bundle but empty, which must win over the built-in default.
    global.refValidationSystemPrompt = QString();
    bundle.global = global;
    QVERIFY(prompts.activate(bundle));
    m_backend.setReply(claudePath, claudeReply(QStringLiteral(u"{\"relevant\": true}")));

    const ExtraReferenceVerdictList verdicts =
        test::awaitTask(validateExtraReferences(input({QStringLiteral("X")}), prompts.manager(), *m_database));
    QCOMPARE(verdicts.size(), 1);
    QVERIFY(verdicts[0].relevant);
    QCOMPARE(m_backend.lastRequest().json().value("system").toString(), QString());
    // Needed beside the comparison above, since toString() on an absent key gives an empty string
    // too.
    QVERIFY(m_backend.lastRequest().json().contains("system"));
}

// No reply is scripted: entries of spaces and tabs must be dropped before a request is made.
void tst_ExtraReferenceCheck::noReferencesMakeNoRequest()
{
    test::TestPrompts prompts;
    const ExtraReferenceVerdictList verdicts = test::awaitTask(
        validateExtraReferences(input({QString(), QStringLiteral(" \t ")}), prompts.manager(), *m_database));
    QVERIFY(verdicts.isEmpty());
    QCOMPARE(m_backend.requestCount(), 0);
}

void tst_ExtraReferenceCheck::failedDatabaseReadStillJudges()
{
    test::TestPrompts prompts;
    // A service without a database stands for a failed read. The reference is one the real
    // database would find, so the empty hit comes from the failure, which is handled like a search
    // without result.
    const LegalDatabaseService missing(nullptr);
    m_backend.setReply(claudePath, claudeReply(QStringLiteral(u"{\"relevant\": true, \"reason\": \"r\"}")));
    const ExtraReferenceVerdictList verdicts =
        test::awaitTask(validateExtraReferences(input({QStringLiteral(u"döntést közli")}), prompts.manager(), missing));
    QCOMPARE(verdicts,
             (ExtraReferenceVerdictList{{QStringLiteral(u"döntést közli"), QString(), true, QStringLiteral("r")}}));
    QVERIFY(m_backend.lastRequest()
                .json()
                .value("messages")
                .toArray()[0]
                .toObject()
                .value("content")
                .toString()
                .contains(QStringLiteral(u"Nem található az adatbázisban")));
}

PVX_GUILESS_TEST_MAIN(tst_ExtraReferenceCheck)

} // namespace tst_ExtraReferenceCheck

#include "tst_ExtraReferenceCheck.moc"
