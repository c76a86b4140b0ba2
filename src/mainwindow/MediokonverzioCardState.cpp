/*
 * Turns a card's actions into calls on one ReaderPipeline and the model that belongs to it. The
 * texts live in the model, so speech, saving and spell checking read and write them there, and
 * refusals and save results are reported through its error message and status line. Cancelling a
 * run only raises a request on it. The file pickers show their panel from a queued call and then
 * start an import task that holds the intake weakly, because the task may still exist when the
 * intake does not.
 */
#include "mainwindow/MediokonverzioCardState.h"

#include "common/Dialogs.h"
#include "common/Error.h"
#include "common/RawEnum.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/SpellCheck.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>

namespace pvx {

namespace {

// One table serves toRaw, ttsSourceFromRaw and allTTSSources, so the strings written, the strings
// accepted and the list of cases change together.
constexpr std::array<QStringView, 4> sourceRaw{u"transcribed", u"out", u"inText", u"working"};

// The label needs a %1 marker for arg to fill; a translation without it would lose the file name.
QString savedText(AppLanguage language, const QString &fileName)
{
    return UIStr::label(UIStr::LabelKey::mediaSavedFile, language).arg(fileName);
}

// The chosen file of an open panel, by its canonical path when it has one.
QUrl chosenFile(const QStringList &chosen)
{
    // An empty URL stands for a cancelled panel, and the callers stop on it. Further chosen files
    // are ignored.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return {};
    const QFileInfo file(chosen.first());
    // The canonical path resolves symbolic links, so a link a.m4a to b.m4a yields b.m4a. It is
    // empty for a file that does not exist, hence the fallback to the absolute path.
    return QUrl::fromLocalFile(file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath());
}

// Calls raise by name through the meta-object, so the window may be any QObject offering it as a
// slot or invokable method. Null does nothing.
void raiseWindow(QObject *window)
{
    if (window)
        QMetaObject::invokeMethod(window, "raise");
}

}  // namespace

std::optional<MediokonverzioCardState::MKTab> MediokonverzioCardState::mkTabFromRaw(int raw)
{
    // The range is checked before the cast, since a cast alone would let through a value with no
    // enumerator: 2 is accepted, -1 and 3 give none.
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<MKTab>(raw);
}

QString MediokonverzioCardState::toRaw(TTSSource source)
{
    return rawenum::toRaw(sourceRaw, source);
}

std::optional<MediokonverzioCardState::TTSSource> MediokonverzioCardState::ttsSourceFromRaw(QStringView raw)
{
    return rawenum::fromRaw<TTSSource>(sourceRaw, raw);
}

const QList<MediokonverzioCardState::TTSSource> &MediokonverzioCardState::allTTSSources()
{
    static const QList<TTSSource> cases = rawenum::allCases<TTSSource>(sourceRaw);
    return cases;
}

// Pipeline and model are kept by reference and must outlive this object.
MediokonverzioCardState::MediokonverzioCardState(ReaderPipeline &pipeline, QObject *parent)
    : QObject(parent), m_pipeline(pipeline), m_model(pipeline.model())
{}

int MediokonverzioCardState::ttsPartMaximum() const
{
    // The highest block index: 4 for five blocks. Without blocks the -1 is raised to 0, so 0 means
    // either one block or none, and speak() has to check for emptiness itself.
    return std::max(0, int(m_model.canonicalBlocks().size()) - 1);
}

QString MediokonverzioCardState::ttsSourceText() const
{
    // Only a truly empty text falls back to the working text. One holding just spaces is returned
    // as it is, and speak() then treats it as nothing to read.
    const auto orWorking = [this](const QString &text) { return text.isEmpty() ? m_model.workingText() : text; };
    switch (m_ttsSource) {
    case TTSSource::transcribed:
        return orWorking(m_model.transcribedText());
    case TTSSource::out:
        return orWorking(m_model.outputText());
    case TTSSource::inText:
        return orWorking(m_model.inputText());
    case TTSSource::working:
        break;
    }
    return m_model.workingText();
}

void MediokonverzioCardState::speak()
{
    SpeechRun &speech = m_pipeline.speech();
    if (m_ttsScope == TTSScope::part) {
        const QList<ReaderModel::TextBlock> &blocks = m_model.canonicalBlocks();
        if (blocks.isEmpty()) {
            m_model.setErrorMessage(UIStr::noBlocksAvailable(m_model.uiLanguage()));
            return;
        }
        // The stored index may exceed the current block count: index 7 with three blocks reads
        // block 2. The empty check above must come first, because clamp is undefined when its
        // upper bound is -1.
        const ReaderModel::TextBlock &block = blocks.at(std::clamp(m_ttsPartIndex, 0, int(blocks.size()) - 1));
        // A translation that is present but blank still wins over the source text, and so ends in
        // the error below.
        const QString text = text::trimmed(block.translatedText ? *block.translatedText : block.sourceText);
        if (text.isEmpty()) {
            m_model.setErrorMessage(UIStr::selectedPartEmpty(m_model.uiLanguage()));
            return;
        }
        // Only this block is spoken; the document's blocks and the working text stay.
        speech.startTTSOfText(text);
        return;
    }

    const QString source = ttsSourceText();
    if (text::trimmed(source).isEmpty()) {
        // Nothing chosen to read: the run reads the translated blocks or the working text, or
        // refuses.
        speech.startTTS();
        return;
    }
    // The spoken text becomes the working text, replacing what was there. The comparison skips the
    // write when the source already came from the working text.
    if (m_model.workingText() != source)
        m_model.setWorkingText(source);
    speech.startTTSOfText(source);
}

void MediokonverzioCardState::saveCombinedTTS(QObject *window)
{
    const QUrl combined = m_model.lastTTSCombinedM4A();
    // Checked before the panel opens: a recording must be set, be local and still exist on disk as
    // a regular file.
    if (combined.isEmpty() || !combined.isLocalFile() || !QFileInfo(combined.toLocalFile()).isFile()) {
        m_model.setErrorMessage(UIStr::noTTSFileToSave(m_model.uiLanguage()));
        return;
    }
    Dialogs::SaveRequest request;
    request.suggestedName = combinedSaveName;
    request.nameFilters = {QStringLiteral("MPEG-4 audio (*.m4a)")};
    request.parent = window;
    const QString destination = Dialogs::instance().saveFile(request);
    if (destination.isEmpty())
        return;
    // Copied beside the destination and renamed over it: choosing the combined file itself keeps
    // it, and a failed copy leaves an earlier file at the destination as it was.
    try {
        ReaderIntake::copyFileTo(combined.toLocalFile(), destination);
    } catch (...) {
        // Every exception ends here as an error message; std::current_exception() yields it only
        // while the handler is running.
        m_model.setErrorMessage(QStringLiteral("Save failed: ") + errorDescription(std::current_exception()));
        return;
    }
    m_model.setStatusLine(savedText(m_model.uiLanguage(), QFileInfo(destination).fileName()));
}

void MediokonverzioCardState::pickAudioFile(QObject *window)
{
    // Queued, so the button that asked has finished its click before the modal panel runs.
    QTimer::singleShot(0, this, [this, owner = QPointer<QObject>(window)] {
        // The owner reads as null if the window was destroyed before this queued call ran; the
        // panel then opens without a parent.
        raiseWindow(owner);
        Dialogs::OpenRequest request;
        request.title = UIStr::label(UIStr::LabelKey::importAudio, m_model.uiLanguage());
        QStringList patterns;
        // Builds one filter from the shared list; extensions mp3 and wav would give "Audio (*.mp3
        // *.wav)".
        for (const QString &ext : ContentViewState::audioExts())
            patterns << QStringLiteral("*.") + ext;
        request.nameFilters = {QStringLiteral("Audio (%1)").arg(patterns.join(QLatin1Char(' ')))};
        request.parent = owner;
        const QUrl file = chosenFile(Dialogs::instance().openFiles(request));
        if (file.isEmpty())
            return;
        // The task captures the intake and the file but not this state, so it does not depend on
        // the card state staying alive.
        startTask([intake = QPointer<ReaderIntake>(&m_pipeline.intake()), file]() -> QCoro::Task<void> {
            if (!intake)
                co_return;
            auto importing = intake->importAudio(file);
            co_await std::move(importing);
        });
    });
}

void MediokonverzioCardState::pickDocumentFile(QObject *window)
{
    // Queued for the same reason as in pickAudioFile. With this as the context object, the call is
    // dropped if the state is destroyed first.
    QTimer::singleShot(0, this, [this, owner = QPointer<QObject>(window)] {
        raiseWindow(owner);
        Dialogs::OpenRequest request;
        request.nameFilters = {QStringLiteral("Documents (*.txt *.pdf *.docx)")};
        request.parent = owner;
        const QUrl file = chosenFile(Dialogs::instance().openFiles(request));
        if (file.isEmpty())
            return;
        startTask([intake = QPointer<ReaderIntake>(&m_pipeline.intake()), file]() -> QCoro::Task<void> {
            if (!intake)
                co_return;
            auto importing = intake->importDocument(file);
            co_await std::move(importing);
        });
    });
}

Binding<QString> MediokonverzioCardState::textBinding(MKTab tab)
{
    // The binding can outlive the model: reads then give an empty string and writes are dropped.
    // Every tab other than transcribe is bound to the output text.
    QPointer<ReaderModel> model(&m_model);
    if (tab == MKTab::transcribe) {
        return Binding<QString>([model] { return model ? model->transcribedText() : QString(); },
                                [model](const QString &text) {
                                    if (model)
                                        model->setTranscribedText(text);
                                });
    }
    return Binding<QString>([model] { return model ? model->outputText() : QString(); },
                            [model](const QString &text) {
                                if (model)
                                    model->setOutputText(text);
                            });
}

Binding<bool> MediokonverzioCardState::spellCheckFlag(MKTab tab)
{
    // Guards this state rather than the model, because the flags live here. Once it is gone the
    // flag reads false.
    QPointer<MediokonverzioCardState> self(this);
    if (tab == MKTab::transcribe) {
        return Binding<bool>([self] { return self && self->isSpellCheckingTranscribed(); },
                             [self](bool running) {
                                 if (self)
                                     self->setIsSpellCheckingTranscribed(running);
                             });
    }
    return Binding<bool>([self] { return self && self->isSpellCheckingOutput(); },
                         [self](bool running) {
                             if (self)
                                 self->setIsSpellCheckingOutput(running);
                         });
}

void MediokonverzioCardState::startSpellCheck(MKTab tab)
{
    // Text and flag must come from the same tab, or one tab's check would show as running on the
    // other.
    SpellCheck::startSpellCheck(textBinding(tab), spellCheckFlag(tab));
}

QString MediokonverzioCardState::exportBaseName(MKTab tab)
{
    return tab == MKTab::transcribe ? QStringLiteral("transcribed") : QStringLiteral("translated");
}

// Lowercases everything, then raises a letter only at the start or directly after white space: "mY
// foo-bar 2nd" becomes "My Foo-bar 2nd".
QString MediokonverzioCardState::capitalised(const QString &text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c.isLetter()) {
            if (wordStart)
                result[i] = c.toUpper();
            wordStart = false;
        } else {
            // A digit or punctuation mark also ends the word start, which is why the letters after
            // "-" and "2" stay small.
            wordStart = c.isSpace();
        }
    }
    return result;
}

