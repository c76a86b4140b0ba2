/*
 * Runs FactsRun against a fake HTTP backend and checks three things: the requests it sends, what
 * it leaves in ProposalState and the diagnostic lines it logs. A test fills the state, primes
 * replies on one of two routes, awaits the coroutine and then reads the recorded requests back. An
 * extraction sends a facts request and, once that reply decodes, a second one for the evidence
 * list; a merge sends a single request. The backend, temporary folder and defaults serve the whole
 * class, while prompts, state and run object are rebuilt for each data row and torn down in the
 * reverse of the order they depend on each other.
 */
#include "AnalysisTestSupport.h"
#include "common/Text.h"
#include "common/UserDefaults.h"
#include "proposal/ProposalState.h"
#include "proposal/TenyallasResult.h"
#include "proposal/analysis/FactsPrompts.h"
#include "proposal/analysis/FactsRun.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <utility>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_FactsRun {

using pvx::FactsRun;
using pvx::LegalCaseType;
using pvx::ProposalState;
using pvx::RemotePromptBundle;
using pvx::TenyallasResult;
using pvx::UploadedDoc;
using pvx::test::FakeBackend;
namespace facts = pvx::facts;

namespace {

// The engine switch of the state picks between these two routes: this one when Claude is on, the
// one below when it is off.
const QString kClaudePath = QStringLiteral("/api/claude");
const QString kLegalPath = QStringLiteral("/api/legal");
// Serves twice: DiagLines collects only messages that start with it, and the expected lines are
// built from it. The space at its end is part of the match.
const QString kDiag = QStringLiteral("🔍 [Tényállás DIAG] ");

// Wraps the text as choices[0].message.content, the chat-completions shape that the replies on
// kLegalPath need. The Claude route has a different envelope, built by claudeReplyBody().
QByteArray openAIReplyBody(const QString &text)
{
    const QJsonArray choices{QJsonObject{{"message", QJsonObject{{"role", "assistant"}, {"content", text}}}}};
    return QJsonDocument(QJsonObject{{"choices", choices}}).toJson(QJsonDocument::Compact);
}

// Tests that act while a request is still waiting pass a delay; the others take the default of 0.
FakeBackend::Reply claudeReply(const QString &text, int delayMs = 0)
{
    FakeBackend::Reply reply = FakeBackend::Reply::text(pvx::test::claudeReplyBody(text), 200, "application/json");
    reply.delayMs = delayMs;
    return reply;
}

// QJsonObject keeps its keys sorted, so the text does not follow the order in which a test lists
// them. No check here may depend on that order.
QString json(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A facts reply with its own evidence list.
QString factsReply(const QStringList &evidence = {QStringLiteral("✓ saját bizonyíték")})
{
    // The values must stay equal, field by field, to those in factsResult(): tests send this text
    // and compare the whole stored result with that struct.
    return json(QJsonObject{{"felek", "I. r. Kiss Anna, II. r. Nagy Béla"},
                            {"tenyallasPontok", QJsonArray{"A szerződést 2024-ben kötötték."}},
                            {"bizonyitekok", QJsonArray::fromStringList(evidence)},
                            {"forras", "a modell forrása"}});
}

// The decoded counterpart of factsReply(). Its forras is the one the model gave, so comparing with
// it also shows that a decoded reply keeps its own source and does not get the document's name.
TenyallasResult factsResult(const QStringList &evidence = {QStringLiteral("✓ saját bizonyíték")})
{
    TenyallasResult result;
    result.felek = QStringLiteral("I. r. Kiss Anna, II. r. Nagy Béla");
    result.tenyallasPontok = {QStringLiteral("A szerződést 2024-ben kötötték.")};
    result.bizonyitekok = evidence;
    result.forras = QStringLiteral("a modell forrása");
    return result;
}

// Shares no value with factsResult() or with the prose fallback, so a test can tell a result that
// was left alone from one that was overwritten.
TenyallasResult earlierResult()
{
    TenyallasResult result;
    result.felek = QStringLiteral("korábbi felek");
    result.forras = QStringLiteral("korábbi");
    return result;
}

// Takes the last message because that place holds the user text on both routes: alone in the list
// for Claude, after the system message for chat completions. Without messages it gives an empty
// text.
QString userMessage(const FakeBackend::Request &request)
{
    const QJsonObject body = request.json();
    const QJsonArray messages = body.value("messages").toArray();
    return messages.isEmpty() ? QString() : messages.last().toObject().value("content").toString();
}

// Reads the system text from wherever the route puts it: a top-level key for Claude, the first
// message for chat completions.
QString systemMessage(const FakeBackend::Request &request)
{
    const QJsonObject body = request.json();
    // Tests for the key and not for a non-empty value, because some rows expect an empty system
    // prompt to be sent. If the Claude body lacked the key, the user text would come back instead
    // and the comparison would fail.
    if (body.contains("system"))
        return body.value("system").toString();
    return body.value("messages").toArray().first().toObject().value("content").toString();
}

// Collects the facts diagnostics while it lives.
class DiagLines
{
public:
    // Only one collector may live at a time. The earlier handler sits in a static field, so a
    // second object would store handle() itself there and the forwarding call would never end.
    DiagLines() { s_previous = qInstallMessageHandler(&DiagLines::handle); }
    ~DiagLines() { qInstallMessageHandler(s_previous); }
    DiagLines(const DiagLines &) = delete;
    DiagLines &operator=(const DiagLines &) = delete;

    // Hands over the collected lines and empties the list. The list is static and outlives the
    // object, so lines that nobody takes would show up in the next collector.
    QStringList take()
    {
        QMutexLocker lock(&s_mutex);
        return std::exchange(s_lines, {});
    }

private:
    // A Qt message handler is a plain function pointer without user data, hence a static method
    // that works on static fields.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Both the text prefix and the logging category must match, so a message that merely
        // quotes the prefix under another category is not counted.
        if (message.startsWith(kDiag) && QByteArray(context.category) == "pvx.facts.diag") {
            // Messages can come from any thread. The lock ends with this block, before the message
            // is passed on, so an earlier handler that logs something itself cannot block on it.
            QMutexLocker lock(&s_mutex);
            s_lines.append(message);
        }
        // Passes on every message, collected or not, so the test log still shows the diagnostics.
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

}  // namespace

class TestFactsRun : public QObject
{
    Q_OBJECT

private:
    // One backend answers all tests; init() clears it before each row.
    FakeBackend m_backend;
    QTemporaryDir m_dir;
    // Declared in the order they are needed: the state is built on the defaults, the run object on
    // the state and the prompt manager. Members are destroyed in reverse, so the run object goes
    // first even if cleanup() never ran.
    std::unique_ptr<pvx::UserDefaults> m_defaults;
    std::unique_ptr<pvx::test::TestPrompts> m_prompts;
    std::unique_ptr<ProposalState> m_state;
    std::unique_ptr<FactsRun> m_run;
    // Kept as a member because the connected lambdas capture locals of the test by reference. A
    // failed check returns from the test at once, and cleanup() still has to cut the connection
    // then.
    QMetaObject::Connection m_onRequest;

    // Must not be called once m_state has been reset, as destroyedMidRun() does in two of its
    // rows.
    ProposalState &state() { return *m_state; }
    FactsRun &run() { return *m_run; }

    // Copies the list, appends and writes the whole list back, which is how every change to the
    // added documents is made here. The returned document is a snapshot: its id stays valid for
    // lookups, but what a run writes later is seen only through document().
    UploadedDoc addDocument(const QString &filename, const QString &text)
    {
        UploadedDoc doc = UploadedDoc::make(QUrl::fromLocalFile(QStringLiteral("/iratok/") + filename), text);
        auto docs = state().additionalDocs();
        docs.append(doc);
        state().setAdditionalDocs(docs);
        return doc;
    }

    // Looks the entry up again by id in the current list and returns a copy. An empty result means
    // the entry is gone, which the removal test relies on.
    std::optional<UploadedDoc> document(const QUuid &id)
    {
        for (const UploadedDoc &doc : state().additionalDocs()) {
            if (doc.id == id)
                return doc;
        }
        return std::nullopt;
    }

private Q_SLOTS:
    // Runs once, before the first test. The backend has to be started before it is handed to
    // useClaudeBackend(), and a failed start returns here, so nothing after it is set up.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        pvx::test::useClaudeBackend(m_backend, QStringLiteral("tst_FactsRun"));
        // Settings go to a file in the temporary folder, not to those of the person running the
        // tests. The object is shared by all rows.
        m_defaults = std::make_unique<pvx::UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
    }

    // Qt Test calls this before every data row, not just before every test function, so no row
    // sees the state or the prompts of the one before it.
    void init()
    {
        // The tests compare exact request counts, so the record must not carry over from the
        // previous row.
        m_backend.clear();
        m_prompts = std::make_unique<pvx::test::TestPrompts>();
        m_state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
        // Set explicitly each time because routing(), evidenceTemplate() and mergeTexts() switch
        // it off, and the defaults object behind the state is shared between rows.
        m_state->setUseClaudeAI(true);
        m_run = std::make_unique<FactsRun>(*m_state, m_prompts->manager());
    }

    // The request handler is cut first because it may refer to locals that no longer exist. The
    // run object goes next, since it was built on the state and the prompts. Resetting a pointer
    // that a test has already emptied does nothing, and neither does disconnecting a connection
    // that was never made.
    void cleanup()
    {
        disconnect(m_onRequest);
        m_run.reset();
        m_state.reset();
        m_prompts.reset();
    }

    // The text is cut by user-perceived characters: a flag, an emoji with a skin tone or a CR LF
    // pair at the limit stays whole, and the sixth diagnostic line gives both lengths.
    void cutAtTheLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");

        // One character short of the limit, so whatever follows decides the case: the next
        // character is the last one that fits.
        const QString a = QStringLiteral("a").repeated(facts::cutLimit - 1);
        QTest::newRow("300,000 characters, sent whole") << a + QStringLiteral("b") << a + QStringLiteral("b");
        // The b is character 300,000 and stays; the c is number 300,001, so it is dropped and the
        // note takes its place.
        QTest::newRow("300,001 characters, cut")
            << a + QStringLiteral("bc") << a + QStringLiteral("b") + facts::cutNote();
        // The emoji is two code points and four UTF-16 units but one character. It takes the last
        // free place whole, and only the x behind it is lost.
        QTest::newRow("emoji with a skin tone at the limit")
            << a + QStringLiteral("👍🏽x") << a + QStringLiteral("👍🏽") + facts::cutNote();
        // CR LF counts as a single character, so both halves stay. A cut between them would leave
        // a lone CR in front of the note.
        QTest::newRow("CR LF at the limit")
            << a + QStringLiteral("\r\nvége") << a + QStringLiteral("\r\n") + facts::cutNote();
        // The flag is four UTF-16 units. Counting units would give 299,999 + 4 = 300,003 and cut
        // the text; counting characters gives exactly 300,000, so it goes out without a note.
        QTest::newRow("flag at the limit, sent whole") << a + QStringLiteral("🇭🇺") << a + QStringLiteral("🇭🇺");
    }

