/*
 * Runs the spelling check against a scripted backend and compares the request sent, the texts
 * written and the running flags. Some tests call SpellCheck::spellCheck() directly on a Bound,
 * which records each write; others start it through the card state, where the texts live in the
 * reader model and the flags in the state. fresh() rebuilds model, pipeline and state before every
 * test, and each test scripts the chat reply before it starts a check. The last test covers the
 * export of the two tabs' texts, with their file names and document titles.
 */
#include "../backend/BackendTestSupport.h"
#include "../reader/ReaderRunFixture.h"
#include "documents/SaveAsExporter.h"
#include "mainwindow/MediokonverzioCardState.h"
#include "mainwindow/SpellCheck.h"
#include "reader/ReaderPipeline.h"
#include "support/AwaitTask.h"
#include "support/DocxInspection.h"
#include "support/FakeAudioPlayback.h"
#include "support/TestMain.h"

#include <QSignalSpy>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SpellCheck {

using namespace pvx;
using namespace std::chrono_literals;
using State = MediokonverzioCardState;
using MKTab = State::MKTab;
using Kind = SaveAsExporter::ExportKind;
using test::FakeBackend;
using Reply = FakeBackend::Reply;

namespace {

// An upper limit for waiting, not a delay: the waiting macros go on as soon as their condition
// holds.
const int waitMs = 20000;

// A text and a running flag owned by the test, with a record of every write.
struct Bound
{
    QString text;
    // Starts as true because spellCheck() is called with the flag already raised. A check that
    // ends properly therefore leaves exactly one write, false.
    bool running = true;
    // Writes are logged even when the value does not change, so a test can tell an untouched text
    // from one overwritten with the same content.
    QStringList textWrites;
    QList<bool> flagWrites;

    // Both lambdas capture this, so the Bound must stay alive and in place while a check uses the
    // binding. check() ensures that by waiting for the task to end.
    Binding<QString> textBinding()
    {
        return Binding<QString>([this] { return text; },
                                [this](const QString &value) {
                                    text = value;
                                    textWrites << value;
                                });
    }
    Binding<bool> flagBinding()
    {
        return Binding<bool>([this] { return running; },
                             [this](bool value) {
                                 running = value;
                                 flagWrites << value;
                             });
    }
};

// Builds a chat reply with one choice per entry; the index is the size of the array before the
// append, so two entries get 0 and 1. Contents are passed on as they are: 42 stays a number, and
// an empty array gives an empty list of choices, which the failure rows rely on.
QByteArray replyWithContents(const QJsonArray &contents)
{
    QJsonArray choices;
    for (const QJsonValue &content : contents)
        choices.append(QJsonObject{{"index", choices.size()},
                                   {"message", QJsonObject{{"role", "assistant"}, {"content", content}}}});
    return QJsonDocument(QJsonObject{{"id", "chat-1"}, {"choices", choices}}).toJson(QJsonDocument::Compact);
}

}  // namespace

class TestSpellCheck : public QObject
{
    Q_OBJECT

private:
    test::ReaderRunFixture f;
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    std::unique_ptr<State> m_state;

    // Looked up at each call and not stored, because fresh() resets the fixture that holds the
    // model.
    ReaderModel &model() { return *f.model; }

    // The state is built on the pipeline and the pipeline on the model, so they are released in
    // that order before the fixture is reset, and built again in the opposite order.
    void fresh()
    {
        m_state.reset();
        m_pipeline.reset();
        f.reset(QStringLiteral("hu"));
        // Each test scripts the chat route itself.
        f.translator = {};
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        m_state = std::make_unique<State>(*m_pipeline);
    }

    // The text to send and the text in the binding are passed separately because they can differ:
    // the check may get a trimmed text while the binding keeps its padding. The last argument is
    // the binding's text at the start of the check.
    void check(Bound &bound, const QString &text)
    {
        test::awaitTask(SpellCheck::spellCheck(text, bound.textBinding(), bound.flagBinding(), bound.text));
    }

private Q_SLOTS:
    // Runs once for the whole class. If the set-up fails here, Qt Test skips the test functions.
    void initTestCase() { QVERIFY(f.setUp(QStringLiteral("tst_SpellCheck"))); }

    void init() { fresh(); }

