/*
 * Drives the transcription, translation and speech runs against a bare ReaderModel, with no
 * backend, and checks what they share: start, refusal, failure, cancellation and follow-ups. A
 * test makes a fresh model from the defaults file, starts a run with beginRun, ends it with endRun
 * or failRun, and reads the outcome from the model's stage, busy flag, status line and error
 * message. Table-driven tests get the kind of run as a factory function, so one body serves all
 * three kinds. init has to create the defaults before a model can be made.
 */
#include "common/DomainError.h"
#include "common/OpenAIError.h"
#include "common/UserDefaults.h"
#include "reader/ReaderModel.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ReaderRun {

using namespace pvx;
using Stage = ReaderModel::WorkStage;

namespace {

// Turns whatever the action throws into an exception_ptr, the form in which failRun takes its
// error. If the action returns normally the result is null, so a caller that rethrows it must be
// sure that something was thrown.
std::exception_ptr errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

// Makes one of the three kinds of run for a model; the rows of a table name the kind this way.
using MakeRun = std::unique_ptr<ReaderRun> (*)(ReaderModel &);

// Each instantiation has the signature of MakeRun, so a table row can hold the kind as a plain
// function pointer. The tests declare the model before the run, so the run is destroyed first.
template<typename Run>
std::unique_ptr<ReaderRun> make(ReaderModel &model)
{
    return std::make_unique<Run>(model);
}

}  // namespace

// QtTest calls the private slots. A slot whose name ends in _data fills the table for the test of
// the same name, which then runs once per row and reads its values with QFETCH.
class TestReaderRun : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;

    // Works only after init, since it dereferences m_defaults. A value that the model should find
    // from the start, such as the interface language, has to be written to the defaults before
    // this call.
    std::unique_ptr<ReaderModel> makeModel() { return std::make_unique<ReaderModel>(*m_defaults); }

