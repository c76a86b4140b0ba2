/*
 * Exercises the card's state object against a real reader pipeline whose speech backend and audio
 * players are fakes, and checks what reaches the backend, the model and the file dialogs. init()
 * builds a new pipeline and state over a reset model before each test and data row. A test then
 * fills the model directly, triggers the action through the state and compares the model
 * afterwards. Speech runs and open panels finish later on the event loop, so those tests wait for
 * a condition before comparing, while saving and cancelling are checked straight after the call.
 * Dialog answers are queued before the action that asks for them.
 */
#include "../reader/ReaderRunFixture.h"
#include "mainwindow/MediokonverzioCardState.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"
#include "support/FakeAudioPlayback.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MediokonverzioCardState {

using namespace pvx;
using State = MediokonverzioCardState;
using Source = State::TTSSource;
using Scope = State::TTSScope;
using pvx::test::paragraph;
using pvx::test::paragraphs;

namespace {

// An upper bound, not a delay: qWaitFor returns as soon as its condition holds, so only a run that
// hangs costs the full 60 seconds.
const int runTimeoutMs = 60000;

// A translation per block; a null text leaves the block untranslated.
using Translations = QStringList;

// A file that cannot be opened gives the same empty array as an empty file. Comparing the result
// with non-empty expected bytes therefore fails in both cases.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. A short write counts as failure, and the destructor closes the
// file on return, so the bytes are flushed before the code under test reads them.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name. Helpers stay outside the slots section so that they are not run
// as tests.
class TestMediokonverzioCardState : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the fixture with its model outlives the pipeline
    // and the state built on it. Keep this declaration order.
    test::ReaderRunFixture f;
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    std::unique_ptr<State> m_state;

    ReaderModel &model() { return *f.model; }

    // Takes the objects down from the top: the state refers to the pipeline and the pipeline to
    // the model, so both must be gone before the fixture resets the model. Tests that need another
    // interface language call this again after init() has already built an English set; anything
    // put into the model before that call is lost.
    void fresh(const QString &language = QStringLiteral("en"))
    {
        m_state.reset();
        m_pipeline.reset();
        f.reset(language);
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        m_state = std::make_unique<State>(*m_pipeline);
    }

    // Lists the texts in the order of the backend's speech requests. The tests compare the whole
    // list, so they count on a reset backend holding no requests from an earlier row.
    QStringList spoken() const
    {
        QStringList texts;
        for (const test::FakeBackend::Request &request : f.backend.requests(test::ttsPath))
            texts.append(test::spokenText(request));
        return texts;
    }

    // Keeps the optional as it is, so a block without a translation (no value) stays distinct from
    // one whose translation is an empty string.
    QList<std::optional<QString>> translationsOfBlocks()
    {
        QList<std::optional<QString>> list;
        for (const ReaderModel::TextBlock &block : model().canonicalBlocks())
            list.append(block.translatedText);
        return list;
    }

private Q_SLOTS:
    // Runs once before the first test; if the fixture cannot be set up, Qt Test runs none of the
    // tests.
    void initTestCase() { QVERIFY(f.setUp(QStringLiteral("tst_MediokonverzioCardState"))); }

    void init() { fresh(); }

    // Releases the last test's state and pipeline here, in the order fresh() uses, instead of
    // leaving them to the destructor.
    void cleanupTestCase()
    {
        m_state.reset();
        m_pipeline.reset();
    }

    // Pins the raw forms of the enums. Tabs are numbers and values just outside the range, -1 and
    // 3, give no tab. Sources are strings that must survive a round trip; the list fixes both
    // spelling and order. Matching is case-sensitive: "out" is a source, "Out" is not.
    void rawValues()
    {
        QCOMPARE(State::toRaw(State::MKTab::tts), 2);
        QCOMPARE(State::mkTabFromRaw(0), std::optional(State::MKTab::transcribe));
        QCOMPARE(State::mkTabFromRaw(1), std::optional(State::MKTab::translate));
        QVERIFY(!State::mkTabFromRaw(3));
        QVERIFY(!State::mkTabFromRaw(-1));
        QStringList raws;
        for (Source source : State::allTTSSources()) {
            raws << State::toRaw(source);
            QCOMPARE(State::ttsSourceFromRaw(State::toRaw(source)), std::optional(source));
        }
        QCOMPARE(raws,
                 (QStringList{QStringLiteral("transcribed"), QStringLiteral("out"), QStringLiteral("inText"),
                              QStringLiteral("working")}));
        QVERIFY(!State::ttsSourceFromRaw(u"Out"));
        QVERIFY(!State::ttsSourceFromRaw(u""));
    }