    void sendsTheRequestExactlyAndWritesTheCorrection()
    {
        // Installed before the check so that it records the limits the request asks for; the 120
        // second idle timeout is verified below.
        test::LimitsRecorder limits;
        limits.install(5s, 10s);
        // The padding around the corrected text must be gone when it is written to the binding.
        f.backend.setReply(test::translatePath, Reply::text(replyWithContents({"\n  Javított szöveg.  \n"})));
        // Sets only the first member; the running flag keeps its initial value, true.
        Bound bound{QStringLiteral("javitot szoveg")};
        check(bound, bound.text);

        QCOMPARE(f.backend.requestCount(test::translatePath), 1);
        const FakeBackend::Request request = f.backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(request.hasHeader("X-Device-Id"));
        const QJsonObject body = request.json();
        const QJsonObject expected{
            {"model", "gpt-4o-mini"},
            {"messages",
             QJsonArray{
                 QJsonObject{{"role", "system"},
                             {"content",
                              QStringLiteral(u"Te egy precíz helyesírás-ellenőrző vagy. Javítsd a helyesírási "
                                             u"hibákat. NE változtass a tartalmon, szakszavakon, idézeteken, "
                                             u"jogszabályi hivatkozásokon. Csak a szöveg SZÓ SZERINTI "
                                             u"TARTALMÁT add vissza — semmi mást.")}},
                 QJsonObject{{"role", "user"},
                             {"content", QStringLiteral(u"Ellenőrizd és javítsd a helyesírást:\n\njavitot szoveg")}},
             }},
            {"temperature", 0.0},
            {"max_tokens", 4000},
        };
        // Compares whole objects, so an additional or missing key fails as well. The order of keys
        // does not matter in a QJsonObject, but the order of the messages in the array does.
        QCOMPARE(body, expected);
        // Counts UTF-8 bytes, not characters: an accented Hungarian letter takes two. Any edit to
        // the prompt that changes its length has to change this number too.
        QCOMPARE(SpellCheck::systemPrompt.toUtf8().size(), 233);
        QVERIFY(body.value("temperature").isDouble());
        QCOMPARE(limits.requested.size(), 1);
        QCOMPARE(limits.requested.first().idleTimeout, std::chrono::milliseconds(120s));

        // Exactly one write to the text and one to the flag: the check does not write intermediate
        // results or raise the flag itself.
        QCOMPARE(bound.textWrites, QStringList{QStringLiteral(u"Javított szöveg.")});
        QCOMPARE(bound.flagWrites, QList<bool>{false});
    }

    // Every failure leaves the text as it was and only clears the flag.
    void failuresChangeNothingButTheFlag_data()
    {
        QTest::addColumn<Reply>("reply");

        // A reply that would be accepted with status 200, so the first row fails because of its
        // status alone.
        const QByteArray good = replyWithContents({"Corrected."});
        QTest::newRow("status 201") << Reply::text(good, 201, "application/json");
        QTest::newRow("status 500") << Reply::text("{\"error\":\"boom\"}", 500, "application/json");
        QTest::newRow("no choices") << Reply::text(replyWithContents({}));
        QTest::newRow("choices missing") << Reply::text("{\"id\":\"x\"}");
        // The no-break space counts as white space as well, so nothing is left after trimming and
        // the answer is treated as empty.
        QTest::newRow("white-space content") << Reply::text(replyWithContents({" \n\t\u00A0 "}));
        QTest::newRow("content not a text") << Reply::text(replyWithContents({42}));
        // The first choice is usable, yet the malformed second one makes the whole reply fail
        // instead of being passed over.
        QTest::newRow("a later choice without its message")
            << Reply::text("{\"choices\":[{\"message\":{\"content\":\"ok\"}},{\"index\":1}]}");
        QTest::newRow("invalid JSON") << Reply::text("{\"choices\":[", 200, "application/json");
        QTest::newRow("plain text") << Reply::text("Corrected.", 200, "text/plain");
        QTest::newRow("dropped connection") << Reply::dropped();
    }

    void failuresChangeNothingButTheFlag()
    {
        QFETCH(Reply, reply);
        f.backend.setReply(test::translatePath, reply);
        // The padding is deliberate: the text sent is the trimmed form, and a failure must leave
        // the original with its spaces and line break, not the trimmed text.
        Bound bound{QStringLiteral("  eredeti szöveg\n")};
        // Failures are silent: neither the status line nor the error message of the model may
        // change.
        QSignalSpy statuses(&model(), &ReaderModel::statusLineChanged);
        QSignalSpy errors(&model(), &ReaderModel::errorMessageChanged);
        check(bound, QStringLiteral("eredeti szöveg"));
        // A lower bound, which leaves open whether a failed request, such as one on a dropped
        // connection, is sent again.
        QVERIFY(f.backend.requestCount(test::translatePath) >= 1);
        QCOMPARE(bound.text, QStringLiteral("  eredeti szöveg\n"));
        QCOMPARE(bound.textWrites, QStringList());
        QCOMPARE(bound.flagWrites, QList<bool>{false});
        QCOMPARE(statuses.count(), 0);
        QCOMPARE(errors.count(), 0);
    }

