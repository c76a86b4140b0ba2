#include "dictaphone/VUMeterCalibration.h"

#include "common/Clock.h"
#include "common/Error.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "dictaphone/AudioInputDiscovery.h"
#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "dictaphone/DictaphoneFailures.h"
#include "dictaphone/DictaphoneRecordingStore.h"
#include "dictaphone/VUMeterCalibrationState.h"
#include "localization/UIStr.h"
#include "platform/AudioCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QPromise>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <exception>

namespace pvx {

Q_LOGGING_CATEGORY(lcCalibration, "pvx.dictaphone.calibration")

VUMeterCalibration::VUMeterCalibration(VUMeterCalibrationState &state, AudioCapture &capture, const Clock &clock,
                                       TickerFactory timers, QString folder, std::function<AppLanguage()> language,
                                       QObject *parent)
    : QObject(parent), m_state(state), m_capture(capture), m_clock(clock), m_restartTimer(timers()),
      m_folder(std::move(folder)), m_language(std::move(language))
{}

VUMeterCalibration::~VUMeterCalibration()
{
    sheetDisappeared();
}

// --- Devices ----------------------------------------------------------------------------------

void VUMeterCalibration::loadDevices()
{
    AudioInputDiscovery::requestAccessAndDiscoverDevices(
        m_capture, this, [this](const AudioInputDeviceList &devices) { m_state.setInputDevices(devices); });
}

void VUMeterCalibration::chooseDevice(const OptionalAudioInputDevice &device)
{
    m_state.setSelectedDevice(device);
    if (m_state.isMonitoring())
        restartMonitoring();
}

// --- Starting ---------------------------------------------------------------------------------

void VUMeterCalibration::toggleMonitoring()
{
    if (m_state.isMonitoring()) {
        // A stop the user asked for also drops a restart that a device choice had scheduled.
        m_restartTimer->stop();
        stopMonitoring();
        return;
    }
    requestStart();
}

void VUMeterCalibration::requestStart()
{
    // One question at a time: a second press before the answer would otherwise start a second test.
    if (m_closed || m_accessPending || m_opening || m_state.isMonitoring())
        return;
    m_state.setErrorMessage(QString());
    m_accessPending = true;
    const QPointer<VUMeterCalibration> self(this);
    m_capture.requestAccess([self](bool granted) {
        if (!self)
            return;
        self->m_accessPending = false;
        self->startMonitoring(granted);
    });
}

void VUMeterCalibration::startMonitoring(bool granted)
{
    if (m_closed || m_opening || m_state.isMonitoring())
        return;
    if (!granted) {
        Q_EMIT startEnded(false);
        return;
    }
    m_state.setIsMonitoring(true);
    // A chosen input that has gone is not swapped for the default one: the user tests what they chose.
    QString inputId;
    QString inputName;
    const AppLanguage language = m_language ? m_language() : AppLanguage(AppLanguage::hu);
    QString reason;
    if (const OptionalAudioInputDevice &selected = m_state.selectedDevice()) {
        inputName = selected->name;
        if (const std::optional<AudioInputDevice> found =
                AudioInputDiscovery::findCaptureDevice(m_capture, selected->id))
            inputId = found->id;
        else
            reason = UIStr::label(UIStr::LabelKey::dictaphoneInputDoesNotOpen, language).arg(inputName);
    } else if (const std::optional<AudioInputInfo> fallback = m_capture.defaultInput()) {
        inputId = fallback->id;
        inputName = fallback->name;
    } else {
        reason = DictaphoneFailures::noInput(m_capture, language);
    }
    const QString path = inputId.isEmpty() ? QString() : makeTestFilePath();
    if (!inputId.isEmpty() && path.isEmpty())
        reason = DictaphoneFailures::folderNotWritable(m_folder, language);
    if (path.isEmpty()) {
        qCInfo(lcCalibration) << (inputId.isEmpty() ? "no input to test" : "no folder for the test file");
        m_state.setIsMonitoring(false);
        showFailure(reason);
        Q_EMIT startEnded(false);
        return;
    }

    auto recorder = std::make_shared<DictaphoneCaptureRecorder>(path);
    const QPointer<VUMeterCalibration> self(this);
    const DictaphoneCaptureRecorder *raw = recorder.get();
    recorder->onLevel = [self, raw](float decibels) {
        // The last buffers of a stopped test move no needle.
        if (self && self->m_meterCapture.get() == raw)
            self->handleLevel(decibels);
    };
    m_meterCapture = recorder;
    m_opening = true;
    const quint64 generation = m_generation;
    startTask([self, recorder, inputId, generation]() -> QCoro::Task<void> {
        if (!self) {
            releaseCapture(recorder);
            co_return;
        }
        auto opening = self->openCapture(recorder, inputId, generation);
        co_await opening;
    });
}

QCoro::Task<void> VUMeterCalibration::openCapture(std::shared_ptr<DictaphoneCaptureRecorder> recorder, QString inputId,
                                                  quint64 generation)
{
    const QPointer<VUMeterCalibration> self(this);
    // Opening an input can take a while. Only the raw pointer crosses threads; the recorder is
    // always released here, on its own thread.
    DictaphoneCaptureRecorder *raw = recorder.get();
    AudioCapture *capture = &m_capture;
    std::exception_ptr failure;
    auto starting = offThread([raw, capture, inputId] { raw->startCapture(*capture, inputId); });
    try {
        co_await starting;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        releaseCapture(std::move(recorder));
        co_return;
    }
    m_opening = false;
    if (generation != m_generation || m_closed) {
        // Stopped (or closed) while it opened: this start is undone.
        release(std::move(recorder));
        co_return;
    }
    if (failure) {
        // Whatever the failed start set running is stopped; the sheet stays at rest and says why.
        qCInfo(lcCalibration) << "test capture did not start:" << inputId << errorDescription(failure);
        m_meterCapture.reset();
        m_state.setIsMonitoring(false);
        release(std::move(recorder));
        const QString name = AudioInputDiscovery::findCaptureDevice(m_capture, inputId)
                                 .value_or(AudioInputDevice{inputId, inputId})
                                 .name;
        showFailure(DictaphoneFailures::startFailed(failure, name, m_folder,
                                                    m_language ? m_language() : AppLanguage(AppLanguage::hu)));
        Q_EMIT startEnded(false);
        co_return;
    }
    Q_EMIT startEnded(true);
}

// --- Levels -----------------------------------------------------------------------------------

void VUMeterCalibration::handleLevel(float decibels)
{
    const float peak = std::max(m_state.peakLevel(), decibels);
    m_state.setLevel(decibels);
    m_state.setPeakLevel(peak);
}

void VUMeterCalibration::resetPeak()
{
    m_state.setPeakLevel(VUMeterCalibrationState::restLevel);
}

// --- Stopping ---------------------------------------------------------------------------------

void VUMeterCalibration::stopMonitoring()
{
    ++m_generation;
    m_state.setIsMonitoring(false);
    if (std::shared_ptr<DictaphoneCaptureRecorder> recorder = std::move(m_meterCapture)) {
        // A capture still opening is undone when the opening returns (a stop must not race the start).
        if (!m_opening)
            release(std::move(recorder));
    }
    m_state.setLevel(VUMeterCalibrationState::restLevel);
    m_state.setPeakLevel(VUMeterCalibrationState::restLevel);
}

void VUMeterCalibration::restartMonitoring()
{
    stopMonitoring();
    m_restartTimer->start(restartDelay, [this] {
        m_restartTimer->stop();
        requestStart();
    });
}

bool VUMeterCalibration::isRestartPending() const
{
    return m_restartTimer->isActive();
}

void VUMeterCalibration::closeSheet()
{
    sheetDisappeared();
    Q_EMIT dismissRequested();
}

void VUMeterCalibration::sheetAppeared()
{
    m_closed = false;
    loadDevices();
}

void VUMeterCalibration::sheetDisappeared()
{
    m_closed = true;
    m_restartTimer->stop();
    stopMonitoring();
}

void VUMeterCalibration::showFailure(const QString &reason)
{
    // The reasons are written to follow a prefix; on the sheet's own line they stand alone.
    QString text = reason;
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    m_state.setErrorMessage(text);
}

void VUMeterCalibration::release(std::shared_ptr<DictaphoneCaptureRecorder> recorder)
{
    const QPointer<VUMeterCalibration> self(this);
    releaseCapture(std::move(recorder), [self](const QString &path) {
        if (self)
            Q_EMIT self->testFileReleased(path);
    });
}

void VUMeterCalibration::releaseCapture(std::shared_ptr<DictaphoneCaptureRecorder> recorder,
                                        std::function<void(const QString &)> onReleased)
{
    if (!recorder)
        return;
    recorder->onLevel = nullptr;
    // The file is closed and deleted on the capture thread; the recorder waits for that and is then
    // destroyed here, so its thread never has to wait for itself.
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> released = promise->future();
    promise->start();
    recorder->stopCapture([promise](const DictaphoneCaptureRecorder::Finished &finished) {
        if (!finished.path.isEmpty() && !QFile::remove(finished.path))
            qCInfo(lcCalibration) << "test file not deleted:" << finished.path;
        promise->addResult(finished.path);
        promise->finish();
    });
    startTask([recorder, released, onReleased]() mutable -> QCoro::Task<void> {
        const QString path = co_await released;
        recorder.reset();
        if (onReleased)
            onReleased(path);
    });
}

// --- Names ------------------------------------------------------------------------------------

QString VUMeterCalibration::makeTestFilePath()
{
    if (!DictaphoneRecordingStore::prepareFolder(m_folder))
        return {};
    const QString &folder = m_folder;
    const QString stem = QStringLiteral("vu_") + QString::number(m_clock.now().toSecsSinceEpoch());
    const QDir dir(folder);
    // A device choice restarts the test within the same second, while the last file may still be
    // there: each test gets a name of its own.
    for (int n = 1;; ++n) {
        const QString path =
            dir.filePath(stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".m4a"));
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink() || m_issuedPaths.contains(path))
            continue;
        m_issuedPaths.insert(path);
        return path;
    }
}

}  // namespace pvx

#include "moc_VUMeterCalibration.cpp"
