/*
 * Drives the letter generation run against a fake HTTP backend and checks what it sends and what
 * it leaves in the proposal state. The backend, legal database, defaults and prompts are set up
 * once and shared, while init() gives each test a fresh state with a filled letter, so both
 * changed and untouched fields can be seen. The tests cover a run with nothing selected, success
 * on both AI routes, failures that must keep the letter, and a state destroyed in the middle of a
 * request.
 */
#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterGenerationRun.h"
#include "proposal/letter/LetterPostProcessing.h"
#include "proposal/letter/LetterTestSupport.h"
#include "support/AwaitTask.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterGenerationRun {

using namespace pvx;
using test::FakeBackend;

namespace {

const QString claudePath = QStringLiteral("/api/claude");
const QString legalPath = QStringLiteral("/api/legal");

FakeBackend::Reply claudeReply(const QString &text)
{
    return FakeBackend::Reply::text(test::claudeReplyBody(text), 200, "application/json");
}

// Only the path choices[0].message.content is filled in, the place where a chat-completions reply
// carries its text.
FakeBackend::Reply openAIReply(const QString &text)
{
    const QJsonArray choices{QJsonObject{{"message", QJsonObject{{"content", text}}}}};
    return FakeBackend::Reply::json(QJsonObject{{"choices", choices}});
}

ExtractedLegalParagraph paragraph(const QString &code, bool selected)
{
    ExtractedLegalParagraph p;
    p.code = code;
    p.title = QStringLiteral("Cím ") + code;
    p.content = QStringLiteral("Szöveg ") + code;
    p.isSelected = selected;
    return p;
}

// Serves both as the starting letter and as the expected value, so a test can show that a run left
// the user's own text and head fields alone.
ProposalLetterDocument filledLetter()
{
    ProposalLetterDocument letter;
    letter.senderName = QStringLiteral(u"Kiss Béla");
    letter.senderAddress = QStringLiteral(u"1111 Budapest");
    letter.recipientName = QStringLiteral(u"Hivatal");
    letter.referenceNumber = QStringLiteral("BP/1");
    letter.subject = QStringLiteral(u"Tárgy");
    letter.bodyText = QStringLiteral(u"A felhasználó szerkesztett levele.");
    return letter;
}

}  // namespace

class tst_LetterGenerationRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // The state holds the address of m_clock, which is declared after it and so destroyed before
    // it. Dropping the state after each test keeps it from outliving the clock. After
    // stateDestroyedWhileWaiting the pointer is already null, which reset() accepts.
    void cleanup() { m_state.reset(); }
    void noSelectionDoesNothing();
    void success_data();
    void success();
    void failureKeepsBodyAndTab_data();
    void failureKeepsBodyAndTab();
    void stateDestroyedWhileWaiting();

private:
    QTemporaryDir m_dir;
    FakeBackend m_backend;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LegalDatabaseService> m_database;
    std::unique_ptr<test::TestPrompts> m_prompts;
    std::unique_ptr<ProposalState> m_state;
    test::FixedClock m_clock{QDateTime(QDate(2025, 12, 10), QTime(12, 0), QTimeZone::utc())};
};

void tst_LetterGenerationRun::initTestCase()
{
    // The backend must be running before useClaudeBackend is pointed at it. A failed check in this
    // function makes Qt Test skip the tests that follow.
    QVERIFY(m_backend.start());
    test::useClaudeBackend(m_backend, QStringLiteral("tst_LetterGenerationRun"));
    // The wording matters: success() uses "döntést közli", a piece of this paragraph's text, as
    // its extra reference and expects a [HU] database text for it in the prompt.
    const QList<test::FixtureParagraph> paragraphs{
        {QStringLiteral("HU"), QStringLiteral("Akr"), QStringLiteral("82"), QStringLiteral(u"Közlés"),
         QStringLiteral(u"A hatóság a döntést közli.")},
    };
    const QString path = test::buildLetterDatabase(m_dir, paragraphs, {});
    QVERIFY(!path.isEmpty());
    m_database = std::make_unique<LegalDatabaseService>(LegalDatabaseService::openReadOnly(path));
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
    m_prompts = std::make_unique<test::TestPrompts>();
}

