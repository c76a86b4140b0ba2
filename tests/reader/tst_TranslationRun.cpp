/*
 * Drives whole translation runs on a reader model against a fake backend and checks what each run
 * leaves in the model, which status lines it shows and what text it sends. A test fills the model,
 * builds a run on it, starts it and spins the event loop until neither translation nor speech is
 * active. The fixture is shared by the tests and reset before each data row; through its hooks a
 * test can choose the answers or change the model while a request is out. Expected values are
 * mostly whole lists, so an extra, missing or reordered status or request fails as well. The later
 * tests cover what the end of a translation passes on to speech and to the legal side.
 */
#include "ReaderRunFixture.h"
#include "backend/OpenAITranslationService.h"
#include "backend/TranslationChunker.h"
#include "common/Text.h"
#include "reader/SpeechRun.h"
#include "reader/TranslationRun.h"
#include "support/TestMain.h"

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TranslationRun {

using namespace pvx;
using pvx::test::chatAnswer;
using pvx::test::FakeBackend;
using pvx::test::paragraph;
using pvx::test::paragraphs;
using pvx::test::requestedText;
using pvx::test::translatePath;
using pvx::test::ttsPath;
using Stage = ReaderModel::WorkStage;
using Reply = FakeBackend::Reply;

namespace {

// Upper limit for each wait on a run. The wait returns as soon as its condition holds, so a
// passing test does not spend this time; a run that never ends makes the wait return false and
// fails the test instead of hanging it.
const int runTimeoutMs = 60000;

QStringList translationsOf(const ReaderModel &model)
{
    QStringList list;
    for (const ReaderModel::TextBlock &block : model.canonicalBlocks())
        list.append(block.translatedText.value_or(QStringLiteral("<none>")));
    return list;
}

// What the client puts on the wire for a request text that fits one request: its lines joined by
// one line feed (blank lines between them are dropped).
QString onWire(const QString &text)
{
    // Uses the chunker with the limits the service class declares, so an expected text loses its
    // blank lines by the same rule as the sent one. For example, the "\n\n" between an instruction
    // and the header that follows it becomes a single "\n".
    return chunkForTranslation(text, OpenAITranslationService::maxInputTokensPerChunk,
                               OpenAITranslationService::chunkTokenReserve)
        .join(QLatin1Char('\n'));
}

// Only translation requests are listed; speech requests go to another path and are counted
// separately. Tests compare the result by position, so the order of sending is checked too.
QStringList requestTexts(const FakeBackend &backend)
{
    QStringList list;
    for (const FakeBackend::Request &request : backend.requests(translatePath))
        list.append(requestedText(request));
    return list;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in "_data" supplies the
// rows for the slot of the same name without that ending. The names of such a pair must therefore
// change together.
class TestTranslationRun : public QObject
{
    Q_OBJECT

private:
    // One fixture serves the whole class: it is set up once and then reset between rows, so
    // nothing a test puts into the model or the backend may be relied on by the next one.
    test::ReaderRunFixture f;

    ReaderModel &model() { return *f.model; }

    // Starts a translation and lets it end.
    bool translate(TranslationRun &run, bool handOff = true)
    {
        // The start returns while the run is still going; its requests and answers are handled in
        // the event loop that the wait below keeps turning. With handOff false the run ends
        // without passing anything on.
        run.startTranslation(handOff);
        return waitIdle();
    }

    bool waitIdle()
    {
        // Both flags are needed because the end of a translation may start a speech run. A wait on
        // the translation alone would return before the speech requests had been made, and their
        // count would come out too low.
        return QTest::qWaitFor([&] { return !model().isTranslating() && !model().isTTSRunning(); }, runTimeoutMs);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.setUp(QStringLiteral("tst_TranslationRun"))); }

    // Qt Test calls this before each data row, not just once per test. A test that needs another
    // interface language resets the fixture again itself; the others expect the English messages.
    void init() { f.reset(); }

    // The refusals change errorMessage only; a blank input is filled from the transcript.
    void inputChecks_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("transcribed");
        QTest::addColumn<QString>("inputAfter");
        QTest::addColumn<QString>("error");
        QTest::newRow("both blank") << QStringLiteral(" \n") << QStringLiteral("\t ") << QStringLiteral(" \n")
                                    << QStringLiteral("Nothing to translate (inputText empty).");
        // The transcript is trimmed when it is taken over: "  Paragraph 1. Szöveg.\n " becomes
        // "Paragraph 1. Szöveg." in the input. In the row above, the blank input keeps its own "
        // \n", since a refused start writes nothing back.
        QTest::newRow("transcript taken over") << QStringLiteral("  ") << QStringLiteral("  Paragraph 1. Szöveg.\n ")
                                               << QStringLiteral("Paragraph 1. Szöveg.") << QString();
    }

    void inputChecks()
    {
        QFETCH(QString, input);
        QFETCH(QString, transcribed);
        QFETCH(QString, inputAfter);
        QFETCH(QString, error);
        TranslationRun run(model());
        model().setInputText(input);
        model().setTranscribedText(transcribed);
        // A stage and an error that a fresh model would not have. They make it visible that a
        // refusal leaves the stage as it was but replaces the error, while an accepted start
        // overwrites the stage and clears the error.
        model().setStage(Stage::importingDocument);
        model().setErrorMessage(QStringLiteral("earlier"));

        run.startTranslation();

        // Checked before the event loop turns again, so taking over the transcript, clearing the
        // error and setting the stage must all happen inside the start call itself.
        QCOMPARE(model().inputText(), inputAfter);
        if (!error.isEmpty()) {
            QCOMPARE(model().errorMessage(), error);
            QCOMPARE(model().stage(), Stage::importingDocument);
            QVERIFY(!model().isTranslating());
            QVERIFY(f.statuses.isEmpty());
            QVERIFY(model().canonicalBlocks().isEmpty());
            return;
        }
        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(model().stage(), Stage::translating);
        QVERIFY(waitIdle());
        QCOMPARE(model().outputText(), QStringLiteral("Translated paragraph 1."));
        // A single block with no earlier output goes out as bare text, without a header or
        // context, and in one request.
        QCOMPARE(requestTexts(f.backend), QStringList{QStringLiteral("Paragraph 1. Szöveg.")});
    }

    // Every status line of a run, the percents cut to whole numbers, and the joined output.
    void statusAndPercents_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("hu, 1 block") << QStringLiteral("hu") << 1
                                     << QStringList{
                                            QStringLiteral("Fordítás: 1 blokk — indítás…"),
                                            QStringLiteral("Fordítás… 1/1 blokk (0%)"),
                                            QStringLiteral("Fordítás… 1/1 blokk kész (100%)"),
                                            QStringLiteral("Fordítás kész — 1 blokk."),
                                        };
        // The percentage is finished blocks over all blocks, so a block in progress shows the
        // value its predecessor ended with. With three blocks, 1/3 gives 33 and 2/3 gives 66
        // rather than 67, because the fraction is dropped and not rounded.
        QTest::newRow("en, 3 blocks") << QStringLiteral("en") << 3
                                      << QStringList{
                                             QStringLiteral("Translate: 3 block(s) — starting…"),
                                             QStringLiteral("Translating… block 1/3 in progress (0%)"),
                                             QStringLiteral("Translating… block 1/3 done (33%)"),
                                             QStringLiteral("Translating… block 2/3 in progress (33%)"),
                                             QStringLiteral("Translating… block 2/3 done (66%)"),
                                             QStringLiteral("Translating… block 3/3 in progress (66%)"),
                                             QStringLiteral("Translating… block 3/3 done (100%)"),
                                             QStringLiteral("Translate done — 3 block(s) completed."),
                                         };
        QTest::newRow("hu, 3 blocks")
            << QStringLiteral("hu") << 3
            << QStringList{
                   QStringLiteral("Fordítás: 3 blokk — indítás…"),    QStringLiteral("Fordítás… 1/3 blokk (0%)"),
                   QStringLiteral("Fordítás… 1/3 blokk kész (33%)"),  QStringLiteral("Fordítás… 2/3 blokk (33%)"),
                   QStringLiteral("Fordítás… 2/3 blokk kész (66%)"),  QStringLiteral("Fordítás… 3/3 blokk (66%)"),
                   QStringLiteral("Fordítás… 3/3 blokk kész (100%)"), QStringLiteral("Fordítás kész — 3 blokk."),
               };
        QTest::newRow("ru, 1 block") << QStringLiteral("ru") << 1
                                     << QStringList{
                                            QStringLiteral("Перевод: 1 блоков — запуск…"),
                                            QStringLiteral("Перевод… 1/1 блок (0%)"),
                                            QStringLiteral("Перевод… 1/1 готово (100%)"),
                                            QStringLiteral("Перевод готов — 1 блоков."),
                                        };
    }

    void statusAndPercents()
    {
        QFETCH(QString, language);
        QFETCH(int, blocks);
        QFETCH(QStringList, expected);
        // This second reset sets the language, and the run is built only afterwards, so that it
        // works on the model as the reset left it.
        f.reset(language);
        TranslationRun run(model());
        model().setInputText(paragraphs(blocks));

        QVERIFY(translate(run));

        // Comparing the complete list also shows that no status is repeated and that nothing
        // follows the closing line.
        QCOMPARE(f.statuses, expected);
        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(model().stage(), Stage::idle);
        QCOMPARE(model().canonicalBlocks().size(), blocks);
        QStringList translations;
        for (int k = 1; k <= blocks; ++k)
            translations.append(QStringLiteral("Translated paragraph %1.").arg(k));
        QCOMPARE(translationsOf(model()), translations);
        QCOMPARE(model().outputText(), translations.join(QStringLiteral("\n\n")));
        QCOMPARE(model().workingText(), model().outputText());
        // One request per block: neighbouring blocks are not merged into one request, and a good
        // answer causes no retry.
        QCOMPARE(f.backend.requestCount(translatePath), blocks);
    }

    // A stop during block 3 of 5 keeps that block's answer and ends before block 4; a new start
    // sends only blocks 4 and 5, the first of them without context.
    void stopThenResume()
    {
        TranslationRun run(model());
        model().setInputText(paragraphs(5));
        // The third request is already counted when the hook runs, so the stop arrives while block
        // 3 is waiting for its answer. Stopping at a count of 2 would leave block 3 without a
        // translation and shift the expectations below.
        f.onRequest = [this](const FakeBackend::Request &) {
            if (f.backend.requestCount(translatePath) == 3)
                model().stopAll();
        };

        QVERIFY(translate(run));

        // A stop is reported through the same error and status path as a failure, although the
        // stage returns to idle and the finished blocks stay.
        QCOMPARE(model().errorMessage(), QStringLiteral("Translate error: Translate cancelled."));
        QCOMPARE(model().statusLine(), QStringLiteral("Translate failed."));
        QCOMPARE(model().stage(), Stage::idle);
        QCOMPARE(f.backend.requestCount(translatePath), 3);
        const QString first3 = QStringLiteral("Translated paragraph 1.\n\nTranslated paragraph 2.\n\n"
                                              "Translated paragraph 3.");
        QCOMPARE(model().outputText(), first3);
        QCOMPARE(translationsOf(model()),
                 (QStringList{QStringLiteral("Translated paragraph 1."), QStringLiteral("Translated paragraph 2."),
                              QStringLiteral("Translated paragraph 3."), QStringLiteral("<none>"),
                              QStringLiteral("<none>")}));
        // The generation changes when blocks are rebuilt. Remembering it lets the second half
        // prove that the resume kept the old blocks, and with them the three stored translations.
        const quint64 generation = model().canonicalBlocksGeneration();

        // The hook, the recorded requests and the statuses are emptied so that the checks below
        // see the second run alone.
        f.onRequest = {};
        f.backend.clear();
        f.statuses.clear();
        QVERIFY(translate(run));

        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(model().canonicalBlocksGeneration(), generation);  // the same blocks, not rebuilt
        const QList<ReaderModel::TextBlock> blocks = model().canonicalBlocks();
        // The context for block 5 is the output so far, including the three translations of the
        // stopped run. Four sentences of 23 characters and three separators of 2 make 98
        // characters, well under the limit of 600, so it is sent whole.
        const QString context4 = first3 + QStringLiteral("\n\nTranslated paragraph 4.");
        QCOMPARE(requestTexts(f.backend),
                 (QStringList{
                     blocks.at(3).sourceText,
                     onWire(QStringLiteral("CONTEXT (earlier translated excerpt, for style and terminology "
                                           "continuity):\n")
                            + context4 + QStringLiteral("\n\nTEXT TO TRANSLATE (current block):\n")
                            + blocks.at(4).sourceText),
                 }));
        // Progress counts the blocks that were already stored: the resumed run begins at 3/5,
        // which is 60%, and reaches 4/5, which is 80%, after its first answer. The opening line
        // still names all 5 blocks.
        QCOMPARE(f.statuses.mid(0, 3),
                 (QStringList{
                     QStringLiteral("Translate: 5 block(s) — starting…"),
                     QStringLiteral("Translating… block 4/5 in progress (60%)"),
                     QStringLiteral("Translating… block 4/5 done (80%)"),
                 }));
        QCOMPARE(model().outputText(), context4 + QStringLiteral("\n\nTranslated paragraph 5."));
    }

    // The request text by the composition table; the context is the last 600 characters of the
    // output, counted in user-perceived characters (emoji with skin tones and joiners are one).
    void requestComposition_data()
    {
        QTest::addColumn<bool>("legal");
        QTest::addColumn<QString>("firstAnswer");
        QString longAnswer;
        // The loop counts UTF-16 units, where the thumb with its skin tone takes 4 and the family
        // takes 8, though each is one perceived character. The text stays far above 600 by either
        // count, and a context cut by units would come out shorter than expected and might split
        // an emoji.
        for (int i = 0; longAnswer.size() < 2000; ++i)
            longAnswer +=
                QStringLiteral("The court dismisses claim %1 👍🏽 and the family 👨‍👩‍👧 agrees. ")
                    .arg(i);
        QTest::newRow("general, long emoji context") << false << text::trimmed(longAnswer);
        // At 23 characters this answer is shorter than the context limit, so the whole of it must
        // be sent as context.
        QTest::newRow("legal, short context") << true << QStringLiteral("The claim is dismissed.");
        QTest::newRow("legal, long emoji context") << true << text::trimmed(longAnswer);
    }

    void requestComposition()
    {
        QFETCH(bool, legal);
        QFETCH(QString, firstAnswer);
        const QString instruction = QStringLiteral(
            "You are translating a legal/regulatory document. Preserve legal meaning exactly. Keep numbering, "
            "section headers, definitions, references, dates, and monetary amounts. Do not omit clauses. Use "
            "consistent terminology. If a term is defined earlier, keep the same translation.");
        // Guards this copy of the instruction against a slip in editing: a lost or added character
        // fails here with a plain number, before the long request texts are compared.
        QCOMPARE(text::length(instruction), 273);
        model().setLegalModeEnabled(legal);
        model().setInputText(paragraphs(2));
        // The number k is 1 for the first request, so only the first answer is the one under test.
        // The lambda refers to locals of this function, so the run has to be over before the
        // function returns, which the wait below sees to.
        f.translator = [&](int k, const QString &) {
            return chatAnswer(k == 1 ? firstAnswer : QStringLiteral("Second."));
        };
        TranslationRun run(model());

        QVERIFY(translate(run));

        QCOMPARE(model().errorMessage(), QString());
        const QList<ReaderModel::TextBlock> blocks = model().canonicalBlocks();
        // The checks below read the second block and the second request, so fewer than two blocks
        // must stop the test here.
        QVERIFY(blocks.size() >= 2);
        const QStringList sent = requestTexts(f.backend);
        QCOMPARE(sent.size(), blocks.size());
        const QString context = text::suffix(firstAnswer, 600);
        // Checks the expected context itself: 600 perceived characters for the long answer, 23 for
        // the short one.
        QCOMPARE(text::length(context), std::min<qsizetype>(600, text::length(firstAnswer)));
        const QString header = QStringLiteral("TEXT TO TRANSLATE (current block):\n");
        if (legal) {
            // In legal mode the first block already carries the instruction and the header, but no
            // context section, since nothing has been translated yet.
            QCOMPARE(sent.at(0), onWire(instruction + QStringLiteral("\n\n") + header + blocks.at(0).sourceText));
            QCOMPARE(sent.at(1),
                     onWire(instruction + QStringLiteral("\n\nCONTEXT (earlier translated excerpt):\n") + context
                            + QStringLiteral("\n\n") + header + blocks.at(1).sourceText));
        } else {
            // In general mode a block without context is sent bare; the header appears only
            // together with a context that it has to be separated from.
            QCOMPARE(sent.at(0), blocks.at(0).sourceText);
            QCOMPARE(sent.at(1),
                     onWire(QStringLiteral("CONTEXT (earlier translated excerpt, for style and terminology "
                                           "continuity):\n")
                            + context + QStringLiteral("\n\n") + header + blocks.at(1).sourceText));
        }
    }

    // A client failure ends the run and keeps what was stored; a blank answer is one too, since
    // the client gives up on empty output after its validation retries.
    void clientFailureKeepsStoredTranslations_data()
    {
        QTest::addColumn<Reply>("secondReply");
        QTest::addColumn<QString>("error");
        QTest::newRow("HTTP 500") << Reply::text("boom", 500)
                                  << QStringLiteral("Translate error: OpenAI HTTP 500: boom");
        // The error names chunk 1/1 because the block fits one request. The number refers to parts
        // of the block's own text and not to the blocks of the document.
        QTest::newRow("white space only")
            << chatAnswer(QStringLiteral(" \n\t "))
            << QStringLiteral("Translate error: Translation failed validation on chunk 1/1: Empty output");
    }

    void clientFailureKeepsStoredTranslations()
    {
        QFETCH(Reply, secondReply);
        QFETCH(QString, error);
        model().setInputText(paragraphs(3));
        // The switches for the legal hand-off are on, so an empty pending text at the end shows
        // that the failure held it back and not a setting.
        model().setAutoPipelineEnabled(true);
        model().setPipelineWorkingToLegalEnabled(true);
        // Every request after the first gets the second reply, not just request 2. The client's
        // retries of a blank answer therefore meet the same blank answer and end in the expected
        // error.
        f.translator = [&](int k, const QString &) {
            return k == 1 ? chatAnswer(QStringLiteral("Translated paragraph 1.")) : secondReply;
        };
        TranslationRun run(model());

        QVERIFY(translate(run));

        QCOMPARE(model().errorMessage(), error);
        QCOMPARE(model().statusLine(), QStringLiteral("Translate failed."));
        // Block 3 has no translation either, as the run ends at the first block that fails instead
        // of skipping it.
        QCOMPARE(translationsOf(model()),
                 (QStringList{QStringLiteral("Translated paragraph 1."), QStringLiteral("<none>"),
                              QStringLiteral("<none>")}));
        QCOMPARE(model().outputText(), QStringLiteral("Translated paragraph 1."));
        QCOMPARE(model().workingText(), QStringLiteral("Translated paragraph 1."));
        QCOMPARE(model().pendingLegalText(), QString());  // no hand-off after a failure
    }

    // Blocks built from another text are not translated: the start rebuilds them from the text it
    // translates.
    void blocksOfAnotherTextAreRebuilt_data()
    {
        QTest::addColumn<bool>("viaTranscript");
        QTest::newRow("edited input") << false;
        QTest::newRow("transcript taken over") << true;
    }

    void blocksOfAnotherTextAreRebuilt()
    {
        QFETCH(bool, viaTranscript);
        model().setInputText(QStringLiteral("Paragraph 9. Régi szöveg."));
        // Leaves blocks in the model that belong to the old text. If the start used them as they
        // are, the request would carry "Paragraph 9" and not paragraph 1.
        model().rebuildCanonicalBlocks(model().inputText());
        if (viaTranscript) {
            model().setInputText(QString());
            model().setTranscribedText(paragraph(1));
        } else {
            // The white space around the paragraph must not reach the block or the request: both
            // are compared with the bare paragraph below.
            model().setInputText(QStringLiteral("  ") + paragraph(1) + QStringLiteral("\n"));
        }
        TranslationRun run(model());

        QVERIFY(translate(run));

        QCOMPARE(model().canonicalBlocks().size(), 1);
        QCOMPARE(model().canonicalBlocks().first().sourceText, paragraph(1));
        QCOMPARE(requestTexts(f.backend), QStringList{paragraph(1)});
        QCOMPARE(model().outputText(), QStringLiteral("Translated paragraph 1."));
    }

    // Blocks replaced while a request is out: the answer is stored nowhere, the run fails and
    // hands nothing on.
    void blocksReplacedDuringARequest_data()
    {
        QTest::addColumn<QString>("replacement");  // empty: the blocks are cleared
        QTest::newRow("shorter text") << QStringLiteral("Paragraph 7. Egy új dokumentum.");
        // Changes only the case of a letter, so neither the number of blocks nor their lengths
        // give the replacement away. A check that compared only sizes would store the late answer
        // in the wrong text.
        QTest::newRow("text of the same length")
            << paragraphs(3).replace(QStringLiteral("bíróság"), QStringLiteral("Bíróság"));
        QTest::newRow("cleared") << QString();
    }

    void blocksReplacedDuringARequest()
    {
        QFETCH(QString, replacement);
        model().setInputText(paragraphs(3));
        model().setAutoPipelineEnabled(true);
        model().setPipelineWorkingToLegalEnabled(true);
        f.onRequest = [&](const FakeBackend::Request &) {
            // Waits for the second request, so that one answer has been stored by then and the
            // checks can tell kept output from a dropped late answer.
            if (f.backend.requestCount(translatePath) != 2)
                return;
            if (replacement.isEmpty())
                model().clearCanonicalBlocks();
            else
                model().rebuildCanonicalBlocks(replacement);
        };
        TranslationRun run(model());

        QVERIFY(translate(run));

        QCOMPARE(model().errorMessage(), QStringLiteral("Translate error: Text changed during translation."));
        QCOMPARE(model().statusLine(), QStringLiteral("Translate failed."));
        QCOMPARE(f.backend.requestCount(translatePath), 2);
        // Neither the late answer nor the earlier translation of block 1 may turn up in the new
        // blocks. In the cleared case there are no blocks to visit, and the checks around this
        // loop carry the test.
        for (const ReaderModel::TextBlock &block : model().canonicalBlocks())
            QVERIFY(!block.translatedText);
        // The output text outlives the blocks it came from: the first translation stays there, and
        // the late second one is not added.
        QCOMPARE(model().outputText(), QStringLiteral("Translated paragraph 1."));
        QCOMPARE(model().pendingLegalText(), QString());
    }

    // A second start while the run is active is refused before it copies or rebuilds anything.
    void secondStartIsRefusedWithNothingChanged()
    {
        f.reset(QStringLiteral("hu"));
        model().setInputText(paragraphs(2));
        TranslationRun run(model());
        run.startTranslation();
        QVERIFY(model().isTranslating());
        const quint64 generation = model().canonicalBlocksGeneration();
        // Sets up just the state in which an accepted start would copy the transcript into the
        // input and rebuild the blocks. Any such step taken before the refusal would show in the
        // input text or the generation.
        model().setInputText(QString());
        model().setTranscribedText(QStringLiteral("Paragraph 5. Másik átirat."));

        // A separate run object on the same model: the refusal has to hold for the model as a
        // whole and not just for the object that is already running.
        TranslationRun other(model());
        other.startTranslation();

        QCOMPARE(model().statusLine(), QStringLiteral("A fordítás már folyamatban van."));
        QCOMPARE(model().inputText(), QString());
        QCOMPARE(model().canonicalBlocksGeneration(), generation);
        QVERIFY(waitIdle());
        QCOMPARE(model().errorMessage(), QString());
        // Emptying the input does not disturb the active run; it goes on with the blocks built at
        // its start and sends both.
        QCOMPARE(f.backend.requestCount(translatePath), 2);  // the first run alone
        QCOMPARE(model().statusLine(), QStringLiteral("Fordítás kész — 2 blokk."));
    }

    // The end of a run hands on as the pipeline says: the speech run and the working text for the
    // legal side. A half-way start hands nothing on; blocks that are all translated already send
    // nothing and still hand on.
    void handOffs_data()
    {
        QTest::addColumn<bool>("autoPipeline");
        QTest::addColumn<bool>("tts");
        QTest::addColumn<bool>("workingToLegal");
        QTest::addColumn<bool>("handOff");
        QTest::addColumn<bool>("alreadyTranslated");
        QTest::newRow("all on") << true << true << true << true << false;
        QTest::newRow("all on, nothing left to translate") << true << true << true << true << true;
        QTest::newRow("half-way start") << true << true << true << false << false;
        QTest::newRow("pipeline off") << false << true << true << true << false;
        QTest::newRow("speech off") << true << false << true << true << false;
        QTest::newRow("legal off") << true << true << false << true << false;
    }

    void handOffs()
    {
        QFETCH(bool, autoPipeline);
        QFETCH(bool, tts);
        QFETCH(bool, workingToLegal);
        QFETCH(bool, handOff);
        QFETCH(bool, alreadyTranslated);
        model().setInputText(paragraphs(2));
        model().setWorkingText(QStringLiteral("  Earlier working text.\n"));
        // The speech run is declared first, so it is destroyed after the translation run that was
        // given it.
        SpeechRun speech(model());
        TranslationRun run(model(), speech);
        if (alreadyTranslated) {
            // Fills in the translations beforehand, with no hand-off, so no speech has started
            // before the pass under test. That pass overwrote the working text, which is why it is
            // put back before the second start.
            QVERIFY(translate(run, false));
            model().setWorkingText(QStringLiteral("  Earlier working text.\n"));
            f.backend.clear();
            f.statuses.clear();
        }
        model().setAutoPipelineEnabled(autoPipeline);
        model().setPipelineTTSEnabled(tts);
        model().setPipelineWorkingToLegalEnabled(workingToLegal);

        QVERIFY(translate(run, handOff));

        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(f.backend.requestCount(translatePath), alreadyTranslated ? 0 : 2);
        const QString joined = QStringLiteral("Translated paragraph 1.\n\nTranslated paragraph 2.");
        // The output is the same in both cases: with nothing left to send, the earlier
        // translations remain in place.
        QCOMPARE(model().outputText(), joined);
        // Skipped blocks leave the working text alone.
        const QString working = alreadyTranslated ? QStringLiteral("  Earlier working text.\n") : joined;
        QCOMPARE(model().workingText(), working);
        if (alreadyTranslated)
            QCOMPARE(f.statuses.mid(0, 2),
                     (QStringList{QStringLiteral("Translate: 2 block(s) — starting…"),
                                  QStringLiteral("Translate done — 2 block(s) completed.")}));

        const bool spoke = autoPipeline && tts && handOff;
        // Speech needs the pipeline, its own switch and a start that allows hand-off, all at once.
        // It then makes one request per translated block, so two here.
        QCOMPARE(f.backend.requestCount(ttsPath), spoke ? 2 : 0);
        if (spoke) {
            QCOMPARE(pvx::test::spokenText(f.backend.requests(ttsPath).at(1)),
                     QStringLiteral("Translated paragraph 2."));
            // QFileInfo gives size 0 for a missing file, so this one check covers both a file that
            // was not written and one left empty.
            QVERIFY(QFileInfo(model().lastTTSCombinedM4A().toLocalFile()).size() > 0);
            QCOMPARE(model().statusLine(), QStringLiteral("TTS done — 2 part(s) + combined m4a ready."));
        }
        const bool legal = autoPipeline && workingToLegal && handOff;
        // The legal side gets the trimmed working text, not the output. When the blocks were
        // translated already these differ: "  Earlier working text.\n" is handed on as "Earlier
        // working text.", while the output holds the two translations.
        QCOMPARE(model().pendingLegalText(), legal ? text::trimmed(working) : QString());
        QCOMPARE(model().pendingLegalTextSource(), legal ? QStringLiteral("working") : QString());
    }

    // The end-of-run speech start waits for a speech run that is still active instead of being
    // refused, then speaks the fresh translation once that run has ended.
    void speechHandOffWaitsForAnActiveSpeechRun()
    {
        SpeechRun speech(model());
        TranslationRun run(model(), speech);
        model().setAutoPipelineEnabled(true);
        model().setInputText(paragraphs(2));
        // A speech run of the user's is still going when the translation ends.
        QVERIFY(speech.beginRun(QStringLiteral("TTS: 1 part(s) — starting…")));

        run.startTranslation();
        // The usual wait for idle would not do here: the speech run stays active until the test
        // ends it, so that wait would run into its time limit.
        QVERIFY(QTest::qWaitFor([&] { return !model().isTranslating(); }, runTimeoutMs));
        // Gives a speech start that may be queued its chance to run, so that the zero below means
        // it is really waiting and has not just been missed.
        QCoreApplication::processEvents();

        QCOMPARE(f.backend.requestCount(ttsPath), 0);
        QVERIFY(!f.statuses.contains(QStringLiteral("TTS is already running.")));
        QCOMPARE(model().statusLine(), QStringLiteral("Translate done — 2 block(s) completed."));

        speech.endTTSRun();
        // Checked before the event loop turns, so ending the old run must itself start the new
        // one. Otherwise the following wait could find the model idle at once and return before
        // anything was spoken.
        QVERIFY(model().isTTSRunning());  // the waiting start went ahead at once
        QVERIFY(waitIdle());
        QCOMPARE(model().errorMessage(), QString());
        QStringList spoken;
        for (const FakeBackend::Request &request : f.backend.requests(ttsPath))
            spoken.append(pvx::test::spokenText(request));
        // The text spoken is the finished translation, one request for each block and in block
        // order, although the start was held back.
        QCOMPARE(spoken,
                 (QStringList{QStringLiteral("Translated paragraph 1."), QStringLiteral("Translated paragraph 2.")}));
        QCOMPARE(model().lastTTSM4AParts().size(), 2);
        QCOMPARE(model().stage(), Stage::idle);
    }
};

PVX_GUILESS_TEST_MAIN(TestTranslationRun)

} // namespace tst_TranslationRun

#include "tst_TranslationRun.moc"