    // A text edited while the check ran keeps the edits; an untouched one takes the correction.
    void editsDuringTheCheckAreKept_data()
    {
        QTest::addColumn<QString>("edit");  // null: no edit
        QTest::addColumn<QString>("expected");

        QTest::newRow("untouched") << QString() << QStringLiteral("Corrected.");
        QTest::newRow("typed more") << QStringLiteral("draft text and more") << QStringLiteral("draft text and more");
        // An empty string that is not null, so it counts as an edit that clears the text, unlike
        // the null in the untouched row.
        QTest::newRow("emptied") << QStringLiteral("") << QStringLiteral("");
        // The comparison is by content: a text that was set again to what it was at the start
        // still takes the correction.
        QTest::newRow("edited back to the same text") << QStringLiteral("draft text") << QStringLiteral("Corrected.");
    }

    void editsDuringTheCheckAreKept()
    {
        QFETCH(QString, edit);
        QFETCH(QString, expected);
        Reply reply = Reply::text(replyWithContents({"Corrected."}));
        // Holds the answer back so that the edit made on arrival of the request falls within the
        // running check.
        reply.delayMs = 50;
        f.backend.setReply(test::translatePath, reply);
        model().setTranscribedText(QStringLiteral("draft text"));
        // The edit is made when the backend gets the request, which is after the check took its
        // text and before the answer is written. The value is captured by copy, so the hook does
        // not depend on this function's local variable.
        f.onRequest = [this, edit](const FakeBackend::Request &) {
            if (!edit.isNull())
                model().setTranscribedText(edit);
        };

        m_state->startSpellCheck(MKTab::transcribe);
        // The flag must be up as soon as startSpellCheck() returns, before any events are
        // processed; without this check, the wait below could pass on a check that did not start.
        QVERIFY(m_state->isSpellCheckingTranscribed());
        QTRY_VERIFY_WITH_TIMEOUT(!m_state->isSpellCheckingTranscribed(), waitMs);
        QCOMPARE(model().transcribedText(), expected);
        QCOMPARE(f.backend.requestCount(test::translatePath), 1);
    }

    // The check sends the trimmed text of its own tab and writes only that tab's text and flag.
    void eachTabChecksItsOwnText_data()
    {
        QTest::addColumn<MKTab>("tab");
        QTest::newRow("transcription") << MKTab::transcribe;
        QTest::newRow("translation") << MKTab::translate;
    }

    void eachTabChecksItsOwnText()
    {
        QFETCH(MKTab, tab);
        f.backend.setReply(test::translatePath, Reply::text(replyWithContents({"Javítva."})));
        // Both texts are filled and padded differently, so a check that reads or writes the wrong
        // tab, or trims the other tab's text, shows up in the comparisons.
        model().setTranscribedText(QStringLiteral("\n  átírt szöveg \n"));
        model().setOutputText(QStringLiteral("\tfordított szöveg  "));
        const bool transcribe = tab == MKTab::transcribe;

        m_state->startSpellCheck(tab);
        QCOMPARE(m_state->isSpellCheckingTranscribed(), transcribe);
        QCOMPARE(m_state->isSpellCheckingOutput(), !transcribe);
        // Waits for both flags, although one was not raised, so that the texts are compared after
        // the check has ended whichever tab ran.
        QTRY_VERIFY_WITH_TIMEOUT(!m_state->isSpellCheckingTranscribed() && !m_state->isSpellCheckingOutput(), waitMs);

        const QString sent = test::requestedText(f.backend.lastRequest());
        // The request carries the fixed prefix and the trimmed text; for the transcription tab the
        // line break and spaces around "átírt szöveg" are dropped.
        QCOMPARE(sent,
                 SpellCheck::userPrefix
                     + (transcribe ? QStringLiteral(u"átírt szöveg") : QStringLiteral(u"fordított szöveg")));
        // The checked tab holds the correction, while the other keeps its text with the original
        // padding.
        QCOMPARE(model().transcribedText(),
                 transcribe ? QStringLiteral(u"Javítva.") : QStringLiteral("\n  átírt szöveg \n"));
        QCOMPARE(model().outputText(),
                 transcribe ? QStringLiteral("\tfordított szöveg  ") : QStringLiteral(u"Javítva."));
    }