void tst_LetterGenerationRun::init()
{
    m_backend.clear();
    m_state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
    m_state->setClock(&m_clock);
    m_state->setDocumentText(QStringLiteral(u"HATÁROZAT"));
    m_state->setLetterDocument(filledLetter());
    // Starting on the paragraphs tab makes a switch to the letter tab visible on success and its
    // absence visible on failure. Below, A and C are selected and B is not, so the prompt can be
    // checked for both cases.
    m_state->setActiveTab(ProposalState::ProposalTab::paragraphs);
    m_state->setExtractedParagraphs({paragraph(QStringLiteral("A"), true), paragraph(QStringLiteral("B"), false),
                                     paragraph(QStringLiteral("C"), true)});
}

void tst_LetterGenerationRun::noSelectionDoesNothing()
{
    m_state->setExtractedParagraphs({paragraph(QStringLiteral("A"), false)});
    LetterGenerationRun run(*m_state, m_prompts->manager(), *m_database);
    QVERIFY(!run.startLetterGeneration());
    QVERIFY(!m_state->isGeneratingLetter());
    // Gives queued work a chance to run, so that the count of zero means no request was sent
    // rather than not sent yet.
    QCoreApplication::processEvents();
    QCOMPARE(m_backend.requestCount(), 0);
    QCOMPARE(m_state->letterDocument().bodyText, filledLetter().bodyText);
}

void tst_LetterGenerationRun::success_data()
{
    QTest::addColumn<bool>("claude");
    QTest::newRow("chat-completions route") << false;
    QTest::newRow("claude route") << true;
}

void tst_LetterGenerationRun::success()
{
    QFETCH(bool, claude);

    m_state->setUseClaudeAI(claude);
    m_state->setErrorMessage(QStringLiteral(u"korábbi hiba"));
    // The second reference is empty: it must cause no request, yet it keeps its place in the list
    // of validation messages.
    m_state->setUserExtraReferences({QStringLiteral(u"döntést közli"), QString()});
    const QString reply = QStringLiteral(u"gondolatok\n---\nTisztelt Cím!\n\nKérem a döntés megsemmisítését.");
    // The reference check always goes to the Claude route; the letter to the chosen one.
    m_backend.enqueueReply(claudePath, claudeReply(QStringLiteral(u"{\"relevant\": true, \"reason\": \"jó\"}")));
    // On the Claude route both replies share one queue, so the answer to the reference check has
    // to be queued first and the letter second. On the other route each path has its own reply.
    if (claude)
        m_backend.enqueueReply(claudePath, claudeReply(reply));
    else
        m_backend.setReply(legalPath, openAIReply(reply));

    LetterGenerationRun run(*m_state, m_prompts->manager(), *m_database);
    QVERIFY(run.startLetterGeneration());
    QVERIFY(m_state->isGeneratingLetter());
    QVERIFY(QTest::qWaitFor([&] { return !m_state->isGeneratingLetter(); }, 20000));

    const QList<FakeBackend::Request> requests = m_backend.requests();
    // One check for the one non-empty reference, then the letter. The token limits tell them
    // apart: 200 for the short verdict, 8192 for the letter.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].path, claudePath);
    QCOMPARE(requests[0].json().value("max_tokens").toInt(), 200);
    const FakeBackend::Request letterRequest = requests[1];
    const QJsonObject body = letterRequest.json();
    QCOMPARE(body.value("max_tokens").toInt(), 8192);
    // The Claude body carries the system prompt in its own "system" field, so the user prompt is
    // message 0; in the chat-completions body the system prompt is message 0 and the user prompt
    // message 1.
    const QString userPrompt = claude ? body.value("messages").toArray()[0].toObject().value("content").toString()
                                      : body.value("messages").toArray()[1].toObject().value("content").toString();
    if (claude) {
        QCOMPARE(letterRequest.path, claudePath);
        QCOMPARE(body.value("model").toString(), QStringLiteral("claude-sonnet-4-6"));
        QVERIFY(body.value("system").toString().contains(QStringLiteral("szerkesztesz")));
    } else {
        QCOMPARE(letterRequest.path, legalPath);
        QCOMPARE(body.value("model").toString(), QStringLiteral("gpt-4o"));
        QCOMPARE(body.value("temperature").toDouble(), 0.0);
        QCOMPARE(body.value("messages").toArray()[0].toObject().value("role").toString(), QStringLiteral("system"));
    }
    // Only the selected paragraphs, and the relevant reference, reach the prompt.
    QVERIFY(userPrompt.contains(QStringLiteral("- A: ")));
    QVERIFY(!userPrompt.contains(QStringLiteral("- B: ")));
    QVERIFY(userPrompt.contains(QStringLiteral("- C: ")));
    QVERIFY(userPrompt.contains(QStringLiteral(u"- döntést közli\n  Pontos adatbázis szöveg: [HU]")));

    ProposalLetterDocument expected = filledLetter();
    // What the reply has up to and including the "---" line is cut off, and the good faith
    // statement is appended to the rest.
    expected.bodyText = QStringLiteral(u"Tisztelt Cím!\n\nKérem a döntés megsemmisítését.") + goodFaithStatement();
    QCOMPARE(m_state->letterDocument().bodyText, expected.bodyText);
    QCOMPARE(m_state->letterDocument().senderName, expected.senderName);
    QCOMPARE(m_state->letterDocument().subject, expected.subject);
    QCOMPARE(m_state->letterDocument().referenceNumber, expected.referenceNumber);
    QCOMPARE(m_state->activeTab(), ProposalState::ProposalTab::letter);
    // A successful run leaves an earlier error message as it was.
    QCOMPARE(m_state->errorMessage(), std::optional<QString>(QStringLiteral(u"korábbi hiba")));
    QCOMPARE(m_state->extraRefValidationMessages(),
             (QStringList{QStringLiteral(u"✅ Releváns — beépítve a levélbe"), QString()}));
}

