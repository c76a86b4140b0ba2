/*
 * Runs LatinTermFinder against a local fake server and a glossary database built from test
 * sources. The text goes from the view state's analysis input in a POST to the server; the
 * comma-separated terms in the reply are looked up in the database, and the terms, the entries or
 * an error come back through the same state. Server and database are set up once and shared, while
 * makeParts() gives a test its own state and finder. A test must set the reply before it starts a
 * run, and let settle() see the run end before it reads the results.
 */
#include "CrossRefFixture.h"

#include "backend/ConsentManager.h"
#include "backend/SessionManager.h"
#include "crossref/LatinTermFinder.h"
#include "prompts/PromptManager.h"
#include "prompts/RemotePromptBundle.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LatinTermFinder {

using namespace std::chrono_literals;
using namespace pvx;
using namespace pvx::test;
using Reply = FakeBackend::Reply;

namespace {

// Replies are registered and requests counted under this path, so it has to be the one the finder
// posts to.
const QString legalPath = QStringLiteral("/api/legal");

// Builds the nesting the finder reads, choices[0].message.content. The content is a QJsonValue and
// not a string so that errors_data() can also send a JSON null.
Reply contentReply(const QJsonValue &content)
{
    const QJsonObject message{{"role", "assistant"}, {"content", content}};
    return Reply::json(QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", message}}}}});
}

// What the analysis should list for `terms`: each term's two best entries, each entry once.
QStringList expectedTerms(const LegalDatabaseService &database, const QStringList &terms)
{
    // The expectation comes from the same search with the same limit, so the tests do not fix the
    // database's ranking. The order of terms and entries has to be kept, because replies()
    // compares the lists in order.
    QStringList result;
    std::set<qint64> seen;
    for (const QString &term : terms) {
        QList<LegalGlossaryEntry> entries;
        // A term whose search throws counts as having no entries, and the terms after it are still
        // looked up.
        try {
            entries = database.searchGlossary(term, std::nullopt, LatinTermFinder::entriesPerTerm);
        } catch (...) {}
        // insert() reports false for an id already seen, so an entry keeps the place where it
        // first turned up, even if a later term finds it again.
        for (const LegalGlossaryEntry &entry : std::as_const(entries))
            if (seen.insert(entry.id).second)
                result.append(entry.term);
    }
    return result;
}

}  // namespace

// Qt Test calls initTestCase() once, and init() before each test function and again before each
// data row, so rows do not inherit one another's replies or requests.
class TestLatinTermFinder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void request();
    void systemPromptFromTheBundle_data();
    void systemPromptFromTheBundle();
    void replies_data();
    void replies();
    void errors_data();
    void errors();
    void lateRunIsDropped_data();
    void lateRunIsDropped();
    void closedDuringRun();
    void helpers();

private:
    // The finder is built on the state and the database inside parts, so it is declared after them
    // and destroyed first. The directory goes last, after the objects that were given its path.
    struct Parts
    {
        QTemporaryDir dir;
        std::unique_ptr<CrossRefParts> parts;
        std::unique_ptr<LatinTermFinder> finder;
    };
    std::unique_ptr<Parts> makeParts();

    FakeBackend m_backend;
    QTemporaryDir m_dir;
    QString m_database;
};

void TestLatinTermFinder::initTestCase()
{
    // The server has to run before its root address is put into the environment at the end of this
    // function. If a check fails here, Qt Test does not run the test functions.
    QVERIFY(m_backend.start());
    QVERIFY(m_dir.isValid());
    // Built once for the whole class. makeParts() opens it read-only, so one test cannot change
    // what the next one finds.
    m_database = buildLegalDatabase(m_dir.path(), QStringLiteral("standard.sqlite"), standardSources());
    // The process id in the name keeps the entries of two test runs at the same time apart.
    ConsentManager::setKeychainServiceForTesting(
        QStringLiteral("tst_LatinTermFinder-%1").arg(QCoreApplication::applicationPid()));
    // Requests must reach the local server directly, whatever proxy the machine has configured.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    qputenv("PARLAVOX_BACKEND_ROOT", m_backend.root().toUtf8());
}

void TestLatinTermFinder::init()
{
    // The server and the shared session manager outlive a single row. Without this reset, the
    // tests that expect exactly one request would also count those of earlier rows.
    m_backend.clear();
    SessionManager::shared().resetForTesting();
}

