/*
 * Runs LetterSpellCheck against a local fake backend and checks what it sends and what it does to
 * the letter in ProposalState. A check sends the body with a system prompt to one of two
 * endpoints, chosen by a switch in the state, and puts the trimmed answer back as the body. The
 * backend and the defaults live for the whole run, while init gives each test a fresh state and
 * fresh prompts. The tests share one pattern: prepare a reply, start the check, let the event loop
 * run until the spell-checking flag drops, then look at the recorded requests and the letter.
 */
#include "common/UserDefaults.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterSpellCheck.h"
#include "proposal/letter/LetterTestSupport.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterSpellCheck {

using namespace pvx;
using test::FakeBackend;

namespace {

const QString claudePath = QStringLiteral("/api/claude");
const QString legalPath = QStringLiteral("/api/legal");

FakeBackend::Reply claudeReply(const QString &text)
{
    return FakeBackend::Reply::text(test::claudeReplyBody(text), 200, "application/json");
}

// The smallest body of the chat-completions form that carries a text: choices[0].message.content.
FakeBackend::Reply openAIReply(const QString &text)
{
    const QJsonArray choices{QJsonObject{{"message", QJsonObject{{"content", text}}}}};
    return FakeBackend::Reply::json(QJsonObject{{"choices", choices}});
}

// Sender, subject and a jurisdiction are filled in so that a test can tell whether a correction
// touches more than the body.
ProposalLetterDocument letterWithBody(const QString &body)
{
    ProposalLetterDocument letter;
    letter.senderName = QStringLiteral(u"Kiss Béla");
    letter.subject = QStringLiteral(u"Fellebbezés");
    letter.jurisdiction = LegalJurisdiction::germany;
    letter.bodyText = body;
    return letter;
}

// The blanks at both ends matter: the request must carry them unchanged, and an unchanged letter
// must still have them after a failure.
const QString typoBody = QStringLiteral(u"  Tisztelt Hivatal!\n\nKérem a határozat megváltoztatását.  \n");

}  // namespace

class tst_LetterSpellCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void routesByEngineSwitch_data();
    void routesByEngineSwitch();
    void bundlePromptEvenWhenEmpty();
    void replyLeavesBodyAlone_data();
    void replyLeavesBodyAlone();
    void startNeedsBodyAndIdle();
    void bodyChangedWhileWaitingIsKept();
    void flagClearedWhenCheckObjectGoes();

private:
    QTemporaryDir m_dir;
    FakeBackend m_backend;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<test::TestPrompts> m_prompts;
    // Declared after the defaults it refers to, so it is destroyed before them.
    std::unique_ptr<ProposalState> m_state;
};

void tst_LetterSpellCheck::initTestCase()
{
    QVERIFY(m_backend.start());
    test::useClaudeBackend(m_backend, QStringLiteral("tst_LetterSpellCheck"));
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
}

// Requests recorded by an earlier test would spoil the exact request counts, so the backend is
// cleared before a new state is made.
void tst_LetterSpellCheck::init()
{
    m_backend.clear();
    m_prompts = std::make_unique<test::TestPrompts>();
    m_state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
    m_state->setLetterDocument(letterWithBody(typoBody));
    m_state->setUseClaudeAI(false);  // the switch is a stored default: each test starts from the default
}

void tst_LetterSpellCheck::cleanup()
{
    m_state.reset();
    m_prompts.reset();
}

void tst_LetterSpellCheck::routesByEngineSwitch_data()
{
    QTest::addColumn<bool>("claude");
    QTest::newRow("chat-completions route (default)") << false;
    QTest::newRow("claude route") << true;
}

