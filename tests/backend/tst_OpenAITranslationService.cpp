/*
 * Drives the translation service against a fake backend and checks three things together: the
 * requests it sends, the result or error it returns, and the trace it leaves in the debug log.
 * Replies are either fixed for a path or queued and used up in order, which lets a case script a
 * failed attempt followed by a good one. Long texts and texts with part headers lead to several
 * requests, whose prompts carry their position. Backend, session and log are shared, so init()
 * resets them before each case.
 */
#include "BackendTestSupport.h"
#include "ChatReplies.h"
#include "backend/ChatClients.h"
#include "backend/ConsentManager.h"
#include "backend/DebugLog.h"
#include "backend/OpenAITranslationService.h"
#include "backend/SessionManager.h"
#include "common/OpenAIError.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonArray>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_OpenAITranslationService {

using namespace std::chrono_literals;
using pvx::AppLanguage;
using pvx::DomainError;
using pvx::OpenAIError;
using pvx::OpenAITranslationService;
using pvx::TranslationMode;
using pvx::test::FakeBackend;
using pvx::test::outcomeOf;
using Reply = FakeBackend::Reply;
using Limits = pvx::BackendRequest::Limits;

namespace {

const QString translatePath = QStringLiteral("/api/translate");

// Wraps the content in a complete chat reply, so a case only states the text the model is meant to
// have answered.
Reply answer(const QString &content)
{
    return Reply::text(pvx::test::openAIReply({content}), 200, "application/json");
}

// Used with a recorder whose limit is much shorter than the delay, which makes the request time
// out.
Reply slowAnswer(const QString &content, int delayMs)
{
    Reply reply = answer(content);
    reply.delayMs = delayMs;
    return reply;
}

// Relies on the system message being the first of the list and the user message the second. Where
// an entry is missing, Qt's JSON types yield an empty string, so the comparison fails without a
// crash.
QString systemOf(const FakeBackend::Request &request)
{
    return request.json().value("messages").toArray().at(0).toObject().value("content").toString();
}

QString userOf(const FakeBackend::Request &request)
{
    return request.json().value("messages").toArray().at(1).toObject().value("content").toString();
}

}  // namespace

class TestOpenAITranslationService : public QObject
{
    Q_OBJECT

private:
    // One backend serves all cases; what it has recorded and the replies it holds are cleared in
    // init().
    FakeBackend m_backend;
    OpenAITranslationService m_service;

    // The defaults fit most cases, a general translation from Hungarian to English; cases about
    // prompts or language checks pass their own.
    pvx::test::Outcome<QString> translate(const QString &text, AppLanguage source = AppLanguage::hu,
                                          AppLanguage target = AppLanguage::en,
                                          TranslationMode mode = TranslationMode::general)
    {
        return outcomeOf(m_service.translate(text, source, target, mode));
    }

    // The messages of the debug log, without their time stamps.
    static QStringList traceLines()
    {
        QFile file(pvx::debugLogURL());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList messages;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            messages.append(line.mid(QStringLiteral("2026-12-15T04:21:47Z ").size()));
        return messages;
    }

    // Compares whole messages, not parts of them, so the counts inside a message are checked too.
    static bool traced(const QString &message) { return traceLines().contains(message); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        pvx::test::useBackend(m_backend);
        pvx::ConsentManager::setKeychainServiceForTesting(
            pvx::test::uniqueKeychainService(QStringLiteral("tst_OpenAITranslationService")));
    }

    // The log has to go as well: several cases look at its last line or its full list of messages,
    // and the blank text case expects no file at all.
    void init()
    {
        m_backend.clear();
        pvx::SessionManager::shared().resetForTesting();
        QFile::remove(pvx::debugLogURL());
    }