std::unique_ptr<TestLatinTermFinder::Parts> TestLatinTermFinder::makeParts()
{
    auto made = std::make_unique<Parts>();
    made->parts = std::make_unique<CrossRefParts>(made->dir.path(), LegalDatabaseService::openReadOnly(m_database));
    // Without a prompt manager the finder sends its built-in prompt, which request() relies on.
    // The test of the bundle makes a finder of its own for that reason.
    made->finder = std::make_unique<LatinTermFinder>(made->parts->state, made->parts->database, nullptr);
    return made;
}

void TestLatinTermFinder::request()
{
    const auto made = makeParts();
    UCCCrossRefViewState &state = made->parts->state;
    m_backend.setReply(legalPath, contentReply(QStringLiteral("Res judicata")));
    LegalGlossaryEntry selected;
    // A selection must exist before the run, or the later check that starting clears it would
    // prove nothing.
    selected.id = 999;
    state.setSelectedGlossaryEntry(selected);

    state.setAnalysisInput(QStringLiteral("\n \t"));
    QVERIFY(!LatinTermFinder::canStart(state));
    // Starting with blank text does nothing, even when canStart() is bypassed. The count of one
    // request further down confirms that this call sent none.
    made->finder->startLatinAnalysis();
    QVERIFY(!state.isAnalyzing());

    // The outer blanks and line breaks are there to be trimmed and the empty line in the middle to
    // be kept, as the expected user message below shows.
    state.setAnalysisInput(QStringLiteral("\n\n  Első sor,\n\nmásodik sor \t\n\n"));
    QVERIFY(LatinTermFinder::canStart(state));
    made->finder->startLatinAnalysis();
    // The selection goes at once; the button is disabled while the run lasts.
    QVERIFY(state.isAnalyzing());
    QVERIFY(!state.selectedGlossaryEntry());
    QVERIFY(!LatinTermFinder::canStart(state));
    QVERIFY(settle(state));
    QVERIFY(!state.isAnalyzing());
    QVERIFY(LatinTermFinder::canStart(state));

    QCOMPARE(m_backend.requests(legalPath).size(), 1);
    const FakeBackend::Request sent = m_backend.lastRequest();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
    QVERIFY(sent.hasHeader("X-Device-Id"));
    const QJsonObject body = sent.json();
    // QJsonObject::keys() returns the keys sorted, so the expected list is alphabetical. Comparing
    // the whole list also catches an extra key.
    QCOMPARE(body.keys(), (QStringList{"max_tokens", "messages", "model"}));
    QCOMPARE(body.value("model").toString(), QStringLiteral("gpt-4o"));
    // The number has to go out as an integer. Parsed JSON no longer tells 300 from 300.0, so the
    // raw bytes are searched.
    QVERIFY(!sent.body.contains("300.0"));
    QVERIFY(sent.body.contains("\"max_tokens\":300"));
    const QJsonArray messages = body.value("messages").toArray();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).toObject().value("role").toString(), QStringLiteral("system"));
    const QString prompt = messages.at(0).toObject().value("content").toString();
    // The length and the fragments below pin the wording. The comparison with
    // builtInSystemPrompt() alone would still pass if that text were changed by mistake. The
    // length is in UTF-16 units, so the dash near the end counts as one.
    QCOMPARE(prompt.size(), 382);
    QCOMPARE(prompt, LatinTermFinder::builtInSystemPrompt());
    QVERIFY(prompt.startsWith(QStringLiteral("You are a Latin legal terminology expert.")));
    QVERIFY(prompt.contains(QStringLiteral("legal context.\nReturn ONLY")));
    QVERIFY(prompt.contains(QStringLiteral("\"nunc pro tunc, res judicata, lex posterior\"")));
    QVERIFY(prompt.endsWith(QStringLiteral("no other text — just the comma-separated Latin terms.")));
    QCOMPARE(messages.at(1).toObject().value("role").toString(), QStringLiteral("user"));
    QCOMPARE(messages.at(1).toObject().value("content").toString(),
             QStringLiteral("Legal text:\nElső sor,\n\nmásodik sor"));
    // The pasted text stays in the editor.
    QCOMPARE(state.analysisInput(), QStringLiteral("\n\n  Első sor,\n\nmásodik sor \t\n\n"));
}