// The body goes out untrimmed after the fixed request; the corrected reply comes back trimmed at
// both ends with its inner line breaks, and only the body changes.
void tst_LetterSpellCheck::routesByEngineSwitch()
{
    QFETCH(bool, claude);
    m_state->setUseClaudeAI(claude);
    const QString corrected = QStringLiteral(u"\n\n  Tisztelt Hivatal!\n\nKérem a határozat megváltoztatását.\n\n");
    // Only the expected endpoint gets the prepared reply, so a request sent to the other one can't
    // produce the corrected body.
    if (claude)
        m_backend.setReply(claudePath, claudeReply(corrected));
    else
        m_backend.setReply(legalPath, openAIReply(corrected));

    LetterSpellCheck check(*m_state, m_prompts->manager());
    // The flag must be up as soon as the call returns, before the event loop has run; otherwise
    // the wait below would end at once with nothing checked.
    QVERIFY(check.startLetterSpellCheck());
    QVERIFY(m_state->isSpellChecking());
    QVERIFY(m_state->isBusy());
    QVERIFY(QTest::qWaitFor([&] { return !m_state->isSpellChecking(); }, 20000));

    QCOMPARE(m_backend.requestCount(), 1);
    const FakeBackend::Request request = m_backend.requests().constFirst();
    const QJsonObject body = request.json();
    QCOMPARE(body.value("max_tokens").toInt(), 4000);
    const QString expectedUser = QStringLiteral(u"Ellenőrizd és javítsd a helyesírást:\n\n") + typoBody;
    // The two services take the system prompt in different places: Claude as a separate "system"
    // field with the user text as first message, chat completions as the first message with the
    // user text second.
    if (claude) {
        QCOMPARE(request.path, claudePath);
        QCOMPARE(body.value("system").toString(), LetterSpellCheck::builtInSystemPrompt);
        QCOMPARE(body.value("messages").toArray()[0].toObject().value("content").toString(), expectedUser);
    } else {
        QCOMPARE(request.path, legalPath);
        QCOMPARE(body.value("model").toString(), QStringLiteral("gpt-4o-mini"));
        const QJsonArray messages = body.value("messages").toArray();
        QCOMPARE(messages[0].toObject().value("content").toString(), LetterSpellCheck::builtInSystemPrompt);
        QCOMPARE(messages[1].toObject().value("content").toString(), expectedUser);
    }
    // Pins both ends of the built-in prompt. The comparisons above use the same constant on both
    // sides and wouldn't notice a shortened text.
    QVERIFY(LetterSpellCheck::builtInSystemPrompt.startsWith(QStringLiteral(u"Te egy precíz helyesírás-ellenőrző")));
    QVERIFY(LetterSpellCheck::builtInSystemPrompt.endsWith(QStringLiteral(u"sem megjegyzést")));

    ProposalLetterDocument expected =
        letterWithBody(QStringLiteral(u"Tisztelt Hivatal!\n\nKérem a határozat megváltoztatását."));
    QCOMPARE(m_state->letterDocument().bodyText, expected.bodyText);
    QCOMPARE(m_state->letterDocument().senderName, expected.senderName);
    QCOMPARE(m_state->letterDocument().subject, expected.subject);
    QCOMPARE(m_state->letterDocument().jurisdiction, LegalJurisdiction::germany);
    QVERIFY(!m_state->errorMessage());
    QVERIFY(!m_state->isBusy());
}

void tst_LetterSpellCheck::bundlePromptEvenWhenEmpty()
{
    RemotePromptBundle bundle = test::TestPrompts::bundle();
    RemoteGlobalPrompts global;
    // An empty text, set on purpose, counts as a prompt: it is sent as it is and the built-in one
    // doesn't take its place.
    global.spellcheckSystemPrompt = QString();
    bundle.global = global;
    QVERIFY(m_prompts->activate(bundle));
    m_backend.setReply(legalPath, openAIReply(QStringLiteral("Javítva.")));

    LetterSpellCheck check(*m_state, m_prompts->manager());
    // Awaits the task directly instead of going through startLetterSpellCheck. The text passed
    // equals the body that init put in the state, so the answer isn't dropped as belonging to an
    // older text.
    test::awaitTask(check.spellCheckLetter(typoBody));
    const QJsonArray messages = m_backend.requests().constFirst().json().value("messages").toArray();
    // The role proves that the system message was sent. The content check alone would also pass
    // without it, since a missing JSON value reads as an empty string.
    QCOMPARE(messages[0].toObject().value("role").toString(), QStringLiteral("system"));
    QCOMPARE(messages[0].toObject().value("content").toString(), QString());
    QCOMPARE(m_state->letterDocument().bodyText, QStringLiteral("Javítva."));
}