private Q_SLOTS:
    // QtTest calls this before each test and before each row of a table. Removing the file first
    // keeps a language written by one row from reaching the next.
    void init()
    {
        const QString path = m_dir.filePath(QStringLiteral("defaults.conf"));
        QFile::remove(path);
        m_defaults = std::make_unique<UserDefaults>(path);
    }

    void kinds_data()
    {
        QTest::addColumn<MakeRun>("makeRun");
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("busyProperty");
        QTest::addColumn<QString>("cancelledMessage");
        QTest::newRow("transcription") << &make<TranscriptionRun> << Stage::transcribing
                                       << QStringLiteral("isTranscribing")
                                       << QStringLiteral("Transcribe error: Transcribe cancelled.");
        QTest::newRow("translation") << &make<TranslationRun> << Stage::translating << QStringLiteral("isTranslating")
                                     << QStringLiteral("Translate error: Translate cancelled.");
        QTest::newRow("speech") << &make<SpeechRun> << Stage::tts << QStringLiteral("isTTSRunning")
                                << QStringLiteral("TTS error: TTS cancelled.");
    }

    // Each kind shows its own stage and busy flag, and its cancellation is the application's own
    // error with the kind's texts.
    void kinds()
    {
        QFETCH(MakeRun, makeRun);
        QFETCH(Stage, stage);
        QFETCH(QString, busyProperty);
        QFETCH(QString, cancelledMessage);
        const auto model = makeModel();
        const auto run = makeRun(*model);
        QVERIFY(!run->isCancelRequested());
        run->throwIfCancelled();  // flag clear: nothing happens

        QVERIFY(run->beginRun(QStringLiteral("…")));
        QCOMPARE(model->stage(), stage);
        // The flag is read by property name so that one body can serve the three kinds. An unknown
        // name would give an invalid QVariant, whose toBool is false, and this comparison would
        // fail.
        QCOMPARE(model->property(busyProperty.toLatin1()).toBool(), true);
        QVERIFY(run->isActive());

        run->setCancelRequested(true);
        // The pointer is used twice: it is rethrown to look at the type and the code, and then
        // handed to failRun as a real cancelled run would do.
        const std::exception_ptr error = errorOf([&] { run->throwIfCancelled(); });
        try {
            std::rethrow_exception(error);
        } catch (const DomainError &e) {
            QCOMPARE(e.domain(), QStringLiteral("Parlavox"));
            QCOMPARE(e.code(), -999);
        }
        // The two texts have different targets: the error line is built from the exception, while
        // "failed" is meant for the status line.
        run->failRun(error, QStringLiteral("failed"));
        QCOMPARE(model->errorMessage(), cancelledMessage);
        QCOMPARE(model->property(busyProperty.toLatin1()).toBool(), false);
        QCOMPARE(model->stage(), Stage::idle);

        // The next start clears the flag again.
        QVERIFY(run->beginRun(QStringLiteral("again")));
        QVERIFY(!run->isCancelRequested());
    }

    // The old error and the raised cancel flag are set first, so that clearing them can be told
    // from values that were never there. The callback runs inside beginRun and sees a
    // half-finished start: busy flag up, status line still the old one.
    void beginRunFollowsTheStartShape()
    {
        const auto model = makeModel();
        SpeechRun run(*model);
        model->setErrorMessage(QStringLiteral("Import failed: x"));
        run.setCancelRequested(true);
        bool reset = false;
        // Counts the changes instead of only reading the flag, so a start that switched it on, off
        // and on again would be noticed.
        QSignalSpy busy(model.get(), &ReaderModel::isTTSRunningChanged);

        QVERIFY(run.beginRun(QStringLiteral("TTS: indul…"), [&] {
            QVERIFY(model->isTTSRunning());  // output is reset after the flag is up, before the status
            QCOMPARE(model->statusLine(), QStringLiteral("Kész."));
            reset = true;
        }));

        // Also catches a failed check in the callback: there QVERIFY returns from the lambda
        // alone, before reset is set.
        QVERIFY(reset);
        QCOMPARE(model->errorMessage(), QString());
        QVERIFY(!run.isCancelRequested());
        QCOMPARE(model->stage(), Stage::tts);
        QCOMPARE(busy.size(), 1);
        QCOMPARE(model->statusLine(), QStringLiteral("TTS: indul…"));
    }

    // Another operation's stage is in place when the start is refused, which shows that a refusal
    // for lack of input takes neither the stage nor the busy flag.
    void refuseStartOnlyWritesTheErrorMessage()
    {
        const auto model = makeModel();
        TranslationRun run(*model);
        model->setStage(Stage::importingDocument);
        run.refuseStart(QStringLiteral("Nothing to translate."));
        QCOMPARE(model->errorMessage(), QStringLiteral("Nothing to translate."));
        QCOMPARE(model->stage(), Stage::importingDocument);
        QCOMPARE(model->statusLine(), QStringLiteral("Kész."));
        QVERIFY(!model->isTranslating());
    }

    void secondStartOfTheSameRunIsRefused_data()
    {
        QTest::addColumn<MakeRun>("makeRun");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("status");
        QTest::newRow("transcription hu")
            << &make<TranscriptionRun> << QStringLiteral("hu") << QStringLiteral("Az átírás már folyamatban van.");
        QTest::newRow("translation de") << &make<TranslationRun> << QStringLiteral("de")
                                        << QStringLiteral("Die Übersetzung läuft bereits.");
        QTest::newRow("speech pl") << &make<SpeechRun> << QStringLiteral("pl") << QStringLiteral("TTS już trwa.");
        QTest::newRow("translation ru") << &make<TranslationRun> << QStringLiteral("ru")
                                        << QStringLiteral("Перевод уже выполняется.");
        // The "auto" setting is expected to give the English text here.
        QTest::newRow("transcription auto")
            << &make<TranscriptionRun> << QStringLiteral("auto") << QStringLiteral("Transcription is already running.");
    }

    void secondStartOfTheSameRunIsRefused()
    {
        QFETCH(MakeRun, makeRun);
        QFETCH(QString, language);
        QFETCH(QString, status);
        m_defaults->setValue(ReaderModel::uiLanguageKey, language);
        const auto model = makeModel();
        const auto run = makeRun(*model);
        QVERIFY(run->beginRun(QStringLiteral("first")));
        // Another kind of operation starts meanwhile and takes the stage and the error line.
        model->setStage(Stage::importingAudio);
        model->setErrorMessage(QStringLiteral("Import failed: y"));
        // Raised before the second attempt because a start that goes through clears the flag. If
        // it is still up afterwards, the refusal came before the clearing.
        run->setCancelRequested(true);

        bool reset = false;
        QVERIFY(!run->beginRun(QStringLiteral("second"), [&] { reset = true; }));

        QVERIFY(!reset);
        // The refusal is reported on the status line alone; the error line still belongs to the
        // import.
        QCOMPARE(model->statusLine(), status);
        QCOMPARE(model->stage(), Stage::importingAudio);
        QCOMPARE(model->errorMessage(), QStringLiteral("Import failed: y"));
        QVERIFY(run->isCancelRequested());  // the first run still has to see the stop
        QVERIFY(run->isActive());

        // A second object of the same kind sees the same busy flag and is refused as well.
        const auto other = makeRun(*model);
        QVERIFY(!other->beginRun(QStringLiteral("second")));
        QCOMPARE(model->statusLine(), status);

        // Once the first run has ended a new start goes through.
        run->endRun();
        // The stop request raised above does not stand in the way of the new start.
        QVERIFY(run->beginRun(QStringLiteral("second")));
        QCOMPARE(model->statusLine(), QStringLiteral("second"));
    }

    // Busy flags are kept per kind, but the stage is a single value that the latest start takes.
    // endRun sets it to idle only while it is still the run's own: the transcription ends under
    // Stage::translating and leaves it, then the translation ends under its own stage and idle
    // follows.
    void otherKindsOfRunMayOverlap()
    {
        const auto model = makeModel();
        TranscriptionRun transcription(*model);
        TranslationRun translation(*model);
        QVERIFY(transcription.beginRun(QStringLiteral("a")));
        QVERIFY(translation.beginRun(QStringLiteral("b")));
        QCOMPARE(model->stage(), Stage::translating);
        QVERIFY(model->isTranscribing());
        QVERIFY(model->isTranslating());
        // The transcription's end leaves the translation's stage in place.
        transcription.endRun();
        QCOMPARE(model->stage(), Stage::translating);
        QVERIFY(!model->isTranscribing());
        translation.endRun();
        QCOMPARE(model->stage(), Stage::idle);
    }

    // On failure the kinds differ: transcription and translation go to idle even if another
    // operation holds the stage by then, while speech leaves that operation's stage alone.
    void failureSetsStagePerRun_data()
    {
        QTest::addColumn<MakeRun>("makeRun");
        QTest::addColumn<Stage>("stageAfter");
        QTest::addColumn<QString>("errorMessage");
        QTest::newRow("transcription returns to idle")
            << &make<TranscriptionRun> << Stage::idle
            << QStringLiteral("Transcribe error: OpenAI HTTP 502: Bad Gateway");
        QTest::newRow("translation returns to idle")
            << &make<TranslationRun> << Stage::idle << QStringLiteral("Translate error: OpenAI HTTP 502: Bad Gateway");
        QTest::newRow("speech leaves the other stage")
            << &make<SpeechRun> << Stage::importingAudio << QStringLiteral("TTS error: OpenAI HTTP 502: Bad Gateway");
    }

    void failureSetsStagePerRun()
    {
        QFETCH(MakeRun, makeRun);
        QFETCH(Stage, stageAfter);
        QFETCH(QString, errorMessage);
        const auto model = makeModel();
        const auto run = makeRun(*model);
        QVERIFY(run->beginRun(QStringLiteral("start")));
        // Takes the stage away between start and failure. Without this step the run would still
        // hold its own stage, and the difference between the kinds would not show.
        model->setStage(Stage::importingAudio);
        // The expected line is the kind's prefix followed by the error's own text, for example
        // "TTS error: " and "OpenAI HTTP 502: Bad Gateway".
        const auto error = std::make_exception_ptr(OpenAIError::badStatus(502, QStringLiteral("Bad Gateway")));
        run->failRun(error, QStringLiteral("failed"));
        QCOMPARE(model->stage(), stageAfter);
        QVERIFY(!run->isActive());
        QCOMPARE(model->errorMessage(), errorMessage);
        QCOMPARE(model->statusLine(), QStringLiteral("failed"));
    }

    // With no active run the callback is called inside runWhenIdle itself; otherwise it is kept
    // until endRun and then used up. The counter goes 1 for the immediate call, stays 1 while the
    // run is active, becomes 2 at its end, and stays 2 when two more runs end.
    void runWhenIdleWaitsForTheActiveRun()
    {
        const auto model = makeModel();
        TranslationRun run(*model);
        int calls = 0;
        run.runWhenIdle([&] { ++calls; });
        QCOMPARE(calls, 1);  // nothing active: at once

        QVERIFY(run.beginRun(QStringLiteral("half-way")));
        run.runWhenIdle([&] {
            ++calls;
            // The follow-up can start the same run again right away.
            QVERIFY(run.beginRun(QStringLiteral("final")));
        });
        QCOMPARE(calls, 1);
        run.endRun();
        QCOMPARE(calls, 2);
        QCOMPARE(model->statusLine(), QStringLiteral("final"));
        // Busy through the start made in the callback, so a further endRun is needed before the
        // next beginRun.
        QVERIFY(model->isTranslating());
        run.endRun();
        QVERIFY(run.beginRun(QStringLiteral("again")));
        run.endRun();
        QCOMPARE(calls, 2);  // one-shot
    }

    // A follow-up of a run that a stop request ends is dropped, whether the stop came from stopAll
    // or from a cancel button; a later run of the kind does not pick it up either.
    void runWhenIdleDroppedByAStop_data()
    {
        QTest::addColumn<bool>("stopAll");
        QTest::newRow("stopAll") << true;
        QTest::newRow("cancel button") << false;
    }

    // The follow-up is registered before the stop. Both ways of stopping must raise the flag that
    // throwIfCancelled reads, since its exception is what failRun receives.
    void runWhenIdleDroppedByAStop()
    {
        QFETCH(bool, stopAll);
        const auto model = makeModel();
        TranslationRun run(*model);
        int calls = 0;
        QVERIFY(run.beginRun(QStringLiteral("half-way")));
        run.runWhenIdle([&] { ++calls; });
        if (stopAll)
            model->stopAll();
        else
            run.setCancelRequested(true);
        run.failRun(errorOf([&] { run.throwIfCancelled(); }), QStringLiteral("failed"));
        QVERIFY(!model->isTranslating());
        QCOMPARE(calls, 0);

        QVERIFY(run.beginRun(QStringLiteral("next")));
        run.endRun();
        QCOMPARE(calls, 0);
    }

    // A follow-up waits on its run: a run that is gone never calls it.
    void runWhenIdleGoesWithItsRun()
    {
        const auto model = makeModel();
        auto run = std::make_unique<TranscriptionRun>(*model);
        int calls = 0;
        QVERIFY(run->beginRun(QStringLiteral("working")));
        run->runWhenIdle([&] { ++calls; });
        // The successor never begins a run itself. Its endRun acts on the busy flag that the model
        // holds for the kind, so the kind becomes idle, yet the callback was kept by the destroyed
        // object and is not called.
        TranscriptionRun successor(*model);
        run.reset();
        successor.endRun();
        QVERIFY(!model->isTranscribing());
        QCOMPARE(calls, 0);
    }
};

PVX_GUILESS_TEST_MAIN(TestReaderRun)

} // namespace tst_ReaderRun

#include "tst_ReaderRun.moc"