void TestLatinTermFinder::systemPromptFromTheBundle_data()
{
    QTest::addColumn<bool>("withGlobal");
    QTest::addColumn<std::optional<QString>>("bundlePrompt");
    QTest::addColumn<QString>("sent");
    // An empty prompt in the bundle is a value and goes out as an empty system message. The
    // built-in prompt steps in when the key or the whole global section is missing, as in the last
    // two rows.
    QTest::newRow("empty prompt sent as it is") << true << std::optional<QString>(QString()) << QString();
    QTest::newRow("own prompt") << true << std::optional<QString>(QStringLiteral("Csak latin kifejezések."))
                                << QStringLiteral("Csak latin kifejezések.");
    QTest::newRow("without the key") << true << std::optional<QString>() << LatinTermFinder::builtInSystemPrompt();
    QTest::newRow("without a global section")
        << false << std::optional<QString>() << LatinTermFinder::builtInSystemPrompt();
}

void TestLatinTermFinder::systemPromptFromTheBundle()
{
    QFETCH(bool, withGlobal);
    QFETCH(std::optional<QString>, bundlePrompt);
    QFETCH(QString, sent);
    const auto made = makeParts();
    RemotePromptBundle bundle;
    bundle.bundleVersion = 3;
    bundle.updatedAt = QStringLiteral("2026-01-01");
    if (withGlobal) {
        // The section is created first and its prompt may still be unset, which gives the case of
        // a global section without the key.
        bundle.global = RemoteGlobalPrompts{};
        bundle.global->corpusIurisSystemPrompt = bundlePrompt;
    }
    QFile file(made->dir.filePath(PromptManager::activeBundleFileName()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(bundle.toJson()).toJson());
    // Closing flushes the data to disk; loadCachedBundle() reads the file by its path and could
    // otherwise find it incomplete.
    file.close();
    PromptManager prompts(made->dir.path(), made->parts->defaults);
    prompts.loadCachedBundle();
    // Checked before the finder is involved, so a failure here points to the loading of the bundle
    // and not to the request.
    QCOMPARE(prompts.corpusIurisSystemPrompt(), withGlobal ? bundlePrompt : std::nullopt);

    LatinTermFinder finder(made->parts->state, made->parts->database, &prompts);
    m_backend.setReply(legalPath, contentReply(QStringLiteral("Actio")));
    made->parts->state.setAnalysisInput(QStringLiteral("Jogi szöveg."));
    finder.startLatinAnalysis();
    QVERIFY(settle(made->parts->state));
    const QJsonArray messages = m_backend.lastRequest().json().value("messages").toArray();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).toObject().value("role").toString(), QStringLiteral("system"));
    QCOMPARE(messages.at(0).toObject().value("content").toString(), sent);
}

void TestLatinTermFinder::replies_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("rawTerms");
    // States by hand whether entries are expected. replies() computes its list with the same
    // search, and without this column an empty result on both sides would pass unnoticed.
    QTest::addColumn<bool>("found");

    QTest::newRow("split and trimmed") << QStringLiteral("nunc pro tunc, res judicata ,, lex posterior")
                                       << QStringList{"nunc pro tunc", "res judicata", "lex posterior"} << true;
    // A line break does not separate terms. The two lines stay one term, which finds no entry
    // although a part of it would.
    QTest::newRow("line break inside a term") << QStringLiteral("res judicata\nlex posterior")
                                              << QStringList{QStringLiteral("res judicata\nlex posterior")} << false;
    // The raw list keeps all three terms, while entries found for the first "Res judicata" are not
    // listed again for the third.
    QTest::newRow("duplicates kept as terms, entries once")
        << QStringLiteral("Res judicata, Bona fides, res judicata")
        << QStringList{"Res judicata", "Bona fides", "res judicata"} << true;
    QTest::newRow("two terms, entries counted")
        << QStringLiteral("Mala fides, Ultima ratio") << QStringList{"Mala fides", "Ultima ratio"} << true;
    QTest::newRow("no entry: notice") << QStringLiteral("Pacta sunt servanda") << QStringList{"Pacta sunt servanda"}
                                      << false;
    // The pieces are two blanks, a line break and an empty string. They are empty after trimming,
    // so this is a run without terms and not an error.
    QTest::newRow("only commas") << QStringLiteral(" , ,\n,") << QStringList{} << false;
    QTest::newRow("empty content") << QString() << QStringList{} << false;
    // These terms hold characters with a meaning in SQLite's full-text queries, and one has a null
    // character inside. They must reach the raw list unchanged, and "Actio" at the end must still
    // be found, so trouble with one term may not end the run.
    QTest::newRow("hostile terms") << QStringLiteral("term:x, NEAR(, \", *, a") + QChar(0) + QStringLiteral("b, Actio")
                                   << QStringList{"term:x", "NEAR(", "\"", "*", QStringLiteral("a") + QChar(0) + "b",
                                                  "Actio"}
                                   << true;
}