    // Checks that the cut is applied to both requests alike: the facts prompt and the evidence
    // prompt must carry the same shortened text, note included.
    void cutAtTheLimit()
    {
        QFETCH(QString, text);
        QFETCH(QString, sent);

        m_backend.setReply(kClaudePath, claudeReply(factsReply()));
        state().setDocumentText(text);
        DiagLines diag;
        pvx::test::awaitTask(run().extractTenyallas());

        const auto requests = m_backend.requests(kClaudePath);
        QCOMPARE(requests.size(), 2);
        // No file address is set in this test, so the source name is the fixed one for the main
        // document.
        QCOMPARE(userMessage(requests.at(0)), facts::builtInExtractionPrompt(facts::mainDocumentSourceName(), sent));
        QCOMPARE(userMessage(requests.at(1)), facts::evidencePrompt() + sent);
        const QStringList lines = diag.take();
        QCOMPARE(lines.size(), 6);
        // The second figure counts the note as well, so it can exceed the first: the 300,001
        // character row, with a note of 88 characters, gives 300,088.
        QCOMPARE(lines.at(5),
                 kDiag
                     + QStringLiteral("Dokumentum: %1 → truncated: %2 char")
                           .arg(pvx::text::length(text))
                           .arg(pvx::text::length(sent)));
    }

    // The note states the limit in words, so a change of facts::cutLimit also needs a new text
    // here. The 88 characters make 91 bytes in UTF-8 because three of them are accented vowels of
    // two bytes each.
    void cutNoteText()
    {
        QCOMPARE(facts::cutNote(),
                 QStringLiteral(
                     "\n\n[...A dokumentum itt csonkítva lett a kontextushatár miatt (a határ 300K karakter)...]"));
    }