void tst_LetterGenerationRun::failureKeepsBodyAndTab_data()
{
    QTest::addColumn<FakeBackend::Reply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("engine error") << FakeBackend::Reply::text("túlterhelt", 529)
                                  << QStringLiteral(u"Levél generálási hiba: Claude API hiba (529): túlterhelt");
    // A reply of blanks and a line feed counts as empty and is reported as an error instead of
    // replacing the body.
    QTest::newRow("empty reply") << claudeReply(QStringLiteral("  \n"))
                                 << QStringLiteral(u"Levél generálási hiba: Üres válasz érkezett.");
}

void tst_LetterGenerationRun::failureKeepsBodyAndTab()
{
    QFETCH(FakeBackend::Reply, reply);
    QFETCH(QString, message);

    m_state->setUseClaudeAI(true);
    m_backend.setReply(claudePath, reply);
    LetterGenerationRun run(*m_state, m_prompts->manager(), *m_database);
    // generateLetter is awaited directly here, not through startLetterGeneration, so the flag is
    // raised by hand. Otherwise the last check could pass without anything having lowered it. The
    // single request counted below also shows that a failed one is not sent again.
    m_state->setIsGeneratingLetter(true);
    test::awaitTask(run.generateLetter({paragraph(QStringLiteral("A"), true)}));

    QCOMPARE(m_backend.requestCount(claudePath), 1);  // no extra references: only the letter request
    QCOMPARE(m_state->letterDocument().bodyText, filledLetter().bodyText);
    QCOMPARE(m_state->letterDocument().senderName, filledLetter().senderName);
    QCOMPARE(m_state->activeTab(), ProposalState::ProposalTab::paragraphs);
    QCOMPARE(m_state->errorMessage(), std::optional<QString>(message));
    QVERIFY(!m_state->isGeneratingLetter());
}

void tst_LetterGenerationRun::stateDestroyedWhileWaiting()
{
    m_state->setUseClaudeAI(true);
    m_backend.setReply(claudePath, claudeReply(QStringLiteral(u"Levél.")));
    LetterGenerationRun run(*m_state, m_prompts->manager(), *m_database);
    // The state goes away when the backend reports the request, while the run still awaits its
    // reply. The run was given *m_state and must finish without touching it; the null check below
    // proves that the handler did fire.
    connect(&m_backend, &FakeBackend::requestReceived, this, [this] { m_state.reset(); });
    test::awaitTask(run.generateLetter({paragraph(QStringLiteral("A"), true)}));
    QVERIFY(!m_state);
    QCOMPARE(m_backend.requestCount(claudePath), 1);
    // The backend is shared between tests, so a connection left in place would destroy the state
    // of a later test at its first request.
    disconnect(&m_backend, &FakeBackend::requestReceived, this, nullptr);
}

PVX_GUILESS_TEST_MAIN(tst_LetterGenerationRun)

} // namespace tst_LetterGenerationRun

#include "tst_LetterGenerationRun.moc"