void TestLatinTermFinder::replies()
{
    QFETCH(QString, content);
    QFETCH(QStringList, rawTerms);
    QFETCH(bool, found);
    const auto made = makeParts();
    UCCCrossRefViewState &state = made->parts->state;
    m_backend.setReply(legalPath, contentReply(content));
    state.setAnalysisInput(QStringLiteral("A felek között jogerősen eldöntött ügy."));
    made->finder->startLatinAnalysis();
    QVERIFY(settle(state));

    QCOMPARE(state.analysisRawTerms(), rawTerms);
    QVERIFY(!state.analysisError());
    QVERIFY(!state.isAnalyzing());
    const QStringList expected = expectedTerms(made->parts->database, rawTerms);
    QCOMPARE(termsOf(state.analysisResults()), expected);
    QCOMPARE(!expected.isEmpty(), found);
    // A run with results selects the first of them; a run without results leaves nothing selected.
    if (expected.isEmpty())
        QVERIFY(!state.selectedGlossaryEntry());
    else
        QCOMPARE(state.selectedGlossaryEntry()->id, state.analysisResults().first().id);
    // The comparison above is by term text, which two different entries might share. The ids show
    // that no entry is repeated.
    std::set<qint64> ids;
    for (const LegalGlossaryEntry &entry : state.analysisResults())
        QVERIFY2(ids.insert(entry.id).second, "an entry listed twice");
}

void TestLatinTermFinder::errors_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("text");

    // For an HTTP error the body itself becomes the message, word for word. If the bytes are not
    // valid UTF-8, as in the 502 row, a general text takes its place.
    QTest::newRow("500 with a body") << Reply::text("Szerver hiba", 500) << QStringLiteral("Szerver hiba");
    QTest::newRow("429 with a body") << Reply::text("Too many requests", 429) << QStringLiteral("Too many requests");
    QTest::newRow("body not UTF-8") << Reply::text("\xff\xfe\xfd", 502) << QStringLiteral("Ismeretlen hiba");
    // A reply with status 200 that does not lead to a text content gives one common message,
    // whether the JSON, the choices or the content is at fault.
    QTest::newRow("not JSON") << Reply::text("nunc pro tunc", 200) << QStringLiteral("Érvénytelen AI válasz");
    QTest::newRow("choices empty") << Reply::json(QJsonObject{{"choices", QJsonArray{}}})
                                   << QStringLiteral("Érvénytelen AI válasz");
    QTest::newRow("choices missing") << Reply::json(QJsonObject{{"id", "x"}})
                                     << QStringLiteral("Érvénytelen AI válasz");
    // Null is an error here, while an empty string in replies_data() is a successful run without
    // terms.
    QTest::newRow("content null") << contentReply(QJsonValue::Null) << QStringLiteral("Érvénytelen AI válasz");
    Reply slow = contentReply(QStringLiteral("Actio"));
    slow.delayMs = 3000;
    // The delay of 3000 ms is ten times the limit set in errors(). The empty text tells that test
    // to ask for some message without fixing its wording.
    QTest::newRow("slower than the time-out") << slow << QString();
}

void TestLatinTermFinder::errors()
{
    QFETCH(Reply, reply);
    QFETCH(QString, text);
    const auto made = makeParts();
    UCCCrossRefViewState &state = made->parts->state;
    // Must be set before the run starts. It holds for the other rows too, whose replies have no
    // delay and so have the full 300 ms to arrive.
    made->finder->setTimeout(300ms);
    m_backend.setReply(legalPath, reply);
    const QString input = QStringLiteral("Jogi szöveg.");
    state.setAnalysisInput(input);
    made->finder->startLatinAnalysis();
    QVERIFY(settle(state));

    // Needed before the lines below, which read the optional's value.
    QVERIFY(state.analysisError());
    if (text.isEmpty())
        QVERIFY(!state.analysisError()->isEmpty());
    else
        QCOMPARE(*state.analysisError(), text);
    QVERIFY(!state.isAnalyzing());
    QVERIFY(state.analysisResults().isEmpty());
    QVERIFY(state.analysisRawTerms().isEmpty());
    QVERIFY(!state.selectedGlossaryEntry());
    // A failed run leaves the pasted text in place, so it can be started again as it is.
    QCOMPARE(state.analysisInput(), input);
}

void TestLatinTermFinder::lateRunIsDropped_data()
{
    QTest::addColumn<bool>("modeSwitch");
    QTest::addColumn<bool>("failing");
    QTest::newRow("clear, results") << false << false;
    QTest::newRow("clear, error") << false << true;
    QTest::newRow("mode switch, results") << true << false;
}