// Covers replies that arrive but hold no correction, a status of 500, a status of 200 with a body
// that isn't JSON, and a connection that ends without a reply.
void tst_LetterSpellCheck::replyLeavesBodyAlone_data()
{
    QTest::addColumn<FakeBackend::Reply>("reply");
    QTest::newRow("blank reply") << openAIReply(QStringLiteral(" \n\t\n "));
    QTest::newRow("no choice") << FakeBackend::Reply::json(QJsonObject{{"choices", QJsonArray()}});
    QTest::newRow("HTTP failure") << FakeBackend::Reply::text("hiba", 500);
    QTest::newRow("not JSON") << FakeBackend::Reply::text("<html>", 200, "text/html");
    QTest::newRow("dropped connection") << FakeBackend::Reply::dropped();
}

// Blank replies and failures leave the letter as it was, show nothing and end the busy state.
void tst_LetterSpellCheck::replyLeavesBodyAlone()
{
    QFETCH(FakeBackend::Reply, reply);
    m_backend.setReply(legalPath, reply);
    LetterSpellCheck check(*m_state, m_prompts->manager());
    QVERIFY(check.startLetterSpellCheck());
    QVERIFY(QTest::qWaitFor([&] { return !m_state->isSpellChecking(); }, 20000));
    QVERIFY(m_backend.requestCount(legalPath) >= 1);  // the client retries a dropped connection once
    QCOMPARE(m_state->letterDocument().bodyText, typoBody);
    QVERIFY(!m_state->errorMessage());
}

void tst_LetterSpellCheck::startNeedsBodyAndIdle()
{
    LetterSpellCheck check(*m_state, m_prompts->manager());
    // With an empty body the start is refused and the flag stays down, so nobody waits for a check
    // that never began.
    m_state->setLetterDocument(letterWithBody(QString()));
    QVERIFY(!check.startLetterSpellCheck());
    QVERIFY(!m_state->isSpellChecking());

    // A body of one space is a body.
    m_state->setLetterDocument(letterWithBody(QStringLiteral(" ")));
    // Set on the state, not through the check object: the guard has to look at the shared flag,
    // whichever object raised it.
    m_state->setIsSpellChecking(true);  // a check already runs
    QVERIFY(!check.startLetterSpellCheck());
    // Gives work that was already queued a chance to run, so that a request sent in spite of the
    // refusal can show up in the count.
    QCoreApplication::processEvents();
    QCOMPARE(m_backend.requestCount(), 0);
}

// The body editor is locked while the check runs, but a letter drafted meanwhile (or any other
// change) must not be replaced by the correction of the older text.
void tst_LetterSpellCheck::bodyChangedWhileWaitingIsKept()
{
    m_backend.setReply(legalPath, openAIReply(QStringLiteral(u"A régi szöveg javítva.")));
    const QString drafted = QStringLiteral(u"Egy közben megírt új levél.");
    // The body changes when the request reaches the backend, which is after the old text was sent
    // and before its correction is applied.
    connect(&m_backend, &FakeBackend::requestReceived, this, [&] {
        ProposalLetterDocument letter = m_state->letterDocument();
        letter.bodyText = drafted;
        m_state->setLetterDocument(letter);
    });
    LetterSpellCheck check(*m_state, m_prompts->manager());
    QVERIFY(check.startLetterSpellCheck());
    QVERIFY(QTest::qWaitFor([&] { return !m_state->isSpellChecking(); }, 20000));
    // The lambda refers to a local variable and would also overwrite the letter in later tests, so
    // the connection must end with this one.
    disconnect(&m_backend, &FakeBackend::requestReceived, this, nullptr);
    // The new text isn't sent for a check of its own.
    QCOMPARE(m_backend.requestCount(legalPath), 1);
    QCOMPARE(m_state->letterDocument().bodyText, drafted);
}

// The work started by the check must not need the LetterSpellCheck object any more: with the
// object gone, the correction still arrives and the flag still drops. It does use the state, so
// the test waits here, before cleanup destroys that.
void tst_LetterSpellCheck::flagClearedWhenCheckObjectGoes()
{
    m_backend.setReply(legalPath, openAIReply(QStringLiteral("Javítva.")));
    auto check = std::make_unique<LetterSpellCheck>(*m_state, m_prompts->manager());
    QVERIFY(check->startLetterSpellCheck());
    check.reset();
    QVERIFY(QTest::qWaitFor([&] { return !m_state->isSpellChecking(); }, 20000));
    QCOMPARE(m_state->letterDocument().bodyText, QStringLiteral("Javítva."));
}

PVX_GUILESS_TEST_MAIN(tst_LetterSpellCheck)

} // namespace tst_LetterSpellCheck

#include "tst_LetterSpellCheck.moc"
