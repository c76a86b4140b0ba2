#include "dictaphone/DictaphoneRecorder.h"

#include "common/Clock.h"
#include "common/DateFormat.h"
#include "common/Error.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "dictaphone/AudioInputDiscovery.h"
#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphoneFailures.h"
#include "dictaphone/DictaphoneRecordingStore.h"
#include "dictaphone/VoiceFilterPass.h"
#include "localization/UIStr.h"
#include "platform/AudioCapture.h"
#include "platform/MediaTools.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPromise>
#include <QUuid>

#include <QCoro/QCoroFuture>

#include <cmath>
#include <exception>

namespace pvx {

Q_LOGGING_CATEGORY(lcRecorder, "pvx.dictaphone.recorder")

namespace {

// The texts the dictaphone shows in Hungarian whatever the interface language is (the access
// message and the prefixes); the reasons after a prefix follow the interface language.
QString fixedText(UIStr::LabelKey key)
{
    return UIStr::label(key, AppLanguage::hu);
}

// What finishing a file gives back to the main thread.
struct FinishedFile
{
    QString path;
    double duration = 0;
};

// The filter pass and the length of the file it leaves; blocking, off the main thread.
FinishedFile filterAndMeasure(const QString &path, double gain)
{
    FinishedFile result;
    result.path = VoiceFilterPass::applyVoiceFilter(path, gain).value_or(path);
    try {
        result.duration = MediaTools::probe(result.path).duration;
    } catch (const MediaError &error) {
        qCWarning(lcRecorder) << "length of" << result.path << "unknown:" << error.description();
    }
    return result;
}

}  // namespace

DictaphoneRecorder::DictaphoneRecorder(DictaphoneCardState &state, ReaderIntake &intake, AudioCapture &capture,
                                       const Clock &clock, TickerFactory tickers, QString folder, QObject *parent)
    : QObject(parent), m_state(state), m_intake(intake), m_capture(capture), m_clock(clock), m_ticker(tickers()),
      m_folder(std::move(folder)), m_lastLevel(DictaphoneCardState::silentLevel)
{
    connect(&m_capture, &AudioCapture::inputsChanged, this,
            [this] { m_state.setInputDevices(discoverInputDevices()); });
}

DictaphoneRecorder::~DictaphoneRecorder()
{
    if (!m_recorder)
        return;
    // Going away mid-recording: the file is completed as it stands (the recorder's destructor waits
    // for the finish it was asked for), and the dictaphone no longer shows as dictating.
    m_recorder->stopCapture([path = m_recorder->outputPath()](const DictaphoneCaptureRecorder::Finished &finished) {
        if (finished.path.isEmpty())
            qCWarning(lcRecorder) << "recording left incomplete:" << path;
    });
    m_recorder.reset();
    m_ticker->stop();
    m_state.setIsRecording(false);
    m_state.setIsPaused(false);
    m_state.setInputLevel(DictaphoneCardState::silentLevel);
    if (model().stage() == ReaderModel::WorkStage::dictating)
        model().setStage(ReaderModel::WorkStage::idle);
}

ReaderModel &DictaphoneRecorder::model() const
{
    return m_state.model();
}

// --- Access and inputs ------------------------------------------------------------------------

void DictaphoneRecorder::requestAccessAndDiscoverDevices(std::function<void(AudioInputDeviceList)> completion)
{
    AudioInputDiscovery::requestAccessAndDiscoverDevices(m_capture, this, std::move(completion));
}

void DictaphoneRecorder::refreshDevices()
{
    requestAccessAndDiscoverDevices([this](const AudioInputDeviceList &devices) {
        m_state.setInputDevices(devices);
        // Inputs found: a failure said before (no microphone, no sound server) no longer holds.
        if (!devices.isEmpty() && !m_state.isRecording())
            m_state.setErrorMessage(QString());
    });
}

AudioInputDeviceList DictaphoneRecorder::discoverInputDevices() const
{
    return AudioInputDiscovery::discoverInputDevices(m_capture);
}

std::optional<AudioInputDevice> DictaphoneRecorder::findCaptureDevice(const QString &id) const
{
    return AudioInputDiscovery::findCaptureDevice(m_capture, id);
}

// --- Starting ---------------------------------------------------------------------------------

void DictaphoneRecorder::record()
{
    if (m_state.isRecording() || m_state.isStarting())
        return;
    m_state.setErrorMessage(QString());
    m_state.setIsStarting(true);
    const QPointer<DictaphoneRecorder> self(this);
    m_capture.requestAccess([self](bool granted) {
        if (!self)
            return;
        self->m_state.setIsStarting(false);
        self->handleMicrophoneAccess(granted);
    });
}

void DictaphoneRecorder::handleMicrophoneAccess(bool granted)
{
    if (granted) {
        startRecording();
        return;
    }
    m_state.setErrorMessage(fixedText(UIStr::LabelKey::dictaphoneMicrophoneDenied));
    Q_EMIT startEnded(false);
}

void DictaphoneRecorder::startRecording()
{
    if (m_state.isRecording() || m_state.isStarting())
        return;
    // Set at once, so the presses that follow before the start ends are ignored.
    m_state.setIsStarting(true);
    const QPointer<DictaphoneRecorder> self(this);
    startTask([self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto beginning = self->beginRecording();
        co_await beginning;
    });
}

QCoro::Task<void> DictaphoneRecorder::beginRecording()
{
    const QPointer<DictaphoneRecorder> self(this);
    // A sound server that went away and came back is reached again (and one that never went
    // stays as it is).
    m_capture.reconnect();
    const QUrl url = makeRecordingURL();
    QString inputId;
    QString inputName;
    bool chosen = false;
    // A chosen input that has gone records from the default input, without a word.
    if (const OptionalAudioInputDevice &selected = m_state.selectedDevice();
        selected && findCaptureDevice(selected->id)) {
        inputId = selected->id;
        inputName = selected->name;
        chosen = true;
    } else if (const std::optional<AudioInputInfo> fallback = m_capture.defaultInput()) {
        inputId = fallback->id;
        inputName = fallback->name;
    }

    // Each failure is told with a reason the user can act on; the recorder's own error (which only
    // names the step) goes to the log.
    const AppLanguage language = model().uiLanguage();
    std::exception_ptr failure;
    QString reason;
    if (inputId.isEmpty()) {
        failure = std::make_exception_ptr(DictaphoneCaptureRecorder::startError(1));
        reason = DictaphoneFailures::noInput(m_capture, language);
    } else if (url.isEmpty()) {
        failure = std::make_exception_ptr(DictaphoneCaptureRecorder::startError(3));
        reason = DictaphoneFailures::folderNotWritable(m_folder, language);
    }

    auto recorder = std::make_shared<DictaphoneCaptureRecorder>(url.toLocalFile());
    DictaphoneCaptureRecorder *raw = recorder.get();
    recorder->onLevel = [self, raw](float level) {
        if (self)
            self->receiveLevel(raw, level);
    };
    if (!failure) {
        // Opening an input can take a while; only the raw pointer crosses threads, so the recorder
        // is always destroyed here, on its own thread.
        AudioCapture *capture = &m_capture;
        auto starting = offThread([raw, capture, inputId] { raw->startCapture(*capture, inputId); });
        try {
            co_await starting;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Gone meanwhile: the recorder goes with this frame and keeps no unfinished file.
    if (!self)
        co_return;
    m_state.setIsStarting(false);
    if (failure) {
        qCWarning(lcRecorder) << "recording did not start:" << errorDescription(failure);
        if (reason.isEmpty())
            reason = DictaphoneFailures::startFailed(
                failure, inputName, m_folder, model().uiLanguage(),
                recorder->setupError().isEmpty()
                    ? QString()
                    : DictaphoneFailures::systemReason(recorder->setupErrno(), recorder->setupError(),
                                                       model().uiLanguage()));
        reportRecordingError(reason);
        Q_EMIT startEnded(false);
        co_return;
    }
    m_recorder = std::move(recorder);
    m_chosenInput = chosen;
    m_inputName = inputName;
    // What the last attempt said no longer holds.
    m_state.setErrorMessage(QString());
    m_lastLevel = DictaphoneCardState::silentLevel;
    m_ticks = 0;
    m_state.setIsRecording(true);
    m_state.setIsPaused(false);
    m_state.setRecordingTime(0);
    model().setStage(ReaderModel::WorkStage::dictating);
    model().setDictaphoneRecordingTime(0);
    startRecordTimer();
    qCInfo(lcRecorder) << "recording into" << url.toLocalFile() << (chosen ? "from" : "from the default input")
                       << inputId;
    Q_EMIT startEnded(true);
}

void DictaphoneRecorder::receiveLevel(const DictaphoneCaptureRecorder *from, float level)
{
    // Levels of a recorder that has stopped (its last buffers) move no meter.
    if (from != m_recorder.get() || !m_state.isRecording())
        return;
    m_lastLevel = level;
    if (m_chosenInput)
        m_state.setInputLevel(level);
}

// --- The record timer -------------------------------------------------------------------------

void DictaphoneRecorder::startRecordTimer()
{
    m_ticker->start(tickInterval, [this] { tick(); });
}

void DictaphoneRecorder::stopRecordTimer()
{
    m_ticker->stop();
    m_state.setInputLevel(DictaphoneCardState::silentLevel);
}

bool DictaphoneRecorder::isRecordTimerActive() const
{
    return m_ticker->isActive();
}

void DictaphoneRecorder::tick()
{
    if (!m_state.isRecording() || m_state.isPaused())
        return;
    if (!m_chosenInput)
        m_state.setInputLevel(m_lastLevel);
    // A count of ticks, divided once: 124 ticks are exactly 12.4 s, with no drift from adding 0.1.
    ++m_ticks;
    const double elapsed = double(m_ticks) / 10.0;
    m_state.setRecordingTime(elapsed);
    model().setDictaphoneRecordingTime(elapsed);
    // Nothing has come from the input since the start: a sound server that went away (or an input
    // that gives nothing) would otherwise show a running recording over a dark meter.
    if (m_ticks >= silentTicksBeforeStop && m_recorder && m_recorder->buffersDelivered() == 0) {
        const AppLanguage language = model().uiLanguage();
        const QString reason = m_capture.isSoundServerRunning()
            ? UIStr::label(UIStr::LabelKey::dictaphoneNoAudioArrives, language).arg(m_inputName)
            : UIStr::label(UIStr::LabelKey::dictaphoneNoSoundServer, language);
        qCWarning(lcRecorder) << "no audio arrived from" << m_inputName << "- recording stopped";
        stopWith(reason);
    }
}

// --- Pausing and resuming ---------------------------------------------------------------------

void DictaphoneRecorder::pauseRecording()
{
    if (!m_recorder || m_state.isPaused())
        return;
    m_recorder->isPaused = true;
    m_state.setIsPaused(true);
    stopRecordTimer();
}

void DictaphoneRecorder::resumeRecording()
{
    if (!m_recorder || !m_state.isPaused())
        return;
    m_recorder->isPaused = false;
    m_state.setIsPaused(false);
    startRecordTimer();
}

// --- Stopping and finishing -------------------------------------------------------------------

void DictaphoneRecorder::stopRecording()
{
    stopWith(QString());
}

void DictaphoneRecorder::stopWith(const QString &emptyReason)
{
    if (!m_state.isRecording())
        return;
    const double elapsed = m_state.recordingTime();
    m_state.setIsRecording(false);
    m_state.setIsPaused(false);
    stopRecordTimer();
    model().setStage(ReaderModel::WorkStage::idle);
    std::shared_ptr<DictaphoneCaptureRecorder> recorder = std::move(m_recorder);
    if (!recorder)
        return;
    // The writer closes the file on the capture thread after the buffers already on their way. Asked
    // for here, so the file is completed even when nothing is left to list it.
    auto promise = std::make_shared<QPromise<DictaphoneCaptureRecorder::Finished>>();
    QFuture<DictaphoneCaptureRecorder::Finished> closed = promise->future();
    promise->start();
    recorder->stopCapture([promise](const DictaphoneCaptureRecorder::Finished &finished) {
        promise->addResult(finished);
        promise->finish();
    });
    ++m_finishing;
    const QPointer<DictaphoneRecorder> self(this);
    startTask([self, recorder, closed, elapsed, emptyReason]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto finishing = self->finishFile(recorder, closed, elapsed, emptyReason);
        co_await finishing;
    });
}

QCoro::Task<void> DictaphoneRecorder::finishFile(std::shared_ptr<DictaphoneCaptureRecorder> recorder,
                                                 QFuture<DictaphoneCaptureRecorder::Finished> closed, double elapsed,
                                                 QString emptyReason)
{
    const QPointer<DictaphoneRecorder> self(this);
    const DictaphoneCaptureRecorder::Finished finished = co_await closed;
    recorder.reset();
    if (!self)
        co_return;

    if (finished.path.isEmpty() || finished.frames <= 0) {
        // Nothing to list; whatever was written stays where it is.
        --m_finishing;
        if (!emptyReason.isEmpty())
            reportRecordingError(emptyReason);
        else if (finished.path.isEmpty())
            reportRecordingError(finished.writeError.isEmpty()
                                     ? UIStr::label(UIStr::LabelKey::dictaphoneRecordingNotCompleted,
                                                    model().uiLanguage())
                                     : DictaphoneFailures::systemReason(finished.writeErrno, finished.writeError,
                                                                        model().uiLanguage()));
        else
            reportRecordingError(UIStr::label(UIStr::LabelKey::dictaphoneRecordingEmpty, model().uiLanguage()));
        Q_EMIT finishEnded();
        co_return;
    }

    const double gain = m_state.inputGain();
    auto filtering = offThread([path = finished.path, gain] { return filterAndMeasure(path, gain); });
    const FinishedFile file = co_await filtering;
    if (!self)
        co_return;
    --m_finishing;
    finishRecording(QUrl::fromLocalFile(file.path), elapsed, file.duration);
    // A write that failed on the way (a full disk) leaves a shorter file: listed, and said.
    if (!finished.writeError.isEmpty())
        reportRecordingError(
            DictaphoneFailures::systemReason(finished.writeErrno, finished.writeError, model().uiLanguage()));
    Q_EMIT finishEnded();
}

double DictaphoneRecorder::listedDuration(double fileDuration, double elapsed)
{
    return std::isfinite(fileDuration) && fileDuration > 0 ? fileDuration : elapsed;
}

void DictaphoneRecorder::finishRecording(const QUrl &url, double elapsed, double fileDuration)
{
    DictaphoneRecording recording;
    recording.id = QUuid::createUuid();
    recording.name = defaultRecordingName();
    recording.url = url;
    recording.date = m_clock.now();
    recording.duration = listedDuration(fileDuration, elapsed);
    m_state.recordings().insertAtTop(recording);
    // A recording started meanwhile keeps its own running time.
    if (!m_state.isRecording()) {
        m_state.setRecordingTime(0);
        model().setDictaphoneRecordingTime(0);
    }
    if (model().pipelineDictaphoneAutoTranscribe())
        handOff(url);
}

void DictaphoneRecorder::handOff(const QUrl &url)
{
    const QPointer<DictaphoneRecorder> self(this);
    const QPointer<ReaderIntake> intake(&m_intake);
    startTask([self, intake, url]() -> QCoro::Task<void> {
        if (!intake)
            co_return;
        auto importing = intake->importAudio(url);
        co_await importing;
        // The import ends on the idle stage; a recording started meanwhile is still dictating.
        if (self && self->m_state.isRecording() && self->model().stage() == ReaderModel::WorkStage::idle)
            self->model().setStage(ReaderModel::WorkStage::dictating);
    });
}

void DictaphoneRecorder::reportRecordingError(const QString &description)
{
    qCWarning(lcRecorder) << "recording failed:" << description;
    m_state.setErrorMessage(fixedText(UIStr::LabelKey::dictaphoneRecordingFailedPrefix) + description);
}

// --- Names ------------------------------------------------------------------------------------

QUrl DictaphoneRecorder::makeRecordingURL()
{
    if (!DictaphoneRecordingStore::prepareFolder(m_folder))
        return {};
    const QString &folder = m_folder;
    const QString stem = QStringLiteral("dictaphone_") + QString::number(m_clock.now().toSecsSinceEpoch());
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString name = stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".m4a");
        const QString path = dir.filePath(name);
        // The filtered copy replaces the recording, so its name must be free as well.
        const QFileInfo recording(path);
        const QFileInfo filtered(VoiceFilterPass::outputPathFor(path));
        if (recording.exists() || recording.isSymLink() || filtered.exists() || filtered.isSymLink()
            || m_issuedPaths.contains(path))
            continue;
        m_issuedPaths.insert(path);
        return QUrl::fromLocalFile(path);
    }
}

QString DictaphoneRecorder::defaultRecordingName() const
{
    return recordingName(m_clock.now(), m_clock.timeZone());
}

QString DictaphoneRecorder::recordingName(const QDateTime &moment, const QTimeZone &zone)
{
    return fixedText(UIStr::LabelKey::dictaphoneDefaultNamePrefix)
        + formatDate(moment, zone, nullptr, u"yyyy-MM-dd HH:mm");
}

}  // namespace pvx

#include "moc_DictaphoneRecorder.cpp"
