/*
 * Runs whole analyses against a fake Claude backend, a small legal database built from fixture
 * rows, and a ProposalState whose checkpoint file lies in a temporary directory. Backend and
 * database are made once, while prompts, settings, state and run are rebuilt before each test. A
 * test sets its input with prepare, starts the run, and then compares the state, the recorded
 * status steps, the cache, the checkpoint file and the number of requests. Those numbers rest on
 * one rule: two opening requests, then one for each paragraph in each selected jurisdiction.
 */
#include "AnalysisTestSupport.h"
#include "common/Animations.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/AnalysisCacheKey.h"
#include "proposal/ProposalState.h"
#include "proposal/ResponseSuggestions.h"
#include "proposal/analysis/AnalysisRun.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AnalysisRun {

using pvx::AnalysisRun;
using pvx::ExtractedLegalParagraph;
using pvx::LegalAnalysisCheckpoint;
using pvx::LegalCaseType;
using pvx::LegalJurisdiction;
using pvx::LegalPositionMode;
using pvx::ProposalState;
using pvx::test::FakeBackend;
using pvx::test::FixtureParagraph;

namespace {

const QString kClaudePath = QStringLiteral("/api/claude");
// Cites three made-up provisions.
const QString kCitingText =
    QStringLiteral("  A Ptk. 6:519. § szerint, a Ptk. 6:520. § alapján és a Ptk. 6:521. § értelmében kérem.\n");
// Cites nothing; the case-type search finds the one row with an administrative keyword.
const QString kPlainText = QStringLiteral("Kérem a döntés felülvizsgálatát.");
// The standing reply for requests that have no queued one. It also answers the two opening
// requests, although it carries none of the fields that finishAndCache puts into a classification
// reply, and the run must still go through to its end.
const QString kChooseFirst = QStringLiteral("{\"best_index\": 1, \"is_relevant\": true}");

// The row texts share words on purpose: a foreign row has to match the text of each Hungarian row,
// or the matching would have no candidate to offer and the request counts would change.
QList<FixtureParagraph> fixtureParagraphs()
{
    // The numbers are those cited in kCitingText, so i = 519 gives section 6:519 with the title
    // "Próba 519".
    QList<FixtureParagraph> rows;
    for (int i = 519; i <= 521; ++i)
        rows.append({"HU", "Ptk", QStringLiteral("6:%1").arg(i), QStringLiteral("Próba %1").arg(i),
                     QStringLiteral("kertkapu zárása")});
    // The only row that the case-type search returns for kPlainText; selectionChangedMidRun
    // expects it back as "Ákr 112".
    rows.append({"HU", "Ákr", "112", QStringLiteral("Próba jogorvoslat"), QStringLiteral("jogorvoslat kertkapu")});
    // The rows of the other jurisdictions hold the words of every Hungarian source text.
    rows.append({"DE", "BGB", "903", QStringLiteral("Tor"), QStringLiteral("kertkapu zárása jogorvoslat német")});
    rows.append({"US", "UCC-A1", "2-201", QStringLiteral("Gate"), QStringLiteral("kertkapu zárása jogorvoslat ucc")});
    // Longer than an international row keeps, so the AI's choice (whole) and the row (cut) differ.
    rows.append({"INT", "EU-KAPU", "Article 7", QStringLiteral("Nemzetközi kapu"),
                 QStringLiteral("kertkapu zárása jogorvoslat nemzetközi ") + QString(450, u'x')});
    return rows;
}

// Wraps the text as the model's answer inside a Claude reply body. In these tests the text is JSON
// itself, so the run has to unpack two layers.
FakeBackend::Reply claude(const QString &text)
{
    FakeBackend::Reply reply;
    reply.body = pvx::test::claudeReplyBody(text);
    return reply;
}

using Step = QPair<QString, double>;

}  // namespace