QCoro::Task<void> MediokonverzioCardState::exportText(SaveAsExporter &exporter, QString text, QString baseName,
                                                      SaveAsExporter::ExportKind kind)
{
    // The title has to be derived before baseName is moved into the call below. The exporter is
    // held by reference and must live until the task finishes.
    QString title = capitalised(baseName);
    auto exporting = exporter.exportText(std::move(text), kind, std::move(baseName), std::move(title));
    co_await std::move(exporting);
}

void MediokonverzioCardState::takeOverTranscription()
{
    // Replaces the whole input text; an empty transcription therefore clears it.
    m_model.setInputText(m_model.transcribedText());
}

void MediokonverzioCardState::cancelTranscription()
{
    // Returns at once without waiting for the run to end, and nothing in this class lowers the
    // request again.
    m_pipeline.transcription().setCancelRequested(true);
}

void MediokonverzioCardState::cancelTranslation()
{
    m_pipeline.translation().setCancelRequested(true);
}

void MediokonverzioCardState::cancelTTS()
{
    m_pipeline.speech().setCancelRequested(true);
}

void MediokonverzioCardState::startTranscription()
{
    // Started without any check of its input here; accepting or refusing is left to the run.
    m_pipeline.transcription().startTranscription();
}

void MediokonverzioCardState::startTranslation()
{
    m_pipeline.translation().startTranslation();
}

void MediokonverzioCardState::playLastTTS()
{
    // Unlike saveCombinedTTS, this does not test for an existing recording before handing over to
    // the player.
    m_pipeline.player().playLastTTS();
}

}  // namespace pvx

#include "moc_MediokonverzioCardState.cpp"