    // Text of white space only is a success with an empty result, not an error, and it returns
    // before a request is made or the log is touched.
    void blankTextSendsNothingAndTracesNothing()
    {
        QCOMPARE(translate(QStringLiteral(" \r\n\t ")).value, std::optional<QString>(QString()));
        QCOMPARE(m_backend.requestCount(), 0);
        QVERIFY(!QFile::exists(pvx::debugLogURL()));
    }

    void singleChunkRequestPromptAndTrace()
    {
        m_backend.setReply(QStringLiteral("/api/session/start"), Reply::json(QJsonObject{{"token", "tok"}}));
        QCoro::waitFor(pvx::SessionManager::shared().startSession(QStringLiteral("d"), QStringLiteral("macos")));
        m_backend.setReply(translatePath, answer(QStringLiteral("  The claim is dismissed.\n")));
        // Comes after the session start, so that only the limits of the translation request are
        // recorded.
        pvx::test::LimitsRecorder timeouts;
        timeouts.install(10s);

        // The white space around the sentence must be gone before it is sent and counted: the
        // trace says inChars=23, the length of the bare sentence. The reply is trimmed in the same
        // way and also comes to 23 characters.
        const QString text = QStringLiteral("\n  A keresetet elutasítja.  \n");
        QCOMPARE(translate(text, AppLanguage::auto_).value,
                 std::optional<QString>(QStringLiteral("The claim is dismissed.")));

        const FakeBackend::Request request = m_backend.lastRequest();
        QCOMPARE(request.path, translatePath);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(request.hasHeader("X-Device-Id"));
        QCOMPARE(request.header("X-Session-Token"), QByteArray("tok"));
        // The wording for a first attempt, which ends in the IMPORTANT block; the source language
        // auto goes into the prompt as a word like any other.
        const QString system = QStringLiteral(
            "You are a precise translation engine.\nTranslate strictly from auto to en.\nPreserve meaning, tone, and "
            "formatting (line breaks, bullets).\nOutput translation only.\n\nChunk: 1/1\nIMPORTANT:\n- Output must be "
            "entirely in en.\n- Do not include any meta commentary, apologies, or refusal statements.");
        const QJsonObject expected{
            {"model", "gpt-4o-mini"},
            {"messages",
             QJsonArray{QJsonObject{{"role", "system"}, {"content", system}},
                        QJsonObject{{"role", "user"}, {"content", "A keresetet elutasítja."}}}},
            {"temperature", 0},
        };
        QCOMPARE(request.json(), expected);
        QCOMPARE(timeouts.requested, (QList<Limits>{{60s, 300s, 4 * 1024 * 1024}}));

        // The full list is compared, so the order of the messages and the absence of others are
        // part of the check.
        QCOMPARE(traceLines(),
                 (QStringList{
                     QStringLiteral("🌐 TRSVC start | mode=general | auto→en | inChars=23 | "
                                    "model=gpt-4o-mini | maxTok=6000"),
                     QStringLiteral("🧩 TRSVC chunked | chunks=1"),
                     QStringLiteral("🧪 TRSVC validateAttempt 1/3 | chunk 1/1 | inChars=23"),
                     QStringLiteral("✅ TRSVC validated OK | chunk 1/1 | outChars=23"),
                     QStringLiteral("✅ TRSVC done (singleChunk) | outChars=23"),
                 }));
    }

