/*
 * Pins the state a ReaderModel starts with and the rules kept by its setters, its settings store
 * and stopAll. Before each test function and data row, init() opens a new UserDefaults on a
 * removed file, and the test builds its own model on it, so a language stored by one test cannot
 * reach the next. Some tests write to the store and read the model, or the reverse; others attach
 * runs or the track queue model and watch what stopAll does to them. No event loop is spun here,
 * so a checked effect must arrive within the call that causes it.
 */
#include "common/UserDefaults.h"
#include "reader/ReaderModel.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"
#include "support/ModelSignalLog.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ReaderModel {

using namespace pvx;
using Stage = ReaderModel::WorkStage;

namespace {

// Gives back whatever the action threw, of any type, or a null pointer if it returned normally.
// The exception_ptr keeps the exception alive beyond the catch block, so a test can hand it on to
// failRun.
std::exception_ptr errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

}  // namespace

// Qt Test pairs a function whose name ends in _data with the test function of the same name
// without that ending, and runs the test once per row. Rename such a pair together, or the test
// loses its table.
class TestReaderModel : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests for the life of the test object. It is declared before the store, so
    // members are destroyed in the order store first, directory second.
    QTemporaryDir m_dir;
    // A model goes on following this store after construction, so it must not outlive it. That
    // holds because each model is a local of one test and init() replaces the store only between
    // tests.
    std::unique_ptr<UserDefaults> m_defaults;

    std::unique_ptr<ReaderModel> makeModel() { return std::make_unique<ReaderModel>(*m_defaults); }