    // The user prompt: the built-in one with the source name, a template filled literally (source
    // name first), and an empty template that counts as none for the prompt but not for the first
    // diagnostic line.
    void userPrompt_data()
    {
        QTest::addColumn<std::optional<QString>>("userTemplate");
        QTest::addColumn<QUrl>("fileURL");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("firstDiagLine");

        // The document as it should appear in the prompt. userPrompt() stores it with blanks and
        // line breaks around it, so each row also checks that those are removed.
        const QString text = QStringLiteral("A határozat szövege.");
        const QString builtIn = kDiag + QStringLiteral("USER prompt forrása: beépített hardkódolt");
        const QString remote = kDiag + QStringLiteral("USER prompt forrása: REMOTE sablon");
        // The source name is the last part of the file address, with its accent and space kept as
        // they are and not percent-encoded.
        QTest::newRow("built-in, source from the file address")
            << std::optional<QString>() << QUrl::fromLocalFile(QStringLiteral("/iratok/végzés 12.pdf"))
            << facts::builtInExtractionPrompt(QStringLiteral("végzés 12.pdf"), text) << builtIn;
        QTest::newRow("built-in, no file address")
            << std::optional<QString>() << QUrl()
            << facts::builtInExtractionPrompt(QStringLiteral("Fő dokumentum"), text) << builtIn;
        QTest::newRow("template naming the source twice")
            << std::optional<QString>(QStringLiteral("Forrás: {{SOURCE_NAME}} ({{SOURCE_NAME}})\n{{DOCUMENT}}\nVége"))
            << QUrl::fromLocalFile(QStringLiteral("/iratok/a.pdf"))
            << QStringLiteral("Forrás: a.pdf (a.pdf)\nA határozat szövege.\nVége") << remote;
        // A template decides alone what is sent: if it has no place for the document, the text is
        // not appended and the request goes out without it.
        QTest::newRow("template without the document placeholder")
            << std::optional<QString>(QStringLiteral("Csak {{SOURCE_NAME}}")) << QUrl()
            << QStringLiteral("Csak Fő dokumentum") << remote;
        QTest::newRow("empty template") << std::optional<QString>(QString()) << QUrl()
                                        << facts::builtInExtractionPrompt(QStringLiteral("Fő dokumentum"), text)
                                        << remote;
    }