    // The last three arguments are the chunk number, the number of chunks and the attempt. The
    // values 2, 5, 2 give "Chunk: 2/5" with the rules of the second attempt, and 1, 1, 3 give
    // "Chunk: 1/1" with those of the third. The first attempt's wording is checked with the single
    // chunk request.
    void systemTexts()
    {
        QCOMPARE(
            OpenAITranslationService::systemText(TranslationMode::legal, AppLanguage::hu, AppLanguage::de, 2, 5, 2),
            QStringLiteral(
                "You are a precise LEGAL translation engine.\nTranslate strictly from hu to de.\n\nRules:\n"
                "- Preserve legal meaning exactly. Do not simplify or paraphrase.\n- Preserve numbering, "
                "headings, section symbols, citations, and references (e.g., §, Art., clauses).\n- Keep names, "
                "case titles, dates, and defined terms consistent.\n- Preserve formatting: line breaks, bullet "
                "points, indentation where possible.\n- Output translation only.\n\nChunk: 2/5\nHARD RULES:\n"
                "- Output must be 100% de only.\n- Never include English or any other language.\n- Never include "
                "apologies, disclaimers, or refusal text.\n- Translate all sentences. Do not leave originals."));
        QVERIFY(
            OpenAITranslationService::systemText(TranslationMode::general, AppLanguage::pl, AppLanguage::hu, 1, 1, 3)
                .endsWith(QStringLiteral(
                    "\n\nChunk: 1/1\nABSOLUTE REQUIREMENTS:\n- Output MUST be ONLY the translation in hu.\n- ZERO "
                    "extra text: no notes, no apologies, no disclaimers, no refusals.\n- Do NOT keep original "
                    "sentences in pl. Translate everything.")));
    }

