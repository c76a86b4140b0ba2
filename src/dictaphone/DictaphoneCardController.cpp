/*
 * Carries out the card's actions by changing the shared card state and passing longer work on.
 * Recordings are loaded into that state at construction; renaming and deleting then address them
 * by id. Saving a copy asks for a target, copies on a worker thread and returns to this object's
 * thread to report the end. Transcription is handed to the intake as a task.
 */
#include "dictaphone/DictaphoneCardController.h"

#include "common/AtomicFile.h"
#include "common/Dialogs.h"
#include "common/StartTask.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphonePlayback.h"
#include "dictaphone/DictaphoneRecorder.h"
#include "dictaphone/DictaphoneRecordingStore.h"
#include "localization/UIStr.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"

#include <QFile>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace pvx {

// Members are initialised in the order the header declares them: m_folders must stand before the
// store and the recorder, which read its recordings path after the argument has been moved from.
// The ticker factory is copied, since this object, the recorder and the playback each need it.
DictaphoneCardController::DictaphoneCardController(DictaphoneCardState &state, ReaderIntake &intake,
                                                   AudioCapture &capture, const Clock &clock,
                                                   AudioPlaybackFactory players, TickerFactory tickers,
                                                   Dialogs &dialogs, Folders folders, QObject *parent)
    : QObject(parent), m_state(state), m_intake(intake), m_capture(capture), m_clock(clock), m_tickers(tickers),
      m_dialogs(dialogs), m_folders(std::move(folders)),
      m_store(std::make_unique<DictaphoneRecordingStore>(state, m_folders.recordings, clock)),
      m_recorder(std::make_unique<DictaphoneRecorder>(state, intake, capture, clock, tickers, m_folders.recordings)),
      m_playback(std::make_unique<DictaphonePlayback>(state, std::move(players), tickers))
{
    m_store->load();
}

DictaphoneCardController::~DictaphoneCardController()
{
    // Playback first: it writes the model's playing flag, which the recorder's end leaves alone.
    m_playback.reset();
    m_recorder.reset();
    m_store.reset();
}

void DictaphoneCardController::selectInputDevice(const AudioInputDevice &device)
{
    m_state.setSelectedDevice(device);
}

void DictaphoneCardController::refreshInputDevicesNow()
{
    m_state.setInputDevices(m_recorder->discoverInputDevices());
}

void DictaphoneCardController::beginRename(const DictaphoneRecording &recording)
{
    // The id is kept rather than the recording, so commitRename finds the row again through the
    // model.
    m_state.setRenamingID(recording.id);
    m_state.setRenameText(recording.name);
    m_state.setShowRenameAlert(true);
}

void DictaphoneCardController::commitRename()
{
    if (m_state.renamingID().isNull())
        return;
    // Only spaces and tabs go: a line break the user typed is part of the name.
    const QString text = m_state.renameText();
    // Narrows the range [first, last) from both ends: for two spaces, "ab" and a tab, first stops
    // at 2 and last at 4, so mid(2, 2) gives "ab". A wholly blank text makes the two meet.
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    if (first == last)
        return;
    m_state.recordings().rename(m_state.renamingID(), text.mid(first, last - first));
    // The null id marks that no rename is pending, so a second commit returns at once.
    m_state.setRenamingID(QUuid());
    m_state.setRenameText(QString());
}

void DictaphoneCardController::deleteRecording(const DictaphoneRecording &recording)
{
    if (m_state.playingID() == recording.id)
        m_playback->stopPlayback();
    if (recording.url.isLocalFile())
        QFile::remove(recording.url.toLocalFile());
    m_state.recordings().remove(recording.id);
}

void DictaphoneCardController::shareRecording(const DictaphoneRecording &recording, QObject *window)
{
    Dialogs::SaveRequest request;
    request.suggestedName = shareFileName(recording.name);
    request.nameFilters = {QStringLiteral("M4A (*.m4a)")};
    request.parent = window;
    const QString target = m_dialogs.saveFile(request);
    // A recording without a local file ends like a cancelled panel, with both texts empty; the
    // signal still goes out, so a listener is not left waiting.
    if (target.isEmpty() || !recording.url.isLocalFile()) {
        Q_EMIT shareEnded(QString(), QString());
        return;
    }
    // The worker gets copies of both paths and touches neither the recording nor this object, so
    // the row may change or go while the copy runs.
    const QString source = recording.url.toLocalFile();
    // The copy runs off the main thread; its end is reported here only while this object lives.
    QtConcurrent::run([source, target] {
        return copyAtomically(source, target);
    }).then(this, [this, target](const QString &error) {
        // On the card's error line, as a failed recording is.
        if (!error.isEmpty())
            m_state.setErrorMessage(UIStr::label(UIStr::LabelKey::dictaphoneShareFailedPrefix, AppLanguage::hu)
                                    + error);
        Q_EMIT shareEnded(error.isEmpty() ? target : QString(), error);
    });
}

void DictaphoneCardController::sendRecordingToTranscription(const DictaphoneRecording &recording)
{
    // The import is skipped when the intake is gone by the time the task's body runs.
    const QPointer<ReaderIntake> intake(&m_intake);
    const QUrl url = recording.url;
    startTask([intake, url]() -> QCoro::Task<void> {
        if (intake)
            co_await intake->importAudio(url);
    });
}

// Each character is cased by the one before it: "anna-MARIA kiss" becomes "Anna-Maria Kiss".
QString DictaphoneCardController::titleCase(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        result.append(wordStart ? c.toUpper() : c.toLower());
        wordStart = c == QLatin1Char(' ') || c == QLatin1Char('-');
    }
    return result;
}

// Works character by character, then trims: "a/b: 1" gives "a_b_ 1.m4a", while an empty name or
// ".." gives "recording.m4a".
QString DictaphoneCardController::shareFileName(const QString &name)
{
    QString safe;
    for (const QChar c : name) {
        // Separators, control characters and what other systems refuse in a name become "_".
        const bool refused = c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || QStringLiteral(":*?\"<>|").contains(c);
        safe.append(refused ? QLatin1Char('_') : c);
    }
    safe = safe.trimmed();
    // A name of dots alone would be the folder itself or its parent.
    if (safe.isEmpty() || safe.count(QLatin1Char('.')) == safe.size())
        safe = QStringLiteral("recording");
    return safe + QStringLiteral(".m4a");
}

// An empty result means success, and shareRecording relies on that to choose between the saved
// path and the error line.
QString DictaphoneCardController::copyAtomically(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QString error;
    const bool written = AtomicFile::write(
        target,
        [&in](QIODevice &out) {
            // Copies in pieces of at most 65,536 bytes, so memory use does not grow with the
            // recording: 150,000 bytes go as 65,536, 65,536 and 18,928. An empty read before the
            // end counts as a failure; without that check a read error could keep the loop turning
            // forever.
            while (!in.atEnd()) {
                const QByteArray chunk = in.read(1 << 16);
                if (chunk.isEmpty() || out.write(chunk) != chunk.size())
                    return false;
            }
            return true;
        },
        AtomicFile::Access::ownerOnly, &error);
    if (written)
        return QString();
    // When the writer left no text of its own, the source file's error is given, as after a failed
    // read.
    return error.isEmpty() ? in.errorString() : error;
}

}  // namespace pvx

#include "moc_DictaphoneCardController.cpp"