    void initialStateAndScopeView()
    {
        QCOMPARE(m_state->activeTab(), State::MKTab::transcribe);
        QCOMPARE(m_state->ttsSource(), Source::out);
        QCOMPARE(m_state->ttsScope(), Scope::all);
        QCOMPARE(m_state->ttsPartIndex(), 0);
        QCOMPARE(m_state->ttsScopeIndex(), 0);
        // Any written index but 0 selects the single-block scope, so 5 and -1 both read back as 1.
        // The 0 comes last so that it has to switch back from a scope the earlier values changed.
        for (const auto &[written, scope] :
             {std::pair{1, Scope::part}, {5, Scope::part}, {-1, Scope::part}, {0, Scope::all}}) {
            m_state->setTtsScopeIndex(written);
            QCOMPARE(m_state->ttsScope(), scope);
            QCOMPARE(m_state->ttsScopeIndex(), scope == Scope::all ? 0 : 1);
        }
        // The stepper's range follows the blocks: 0 to 0 without any.
        QCOMPARE(m_state->ttsPartMaximum(), 0);
        model().rebuildCanonicalBlocks(paragraphs(3));
        // The maximum is an index, not a count: three paragraphs give three blocks, numbered 0 to
        // 2.
        QCOMPARE(m_state->ttsPartMaximum(), 2);
    }

    // What the speech run receives, and the working text afterwards, for each source, scope and
    // state of the blocks. A translated document no longer overrides the chosen text, and speaking
    // one block leaves the working text and the blocks alone.
    void speak_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<Scope>("scope");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("transcribed");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("working");
        QTest::addColumn<Translations>("translations");  // empty: no blocks
        QTest::addColumn<QStringList>("expectedSpoken");
        QTest::addColumn<QString>("expectedWorking");
        QTest::addColumn<QString>("expectedError");

        const QString working = QStringLiteral("Munkaszöveg.");
        // Three null texts mean three blocks without a translation. That differs from
        // Translations{}, which makes speak() build no blocks at all.
        const Translations none{QString(), QString(), QString()};
        const Translations all{QStringLiteral("One."), QStringLiteral("Two."), QStringLiteral("Three.")};