void TestLatinTermFinder::lateRunIsDropped()
{
    QFETCH(bool, modeSwitch);
    QFETCH(bool, failing);
    const auto made = makeParts();
    UCCCrossRefViewState &state = made->parts->state;
    Reply reply = failing ? Reply::text("Szerver hiba", 500) : contentReply(QStringLiteral("Res judicata, Actio"));
    // Leaves 400 ms in which to clear while the reply is still pending; with an immediate reply
    // there might be nothing left to drop.
    reply.delayMs = 400;
    m_backend.setReply(legalPath, reply);
    state.setAnalysisInput(QStringLiteral("Jogi szöveg."));
    made->finder->startLatinAnalysis();
    QVERIFY(state.isAnalyzing());
    // Both ways must discard the run: the finder's own clear, and the controller's reset on a mode
    // switch, which does not go through the finder here.
    if (modeSwitch)
        made->parts->controller.resetSelectionState();
    else
        made->finder->clearLatinAnalysis();
    QVERIFY(state.analysisInput().isEmpty());
    // The run goes on: the button stays disabled until it ends.
    QVERIFY(state.isAnalyzing());
    QVERIFY(settle(state));
    QCOMPARE(m_backend.requests(legalPath).size(), 1);

    // The reply has arrived by now, with terms or with an error depending on the row, and neither
    // may show up in the cleared state.
    QVERIFY(!state.isAnalyzing());
    QVERIFY(state.analysisRawTerms().isEmpty());
    QVERIFY(state.analysisResults().isEmpty());
    QVERIFY(!state.analysisError());
    QVERIFY(!state.selectedGlossaryEntry());

    // The next run writes again.
    m_backend.setReply(legalPath, contentReply(QStringLiteral("Actio")));
    state.setAnalysisInput(QStringLiteral("Másik szöveg."));
    // Dropping applies to the run that was cleared, not to the finder: a run started afterwards
    // delivers its terms and entries as usual.
    made->finder->startLatinAnalysis();
    QVERIFY(settle(state));
    QCOMPARE(state.analysisRawTerms(), QStringList{"Actio"});
    QVERIFY(!state.analysisResults().isEmpty());
}

void TestLatinTermFinder::closedDuringRun()
{
    // The window's state owns the finder, as the view makes them; closing the window deletes both
    // while the reply is still on its way. Nothing may touch them afterwards (ASan watches).
    const auto made = makeParts();
    auto *state = new UCCCrossRefViewState(made->parts->language);
    // The last argument makes the state the finder's QObject parent. Children are deleted in the
    // QObject destructor, after the state's own members are gone, so the finder's destructor must
    // not use the state.
    auto *finder = new LatinTermFinder(*state, made->parts->database, nullptr, state);
    Reply reply = contentReply(QStringLiteral("Actio"));
    reply.delayMs = 300;
    m_backend.setReply(legalPath, reply);
    state->setAnalysisInput(QStringLiteral("Jogi szöveg."));
    finder->startLatinAnalysis();
    // Waits until the server has the request, so that the run is truly under way when the state is
    // deleted.
    QTRY_COMPARE_WITH_TIMEOUT(m_backend.requests(legalPath).size(), 1, 5000);
    delete state;
    // Keeps the event loop running well past the 300 ms delay, so that the reply would arrive here
    // and a leftover callback would run.
    QTest::qWait(800);
}

void TestLatinTermFinder::helpers()
{
    // User-perceived characters, blanks and line breaks included.
    QCOMPARE(LatinTermFinder::characterCount(QString()), 0);
    // The letter e and its combining accent count as one character, then come the blank and the
    // line break: 3, although the string holds 4 UTF-16 units.
    QCOMPARE(LatinTermFinder::characterCount(QStringLiteral("e\u0301 \n")), 3);
    // The two regional indicators form one flag, and the man, joiner and woman form one picture: 2
    // characters from 9 UTF-16 units.
    QCOMPARE(LatinTermFinder::characterCount(QStringLiteral("\U0001F1ED\U0001F1FA\U0001F468\u200D\U0001F469")), 2);
    // A carriage return followed by a line feed is a single character by the Unicode rules for
    // grapheme clusters.
    QCOMPARE(LatinTermFinder::characterCount(QStringLiteral("\r\n")), 1);
}

PVX_GUILESS_TEST_MAIN(TestLatinTermFinder)

} // namespace tst_LatinTermFinder

#include "tst_LatinTermFinder.moc"