class TestAnalysisRun : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    QTemporaryDir m_dir;
    // Declared after m_dir and therefore destroyed before it, so the database object is gone when
    // the temporary directory is removed.
    std::unique_ptr<pvx::LegalDatabaseService> m_database;
    std::unique_ptr<pvx::test::TestPrompts> m_prompts;
    std::unique_ptr<pvx::UserDefaults> m_defaults;
    std::unique_ptr<ProposalState> m_state;
    std::unique_ptr<AnalysisRun> m_run;
    // Filled by the connection made in init, one entry for each status change, so its order is the
    // order in which the run reported its progress.
    QList<Step> m_steps;
    int m_failAt = 0;  // 1-based Claude request that gets an error status; 0: none

    // The state is built with this path and the tests read, write and remove the same file, which
    // is how they see what a run left behind.
    QString checkpointPath() const { return m_dir.filePath(QStringLiteral("legalCheckpoint.json")); }

    // With the default of germany alone each paragraph costs one request, so a fresh run over
    // kCitingText takes 2 + 3 = 5.
    void prepare(const QString &text, const QSet<LegalJurisdiction> &jurisdictions = {LegalJurisdiction::germany})
    {
        m_state->setDocumentText(text);
        m_state->setSelectedJurisdictions(jurisdictions);
    }

    // Starts the analysis and waits for the run's end.
    bool analyse()
    {
        // The spy has to exist before the start, or an end signalled from within startAnalysis
        // would go unrecorded.
        QSignalSpy ended(m_run.get(), &AnalysisRun::analysisEnded);
        m_run->startAnalysis();
        // A run answered from the cache is already over here. Waiting would then fail, because
        // QSignalSpy::wait counts only signals that arrive while it waits.
        if (!m_state->isAnalyzing())
            return true;
        // True means that the run ended, not that it succeeded: a run stopped by an error status
        // returns true as well, so callers check errorMessage themselves. False means that 20
        // seconds passed or that the state still reports an analysis.
        return ended.wait(20000) && !m_state->isAnalyzing();
    }

    QStringList codes() const
    {
        QStringList list;
        for (const ExtractedLegalParagraph &paragraph : m_state->extractedParagraphs())
            list.append(paragraph.code);
        return list;
    }