    void userPrompt()
    {
        QFETCH(std::optional<QString>, userTemplate);
        QFETCH(QUrl, fileURL);
        QFETCH(QString, expected);
        QFETCH(QString, firstDiagLine);

        // Tests whether a template is present, not whether it has text. The empty-template row
        // therefore does activate a bundle, which is what makes its diagnostic line say REMOTE.
        if (userTemplate) {
            RemotePromptBundle bundle = pvx::test::TestPrompts::bundle();
            // emplace() starts a new global block, so the template set on the next line is the
            // only global text this test supplies.
            bundle.global.emplace();
            bundle.global->tenyallasUserTemplate = userTemplate;
            QVERIFY(m_prompts->activate(bundle));
        }
        m_backend.setReply(kClaudePath, claudeReply(factsReply()));
        // Blank space around the main document is stripped before the prompt is built. Added
        // documents are treated differently: outcomes() expects theirs to be sent with the blanks
        // kept.
        state().setDocumentText(QStringLiteral("\n  A határozat szövege.\r\n"));
        state().setUploadedFileURL(fileURL);
        DiagLines diag;
        pvx::test::awaitTask(run().mainTenyallasTask());

        const auto requests = m_backend.requests(kClaudePath);
        QVERIFY(!requests.isEmpty());
        // Only the facts request matters here. The evidence request that follows the decoded reply
        // has its own template and its own test.
        QCOMPARE(userMessage(requests.first()), expected);
        const QStringList lines = diag.take();
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.first(), firstDiagLine);
    }

    // The built-in texts keep their fixed lines and the shape the model is asked for.
    void builtInPromptShapes()
    {
        const QString one = facts::extractionPromptPartOne();
        const QString two = facts::extractionPromptPartTwo();
        QVERIFY(
            one.startsWith(QStringLiteral("Elemezd az alábbi jogi dokumentumot és nyerd ki az összes ügyvéd számára "
                                          "releváns információt strukturált JSON formátumban.\n\n")));
        // Part one stops inside an open JSON string and part two starts with the closing quote, so
        // the source name is placed between the two without quotes of its own. Changing one end
        // without the other breaks the sample object shown to the model.
        QVERIFY(one.endsWith(QStringLiteral("\n  \"forras\": \"")));
        QVERIFY(two.startsWith(QStringLiteral("\"\n}\n\nKÖTELEZŐ SZABÁLYOK:\n")));
        QVERIFY(two.endsWith(QStringLiteral("\n- Csak a JSON-t add vissza, semmi más szöveget előtte vagy utána.\n\n"
                                            "DOKUMENTUM:\n")));
        // Each search starts where the previous key was found, so the keys must appear in exactly
        // this order. A missing key gives -1, which fails the same check as one that comes too
        // early.
        qsizetype from = 0;
        for (const char *key :
             {"felek", "idozites", "tenyallasPontok", "felperesiAllaspot", "alperesiAllaspot", "bizonyitekok",
              "hivatkozott", "vitasKerdesek", "eredmeny", "jogalapok", "kereselem", "forras"}) {
            // The line feed and the two blanks tie the match to a line of the object's top level,
            // so the same word in the running text or deeper in the sample does not count.
            const qsizetype at = one.indexOf(QStringLiteral("\n  \"%1\": ").arg(QLatin1String(key)), from);
            QVERIFY2(at > from, key);
            from = at;
        }
        QVERIFY(one.contains(QStringLiteral("[\"✓ ")) && one.contains(QStringLiteral("\"✗ HIÁNYZÓ: ")));
        // With an empty name and document only the two fixed parts remain. They are 2917 and 1061
        // bytes, 3978 together, and somewhat fewer characters because of the accents. Part one
        // alone would fall below the lower bound.
        const qsizetype length = pvx::text::length(facts::builtInExtractionPrompt(QString(), QString()));
        QVERIFY2(length > 3500 && length < 4500, qPrintable(QString::number(length)));

        const QString evidence = facts::evidencePrompt();
        QVERIFY(evidence.startsWith(QStringLiteral("Az alábbi jogi dokumentumból KIZÁRÓLAG a bizonyítékokat nyerd ki, "
                                                   "JSON formátumban.\n\nKÖTELEZŐ SZABÁLYOK:\n")));
        QVERIFY(evidence.contains(QStringLiteral(
            "\n- ✓ prefix a rendelkezésre álló bizonyítékhoz, ✗ HIÁNYZÓ: prefix a perben nem szereplőhöz.\n")));
        QVERIFY(evidence.contains(QStringLiteral(
            "\n- Csak a JSON-t add vissza, semmi más szöveget előtte vagy utána.\n\nJSON séma PONTOSAN ez "
            "legyen:\n{\n  \"bizonyitekok\": [\"✓ ")));
        // The prompt has to end right after this heading, since the document text is simply
        // appended to it.
        QVERIFY(evidence.endsWith(QStringLiteral("\"✗ HIÁNYZÓ: ...\", \"...\"]\n}\n\nDOKUMENTUM:\n")));
    }

    // The system prompt and the diagnostic lines that describe where it came from.
    void systemPromptAndDiagnostics_data()
    {
        QTest::addColumn<std::optional<RemotePromptBundle>>("bundle");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QStringList>("diagnostics");

        // Puts the common prefix in front of each tail, so the rows list only what differs. The
        // order counts, because the lists are compared whole.
        const auto diag = [](const QStringList &tails) {
            QStringList lines;
            for (const QString &tail : tails)
                lines.append(kDiag + tail);
            return lines;
        };
        const QString builtIn = facts::builtInExtractionSystemPrompt();
        // Without a bundle each bundle-related line reports NIL and the built-in system prompt is
        // used.
        QTest::newRow("no bundle")
            << std::optional<RemotePromptBundle>() << builtIn
            << diag({"USER prompt forrása: beépített hardkódolt", "activeBundle verzió: NIL — nincs betöltött bundle!",
                     "tenyallasBaseSystem: NIL", "caseTypeLayer (labor): NIL",
                     QStringLiteral("systemPrompt TELJES: %1 char | Első 150: ").arg(pvx::text::length(builtIn))
                         + pvx::text::prefix(builtIn, 150),
                     "Dokumentum: 6 → truncated: 6 char"});

        RemotePromptBundle emptyBase = pvx::test::TestPrompts::bundle();
        emptyBase.bundleVersion = 42;
        emptyBase.global.emplace();
        // A present but empty text, which is not the same as an absent one: it is reported as 0
        // char and not NIL, and it is sent as the system prompt without falling back to the
        // built-in text.
        emptyBase.global->tenyallasBaseSystem = QString();
        QTest::newRow("empty base prompt counts")
            << std::optional<RemotePromptBundle>(emptyBase) << QString()
            << diag({"USER prompt forrása: beépített hardkódolt", "activeBundle verzió: 42",
                     "tenyallasBaseSystem: 0 char", "caseTypeLayer (labor): NIL",
                     "systemPrompt TELJES: 0 char | Első 150: ", "Dokumentum: 6 → truncated: 6 char"});

        RemotePromptBundle casePrompt = pvx::test::TestPrompts::bundle();
        pvx::RemoteCasePrompt labor;
        // Longer than 150 characters, so the excerpt in the diagnostics is really cut, and led by
        // a flag to show how it is counted. The flag and the 22 characters after it leave room for
        // 127 x; counting UTF-16 units would leave only 124.
        const QString own = QStringLiteral("🇭🇺 Munkajogi tényállás. ") + QStringLiteral("x").repeated(200);
        labor.tenyallasSystemPrompt = own;
        labor.caseTypeLayer = QStringLiteral("Munkaügyi réteg");
        // The key must equal the identifier of the case type selected in
        // systemPromptAndDiagnostics(), otherwise the prompt and its layer would not be found.
        casePrompt.prompts.insert(QStringLiteral("labor"), labor);
        // The layer follows the case type's own prompt under a fixed heading. The diagnostics give
        // the layer's own length, 15 characters here, and then the length of the joined text.
        const QString joined = own + QStringLiteral("\n\n---\nÜGYTÍPUS-SPECIFIKUS RÉTEG:\n---\nMunkaügyi réteg");
        QTest::newRow("case prompt with its layer")
            << std::optional<RemotePromptBundle>(casePrompt) << joined
            << diag({"USER prompt forrása: beépített hardkódolt", "activeBundle verzió: 1", "tenyallasBaseSystem: NIL",
                     "caseTypeLayer (labor): 15 char",
                     QStringLiteral("systemPrompt TELJES: %1 char | Első 150: ").arg(pvx::text::length(joined))
                         + pvx::text::prefix(joined, 150),
                     "Dokumentum: 6 → truncated: 6 char"});
    }

    void systemPromptAndDiagnostics()
    {
        QFETCH(std::optional<RemotePromptBundle>, bundle);
        QFETCH(QString, system);
        QFETCH(QStringList, diagnostics);

        if (bundle)
            QVERIFY(m_prompts->activate(*bundle));
        state().setSelectedCaseType(LegalCaseType::labor);
        // Six characters: four letters, a blank and one flag. In UTF-16 units it would be nine, so
        // the last diagnostic line also checks the way of counting.
        state().setDocumentText(QStringLiteral("Irat 🇭🇺"));
        m_backend.setReply(kClaudePath, claudeReply(factsReply()));
        DiagLines diag;
        pvx::test::awaitTask(run().extractTenyallas());

        const auto requests = m_backend.requests(kClaudePath);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(systemMessage(requests.at(0)), system);
        // Each bundle in these rows supplies a system prompt, even if an empty one, and the
        // evidence request then uses it too. Without a bundle, the evidence request has a built-in
        // system prompt of its own that differs from the facts one.
        QCOMPARE(systemMessage(requests.at(1)), bundle ? system : facts::builtInEvidenceSystemPrompt());
        // The exact comparison also proves that the evidence request adds no diagnostic lines: two
        // requests were sent, yet six lines are expected.
        QCOMPARE(diag.take(), diagnostics);
    }

    // Both requests of an extraction take the route of the engine switch with its model and limit.
    void routing_data()
    {
        QTest::addColumn<bool>("useClaude");
        QTest::newRow("Claude route") << true;
        QTest::newRow("chat-completions route") << false;
    }

    // Both routes get a valid reply, so a request sent the wrong way shows up in the request lists
    // and not as a failed call. The replies carry different evidence, which lets the stored result
    // tell which route answered.
    void routing()
    {
        QFETCH(bool, useClaude);

        state().setUseClaudeAI(useClaude);
        state().setDocumentText(QStringLiteral("Irat"));
        m_backend.setReply(kClaudePath, claudeReply(factsReply()));
        m_backend.setReply(kLegalPath,
                           FakeBackend::Reply::text(openAIReplyBody(factsReply({"✓ új"})), 200, "application/json"));
        pvx::test::awaitTask(run().extractTenyallas());

        const auto requests = m_backend.requests(useClaude ? kClaudePath : kLegalPath);
        QCOMPARE(requests.size(), 2);
        QVERIFY(m_backend.requests(useClaude ? kLegalPath : kClaudePath).isEmpty());
        for (const auto &request : requests) {
            const QJsonObject body = request.json();
            // Both routes and both requests share this limit; the merge uses a smaller one of
            // 2000.
            QCOMPARE(body.value("max_tokens").toInt(), 16000);
            if (useClaude) {
                QCOMPARE(body.value("model").toString(), QStringLiteral("claude-sonnet-4-6"));
                QVERIFY(!body.contains("temperature"));
            } else {
                QCOMPARE(body.value("model").toString(), QStringLiteral("gpt-4o"));
                QCOMPARE(body.value("temperature").toDouble(-1), 0.0);
                QCOMPARE(body.value("messages").toArray().size(), 2);
            }
        }
        QVERIFY(state().tenyallasResult());
        QCOMPARE(state().tenyallasResult()->bizonyitekok,
                 useClaude ? factsResult().bizonyitekok : QStringList{QStringLiteral("✓ új")});
    }

    // The evidence pass replaces the evidence list only with a non-empty list of its own.
    void evidencePass_data()
    {
        QTest::addColumn<FakeBackend::Reply>("evidenceReply");
        QTest::addColumn<QStringList>("evidence");

        // The list that factsReply() carries by default. Rows that expect it show that the
        // evidence pass left the first reply's list alone.
        const QStringList own{QStringLiteral("✓ saját bizonyíték")};
        QTest::newRow("a list") << claudeReply(
            json(QJsonObject{{"bizonyitekok", QJsonArray{"✓ 12 g", "✗ HIÁNYZÓ: x"}}}))
                                << QStringList{QStringLiteral("✓ 12 g"), QStringLiteral("✗ HIÁNYZÓ: x")};
        // A bare string in place of an array becomes a list of one. Other fields in an evidence
        // reply are ignored, so felek stays as the facts reply gave it.
        QTest::newRow("one string") << claudeReply(
            json(QJsonObject{{"bizonyitekok", "✓ 3 darab tabletta"}, {"felek", "mellőzve"}}))
                                    << QStringList{QStringLiteral("✓ 3 darab tabletta")};
        // An object inside the list is flattened to one line: the quantity first, then a dash,
        // then the other fields as name and value. The empty nev is left out, which gives "1 db —
        // leiras: ✓ kés".
        QTest::newRow("strings mixed with objects") << claudeReply(json(QJsonObject{
            {"bizonyitekok",
             QJsonArray{"✓ 3 darab tabletta", QJsonObject{{"leiras", "✓ kés"}, {"mennyiseg", "1 db"}, {"nev", ""}}}}}))
                                                    << QStringList{QStringLiteral("✓ 3 darab tabletta"),
                                                                   QStringLiteral("1 db — leiras: ✓ kés")};
        // The object is found although prose and a code fence surround it.
        QTest::newRow("fenced after prose")
            << claudeReply(QStringLiteral("Íme a lista:\n```json\n{\"bizonyitekok\": [\"✓ 500 000 Ft\"]}\n```"))
            << QStringList{QStringLiteral("✓ 500 000 Ft")};
        QTest::newRow("an empty array keeps the own list")
            << claudeReply(json(QJsonObject{{"bizonyitekok", QJsonArray{}}})) << own;
        QTest::newRow("no key keeps the own list") << claudeReply(json(QJsonObject{{"felek", "x"}})) << own;
        QTest::newRow("prose keeps the own list") << claudeReply(QStringLiteral("Nem találtam bizonyítékot.")) << own;
        // The facts are already known when the second request fails, so the extraction still
        // counts as a success. evidencePass() checks that no error message is set in this row
        // either.
        QTest::newRow("a failed request keeps the own list") << FakeBackend::Reply::text("túlterhelt", 529) << own;
    }

    void evidencePass()
    {
        QFETCH(FakeBackend::Reply, evidenceReply);
        QFETCH(QStringList, evidence);

        state().setDocumentText(QStringLiteral("Irat"));
        // A merged text is built from the facts, so new facts for the main document make it
        // outdated. The test expects it to be emptied.
        state().setMergedTenyallas(QStringLiteral("korábbi összevonás"));
        // Queued replies are used up in order: the first answers the facts request, the second the
        // evidence request. The order of these two calls therefore matters.
        m_backend.enqueueReply(kClaudePath, claudeReply(factsReply()));
        m_backend.enqueueReply(kClaudePath, evidenceReply);
        pvx::test::awaitTask(run().extractTenyallas());

        // Compares the whole result, so the evidence pass may change the evidence list and no
        // other field.
        QCOMPARE(state().tenyallasResult(), std::optional<TenyallasResult>(factsResult(evidence)));
        QCOMPARE(state().mergedTenyallas(), QString());
        QVERIFY(!state().isExtractingTenyallas());
        QCOMPARE(state().errorMessage(), std::optional<QString>());
    }

    // The evidence pass on its own, with a bundle template filled like the facts template.
    void evidenceTemplate_data()
    {
        QTest::addColumn<QString>("userTemplate");
        QTest::addColumn<QString>("expected");
        // The document itself contains a placeholder. It must reach the model unchanged, because a
        // document is data and not a template.
        const QString text = QStringLiteral("szöveg {{SOURCE_NAME}}");
        // The name is filled in first, at both places, and the document after that. In the
        // opposite order the placeholder inside the document would be replaced as well, giving
        // "b.pdf: szöveg b.pdf (b.pdf)".
        QTest::newRow("template filled, source name first")
            << QStringLiteral("{{SOURCE_NAME}}: {{DOCUMENT}} ({{SOURCE_NAME}})")
            << QStringLiteral("b.pdf: szöveg {{SOURCE_NAME}} (b.pdf)");
        QTest::newRow("empty template") << QString() << facts::evidencePrompt() + text;
    }

    void evidenceTemplate()
    {
        QFETCH(QString, userTemplate);
        QFETCH(QString, expected);

        RemotePromptBundle bundle = pvx::test::TestPrompts::bundle();
        bundle.global.emplace();
        bundle.global->bizonyitekokUserTemplate = userTemplate;
        QVERIFY(m_prompts->activate(bundle));
        state().setUseClaudeAI(false);
        m_backend.setReply(kLegalPath,
                           FakeBackend::Reply::text(openAIReplyBody(json(QJsonObject{{"bizonyitekok", "✓ kés"}})), 200,
                                                    "application/json"));

        // Calls the evidence step directly, with text and source name as arguments, so neither has
        // to be stored in the state and no facts request comes before it.
        const auto evidence = pvx::test::awaitTask(
            run().extractEvidence(QStringLiteral("szöveg {{SOURCE_NAME}}"), QStringLiteral("b.pdf")));
        QCOMPARE(evidence, std::optional<QStringList>(QStringList{QStringLiteral("✓ kés")}));
        const auto requests = m_backend.requests(kLegalPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(userMessage(requests.first()), expected);
        // The active bundle only supplies a user template here. The system prompt is chosen
        // separately and stays the built-in one for evidence.
        QCOMPARE(systemMessage(requests.first()), facts::builtInEvidenceSystemPrompt());
    }

    // What each kind of facts reply leaves in the state, for the main document and for an added
    // one. A reply that is empty or a cut-off object is a failed run; prose gets the fallback.
    void outcomes_data()
    {
        QTest::addColumn<bool>("added");
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<std::optional<TenyallasResult>>("stored");  // none: the earlier result stays
        QTest::addColumn<bool>("mergedCleared");
        QTest::addColumn<std::optional<QString>>("error");
        // Two requests only for a reply that decodes. The fallback and the failures stop after the
        // first, without asking for evidence.
        QTest::addColumn<int>("requestCount");

        // 30 characters of opening text and 1000 é make 1030, more than the 800 the fallback
        // keeps. The expected point is thus the opening plus 770 é, with the emoji counted as one.
        const QString prose =
            QStringLiteral("Sajnos a dokumentum alapján 👍🏽 ") + QStringLiteral("é").repeated(1000);
        for (const bool added : {false, true}) {
            const QString source = added ? QStringLiteral("melléklet.pdf") : QStringLiteral("Fő dokumentum");
            const char *who = added ? "added: " : "main: ";
            // The return type has to be spelled out: with plain deduction the lambda would return
            // a copy, and the row's values have to go into the object that newRow() created.
            const auto row = [who](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QLatin1String(who) + QLatin1String(name)));
            };
            TenyallasResult fallback;
            fallback.tenyallasPontok = {pvx::text::prefix(prose, 800)};
            fallback.forras = source;
            // Only the main document reports a failure through the state's error message. For an
            // added document the run ends without one and the entry keeps its earlier result.
            const auto failure = [added](const QString &reason) {
                return added ? std::optional<QString>()
                             : std::optional<QString>(facts::extractionErrorPrefix() + reason);
            };

            row("decoded") << added << claudeReply(factsReply()) << std::optional<TenyallasResult>(factsResult())
                           << !added << std::optional<QString>() << 2;
            // The fallback replaces the earlier result and takes the document's name as source,
            // yet it leaves the merged text in place, unlike a decoded main reply.
            row("prose gets the fallback") << added << claudeReply(prose) << std::optional<TenyallasResult>(fallback)
                                           << false << std::optional<QString>() << 1;
            row("empty reply fails") << added << claudeReply(QString()) << std::optional<TenyallasResult>() << false
                                     << failure(FactsRun::emptyReplyReason()) << 1;
            // A valid response without any text item is treated like an empty text, and its stop
            // reason does not change the message.
            row("reply without a text item fails")
                << added
                << FakeBackend::Reply::json(QJsonObject{{"content", QJsonArray{}}, {"stop_reason", "max_tokens"}})
                << std::optional<TenyallasResult>() << false << failure(FactsRun::emptyReplyReason()) << 1;
            // An object that was opened but never closed is a failure of its own kind. Treating it
            // as prose would store raw JSON as a fact.
            row("cut-off object fails") << added
                                        << claudeReply(
                                               QStringLiteral("```json\n{\"felek\": \"I. r. Kiss Anna\", \"ten"))
                                        << std::optional<TenyallasResult>() << false
                                        << failure(FactsRun::cutOffReplyReason()) << 1;
            row("failed request") << added << FakeBackend::Reply::text("túlterhelt", 503)
                                  << std::optional<TenyallasResult>() << false
                                  << failure(QStringLiteral("Claude API hiba (503): túlterhelt")) << 1;
        }
    }

    void outcomes()
    {
        QFETCH(bool, added);
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(std::optional<TenyallasResult>, stored);
        QFETCH(bool, mergedCleared);
        QFETCH(std::optional<QString>, error);
        QFETCH(int, requestCount);

        m_backend.enqueueReply(kClaudePath, reply);
        // Used only if the run gets as far as the evidence request. Its empty list changes
        // nothing, so the decoded rows can expect factsResult() as it is.
        m_backend.enqueueReply(kClaudePath, claudeReply(json(QJsonObject{{"bizonyitekok", QJsonArray{}}})));
        state().setDocumentText(QStringLiteral("Fő irat"));
        state().setTenyallasResult(earlierResult());
        state().setMergedTenyallas(QStringLiteral("korábbi összevonás"));
        // Added in the main rows too, where it serves as a witness: its entry must come out
        // without a result.
        UploadedDoc doc = addDocument(QStringLiteral("melléklet.pdf"), QStringLiteral("  Melléklet szövege\n"));
        if (added) {
            auto docs = state().additionalDocs();
            docs.first().tenyallas = earlierResult();
            state().setAdditionalDocs(docs);
        }

        // Created after the setup, so it counts only the changes made by the run itself.
        QSignalSpy busy(&state(), &ProposalState::isExtractingTenyallasChanged);
        pvx::test::awaitTask(run().extractTenyallas(added ? std::optional<QUuid>(doc.id) : std::nullopt));

        QCOMPARE(m_backend.requests(kClaudePath).size(), requestCount);
        // An absent stored value means the run must not have touched the result, so the earlier
        // one is expected again.
        const std::optional<TenyallasResult> expected =
            stored ? stored : std::optional<TenyallasResult>(earlierResult());
        const auto entry = document(doc.id);
        QVERIFY(entry);
        QVERIFY(!entry->isExtracting);
        QVERIFY(!state().isExtractingTenyallas());
        if (added) {
            QCOMPARE(entry->tenyallas, expected);
            QCOMPARE(state().tenyallasResult(), std::optional<TenyallasResult>(earlierResult()));
            // The text of an added document goes out exactly as stored, with its blanks at both
            // ends.
            QCOMPARE(userMessage(m_backend.requests(kClaudePath).first()),
                     facts::builtInExtractionPrompt(QStringLiteral("melléklet.pdf"),
                                                    QStringLiteral("  Melléklet szövege\n")));
            // The state-wide flag belongs to the main document. An added document shows its
            // progress in its own isExtracting field, so several can run without disturbing that
            // flag.
            QCOMPARE(busy.size(), 0);
        } else {
            QCOMPARE(state().tenyallasResult(), expected);
            QCOMPARE(entry->tenyallas, std::optional<TenyallasResult>());
            // One change on, one change off. This holds for the failing rows as well, so no
            // outcome leaves the flag set.
            QCOMPARE(busy.size(), 2);
        }
        QCOMPARE(state().mergedTenyallas(), mergedCleared ? QString() : QStringLiteral("korábbi összevonás"));
        QCOMPARE(state().errorMessage(), error);
    }

    // Blank documents and unknown ids start nothing.
    void nothingToExtract_data()
    {
        QTest::addColumn<QString>("mainText");
        QTest::addColumn<QString>("addedText");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("unknownId");
        QTest::newRow("blank main text") << QStringLiteral(" \r\n\t") << QStringLiteral("x") << false << false;
        QTest::newRow("blank added text") << QStringLiteral("x") << QStringLiteral("\n \n") << true << false;
        QTest::newRow("unknown id") << QStringLiteral("x") << QStringLiteral("x") << true << true;
    }

    void nothingToExtract()
    {
        QFETCH(QString, mainText);
        QFETCH(QString, addedText);
        QFETCH(bool, added);
        QFETCH(bool, unknownId);

        state().setDocumentText(mainText);
        const UploadedDoc doc = addDocument(QStringLiteral("a.pdf"), addedText);
        // A snapshot of the complete list, compared afterwards, so that even a change to an
        // entry's progress flag would be noticed.
        const auto docsBefore = state().additionalDocs();
        DiagLines diag;
        QSignalSpy busy(&state(), &ProposalState::isExtractingTenyallasChanged);
        // An empty id stands for the main document, so the blank main row leaves it unset.
        std::optional<QUuid> id;
        if (added)
            id = unknownId ? QUuid::createUuid() : doc.id;
        pvx::test::awaitTask(run().extractTenyallas(id));

        QVERIFY(m_backend.requests().isEmpty());
        QCOMPARE(busy.size(), 0);
        QCOMPARE(state().additionalDocs(), docsBefore);
        // The check for something to extract comes before the first diagnostic line, so a refused
        // run logs nothing.
        QVERIFY(diag.take().isEmpty());
    }

    // Two added documents extracted at once: each run writes only its own entry. A third entry is
    // removed while its request is under way: its outcome is dropped without a message.
    void overlappingRunsAndRemoval()
    {
        // The delay keeps the requests open long enough for the three runs to overlap. A prose
        // reply leads to the fallback, which stores the document's name as source and so shows
        // which run wrote which entry. It also skips the evidence pass, so there is one request
        // per run.
        m_backend.setReply(kClaudePath, claudeReply(QStringLiteral("Nem JSON."), 150));
        const UploadedDoc first = addDocument(QStringLiteral("első.pdf"), QStringLiteral("Első"));
        const UploadedDoc second = addDocument(QStringLiteral("második.pdf"), QStringLiteral("Második"));
        const UploadedDoc removed = addDocument(QStringLiteral("törölt.pdf"), QStringLiteral("Törölt"));

        bool removedMidRun = false;
        m_onRequest = connect(&m_backend, &FakeBackend::requestReceived, this, [&](const FakeBackend::Request &) {
            // With one request per run, the third one means that all three are under way. The flag
            // keeps the removal from happening twice and proves at the end that it did happen.
            if (m_backend.requests(kClaudePath).size() == 3 && !removedMidRun) {
                auto docs = state().additionalDocs();
                docs.removeIf([&](const UploadedDoc &doc) { return doc.id == removed.id; });
                state().setAdditionalDocs(docs);
                removedMidRun = true;
            }
        });
        // The coroutines start running when they are called, not when they are awaited. The two
        // entries are therefore marked as extracting already at the checks below, before the event
        // loop has run.
        QCoro::Task<void> one = run().extractTenyallas(first.id);
        QCoro::Task<void> two = run().extractTenyallas(second.id);
        QCOMPARE(document(first.id)->isExtracting, true);
        QCOMPARE(document(second.id)->isExtracting, true);
        pvx::test::awaitTask(run().extractTenyallas(removed.id));
        // A QCoro task can be moved but not copied. Its run may well be finished by now, since
        // waiting for the third one let the others go on too.
        pvx::test::awaitTask(std::move(one));
        pvx::test::awaitTask(std::move(two));

        QVERIFY(removedMidRun);
        QCOMPARE(state().additionalDocs().size(), 2);
        QVERIFY(!document(removed.id));
        for (const auto &[doc, name] :
             {std::pair{first, QStringLiteral("első.pdf")}, std::pair{second, QStringLiteral("második.pdf")}}) {
            const auto entry = document(doc.id);
            QVERIFY(entry && entry->tenyallas);
            QVERIFY(!entry->isExtracting);
            // Each entry must carry its own file name. Runs that mixed up their targets, or wrote
            // by list position after the removal, would swap or lose these names.
            QCOMPARE(entry->tenyallas->forras, name);
            QCOMPARE(entry->tenyallas->tenyallasPontok, QStringList{QStringLiteral("Nem JSON.")});
        }
        QCOMPARE(state().errorMessage(), std::optional<QString>());
    }

    // The state or the run object going away while a request waits ends the task quietly.
    void destroyedMidRun_data()
    {
        QTest::addColumn<bool>("destroyState");
        QTest::addColumn<bool>("merge");
        QTest::newRow("state during extraction") << true << false;
        QTest::newRow("run object during extraction") << false << false;
        QTest::newRow("state during merge") << true << true;
    }

    void destroyedMidRun()
    {
        QFETCH(bool, destroyState);
        QFETCH(bool, merge);

        m_backend.setReply(kClaudePath, claudeReply(factsReply(), 100));
        state().setDocumentText(QStringLiteral("Irat"));
        state().setTenyallasResult(earlierResult());
        UploadedDoc doc = addDocument(QStringLiteral("a.pdf"), QStringLiteral("A"));
        auto docs = state().additionalDocs();
        // The merge row needs a result on both sides, otherwise it would end before sending
        // anything and no request would trigger the destruction.
        docs.first().tenyallas = earlierResult();
        state().setAdditionalDocs(docs);

        // Destroys the object when a request arrives, while its reply is still held back. For the
        // run object this fires again on the evidence request, where the second reset does
        // nothing.
        m_onRequest = connect(&m_backend, &FakeBackend::requestReceived, this, [&](const FakeBackend::Request &) {
            if (destroyState)
                m_state.reset();
            else
                m_run.reset();
        });
        // The task is held by the test and not by the run object, so it can outlive the object
        // that started it.
        QCoro::Task<void> task = merge ? run().mergeTenyallasTask() : run().mainTenyallasTask();
        pvx::test::awaitTask(std::move(task));
        // Without its run object the task goes on to the evidence pass.
        QCOMPARE(m_backend.requests(kClaudePath).size(), destroyState ? 1 : 2);
        // state() may be used only in this branch; in the other rows there is no state left to
        // look at.
        if (!destroyState) {
            // The task went on without its run object: the result was stored.
            QCOMPARE(state().tenyallasResult(), std::optional<TenyallasResult>(factsResult()));
            QVERIFY(!state().isExtractingTenyallas());
        }
    }

    // Which texts the merge joins: the main result first, then every added document that has a
    // result, in list order; an edited summary stands in for the generated one.
    void mergeTexts_data()
    {
        QTest::addColumn<QString>("mainOverride");
        QTest::addColumn<QString>("addedOverride");
        QTest::addColumn<bool>("useClaude");
        QTest::addColumn<QString>("joined");

        const TenyallasResult first = earlierResult();
        const TenyallasResult second = factsResult();
        QTest::newRow("generated summaries, Claude route")
            << QString() << QString() << true
            << first.summaryText() + QStringLiteral("\n\n---\n\n") + second.summaryText();
        QTest::newRow("edited summaries, chat-completions route")
            << QStringLiteral("Saját fő összefoglaló") << QStringLiteral("Saját melléklet") << false
            << QStringLiteral("Saját fő összefoglaló\n\n---\n\nSaját melléklet");
    }

    // The first added document has no result, so it must be skipped without leaving an empty
    // section or a second separator between the two summaries.
    void mergeTexts()
    {
        QFETCH(QString, mainOverride);
        QFETCH(QString, addedOverride);
        QFETCH(bool, useClaude);
        QFETCH(QString, joined);

        TenyallasResult mainResult = earlierResult();
        mainResult.editedSummaryOverride = mainOverride;
        TenyallasResult second = factsResult();
        second.editedSummaryOverride = addedOverride;
        state().setTenyallasResult(mainResult);
        addDocument(QStringLiteral("első.pdf"), QStringLiteral("Első"));
        addDocument(QStringLiteral("második.pdf"), QStringLiteral("Második"));
        auto docs = state().additionalDocs();
        docs[1].tenyallas = second;
        state().setAdditionalDocs(docs);
        state().setUseClaudeAI(useClaude);
        // The blanks at both ends are to be removed, while the line feed inside stays: a merged
        // text may have several lines.
        const QString reply = QStringLiteral("\n\n  Összevont tényállás.\nMásodik sor.  \n\n");
        m_backend.setReply(kClaudePath, claudeReply(reply));
        m_backend.setReply(kLegalPath, FakeBackend::Reply::text(openAIReplyBody(reply), 200, "application/json"));
        QSignalSpy busy(&state(), &ProposalState::isMergingTenyallasChanged);

        pvx::test::awaitTask(run().mergeTenyallasTask());

        const auto requests = m_backend.requests(useClaude ? kClaudePath : kLegalPath);
        // Counts over both routes, so a request to the other one would be noticed too.
        QCOMPARE(m_backend.requests().size(), 1);
        QCOMPARE(requests.size(), 1);
        const QJsonObject body = requests.first().json();
        QCOMPARE(body.value("max_tokens").toInt(), 2000);
        // The chat-completions route uses a smaller model for the merge than for the extraction,
        // which asks for gpt-4o. On the Claude route the model is the same for both.
        QCOMPARE(body.value("model").toString(),
                 useClaude ? QStringLiteral("claude-sonnet-4-6") : QStringLiteral("gpt-4o-mini"));
        // Written out here and not taken from facts::mergeUserPromptHead(), so an accidental
        // change to that text fails this test as well.
        QCOMPARE(userMessage(requests.first()),
                 QStringLiteral("Az alábbi több dokumentumból kinyert tényállásokat összesítsd egy egységes, koherens "
                                "tényállássá.\nSzüntesd meg az ismétléseket, rendezd időrendbe az eseményeket, és "
                                "fogalmazd meg jogi stílusban.\nCsak a kész összevont tényállást add vissza, JSON vagy "
                                "formázás nélkül.\n\nDOKUMENTUMOK TÉNYÁLLÁSAI:\n")
                     + joined);
        QCOMPARE(systemMessage(requests.first()), QStringLiteral("Jogi tényállás összesítő asszisztens."));
        QCOMPARE(state().mergedTenyallas(), QStringLiteral("Összevont tényállás.\nMásodik sor."));
        QCOMPARE(busy.size(), 2);
        QVERIFY(!state().isMergingTenyallas());
    }

    // No main result, or no added result: nothing is sent and nothing changes.
    void mergeNothingToDo_data()
    {
        QTest::addColumn<bool>("mainResult");
        QTest::addColumn<bool>("addedResult");
        QTest::newRow("no main result") << false << true;
        QTest::newRow("no added result") << true << false;
    }

    // Both sides need a result before a merge makes sense. A single one is not copied over as the
    // merged text; the earlier text stays and the busy flag never changes.
    void mergeNothingToDo()
    {
        QFETCH(bool, mainResult);
        QFETCH(bool, addedResult);

        if (mainResult)
            state().setTenyallasResult(earlierResult());
        addDocument(QStringLiteral("a.pdf"), QStringLiteral("A"));
        if (addedResult) {
            auto docs = state().additionalDocs();
            docs.first().tenyallas = factsResult();
            state().setAdditionalDocs(docs);
        }
        state().setMergedTenyallas(QStringLiteral("régi"));
        QSignalSpy busy(&state(), &ProposalState::isMergingTenyallasChanged);
        pvx::test::awaitTask(run().mergeTenyallas());

        QVERIFY(m_backend.requests().isEmpty());
        QCOMPARE(busy.size(), 0);
        QCOMPARE(state().mergedTenyallas(), QStringLiteral("régi"));
    }

    // A failed merge keeps the earlier text and says why; the bundle's system prompt is used even
    // when empty.
    void mergeFailureAndBundlePrompt()
    {
        RemotePromptBundle bundle = pvx::test::TestPrompts::bundle();
        bundle.global.emplace();
        // Present but empty, so it must be sent as it is and not replaced by the built-in merge
        // prompt.
        bundle.global->mergeTenyallasSystemPrompt = QString();
        QVERIFY(m_prompts->activate(bundle));
        state().setTenyallasResult(earlierResult());
        addDocument(QStringLiteral("a.pdf"), QStringLiteral("A"));
        auto docs = state().additionalDocs();
        docs.first().tenyallas = factsResult();
        state().setAdditionalDocs(docs);
        state().setMergedTenyallas(QStringLiteral("régi"));
        m_backend.setReply(kClaudePath, FakeBackend::Reply::text("hiba", 500));

        pvx::test::awaitTask(run().mergeTenyallas());

        QCOMPARE(m_backend.requests(kClaudePath).size(), 1);
        QCOMPARE(systemMessage(m_backend.requests(kClaudePath).first()), QString());
        QCOMPARE(state().mergedTenyallas(), QStringLiteral("régi"));
        // The message is the merge's own opening followed by the backend error with its status
        // code and reply body. The earlier merged text stays, so a failed attempt costs the user
        // nothing.
        QCOMPARE(state().errorMessage(),
                 std::optional<QString>(QStringLiteral("Összevonás sikertelen: Claude API hiba (500): hiba")));
        QVERIFY(!state().isMergingTenyallas());
    }
};

PVX_GUILESS_TEST_MAIN(TestFactsRun)

} // namespace tst_FactsRun

#include "tst_FactsRun.moc"