    // Three replies in a row show what is rejected and what is repaired. A plain refusal and an
    // empty list of choices both lead to another attempt. In the third reply only the refusing
    // line is dropped, and the sentence after it is accepted.
    void rejectedReplyAsksAgainMoreStrictly()
    {
        m_backend.enqueueReply(translatePath, answer(QStringLiteral("I can't assist with that.")));
        m_backend.enqueueReply(translatePath, Reply::json(QJsonObject{{"choices", QJsonArray{}}}));
        m_backend.enqueueReply(translatePath, answer(QStringLiteral("Sorry, I cannot help.\nA keresetet elutasítja.")));

        const auto outcome = translate(QStringLiteral("Die Klage wird abgewiesen."), AppLanguage::de, AppLanguage::hu,
                                       TranslationMode::legal);
        QCOMPARE(outcome.value, std::optional<QString>(QStringLiteral("A keresetet elutasítja.")));

        const QList<FakeBackend::Request> requests = m_backend.requests(translatePath);
        QCOMPARE(requests.size(), 3);
        // Each attempt sends the same user text, while the system text is the one for that attempt
        // number, so the prompt becomes stricter from one to the next.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            QCOMPARE(systemOf(requests.at(attempt - 1)),
                     OpenAITranslationService::systemText(TranslationMode::legal, AppLanguage::de, AppLanguage::hu, 1,
                                                          1, attempt));
            QCOMPARE(userOf(requests.at(attempt - 1)), QStringLiteral("Die Klage wird abgewiesen."));
        }
        QVERIFY(traced(QStringLiteral("🟨 TRSVC validation FAIL | chunk 1/1 | reason=Empty output")));
        QVERIFY(traced(QStringLiteral("🧪 TRSVC validateAttempt 3/3 | chunk 1/1 | inChars=26")));
    }

    // The one fixed reply answers all three attempts. It is German while Hungarian is expected, so
    // the language check fails each time and the last reason ends up in the error.
    void thirdFailedCheckGivesUp()
    {
        m_backend.setReply(translatePath, answer(QStringLiteral("Die Klage wird abgewiesen, Kläger zahlt.")));
        const auto outcome = translate(QStringLiteral("A keresetet elutasítja."), AppLanguage::hu, AppLanguage::hu);
        const auto error = outcome.errorAs<DomainError>();
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("Parlavox"));
        QCOMPARE(error->code(), -2201);
        QCOMPARE(error->description(),
                 QStringLiteral("Translation failed validation on chunk 1/1: Output language "
                                "mismatch (detected de, expected hu)"));
        QCOMPARE(m_backend.requestCount(translatePath), 3);
        QVERIFY(traced(QStringLiteral(
            "🟥 TRSVC hardFail | chunk 1/1 | reason=Output language mismatch (detected de, expected hu)")));
    }

    // Only the first reply is late, 1500 ms against a limit of 150 ms, and the second attempt
    // succeeds.
    void timeoutIsRepeated()
    {
        pvx::test::LimitsRecorder timeouts;
        timeouts.install(150ms);
        m_backend.enqueueReply(translatePath, slowAnswer(QStringLiteral("late"), 1500));
        m_backend.enqueueReply(translatePath, answer(QStringLiteral("On time.")));
        QCOMPARE(translate(QStringLiteral("Időben.")).value, std::optional<QString>(QStringLiteral("On time.")));
        QCOMPARE(m_backend.requestCount(translatePath), 2);
        // Equal bodies mean that a repeat after a timeout keeps the prompt of the first attempt;
        // only a rejected reply makes it stricter.
        QCOMPARE(m_backend.requests(translatePath).at(0).body, m_backend.requests(translatePath).at(1).body);
        QVERIFY(traced(QStringLiteral("🟨 TRSVC timeout retry 1/2")));
    }

    // The first request and two retries make three, after which the timeout becomes a DomainError
    // with its own message.
    void thirdTimeoutGivesUp()
    {
        pvx::test::LimitsRecorder timeouts;
        timeouts.install(150ms);
        m_backend.setReply(translatePath, slowAnswer(QStringLiteral("late"), 1500));
        const auto error = translate(QStringLiteral("Későn.")).errorAs<DomainError>();
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("Parlavox"));
        QCOMPARE(error->code(), -1001);
        QCOMPARE(error->description(),
                 QStringLiteral("Translation timed out (after retries). Try shorter text or better network."));
        // The client gives up on its own clock, so the backend may not have recorded the third
        // request yet; counting without this wait could come too early.
        QVERIFY(m_backend.waitForRequests(3));
        QCOMPARE(m_backend.requestCount(translatePath), 3);
        const QStringList trace = traceLines();
        QVERIFY(trace.contains(QStringLiteral("🟨 TRSVC timeout retry 2/2")));
        QCOMPARE(trace.last(), QStringLiteral("🟥 TRSVC timeout giving up"));
    }

    // bodyChars counts the text shown in the description, not the bytes received: the JSON has 16
    // characters, while the single invalid byte is replaced by "<no body>", which has 9.
    void statusErrorsArePassedOnAtOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("trace");

        QTest::newRow("429") << 429 << QByteArray("{\"error\":\"rate\"}") << "OpenAI HTTP 429: {\"error\":\"rate\"}"
                             << "🟥 TRSVC httpError | status=429 | bodyChars=16";
        QTest::newRow("500 not UTF-8") << 500 << QByteArray("\xff", 1) << "OpenAI HTTP 500: <no body>"
                                       << "🟥 TRSVC httpError | status=500 | bodyChars=9";
    }

    void statusErrorsArePassedOnAtOnce()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, description);
        QFETCH(QString, trace);
        m_backend.setReply(translatePath, Reply::text(body, status));
        const auto error = translate(QStringLiteral("Szöveg.")).errorAs<OpenAIError>();
        QVERIFY(error);
        QCOMPARE(error->kind(), OpenAIError::Kind::badStatus);
        QCOMPARE(error->description(), description);
        // Exactly one request: unlike a timeout or a rejected reply, a bad status is not tried
        // again.
        QCOMPARE(m_backend.requestCount(translatePath), 1);
        QCOMPARE(traceLines().last(), trace);
    }

    // Here the choices are missing altogether, which is an error at once. An empty list of
    // choices, as in the case of the rejected replies, leads to a new attempt instead.
    void replyOfAnotherShapeIsADecodingError()
    {
        m_backend.setReply(translatePath, Reply::json(QJsonObject{{"error", "nope"}}));
        const auto error = translate(QStringLiteral("Szöveg.")).errorAs<DomainError>();
        QVERIFY(error);
        QCOMPARE(error->domain(), pvx::replyDecodingDomain);
        QCOMPARE(m_backend.requestCount(translatePath), 1);
    }

    // The input mixes CRLF, spaces around a header, a header in lower case and a part without
    // text. Headers come back trimmed but in their own spelling, and the part without text keeps
    // its header alone.
    void markedPartsKeepTheirHeaders()
    {
        m_backend.enqueueReply(translatePath, answer(QStringLiteral("First part.")));
        m_backend.enqueueReply(translatePath, answer(QStringLiteral("Second part.")));
        const QString text = QStringLiteral("[TRANSCRIBE PART 1/3]\r\nElső rész.\n  [transcribe part 2/3]  \nMásodik "
                                            "rész.\n\n[TRANSCRIBE PART 3/3]\n");
        QCOMPARE(translate(text).value,
                 std::optional<QString>(QStringLiteral("[TRANSCRIBE PART 1/3]\nFirst part.\n\n\n[transcribe part 2/3]\n"
                                                       "Second part.\n\n\n[TRANSCRIBE PART 3/3]")));
        // The chunk numbers in the prompts are the part numbers here, counted over all three parts
        // even though only two are sent.
        const QList<FakeBackend::Request> requests = m_backend.requests(translatePath);
        QCOMPARE(requests.size(), 2);  // nothing is sent for the empty third part
        QCOMPARE(userOf(requests.at(0)), QStringLiteral("Első rész."));
        QVERIFY(systemOf(requests.at(0)).contains(QStringLiteral("\n\nChunk: 1/3\n")));
        QCOMPARE(userOf(requests.at(1)), QStringLiteral("Második rész."));
        QVERIFY(systemOf(requests.at(1)).contains(QStringLiteral("\n\nChunk: 2/3\n")));
        QVERIFY(traced(QStringLiteral("🧷 TRSVC markedParts detected | parts=3")));
        // The body is counted before trimming: the sentence has 13 characters and the blank line
        // before the next header leaves one line feed, 14 in all. The user message above is the
        // trimmed sentence.
        QVERIFY(traced(QStringLiteral("➡️ TRSVC part 2/3 start | bodyChars=14")));
        QVERIFY(traced(QStringLiteral("⬅️ TRSVC part 3/3 done | outChars=0")));
    }

    // The rows fit one rule: a text counts as marked only if at least two of its parts contain
    // text. One header with text, or two headers with only one filled, gives no parts at all.
    void parseMarkedParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("headers");  // empty: plain text

        QTest::newRow("one header") << "[TRANSCRIBE PART 1]\nSzöveg\nmég" << QStringList();
        QTest::newRow("only one part has text") << "[TRANSCRIBE PART 1]\nSzöveg\n[TRANSCRIBE PART 2]\n  \n"
                                                << QStringList();
        QTest::newRow("no closing bracket") << "[TRANSCRIBE PART 1\nEgy\n[TRANSCRIBE PART 2\nKettő" << QStringList();
        // Text before the first header forms a part with an empty header, so a single header is
        // enough here to reach two filled parts.
        QTest::newRow("lower case and text before")
            << "Bevezető\n[Transcribe Part 1]\nEgy" << QStringList{QString(), QStringLiteral("[Transcribe Part 1]")};
        // Once two other parts have text, an empty one between them stays in the list, so its
        // header is not lost from the result.
        QTest::newRow("empty header part kept")
            << "[TRANSCRIBE PART 1]\nEgy\n[TRANSCRIBE PART 2]\n[TRANSCRIBE PART 3]\nHárom"
            << QStringList{QStringLiteral("[TRANSCRIBE PART 1]"), QStringLiteral("[TRANSCRIBE PART 2]"),
                           QStringLiteral("[TRANSCRIBE PART 3]")};
    }

    // Only the headers are compared; the bodies are covered by the cases that translate marked
    // texts.
    void parseMarkedParts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, headers);
        QStringList found;
        for (const OpenAITranslationService::MarkedPart &part : OpenAITranslationService::parseMarkedParts(text))
            found.append(part.header);
        QCOMPARE(found, headers);
    }

    void longTextGoesInChunks()
    {
        m_backend.enqueueReply(translatePath, answer(QStringLiteral("One.")));
        m_backend.enqueueReply(translatePath, answer(QStringLiteral("Two.")));
        // 20001 characters with a line feed in the middle as the natural place to split. The line
        // feed belongs to neither chunk: the first request holds exactly the 10000 letters before
        // it.
        const QString text = QString(10000, QLatin1Char('a')) + QLatin1Char('\n') + QString(10000, QLatin1Char('b'));
        QCOMPARE(translate(text).value, std::optional<QString>(QStringLiteral("One.\n\nTwo.")));
        const QList<FakeBackend::Request> requests = m_backend.requests(translatePath);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(userOf(requests.at(0)), QString(10000, QLatin1Char('a')));
        QVERIFY(systemOf(requests.at(1)).contains(QStringLiteral("\n\nChunk: 2/2\n")));
        QVERIFY(traced(QStringLiteral("🧩 TRSVC chunked | chunks=2")));
        QVERIFY(traced(QStringLiteral("➡️ TRSVC chunk 2/2 start | inChars=10000")));
        // The translated chunks are joined by a blank line, so the length is 4 + 2 + 4 = 10.
        QVERIFY(traced(QStringLiteral("✅ TRSVC done (multiChunk) | outChars=10")));
    }

    // The first part is too long for one request and is split like a long plain text, while the
    // second goes out whole. The three queued replies must therefore land in the order of the
    // text.
    void longPartGoesInSubChunks()
    {
        for (const char *reply : {"One.", "Two.", "Three."})
            m_backend.enqueueReply(translatePath, answer(QString::fromLatin1(reply)));
        const QString text = QStringLiteral("[TRANSCRIBE PART 1]\n") + QString(10000, QLatin1Char('a'))
            + QLatin1Char('\n') + QString(10000, QLatin1Char('b')) + QStringLiteral("\n[TRANSCRIBE PART 2]\nKettő.");
        QCOMPARE(translate(text).value,
                 std::optional<QString>(
                     QStringLiteral("[TRANSCRIBE PART 1]\nOne.\n\nTwo.\n\n\n[TRANSCRIBE PART 2]\nThree.")));
        const QList<FakeBackend::Request> requests = m_backend.requests(translatePath);
        QCOMPARE(requests.size(), 3);
        QVERIFY(systemOf(requests.at(0)).contains(QStringLiteral("\n\nChunk: 1/2\n")));
        QVERIFY(systemOf(requests.at(1)).contains(QStringLiteral("\n\nChunk: 2/2\n")));
        QCOMPARE(userOf(requests.at(2)), QStringLiteral("Kettő."));
        // The third request says 2/2 as the second of two parts, whereas the 2/2 of the request
        // before it counts the pieces within the first part.
        QVERIFY(systemOf(requests.at(2)).contains(QStringLiteral("\n\nChunk: 2/2\n")));
        QVERIFY(traced(QStringLiteral("🧩 TRSVC subChunked | outerPart=1/2 | sub=2")));
        QVERIFY(traced(QStringLiteral("➡️ TRSVC subChunk 1/2 start | inChars=10000")));
        QVERIFY(traced(QStringLiteral("⬅️ TRSVC subChunk 2/2 done | outChars=4")));
    }

    // init() has reset the session, so the request must go out, and succeed, without the token
    // header.
    void noTokenWithoutASession()
    {
        m_backend.setReply(translatePath, answer(QStringLiteral("Fine.")));
        QVERIFY(translate(QStringLiteral("Jó.")).value);
        QVERIFY(!m_backend.lastRequest().hasHeader("X-Session-Token"));
    }
};

PVX_GUILESS_TEST_MAIN(TestOpenAITranslationService)

} // namespace tst_OpenAITranslationService

#include "tst_OpenAITranslationService.moc"