    void blankTextStartsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << QStringLiteral("   ");
        QTest::newRow("line breaks and no-break spaces") << QStringLiteral("\n\u00A0\r\n\t");
    }

    void blankTextStartsNothing()
    {
        QFETCH(QString, text);
        model().setOutputText(text);
        // Counts changes of the flag, so even a brief switch to running and back would be noticed.
        QSignalSpy flag(m_state.get(), &State::isSpellCheckingOutputChanged);
        m_state->startSpellCheck(MKTab::translate);
        // Gives a request that should not be sent time to reach the backend before the count is
        // read.
        QTest::qWait(50);
        QCOMPARE(flag.count(), 0);
        QCOMPARE(model().outputText(), text);
        QCOMPARE(f.backend.requestCount(test::translatePath), 0);
    }

    // The state may go before the check ends: the answer is then dropped without harm.
    void checkOutlivingTheCardIsHarmless()
    {
        Reply reply = Reply::text(replyWithContents({"Corrected."}));
        reply.delayMs = 100;
        f.backend.setReply(test::translatePath, reply);
        model().setOutputText(QStringLiteral("text"));
        m_state->startSpellCheck(MKTab::translate);
        // Waits until the request has arrived, so the state is destroyed while the check is under
        // way and not before it has sent anything.
        QTRY_COMPARE_WITH_TIMEOUT(f.backend.requestCount(test::translatePath), 1, waitMs);
        m_state.reset();
        // Longer than the 100 ms delay of the reply, so the answer arrives after the state is
        // gone. The model belongs to the fixture and is still there to be read.
        QTest::qWait(300);
        QCOMPARE(model().outputText(), QStringLiteral("Corrected."));
    }

    void exportNamesAndTitles_data()
    {
        QTest::addColumn<MKTab>("tab");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");

        // The title is empty for text and PDF because only the DOCX branch of the test reads it.
        QTest::newRow("transcription as text") << MKTab::transcribe << Kind::txt << "transcribed.txt"
                                               << "";
        QTest::newRow("transcription as PDF") << MKTab::transcribe << Kind::pdf << "transcribed.pdf"
                                              << "";
        QTest::newRow("transcription as DOCX") << MKTab::transcribe << Kind::docx << "transcribed.docx"
                                               << "Transcribed";
        QTest::newRow("translation as text") << MKTab::translate << Kind::txt << "translated.txt"
                                             << "";
        QTest::newRow("translation as DOCX") << MKTab::translate << Kind::docx << "translated.docx"
                                             << "Translated";
    }

    void exportNamesAndTitles()
    {
        QFETCH(MKTab, tab);
        QFETCH(Kind, kind);
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        SaveAsExporter exporter;
        // The Windows line break shows that plain text export turns it into a single line feed.
        const QString text = QStringLiteral(u"első sor\r\nmásodik sor");
        // The base name comes from the tab and the extension from the kind: the transcription tab
        // exported as PDF suggests transcribed.pdf. The document is ready once the task has ended.
        test::awaitTask(State::exportText(exporter, text, State::exportBaseName(tab), kind));
        QVERIFY(exporter.isPresentingExporter());
        QVERIFY(exporter.exportDocument().has_value());
        QCOMPARE(exporter.exportSuggestedFileName(), fileName);
        const QByteArray data = exporter.exportDocument()->data;
        switch (kind) {
        case Kind::txt:
            QCOMPARE(data, QStringLiteral(u"első sor\nmásodik sor").toUtf8());
            break;
        case Kind::pdf:
            // Checks only the signature at the start of a PDF file, not its content.
            QVERIFY(data.startsWith("%PDF"));
            break;
        case Kind::docx: {
            // A DOCX file is a ZIP archive whose main text is in word/document.xml. Its first
            // paragraph has to be the title, before the exported text.
            const docx::Document document =
                docx::parseDocument(docx::entry(docx::entries(data), QStringLiteral("word/document.xml")));
            QVERIFY(!document.paragraphs.isEmpty());
            QCOMPARE(document.paragraphs.first().text(), title);
            break;
        }
        }
    }
};

PVX_GUI_TEST_MAIN(TestSpellCheck)

} // namespace tst_SpellCheck

#include "tst_SpellCheck.moc"