        QTest::newRow("out, whole text, blocks untranslated")
            << Source::out << Scope::all << 0 << QString() << QStringLiteral("Kimenet.") << working << none
            << QStringList{QStringLiteral("Kimenet.")} << QStringLiteral("Kimenet.") << QString();
        QTest::newRow("out, whole text, blocks translated")
            << Source::out << Scope::all << 0 << QString() << QStringLiteral("Kimenet.") << working << all
            << QStringList{QStringLiteral("Kimenet.")} << QStringLiteral("Kimenet.") << QString();
        // An output of length zero falls back to the working text, even though translated blocks
        // are present. The whitespace-only output further down takes a different path and ends
        // with the blocks being read.
        QTest::newRow("out empty: the working text")
            << Source::out << Scope::all << 0 << QStringLiteral("Átirat.") << QString() << working << all
            << QStringList{working} << working << QString();
        // Trimming affects only what is sent to the backend; the working text receives the source
        // with its leading spaces and final newline.
        QTest::newRow("transcribed, untrimmed into the working text")
            << Source::transcribed << Scope::all << 0 << QStringLiteral("  Átirat.\n") << QStringLiteral("Kimenet.")
            << working << all << QStringList{QStringLiteral("Átirat.")} << QStringLiteral("  Átirat.\n") << QString();
        // The two paragraphs go out as two requests, while the working text keeps them as one.
        QTest::newRow("transcribed, long text in pieces")
            << Source::transcribed << Scope::all << 0 << paragraphs(2) << QString() << working << Translations{}
            << QStringList{paragraph(1), paragraph(2)} << paragraphs(2) << QString();
        QTest::newRow("out blank: the translated blocks")
            << Source::out << Scope::all << 0 << QString() << QStringLiteral("  \n") << working << all << all << working
            << QString();
        // The transcription and the output are both filled here, yet neither stands in for the
        // empty source that was chosen.
        QTest::newRow("working empty, nothing translated: refused")
            << Source::working << Scope::all << 0 << QStringLiteral("Átirat.") << QStringLiteral("Kimenet.")
            << QString() << none << QStringList{} << QString()
            << QStringLiteral("Nothing to speak (no translated blocks, workingText empty).");
        QTest::newRow("working empty, blocks translated")
            << Source::working << Scope::all << 0 << QString() << QString() << QString() << all << all << QString()
            << QString();
        // Index 7 is limited to 2, the last of three blocks, and since that block has no
        // translation its own text, paragraph(3), is spoken. The working text is not replaced by
        // the output, unlike in whole-text scope.
        QTest::newRow("one block, index 7 of 3 clamped")
            << Source::out << Scope::part << 7 << QString() << QStringLiteral("Kimenet.") << working << none
            << QStringList{paragraph(3)} << working << QString();
        QTest::newRow("one block takes the translation whatever the source")
            << Source::transcribed << Scope::part << 1 << QStringLiteral("Átirat.") << QString() << working << all
            << QStringList{QStringLiteral("Two.")} << working << QString();
        QTest::newRow("one block without blocks")
            << Source::out << Scope::part << 0 << QString() << QStringLiteral("Kimenet.") << working << Translations{}
            << QStringList{} << working << QStringLiteral("No blocks available. Run translate / import first.");
        // QStringLiteral("") is empty but not null, so speak() does store it as the translation of
        // block 0. A stored empty translation is not replaced by the block's original text; the
        // run is refused instead.
        QTest::newRow("one block with an empty translation")
            << Source::out << Scope::part << 0 << QString() << QString() << working
            << Translations{QStringLiteral(""), QString(), QString()} << QStringList{} << working
            << QStringLiteral("Selected part is empty.");
    }

    void speak()
    {
        QFETCH(Source, source);
        QFETCH(Scope, scope);
        QFETCH(int, index);
        QFETCH(QString, transcribed);
        QFETCH(QString, output);
        QFETCH(QString, working);
        QFETCH(Translations, translations);
        QFETCH(QStringList, expectedSpoken);
        QFETCH(QString, expectedWorking);
        QFETCH(QString, expectedError);

        model().setTranscribedText(transcribed);
        model().setOutputText(output);
        model().setWorkingText(working);
        if (!translations.isEmpty()) {
            // As many paragraphs as translations, so that translation i belongs to block i.
            model().rebuildCanonicalBlocks(paragraphs(int(translations.size())));
            for (qsizetype i = 0; i < translations.size(); ++i) {
                if (!translations.at(i).isNull())
                    model().setBlockTranslation(i, translations.at(i));
            }
        }
        // Both snapshots are taken after the setup and before speaking. The generation is compared
        // as well because a rebuild could produce blocks with equal translations.
        const QList<std::optional<QString>> blocksBefore = translationsOfBlocks();
        const quint64 generation = model().canonicalBlocksGeneration();
        m_state->setTtsSource(source);
        m_state->setTtsScope(scope);
        m_state->setTtsPartIndex(index);

        m_state->speak();
        // In the rows where the request is refused there is no run to wait for, and the condition
        // already holds.
        QVERIFY(QTest::qWaitFor([&] { return !model().isTTSRunning(); }, runTimeoutMs));

        QCOMPARE(spoken(), expectedSpoken);
        QCOMPARE(model().workingText(), expectedWorking);
        QCOMPARE(model().errorMessage(), expectedError);
        // Limiting the index applies only to the block that is read: in the row with index 7 the
        // stored value is still 7 afterwards.
        QCOMPARE(m_state->ttsPartIndex(), index);
        if (!expectedSpoken.isEmpty())
            QVERIFY(QFileInfo(model().lastTTSCombinedM4A().toLocalFile()).size() > 0);
        // The document's blocks and translations stay, and nothing in them is marked spoken unless
        // the run read the blocks themselves.
        QCOMPARE(model().canonicalBlocksGeneration(), generation);
        QCOMPARE(translationsOfBlocks(), blocksBefore);
        // True only when the spoken texts are the full list of translations. Speaking "Two." alone
        // out of three gives false, so even that block must stay unmarked.
        const bool readTheBlocks = !translations.isEmpty() && expectedSpoken == translations;
        for (const ReaderModel::TextBlock &block : model().canonicalBlocks())
            QCOMPARE(block.ttsDone, readTheBlocks);
    }

    // A blank source in whole-text scope leaves the choice to the run: with nothing translated it
    // reads the working text, rebuilding the blocks from it.
    void blankSourceReadsTheWorkingText()
    {
        // One space rather than an empty string, since an empty output would make the state pick
        // the working text itself and the run would have no choice to make.
        model().setOutputText(QStringLiteral(" "));
        model().setWorkingText(QStringLiteral("Munkaszöveg."));
        m_state->speak();
        QVERIFY(QTest::qWaitFor([&] { return !model().isTTSRunning(); }, runTimeoutMs));
        QCOMPARE(spoken(), QStringList{QStringLiteral("Munkaszöveg.")});
        QCOMPARE(model().workingText(), QStringLiteral("Munkaszöveg."));
        // The model started without blocks, so the single block can only come from the
        // one-paragraph working text.
        QCOMPARE(model().canonicalBlocks().size(), 1);
    }

    // A second press while the run is busy is refused by the run's start: one run, one set of
    // requests.
    void secondSpeakWhileBusyIsRefused()
    {
        model().setOutputText(QStringLiteral("Kimenet."));
        m_state->speak();
        // The run is already marked as running when speak() returns. Without this check the second
        // call might come before or after a run and prove nothing.
        QVERIFY(model().isTTSRunning());
        m_state->speak();
        QVERIFY(QTest::qWaitFor([&] { return !model().isTTSRunning(); }, runTimeoutMs));
        QCOMPARE(spoken(), QStringList{QStringLiteral("Kimenet.")});
    }

    void saveCombined_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("combined");     // "" none, "missing" a vanished file, "file" a file
        QTest::addColumn<QString>("destination");  // "" cancelled; "combined" the file itself
        QTest::addColumn<bool>("destinationExists");
        QTest::addColumn<QString>("expectedStatus");
        QTest::addColumn<QString>("expectedError");  // a prefix
        QTest::addColumn<bool>("panelShown");

        // The status line a new model shows in every language used here. Rows that expect it are
        // those where no save is reported.
        const QString ready = QStringLiteral("Kész.");
        QTest::newRow("no file") << QStringLiteral("en") << QString() << QStringLiteral("out.m4a") << false << ready
                                 << QStringLiteral("No TTS file to save.") << false;
        // The model still names a combined file, but nothing exists at that path. The refusal is
        // the same as with no path, and no panel opens.
        QTest::newRow("vanished file") << QStringLiteral("hu") << QStringLiteral("missing") << QStringLiteral("out.m4a")
                                       << false << ready << QStringLiteral("Nincs mentendő TTS fájl.") << false;
        QTest::newRow("cancelled") << QStringLiteral("en") << QStringLiteral("file") << QString() << false << ready
                                   << QString() << true;
        QTest::newRow("new file") << QStringLiteral("en") << QStringLiteral("file") << QStringLiteral("out.m4a")
                                  << false << QStringLiteral("Saved: out.m4a") << QString() << true;
        QTest::newRow("over an existing file")
            << QStringLiteral("en") << QStringLiteral("file") << QStringLiteral("old.m4a") << true
            << QStringLiteral("Saved: old.m4a") << QString() << true;
        // Source and destination are one file here, so a copy that first emptied or removed the
        // destination would lose the audio.
        QTest::newRow("onto the combined file itself")
            << QStringLiteral("en") << QStringLiteral("file") << QStringLiteral("combined") << true
            << QStringLiteral("Saved: tts_combined.m4a") << QString() << true;
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("file") << QStringLiteral("out.m4a") << false
                            << QStringLiteral("Сохранено: out.m4a") << QString() << true;
        QTest::newRow("hu") << QStringLiteral("hu") << QStringLiteral("file") << QStringLiteral("out.m4a") << false
                            << QStringLiteral("Mentve: out.m4a") << QString() << true;
        // Only the start of the message is compared, because the rest depends on the reason for
        // the failure.
        QTest::newRow("folder missing") << QStringLiteral("de") << QStringLiteral("file")
                                        << QStringLiteral("missing/out.m4a") << false << ready
                                        << QStringLiteral("Save failed: ") << true;
    }

    void saveCombined()
    {
        QFETCH(QString, language);
        QFETCH(QString, combined);
        QFETCH(QString, destination);
        QFETCH(bool, destinationExists);
        QFETCH(QString, expectedStatus);
        QFETCH(QString, expectedError);
        QFETCH(bool, panelShown);
        // Must come before the model is given its combined file, since it replaces the English set
        // that init() built.
        fresh(language);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The bytes only need to be recognisable: the test compares them one by one and never
        // plays them, so MP3 data under an .m4a name is enough.
        const QByteArray audio = f.mp3(2);
        const QString combinedPath = dir.filePath(QStringLiteral("run/tts_combined.m4a"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("run")));
        if (!combined.isEmpty())
            model().setLastTTSCombinedM4A(QUrl::fromLocalFile(combinedPath));
        if (combined == QStringLiteral("file"))
            QVERIFY(writeFile(combinedPath, audio));
        // An empty target is the scripted answer for a cancelled panel. For "missing/out.m4a" the
        // folder is deliberately not created.
        const QString target = destination == QStringLiteral("combined") ? combinedPath
            : destination.isEmpty()                                      ? QString()
                                                                         : dir.filePath(destination);
        // The earlier content differs from the audio, so a file that was not replaced shows up.
        // The combined file is skipped, as writing here would destroy the audio just stored in it.
        if (destinationExists && target != combinedPath)
            QVERIFY(writeFile(target, "earlier file"));
        test::ScriptedDialogs dialogs;
        dialogs.saveAnswers.enqueue(target);

        m_state->saveCombinedTTS();

        QCOMPARE(model().statusLine(), expectedStatus);
        // Every string starts with an empty prefix, so the first half alone would accept any
        // message when none is expected. The second half requires that a message is present
        // exactly when one is expected.
        QVERIFY2(model().errorMessage().startsWith(expectedError)
                     && (expectedError.isEmpty() == model().errorMessage().isEmpty()),
                 qPrintable(model().errorMessage()));
        QCOMPARE(dialogs.saveRequests.size(), panelShown ? 1 : 0);
        if (panelShown) {
            QCOMPARE(dialogs.saveRequests.first().suggestedName, QStringLiteral("tts_combined.m4a"));
            QCOMPARE(dialogs.saveRequests.first().nameFilters, QStringList{QStringLiteral("MPEG-4 audio (*.m4a)")});
        }
        // The source must survive every outcome, including a save onto itself.
        if (combined == QStringLiteral("file"))
            QCOMPARE(contents(combinedPath), audio);
        // Any other status line means a save was reported, and then the destination must hold the
        // full audio.
        if (expectedStatus != QStringLiteral("Kész."))
            QCOMPARE(contents(target), audio);
        // No temporary file is left beside the destination.
        if (!target.isEmpty() && QFileInfo(target).absoluteDir().exists()) {
            // Hidden files are included because a temporary name may start with a dot. The missing
            // folder is left out by the condition above, as there is nothing to list.
            const QStringList leftovers =
                QFileInfo(target).absoluteDir().entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
            QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u' ')));
        }
    }

    // A copy that cannot replace the destination leaves it as it was.
    void failedSaveKeepsTheDestination()
    {
        QTemporaryDir dir;
        const QString combinedPath = dir.filePath(QStringLiteral("tts_combined.m4a"));
        QVERIFY(writeFile(combinedPath, f.mp3(1)));
        model().setLastTTSCombinedM4A(QUrl::fromLocalFile(combinedPath));
        // A folder in the destination's place cannot be replaced by a file.
        const QString target = dir.filePath(QStringLiteral("taken.m4a"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.m4a")));
        // The file inside makes the folder non-empty, so it cannot be removed by a plain directory
        // removal, and it shows afterwards whether the content was touched.
        QVERIFY(writeFile(target + QStringLiteral("/inside.txt"), "kept"));
        test::ScriptedDialogs dialogs;
        dialogs.saveAnswers.enqueue(target);

        m_state->saveCombinedTTS();

        QVERIFY2(model().errorMessage().startsWith(QStringLiteral("Save failed: ")),
                 qPrintable(model().errorMessage()));
        QCOMPARE(contents(target + QStringLiteral("/inside.txt")), QByteArray("kept"));
        // Folders are not listed, so "taken.m4a" does not appear. Any stray file would, whatever
        // its name, which makes this stricter than looking for *.part.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("tts_combined.m4a")});
    }

    // Each Cancel raises its own run's flag and nothing else; the next start clears it.
    void cancelSetsOnlyItsFlag_data()
    {
        QTest::addColumn<int>("which");  // 0 transcription, 1 translation, 2 speech
        QTest::newRow("transcription") << 0;
        QTest::newRow("translation") << 1;
        QTest::newRow("speech") << 2;
    }

    void cancelSetsOnlyItsFlag()
    {
        QFETCH(int, which);
        model().setStatusLine(QStringLiteral("Kész."));
        // Reads all three flags at once, in the order that "which" counts them, so that a Cancel
        // reaching the wrong run is seen too.
        const auto flags = [this] {
            return QList<bool>{m_pipeline->transcription().isCancelRequested(),
                               m_pipeline->translation().isCancelRequested(), m_pipeline->speech().isCancelRequested()};
        };
        QCOMPARE(flags(), (QList<bool>{false, false, false}));
        if (which == 0)
            m_state->cancelTranscription();
        else if (which == 1)
            m_state->cancelTranslation();
        else
            m_state->cancelTTS();
        QList<bool> expected{false, false, false};
        // For which = 1 the expected list is false, true, false.
        expected[which] = true;
        QCOMPARE(flags(), expected);
        // No run is active here, so a Cancel must not change the stage or the status line, nor
        // report an error.
        QCOMPARE(model().stage(), ReaderModel::WorkStage::idle);
        QCOMPARE(model().statusLine(), QStringLiteral("Kész."));
        QCOMPARE(model().errorMessage(), QString());
    }

    void takeOverCopiesTheTranscriptionUnchanged()
    {
        // Leading spaces, a tab and trailing newlines are there to reveal any trimming. The
        // earlier input must be replaced, not extended.
        const QString transcript = QStringLiteral("  Első mondat.\n\tMásodik mondat. \n\n");
        model().setTranscribedText(transcript);
        model().setInputText(QStringLiteral("earlier input"));
        m_state->takeOverTranscription();
        QCOMPARE(model().inputText(), transcript);
        QCOMPARE(model().transcribedText(), transcript);
    }

    // The open panels run after the click has returned; the chosen file goes to its import, a
    // cancelled panel does nothing.
    void openPanels_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("audio") << true << false;
        QTest::newRow("audio cancelled") << true << true;
        QTest::newRow("document") << false << false;
        QTest::newRow("document cancelled") << false << true;
    }

    void openPanels()
    {
        QFETCH(bool, audio);
        QFETCH(bool, cancelled);
        // The audio panel's title is expected in Hungarian, while the document filter is expected
        // in English under the same language.
        fresh(QStringLiteral("hu"));
        QTemporaryDir dir;
        const QString file = dir.filePath(audio ? QStringLiteral("felvétel.mp3") : QStringLiteral("irat.txt"));
        QVERIFY(writeFile(file, audio ? f.mp3(1) : QByteArray("A szerződés szövege.")));
        test::ScriptedDialogs dialogs;
        // An empty list of files stands for a cancelled panel.
        dialogs.openAnswers.enqueue(cancelled ? QStringList{} : QStringList{file});

        if (audio)
            m_state->pickAudioFile();
        else
            m_state->pickDocumentFile();
        // Checked before the event loop gets control again: a panel opened directly inside the
        // call would already have recorded its request.
        QVERIFY(dialogs.openRequests.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !dialogs.openRequests.isEmpty(); }, 5000));
        const Dialogs::OpenRequest &request = dialogs.openRequests.first();
        QVERIFY(!request.multiple);
        QVERIFY(!request.directoriesOnly);
        if (audio) {
            QCOMPARE(request.title, QStringLiteral("Hang importálás"));
            QVERIFY(request.nameFilters.first().contains(QStringLiteral("*.m4a")));
            QVERIFY(request.nameFilters.first().contains(QStringLiteral("*.mp3")));
        } else {
            QCOMPARE(request.title, QString());
            QCOMPARE(request.nameFilters, QStringList{QStringLiteral("Documents (*.txt *.pdf *.docx)")});
        }

        if (cancelled) {
            // A cancelled panel produces no change to wait for, so the event loop runs for 50 ms
            // to give an unwanted import time to show itself.
            QTest::qWait(50);
            QCOMPARE(model().selectedAudioURL(), QUrl());
            QCOMPARE(model().selectedDocumentURL(), QUrl());
            QCOMPARE(model().workingText(), QString());
            return;
        }
        if (audio) {
            // The import goes on after the panel has been answered, so the request alone does not
            // mean that the model is filled.
            QVERIFY(QTest::qWaitFor([&] { return !model().selectedAudioURL().isEmpty(); }, 5000));
            QCOMPARE(model().selectedAudioURL().fileName(), QStringLiteral("felvétel.mp3"));
        } else {
            QVERIFY(QTest::qWaitFor([&] { return !model().workingText().isEmpty(); }, 5000));
            QCOMPARE(model().workingText(), QStringLiteral("A szerződés szövege."));
        }
    }
};

// Stands inside the namespace so that the class name resolves unqualified. The .moc file is
// included at the end because the Q_OBJECT class is defined in this source file and not in a
// header.
PVX_GUI_TEST_MAIN(TestMediokonverzioCardState)

} // namespace tst_MediokonverzioCardState

#include "tst_MediokonverzioCardState.moc"