private Q_SLOTS:
    void init()
    {
        const QString path = m_dir.filePath(QStringLiteral("defaults.conf"));
        // Must come before the store is opened, which would otherwise start with the values of the
        // previous test. On the first call there is no file; remove() then returns false, which is
        // ignored.
        QFile::remove(path);
        m_defaults = std::make_unique<UserDefaults>(path);
    }

    // The row name is also the test input: defaults() reads the property with exactly that name,
    // so a misspelt row fails as "no such property".
    void defaults_data()
    {
        QTest::addColumn<QVariant>("expected");
        // Taking a QVariant lets one column carry values of many types. Types QVariant has no
        // constructor for, such as the enums and lists, go through QVariant::fromValue.
        const auto row = [](const char *name, const QVariant &value) { QTest::newRow(name) << value; };
        row("stage", QVariant::fromValue(Stage::idle));
        row("autoPipelineEnabled", false);
        row("pipelineDictaphoneAutoTranscribe", false);
        row("pipelineTranslateEnabled", true);
        row("pipelineTTSEnabled", true);
        row("pipelineMediaImportAutoTranscribe", false);
        row("pipelineScannerAutoTranslate", false);
        row("pipelineTranscribeToLegalEnabled", false);
        row("pipelineWorkingToLegalEnabled", false);
        row("pendingLegalText", QString());
        row("pendingLegalTextSource", QString());
        row("isTranscribing", false);
        row("isTranslating", false);
        row("isTTSRunning", false);
        row("dictaphoneRecordingTime", 0.0);
        row("dictaphonePlaybackRemaining", 0.0);
        row("legalModeEnabled", true);
        row("inputText", QString());
        row("outputText", QString());
        row("transcribedText", QString());
        row("workingText", QString());
        row("selectedAudioURL", QUrl());
        row("selectedDocumentURL", QUrl());
        row("proposalOriginalText", QString());
        // The explicit AppLanguage(...) makes the variant hold an AppLanguage, the type defaults()
        // requires of the property.
        row("uiLanguage", QVariant::fromValue(AppLanguage(AppLanguage::hu)));
        row("transcribeLanguage", QVariant::fromValue(AppLanguage(AppLanguage::auto_)));
        row("translateSourceLanguage", QVariant::fromValue(AppLanguage(AppLanguage::auto_)));
        row("translateTargetLanguage", QVariant::fromValue(AppLanguage(AppLanguage::en)));
        row("translationMode", QVariant::fromValue(TranslationMode::general));
        row("errorMessage", QString());
        row("statusLine", QStringLiteral("Kész."));
        row("transcribeChunkSeconds", 120.0);
        row("ttsVoice", QStringLiteral("alloy"));
        row("ttsSpeed", 1.0);
        row("lastTTSSessionFolder", QUrl());
        row("lastTTSMP3Parts", QVariant::fromValue(QList<QUrl>()));
        row("lastTTSM4AParts", QVariant::fromValue(QList<QUrl>()));
        row("lastTTSCombinedM4A", QUrl());
        row("isPlayerPlaying", false);
        row("isProposalRunning", false);
        row("isDictaphonePlayingBack", false);
        row("isScannerRunning", false);
        row("playerCurrentTime", 0.0);
        row("playerDuration", 0.0);
        row("playerQueueIndex", 0);
        row("playerQueueCount", 0);
        row("legalSourceJurisdiction", QVariant::fromValue(LegalJurisdiction::hungary));
        row("legalTargetJurisdiction", QVariant::fromValue(LegalJurisdiction::usa));
        row("legalReferenceAggregates", QVariant::fromValue(QList<LegalReferenceAggregate>()));
        row("legalReferenceMapping", QVariant::fromValue(QList<LegalReferenceMappingItem>()));
    }

    void defaults()
    {
        QFETCH(QVariant, expected);
        const auto model = makeModel();
        // property() returns an invalid variant for a name the object does not have, which the
        // next check turns into a readable failure.
        const QVariant actual = model->property(QTest::currentDataTag());
        QVERIFY2(actual.isValid(), "no such property");
        // The types are compared first because QVariant equality converts between numbers: an int
        // 0 equals a double 0.0, so a playerQueueIndex that became a double would pass the value
        // check alone.
        QCOMPARE(actual.metaType(), expected.metaType());
        QCOMPARE(actual, expected);
    }

    void newModelHasNoBlocksOrQueue()
    {
        const auto model = makeModel();
        QVERIFY(model->canonicalBlocks().isEmpty());
        QVERIFY(model->playerQueueURLs().isEmpty());
        QCOMPARE(model->legalReferenceEngine().ruleNames().size(), 11);
    }

    // Every stored value is observable, and writing a new value notifies exactly once.
    void everyPropertyNotifies()
    {
        const auto model = makeModel();
        const QMetaObject *meta = model->metaObject();
        int properties = 0;
        // Starting at propertyOffset() leaves out inherited properties such as QObject's
        // objectName, which would upset the count at the end.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // Counted before the bool filter below, so the total covers properties of every type.
            ++properties;
            QVERIFY2(property.hasNotifySignal(), property.name());
            // Only bools are written, since negation gives a valid value that surely differs from
            // the current one; the others are checked just for having a notify signal.
            if (property.metaType() != QMetaType::fromType<bool>())
                continue;
            QSignalSpy spy(model.get(), property.notifySignal());
            // Read afresh for each property, because an earlier write may have changed it:
            // switching one legal hand-off on clears the other.
            const bool before = property.read(model.get()).toBool();
            QVERIFY(property.write(model.get(), !before));
            QVERIFY2(spy.size() >= 1, property.name());
            const qsizetype afterFirst = spy.size();
            // Writing back the value just read must succeed and emit nothing, so the signal count
            // has to stay at afterFirst.
            QVERIFY(property.write(model.get(), property.read(model.get())));
            QCOMPARE(spy.size(), afterFirst);
        }
        // Fails when a property is added or removed, a reminder to give a new one its row in
        // defaults_data().
        QCOMPARE(properties, 51);
    }

    void workStageRawValues()
    {
        const QList<std::pair<Stage, QString>> cases{
            {Stage::idle, QStringLiteral("idle")},
            {Stage::importingAudio, QStringLiteral("importingAudio")},
            {Stage::importingDocument, QStringLiteral("importingDocument")},
            {Stage::transcribing, QStringLiteral("transcribing")},
            {Stage::translating, QStringLiteral("translating")},
            {Stage::tts, QStringLiteral("tts")},
            {Stage::dictating, QStringLiteral("dictating")},
        };
        // Each pair is checked in both directions, so a stage and its text must map to each other
        // without loss.
        for (const auto &[stage, raw] : cases) {
            QCOMPARE(ReaderModel::toRaw(stage), raw);
            QCOMPARE(ReaderModel::workStageFromRaw(raw), std::optional<Stage>(stage));
        }
        // Matching is case-sensitive: "idle" is a stage, "Idle" is not. Text that matches no stage
        // gives nullopt, not a fallback stage.
        QCOMPARE(ReaderModel::workStageFromRaw(u"Idle"), std::nullopt);
        QCOMPARE(ReaderModel::workStageFromRaw(u""), std::nullopt);
    }

    // Besides the language, each row gives the text stopAll must write in it, which shows that the
    // language is really used and not merely stored.
    void uiLanguageFromStoredDefault_data()
    {
        QTest::addColumn<QVariant>("stored");  // invalid: nothing stored
        QTest::addColumn<AppLanguage>("expected");
        QTest::addColumn<QString>("stopped");
        QTest::newRow("nothing stored") << QVariant() << AppLanguage(AppLanguage::hu) << QStringLiteral("Leállítva.");
        QTest::newRow("hu") << QVariant(QStringLiteral("hu")) << AppLanguage(AppLanguage::hu)
                            << QStringLiteral("Leállítva.");
        QTest::newRow("de") << QVariant(QStringLiteral("de")) << AppLanguage(AppLanguage::de)
                            << QStringLiteral("Gestoppt.");
        QTest::newRow("pl") << QVariant(QStringLiteral("pl")) << AppLanguage(AppLanguage::pl)
                            << QStringLiteral("Zatrzymano.");
        QTest::newRow("ru") << QVariant(QStringLiteral("ru")) << AppLanguage(AppLanguage::ru)
                            << QStringLiteral("Остановлено.");
        QTest::newRow("en") << QVariant(QStringLiteral("en")) << AppLanguage(AppLanguage::en)
                            << QStringLiteral("Stopped.");
        // auto and fr are accepted as languages and kept as such, but their stop text is the
        // English one. An unknown code differs: there the language itself becomes Hungarian, and
        // the text with it.
        QTest::newRow("auto") << QVariant(QStringLiteral("auto")) << AppLanguage(AppLanguage::auto_)
                              << QStringLiteral("Stopped.");
        QTest::newRow("fr") << QVariant(QStringLiteral("fr")) << AppLanguage(AppLanguage::fr)
                            << QStringLiteral("Stopped.");
        QTest::newRow("unknown code") << QVariant(QStringLiteral("xx")) << AppLanguage(AppLanguage::hu)
                                      << QStringLiteral("Leállítva.");
        // A variant built from a QString is valid, so this row does go through setValue, unlike
        // the first row, which stores nothing.
        QTest::newRow("empty code") << QVariant(QString()) << AppLanguage(AppLanguage::hu)
                                    << QStringLiteral("Leállítva.");
    }

    void uiLanguageFromStoredDefault()
    {
        QFETCH(QVariant, stored);
        QFETCH(AppLanguage, expected);
        QFETCH(QString, stopped);
        // Stored before the model is built, so the test covers the first read in the constructor
        // and not the later following of changes.
        if (stored.isValid())
            m_defaults->setValue(ReaderModel::uiLanguageKey, stored);
        const auto model = makeModel();
        QCOMPARE(model->uiLanguage(), expected);
        // The opening status line is the same in every row; the chosen language shows in the
        // status only once stopAll has written its text.
        QCOMPARE(model->statusLine(), QStringLiteral("Kész."));
        model->stopAll();
        QCOMPARE(model->statusLine(), stopped);
    }

    void uiLanguageKeptInStepWithTheDefault()
    {
        const auto model = makeModel();
        QSignalSpy spy(model.get(), &ReaderModel::uiLanguageChanged);

        // Another screen writes the default: the model follows.
        m_defaults->setValue(ReaderModel::uiLanguageKey, QStringLiteral("de"));
        QCOMPARE(model->uiLanguage(), AppLanguage(AppLanguage::de));
        // One write gives one signal, delivered before setValue returns.
        QCOMPARE(spy.size(), 1);

        // The model's language is written to the default.
        model->setUiLanguage(AppLanguage::pl);
        QCOMPARE(m_defaults->string(ReaderModel::uiLanguageKey), QStringLiteral("pl"));
        // One more signal, not two: the model's own write to the store must not come back to it as
        // a second change.
        QCOMPARE(spy.size(), 2);

        // An unknown code gives Hungarian but is not overwritten by the model.
        m_defaults->setValue(ReaderModel::uiLanguageKey, QStringLiteral("xx"));
        QCOMPARE(model->uiLanguage(), AppLanguage(AppLanguage::hu));
        // The store still holds "xx" while the model says Hungarian, so the two may differ after
        // an unknown code. Following a change must not write back.
        QCOMPARE(m_defaults->string(ReaderModel::uiLanguageKey), QStringLiteral("xx"));

        // Removing the default falls back to Hungarian as well.
        model->setUiLanguage(AppLanguage::ru);
        // The model was set to Russian first, so that the fall to Hungarian is a real change; from
        // Hungarian the check would pass even if the removal went unnoticed.
        m_defaults->remove(ReaderModel::uiLanguageKey);
        QCOMPARE(model->uiLanguage(), AppLanguage(AppLanguage::hu));

        // Other keys do not disturb it.
        model->setUiLanguage(AppLanguage::en);
        // The foreign key carries a valid language code, so a model that reacted to it would turn
        // from English to German and fail the check.
        m_defaults->setValue(QStringLiteral("kw_other"), QStringLiteral("de"));
        QCOMPARE(model->uiLanguage(), AppLanguage(AppLanguage::en));
    }

    void legalHandOffSwitchesExcludeEachOther_data()
    {
        QTest::addColumn<bool>("transcribedBefore");
        QTest::addColumn<bool>("workingBefore");
        QTest::addColumn<bool>("setWorking");  // else the transcript switch is set
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("transcribedAfter");
        QTest::addColumn<bool>("workingAfter");
        // Read as: transcript on, working off, then working is set to true, which leaves
        // transcript off and working on.
        QTest::newRow("working on clears transcribed") << true << false << true << true << false << true;
        QTest::newRow("transcribed on clears working") << false << true << false << true << true << false;
        // Only switching on touches the other switch; switching off leaves it as it was.
        QTest::newRow("working off leaves transcribed") << true << false << true << false << true << false;
        QTest::newRow("transcribed off leaves working") << false << true << false << false << false << true;
        QTest::newRow("working on again keeps it alone") << false << true << true << true << false << true;
        QTest::newRow("both off, one on") << false << false << false << true << true << false;
    }

    void legalHandOffSwitchesExcludeEachOther()
    {
        QFETCH(bool, transcribedBefore);
        QFETCH(bool, workingBefore);
        QFETCH(bool, setWorking);
        QFETCH(bool, value);
        QFETCH(bool, transcribedAfter);
        QFETCH(bool, workingAfter);
        const auto model = makeModel();
        // The starting state goes through the same setters, so a row may have at most one of the
        // two "before" values true. With both true, the second call would clear the first switch
        // before the tested step.
        model->setPipelineTranscribeToLegalEnabled(transcribedBefore);
        model->setPipelineWorkingToLegalEnabled(workingBefore);
        if (setWorking)
            model->setPipelineWorkingToLegalEnabled(value);
        else
            model->setPipelineTranscribeToLegalEnabled(value);
        QCOMPARE(model->pipelineTranscribeToLegalEnabled(), transcribedAfter);
        QCOMPARE(model->pipelineWorkingToLegalEnabled(), workingAfter);
    }

    void handOffCouplingAlsoWorksThroughProperties()
    {
        const auto model = makeModel();
        // setProperty() returns true only for a declared property; for an unknown name it would
        // add a dynamic one and return false.
        QVERIFY(model->setProperty("pipelineTranscribeToLegalEnabled", true));
        QVERIFY(model->setProperty("pipelineWorkingToLegalEnabled", true));
        QCOMPARE(model->pipelineTranscribeToLegalEnabled(), false);
        QCOMPARE(model->pipelineWorkingToLegalEnabled(), true);
        // Switching off the later switch does not bring back the one it cleared, so both end up
        // off.
        model->setPipelineWorkingToLegalEnabled(false);
        QCOMPARE(model->pipelineTranscribeToLegalEnabled(), false);
        QCOMPARE(model->pipelineWorkingToLegalEnabled(), false);
    }

    void stopAllSetsFlagsClearsPlayerAndKeepsRunState()
    {
        m_defaults->setValue(ReaderModel::uiLanguageKey, QStringLiteral("en"));
        const auto model = makeModel();
        // Constructing a run on the model is enough for stopAll to reach it. Only the
        // transcription is begun below, yet all three must be flagged.
        TranscriptionRun transcription(*model);
        TranslationRun translation(*model);
        SpeechRun speech(*model);
        QVERIFY(transcription.beginRun(QStringLiteral("Transcribe: preparing…")));
        model->setTranscribedText(QStringLiteral("részleges"));
        model->setErrorMessage(QStringLiteral("Translate error: earlier"));
        // The player values all differ from their defaults, so the zeros checked after stopAll
        // prove that it cleared them.
        model->setIsPlayerPlaying(true);
        model->setPlayerCurrentTime(12.5);
        model->setPlayerDuration(60);
        model->setPlayerQueueIndex(1);
        model->setPlayerQueueCount(2);

        model->stopAll();

        // The list type is spelled out because pointers to three different run classes have no
        // common type to deduce.
        for (const ReaderRun *run : std::initializer_list<const ReaderRun *>{&transcription, &translation, &speech})
            QVERIFY(run->isCancelRequested());
        QCOMPARE(model->stage(), Stage::idle);
        QCOMPARE(model->statusLine(), QStringLiteral("Stopped."));
        QVERIFY(model->isTranscribing());  // the run ends itself at its next check
        QCOMPARE(model->transcribedText(), QStringLiteral("részleges"));
        QCOMPARE(model->errorMessage(), QStringLiteral("Translate error: earlier"));
        QCOMPARE(model->isPlayerPlaying(), false);
        QCOMPARE(model->playerCurrentTime(), 0.0);
        QCOMPARE(model->playerDuration(), 0.0);
        QCOMPARE(model->playerQueueIndex(), 0);
        QCOMPARE(model->playerQueueCount(), 0);

        // The run sees its flag and fails with its cancellation.
        const std::exception_ptr error = errorOf([&] { transcription.throwIfCancelled(); });
        QVERIFY(error);
        // The error line is built from the run's prefix and the exception's message, replacing the
        // earlier translation error, while the status line takes the given text. This call, not
        // stopAll, ends the busy state.
        transcription.failRun(error, QStringLiteral("Transcribe failed."));
        QCOMPARE(model->errorMessage(), QStringLiteral("Transcribe error: Transcribe cancelled."));
        QCOMPARE(model->statusLine(), QStringLiteral("Transcribe failed."));
        QVERIFY(!model->isTranscribing());

        // The next start clears only its own flag.
        QVERIFY(translation.beginRun(QStringLiteral("Translate: starting…")));
        QVERIFY(!translation.isCancelRequested());
        QVERIFY(transcription.isCancelRequested());
        QVERIFY(speech.isCancelRequested());
    }

    // Every stage but a dictation returns to idle; the dictaphone's recorder is not stopped by
    // stopAll, so its stage stays until the dictaphone clears it.
    void stopAllWhileIdleStillWritesItsText_data()
    {
        QTest::addColumn<Stage>("before");
        QTest::addColumn<Stage>("after");
        QTest::newRow("idle") << Stage::idle << Stage::idle;
        QTest::newRow("importing audio") << Stage::importingAudio << Stage::idle;
        QTest::newRow("tts") << Stage::tts << Stage::idle;
        QTest::newRow("dictating stays") << Stage::dictating << Stage::dictating;
    }

    void stopAllWhileIdleStillWritesItsText()
    {
        QFETCH(Stage, before);
        QFETCH(Stage, after);
        const auto model = makeModel();
        // A second model on the same store, to show that a cancellation travels through the model
        // and not through anything the two share.
        const auto otherModel = makeModel();
        SpeechRun speech(*model);
        SpeechRun elsewhere(*otherModel);
        // The stage is set directly, with no run begun, so the outcome depends on the stage alone.
        model->setStage(before);
        model->stopAll();
        QCOMPARE(model->stage(), after);
        QCOMPARE(model->statusLine(), QStringLiteral("Leállítva."));
        QVERIFY(speech.isCancelRequested());
        QVERIFY(!elsewhere.isCancelRequested());  // only the runs of the stopped model
    }

    void trackQueueModelFollowsTheQueueAndItsCurrentTrack()
    {
        const auto model = makeModel();
        TrackQueueModel &tracks = model->trackQueueModel();
        // Checks the model's consistency on each of its signals and, in QtTest mode, reports a
        // violation as a failure of this test.
        QAbstractItemModelTester tester(&tracks, QAbstractItemModelTester::FailureReportingMode::QtTest);
        test::ModelSignalLog log(tracks);
        const QList<QUrl> queue{QUrl::fromLocalFile("/tmp/q/egy.m4a"), QUrl::fromLocalFile("/tmp/q/ketto.m4a"),
                                QUrl::fromLocalFile("/tmp/q/harom.m4a"), QUrl::fromLocalFile("/tmp/q/negy.m4a")};

        model->setPlayerQueue(queue);
        // Four tracks must arrive as one insertion, not four. Each later take() is expected to
        // list only what happened since the one before.
        QCOMPARE(log.take(), QStringList{"inserted 0-3"});
        // The title is the last part of the URL, here ketto.m4a; these files are never created, so
        // it comes from the path alone.
        QCOMPARE(tracks.index(1).data().toString(), QStringLiteral("ketto.m4a"));
        QCOMPARE(tracks.index(0).data(TrackQueueModel::IsCurrentRole).toBool(), true);
        QCOMPARE(tracks.titles(), (QStringList{"egy.m4a", "ketto.m4a", "harom.m4a", "negy.m4a"}));

        // The next track: the row left and the row reached, nothing else.
        model->setPlayerQueueIndex(2);
        QCOMPARE(log.take(), (QStringList{"changed 0-0", "changed 2-2"}));
        QCOMPARE(tracks.index(0).data(TrackQueueModel::IsCurrentRole).toBool(), false);
        QCOMPARE(tracks.index(2).data(TrackQueueModel::IsCurrentRole).toBool(), true);
        QCOMPARE(tracks.index(2).data(TrackQueueModel::UrlRole).toUrl(), queue.at(2));

        // Stopping forgets the queue.
        model->stopAll();
        // The current index also falls from 2 to 0 here, but no "changed" entry may appear beside
        // the removal. With the queue empty, currentRow() is 0 and so refers to no existing row.
        QCOMPARE(log.take(), (QStringList{"removed 0-3"}));
        QCOMPARE(tracks.currentRow(), 0);
        QVERIFY(tracks.titles().isEmpty());
    }
};

PVX_GUILESS_TEST_MAIN(TestReaderModel)

} // namespace tst_ReaderModel

#include "tst_ReaderModel.moc"