private Q_SLOTS:
    void initTestCase()
    {
        pvx::Animations::setEnabled(false);
        QVERIFY(m_backend.start());
        pvx::test::useClaudeBackend(m_backend, QStringLiteral("tst_AnalysisRun"));
        QVERIFY(m_dir.isValid());
        const QString path = pvx::test::buildLegalDatabase(m_dir, fixtureParagraphs());
        QVERIFY(!path.isEmpty());
        m_database = std::make_unique<pvx::LegalDatabaseService>(pvx::LegalDatabaseService::openReadOnly(path));
        // Connected once, as the backend lasts for all tests; m_failAt switches it on. It relies
        // on the signal coming after the request is counted and before its reply is picked. With
        // m_failAt = 5, four requests get their normal replies and the fifth takes the queued 529.
        connect(&m_backend, &FakeBackend::requestReceived, this, [this](const FakeBackend::Request &request) {
            if (m_failAt > 0 && request.path == kClaudePath && m_backend.requestCount(kClaudePath) == m_failAt)
                m_backend.enqueueReply(kClaudePath, FakeBackend::Reply::text(QByteArrayLiteral("overloaded"), 529));
        });
    }

    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the state, steps or request counts of the one before.
    void init()
    {
        // Clearing comes first, since the standing reply has to be in place afterwards. It also
        // restarts the request counts that the tests compare and that the failure hook reads.
        m_backend.clear();
        m_backend.setReply(kClaudePath, claude(kChooseFirst));
        m_failAt = 0;
        // Removed before the state is built on this path, so a checkpoint left by an earlier test
        // cannot be resumed by this one.
        QFile::remove(checkpointPath());
        m_prompts = std::make_unique<pvx::test::TestPrompts>();
        m_defaults = std::make_unique<pvx::UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_state = std::make_unique<ProposalState>(*m_defaults, checkpointPath());
        m_run = std::make_unique<AnalysisRun>(*m_state, m_prompts->manager(), *m_database);
        // Without a pause between the matches the runs over three paragraphs end quickly, well
        // within the limit in analyse.
        m_run->setMatchingPause(std::chrono::milliseconds(0));
        m_steps.clear();
        // Text and progress are both read at the moment of the signal, so a step pairs a status
        // with the progress shown next to it. The connection ends with the state, which is why
        // init makes it anew each time.
        connect(m_state.get(), &ProposalState::analysisStatusChanged, this, [this] {
            m_steps.append({m_state->analysisStatus(), m_state->analysisProgress()});
        });
    }

    // Torn down in the reverse order of creation: the run was built from the state and the
    // prompts, and the state from the settings. After stateDestroyedMidRun the state pointer is
    // already null, and resetting it again does nothing.
    void cleanup()
    {
        m_run.reset();
        m_state.reset();
        m_defaults.reset();
        m_prompts.reset();
    }

    void refusedInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withJurisdiction");
        QTest::addColumn<QString>("message");
        // Each row breaks one condition only, so the message shows which check refused the input:
        // here a jurisdiction is given and the text is mere white space, in the next row it is the
        // other way round.
        QTest::newRow("blank text") << QStringLiteral(" \n\t ") << true << AnalysisRun::noTextMessage;
        QTest::newRow("no jurisdiction") << kCitingText << false << AnalysisRun::noJurisdictionMessage;
    }

    void refusedInput()
    {
        QFETCH(QString, text);
        QFETCH(bool, withJurisdiction);
        QFETCH(QString, message);
        prepare(text, withJurisdiction ? QSet{LegalJurisdiction::germany} : QSet<LegalJurisdiction>{});
        // Started directly and checked without waiting: the refusal has to be complete when
        // startAnalysis returns, with the message set and no request sent.
        m_run->startAnalysis();
        QCOMPARE(m_state->errorMessage(), std::optional<QString>(message));
        QVERIFY(!m_state->isAnalyzing());
        QCOMPARE(m_backend.requestCount(), 0);
    }

    void progressSequence_data()
    {
        // Builds the expected step for paragraph i, counted from 0 but shown from 1. For n = 3 the
        // progress is 0.3, then about 0.517 and 0.733; 0.95 is not reached here, as the step is
        // reported before its paragraph is matched.
        const auto search = [](int i, int n) {
            return Step{QStringLiteral("Keresés: %1/%2 paragrafus – DE, US…").arg(i + 1).arg(n), 0.3 + 0.65 * i / n};
        };
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<int>("requests");

        // The steps common to both rows, reported before any paragraph is matched.
        const QList<Step> head{{"Dokumentum típus azonosítása…", 0.1},
                               {"Dokumentum adatok kinyerése…", 0.15},
                               {"Paragrafus hivatkozások kinyerése…", 0.25}};
        // Three paragraphs in two jurisdictions give 2 + 3 * 2 = 8 requests. The next row has one
        // paragraph and gives 2 + 2 = 4, so the search by case type itself costs no request.
        QTest::newRow("cited paragraphs")
            << kCitingText << head + QList{search(0, 3), search(1, 3), search(2, 3), Step{"Elemzés kész!", 1.0}}
            << 2 + 3 * 2;
        // The bar moves back from 0.35 to 0.3 for the one paragraph of the case-type search.
        QTest::newRow("case-type search") << kPlainText
                                          << head
                + QList{Step{"Nincs explicit hivatkozás — tartalmi keresés…", 0.35}, search(0, 1),
                        Step{"Elemzés kész!", 1.0}}
                                          << 2 + 2;
    }

    // A fresh run with germany and ucc selected: the status follows declaration order.
    void progressSequence()
    {
        QFETCH(QString, text);
        QFETCH(QList<Step>, steps);
        QFETCH(int, requests);
        prepare(text, {LegalJurisdiction::ucc, LegalJurisdiction::germany});
        QVERIFY(analyse());
        // Compared before the loop, which indexes both lists by the expected size; a failed
        // QCOMPARE leaves the function at once.
        QCOMPARE(m_steps.size(), steps.size());
        for (qsizetype i = 0; i < steps.size(); ++i) {
            QCOMPARE(m_steps[i].first, steps[i].first);
            // The progress values come from floating-point division, so they are compared with a
            // tolerance. qFuzzyCompare does not work against zero, but the smallest value here is
            // 0.1.
            QVERIFY2(qFuzzyCompare(m_steps[i].second, steps[i].second), qPrintable(m_steps[i].first));
        }
        QCOMPARE(m_backend.requestCount(kClaudePath), requests);
        QCOMPARE(m_state->errorMessage(), std::nullopt);
        QVERIFY(m_state->analysisComplete());
        QVERIFY(!QFile::exists(checkpointPath()));
        for (const ExtractedLegalParagraph &paragraph : m_state->extractedParagraphs()) {
            // "INT" is present although international was not selected, and the request count
            // above has no share for it: its rows are added without asking the model.
            QCOMPARE(paragraph.matchesByJurisdiction.keys(), (QStringList{"DE", "INT", "US"}));
            QCOMPARE(paragraph.matchesByJurisdiction.value("INT").first().code, QStringLiteral("EU-KAPU Article 7"));
        }
    }

    // With international selected, the AI's choice under "INT" gives way to the international rows.
    void internationalRowsReplaceTheChoice()
    {
        prepare(kCitingText, {LegalJurisdiction::international});
        QVERIFY(analyse());
        // Selecting international still costs one matching request per paragraph, even though the
        // choice it returns is replaced afterwards.
        QCOMPARE(m_backend.requestCount(kClaudePath), 2 + 3);
        QCOMPARE(m_state->extractedParagraphs().size(), 3);
        for (const ExtractedLegalParagraph &paragraph : m_state->extractedParagraphs()) {
            QCOMPARE(paragraph.matchesByJurisdiction.keys(), QStringList{"INT"});
            const QList<pvx::JurisdictionMatch> rows = paragraph.matchesByJurisdiction.value("INT");
            QCOMPARE(rows.size(), 1);
            // The fixture text is 39 + 450 = 489 characters long. A length of 400 therefore shows
            // that the cut row is kept, where the model's choice would have brought the whole
            // text.
            QCOMPARE(pvx::text::length(rows.first().content), 400);
        }
    }

    // Finish values, the cache and a second press with the same input.
    void finishAndCache()
    {
        // A queued reply serves one request, so this one answers the classification and the later
        // requests fall back to kChooseFirst.
        m_backend.enqueueReply(kClaudePath,
                               claude(QStringLiteral("{\"type\": \"felszolitas\", "
                                                     "\"jurisdiction\": \"germany\", \"irat_type\": "
                                                     "\"vegzes\"}")));
        // The selection differs from the jurisdiction in the reply, so the checks below can tell
        // the detected value, which the letter takes over, from the selected one, which the
        // matches follow.
        prepare(kCitingText, {LegalJurisdiction::ucc});
        m_state->setPositionMode(LegalPositionMode::contra);
        // Set beforehand so that the check after the run proves a reset: the finish has to
        // withdraw an earlier confirmation.
        m_state->setSuggestionConfirmed(true);
        QVERIFY(analyse());
        QCOMPARE(m_state->extractedParagraphs().size(), 3);
        QCOMPARE(m_state->activeTab(), ProposalState::ProposalTab::paragraphs);
        QVERIFY(m_state->showSuggestionBanner());
        QVERIFY(!m_state->suggestionConfirmed());
        QVERIFY(!m_state->suggestedResponses().isEmpty());
        QCOMPARE(m_state->selectedResponse(), m_state->suggestedResponses().first());
        QCOMPARE(m_state->detectedJurisdiction(), LegalJurisdiction::germany);
        QCOMPARE(m_state->detectedIratType(), pvx::DocumentIratType::vegzes);
        QCOMPARE(m_state->letterDocument().jurisdiction, LegalJurisdiction::germany);
        QCOMPARE(m_state->suggestedResponses(),
                 pvx::suggestedResponses(pvx::DocumentIratType::vegzes, LegalCaseType::administrative,
                                         LegalPositionMode::contra));
        QCOMPARE(m_state->resumeCheckpoint(), std::nullopt);
        // Nothing in the input has changed since the start, so the key computed now equals the one
        // under which the run stored its result.
        const QString key = m_state->currentCacheKey();
        QVERIFY(m_state->analysisCache().contains(key));
        for (const ExtractedLegalParagraph &paragraph : m_state->extractedParagraphs())
            QCOMPARE(paragraph.matchesByJurisdiction.value("US").first().matchType, LegalPositionMode::contra);

        // The same input again: answered from the cache, without any request.
        const int requests = m_backend.requestCount();
        // Result and completion flag are wiped first, so the checks below can pass only if the
        // second press brings both back.
        m_state->setExtractedParagraphs({});
        m_state->setAnalysisComplete(false);
        QVERIFY(analyse());
        QCOMPARE(m_backend.requestCount(), requests);
        QCOMPARE(m_state->extractedParagraphs().size(), 3);
        // The same id as in the cached entry shows that the stored paragraphs came back, not a
        // fresh extraction that merely looks alike.
        QCOMPARE(m_state->extractedParagraphs().first().id, m_state->analysisCache().value(key).first().id);
        QVERIFY(m_state->analysisComplete());
    }

    void failureAndResume_data()
    {
        QTest::addColumn<int>("failingRequest");
        QTest::addColumn<int>("finishedBefore");
        // Requests 1 and 2 classify and read the parties; 3, 4, 5 match the paragraphs.
        QTest::newRow("third paragraph") << 5 << 2;
        // Finished paragraphs are the failing request minus 3, so request 3 leaves none. Request 1
        // fails before any paragraph is looked for; both rows therefore expect no checkpoint.
        QTest::newRow("first paragraph") << 3 << 0;
        QTest::newRow("classification") << 1 << 0;
    }

    // Works in two phases: a run that fails at the given request, then a second press on the same
    // state with the backend answering normally again.
    void failureAndResume()
    {
        QFETCH(int, failingRequest);
        QFETCH(int, finishedBefore);
        prepare(kCitingText);
        m_state->setUserExtraReferences({QStringLiteral("Saját hivatkozás")});
        m_failAt = failingRequest;
        QVERIFY(analyse());
        // An absent message becomes an empty string, which fails the prefix check, instead of an
        // access to an empty optional.
        QVERIFY(m_state->errorMessage().value_or(QString()).startsWith(AnalysisRun::errorPrefix));
        QVERIFY(!m_state->analysisComplete());
        QCOMPARE(m_state->extractedParagraphs().size(), finishedBefore);
        // An unfinished result must not enter the cache, or the next press would be answered from
        // it with paragraphs missing.
        QCOMPARE(m_state->analysisCache().size(), 0);
        const std::optional<LegalAnalysisCheckpoint> saved = LegalAnalysisCheckpoint::read(checkpointPath());
        // A checkpoint is written only when at least one paragraph is finished; otherwise there is
        // nothing to resume.
        QCOMPARE(saved.has_value(), finishedBefore > 0);
        if (saved) {
            QCOMPARE(saved->fromIndex, finishedBefore);
            QCOMPARE(saved->totalCount, 3);
            QCOMPARE(saved->cacheKey, m_state->currentCacheKey());
            // kCitingText starts with blanks and ends with a line break, so this shows that the
            // checkpoint holds the trimmed text.
            QCOMPARE(saved->documentText, kCitingText.trimmed());
        }

        // The next press with the same input resumes after the finished paragraphs, keeping what
        // the user entered meanwhile; without a checkpoint it starts afresh and clears it.
        m_failAt = 0;
        m_backend.clear();
        m_backend.setReply(kClaudePath, claude(kChooseFirst));
        // The status is emptied before the steps are cleared, so a change signalled by this very
        // call is dropped and the first recorded step belongs to the second run.
        m_state->setAnalysisStatus(QString());
        m_steps.clear();
        m_state->setUserExtraReferences({QStringLiteral("Saját hivatkozás")});
        QVERIFY(analyse());
        QCOMPARE(m_state->errorMessage(), std::nullopt);
        QCOMPARE(m_state->extractedParagraphs().size(), 3);
        if (finishedBefore > 0) {
            QCOMPARE(m_steps.first().first, QStringLiteral("Folytatás: 2/3 bekezdés kész…"));
            // Resuming skips the two opening requests and the two finished paragraphs, leaving one
            // request for the third. The fresh start in the other branch needs all 2 + 3 = 5.
            QCOMPARE(m_backend.requestCount(kClaudePath), 1);
            QCOMPARE(m_state->userExtraReferences(), QStringList{"Saját hivatkozás"});
        } else {
            QCOMPARE(m_steps.first().first, QStringLiteral("Dokumentum típus azonosítása…"));
            QCOMPARE(m_backend.requestCount(kClaudePath), 5);
            // A fresh start resets the extra references to a single empty entry, in contrast to
            // the resumed run above.
            QCOMPARE(m_state->userExtraReferences(), QStringList{QString()});
        }
        QVERIFY(!QFile::exists(checkpointPath()));
    }

    // A checkpoint with every paragraph finished: only the resume status and the end.
    void resumeWithEverythingFinished()
    {
        prepare(kCitingText);
        LegalAnalysisCheckpoint checkpoint;
        // Taken after prepare, because the key depends on the input; a checkpoint is resumed only
        // if its key equals that of the current input.
        checkpoint.cacheKey = m_state->currentCacheKey();
        checkpoint.paragraphs = {ExtractedLegalParagraph{}, ExtractedLegalParagraph{}};
        checkpoint.paragraphs[0].code = QStringLiteral("A");
        checkpoint.paragraphs[1].code = QStringLiteral("B");
        checkpoint.fromIndex = 2;
        checkpoint.totalCount = 2;
        // Neither name is known, so restoring must fall back to unknown and egyeb, as checked
        // below, and not refuse the checkpoint.
        checkpoint.detectedDocType = QStringLiteral("nincs ilyen");
        checkpoint.detectedIratType = QStringLiteral("nincs ilyen");
        checkpoint.detectedJurisdiction = LegalJurisdiction::poland;
        checkpoint.senderName = QStringLiteral("Feladó");
        QVERIFY(checkpoint.save(checkpointPath()));
        QVERIFY(analyse());
        // The progress fits the formula of the search steps with all paragraphs done: 0.3 + 0.65 *
        // 2 / 2 = 0.95.
        QCOMPARE(m_steps, (QList<Step>{{"Folytatás: 2/2 bekezdés kész…", 0.95}, {"Elemzés kész!", 1.0}}));
        QCOMPARE(m_backend.requestCount(), 0);
        QCOMPARE(codes(), (QStringList{"A", "B"}));
        QCOMPARE(m_state->detectedJurisdiction(), LegalJurisdiction::poland);
        QCOMPARE(m_state->detectedDocType(), pvx::ProposalDocumentType::unknown);
        QCOMPARE(m_state->detectedIratType(), pvx::DocumentIratType::egyeb);
        QCOMPARE(m_state->letterDocument().senderName, QStringLiteral("Feladó"));
        QCOMPARE(m_state->letterDocument().jurisdiction, LegalJurisdiction::poland);
        QVERIFY(!QFile::exists(checkpointPath()));
    }

    // No paragraph found: the message, and an older checkpoint of other input stays untouched.
    void noParagraphs()
    {
        LegalAnalysisCheckpoint other;
        other.cacheKey = QStringLiteral("más");
        other.paragraphs = {ExtractedLegalParagraph{}};
        other.fromIndex = 1;
        other.totalCount = 1;
        QVERIFY(other.save(checkpointPath()));
        QFile file(checkpointPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are kept for a comparison after the run, which would also reveal a checkpoint
        // rewritten with changed content.
        const QByteArray before = file.readAll();
        file.close();

        prepare(QStringLiteral("Semmi ilyen nincs benne."));
        // The text cites nothing, and with this case type the search by content finds none of the
        // fixture rows either, so both ways to a paragraph fail.
        m_state->setSelectedCaseType(LegalCaseType::inheritance);
        QVERIFY(analyse());
        QCOMPARE(m_state->errorMessage(), std::optional<QString>(AnalysisRun::noParagraphsMessage));
        QVERIFY(!m_state->analysisComplete());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // The selection changed while the run waits for its first request: the run keeps the case
    // type (of the search) and the jurisdictions of its key, and the result goes into the cache
    // under that key only.
    void selectionChangedMidRun()
    {
        prepare(kPlainText, {LegalJurisdiction::germany});
        // Computed before the selection changes, since currentCacheKey follows the state and would
        // give another key afterwards.
        const QString key = m_state->currentCacheKey();
        // The delay of 200 ms on the first reply opens the gap in which the test changes the
        // selection.
        m_backend.enqueueReply(kClaudePath, [] {
            FakeBackend::Reply reply = claude(QStringLiteral("{}"));
            reply.delayMs = 200;
            return reply;
        }());
        QSignalSpy ended(m_run.get(), &AnalysisRun::analysisEnded);
        m_run->startAnalysis();
        // Makes sure that the run has begun and its first request is out; a change made earlier
        // could still count as input of the run.
        QVERIFY(m_backend.waitForRequests(1));
        m_state->setSelectedJurisdictions({LegalJurisdiction::ucc});
        m_state->setSelectedCaseType(LegalCaseType::inheritance);
        QVERIFY(ended.wait(20000));
        QCOMPARE(m_state->errorMessage(), std::nullopt);
        QCOMPARE(m_state->analysisCache().keys(), QStringList{key});
        // This paragraph comes from the administrative search, so the switch to inheritance had no
        // effect. The matches below likewise hold "DE" and no "US".
        QCOMPARE(codes(), QStringList{"Ákr 112"});
        for (const ExtractedLegalParagraph &paragraph : m_state->extractedParagraphs())
            QCOMPARE(paragraph.matchesByJurisdiction.keys(), (QStringList{"DE", "INT"}));
    }

    // The position changed during the run: the result is shown but not cached.
    void positionChangedMidRun()
    {
        prepare(kCitingText);
        m_backend.enqueueReply(kClaudePath, [] {
            FakeBackend::Reply reply = claude(QStringLiteral("{}"));
            reply.delayMs = 200;
            return reply;
        }());
        QSignalSpy ended(m_run.get(), &AnalysisRun::analysisEnded);
        m_run->startAnalysis();
        QVERIFY(m_backend.waitForRequests(1));
        m_state->setPositionMode(LegalPositionMode::contra);
        QVERIFY(ended.wait(20000));
        QVERIFY(m_state->analysisComplete());
        QCOMPARE(m_state->extractedParagraphs().size(), 3);
        // Unlike the change of selection in the test above, this one keeps the finished result out
        // of the cache altogether.
        QVERIFY(m_state->analysisCache().isEmpty());
    }

    // The state goes away while a request is under way: the task ends without touching it.
    void stateDestroyedMidRun()
    {
        prepare(kCitingText);
        m_backend.enqueueReply(kClaudePath, [] {
            FakeBackend::Reply reply = claude(QStringLiteral("{}"));
            reply.delayMs = 100;
            return reply;
        }());
        QSignalSpy ended(m_run.get(), &AnalysisRun::analysisEnded);
        m_run->startAnalysis();
        QVERIFY(m_backend.waitForRequests(1));
        // Destroyed while the first reply is still held back, so the run resumes with its state
        // already gone.
        m_state.reset();
        // The run object outlives the state and must still signal its end. The single request
        // counted below shows that it stopped at the first reply and did not go on to the second
        // request.
        QVERIFY(ended.wait(20000));
        QCOMPARE(m_backend.requestCount(kClaudePath), 1);
        QVERIFY(!QFile::exists(checkpointPath()));
    }
};

PVX_GUILESS_TEST_MAIN(TestAnalysisRun)

} // namespace tst_AnalysisRun

#include "tst_AnalysisRun.moc"
