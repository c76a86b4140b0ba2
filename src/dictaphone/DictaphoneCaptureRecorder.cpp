#include "dictaphone/DictaphoneCaptureRecorder.h"

#include "common/DomainError.h"
#include "platform/M4AWriter.h"
#include "platform/MediaTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>

#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

namespace pvx {

Q_LOGGING_CATEGORY(lcCapture, "pvx.dictaphone.capture")

namespace {

DomainError captureError(int code)
{
    switch (code) {
    case 1:
        return DomainError(DictaphoneCaptureRecorder::errorDomain, 1, QStringLiteral("Input nem adható hozzá"));
    case 2:
        return DomainError(DictaphoneCaptureRecorder::errorDomain, 2, QStringLiteral("Audio output nem adható hozzá"));
    default:
        return DomainError(DictaphoneCaptureRecorder::errorDomain, 3, QStringLiteral("WriterInput nem adható hozzá"));
    }
}

constexpr float kCaptureFloor = -60.0f;

}  // namespace

DomainError DictaphoneCaptureRecorder::startError(int code)
{
    return captureError(code);
}

int DictaphoneCaptureRecorder::errnoOf(const DomainError &error)
{
    // FFmpeg gives a system error as its negative number; its own errors are far larger tags.
    return error.domain() == MediaError::domainName && error.code() < 0 && error.code() > -4096 ? -error.code() : 0;
}

DictaphoneCaptureRecorder::DictaphoneCaptureRecorder(QString outputPath, QObject *parent)
    : QObject(parent), m_outputPath(std::move(outputPath)), m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("dictaphone.capture"));
    m_queue = new QObject;
    m_queue->moveToThread(m_thread.get());
    connect(m_thread.get(), &QThread::finished, m_queue, &QObject::deleteLater);
    m_thread->start();
}

DictaphoneCaptureRecorder::~DictaphoneCaptureRecorder()
{
    // No buffer may reach a recorder that is going away. What the capture thread already holds (the
    // last buffers, a finish that stopCapture asked for) runs to its end before the thread does.
    if (m_source)
        m_source->stop();
    if (QCoreApplication::closingDown()) {
        // A recorder held by a call still queued when the application goes away: queued calls and
        // deferred deletions are no longer delivered then, so the thread is told to end at once and
        // its queue object is deleted here once it has.
        disconnect(m_thread.get(), &QThread::finished, m_queue, &QObject::deleteLater);
        m_thread->quit();
        m_thread->wait();
        delete m_queue;
        m_queue = nullptr;
    } else {
        QMetaObject::invokeMethod(
            m_queue, [thread = m_thread.get()] { thread->quit(); }, Qt::QueuedConnection);
        m_thread->wait();
    }
    const bool unfinished = m_writer != nullptr && !m_stopped;
    m_writer.reset();
    if (unfinished)
        qCInfo(lcCapture) << "recorder dropped before its file was finished:" << m_outputPath;
}

void DictaphoneCaptureRecorder::startCapture(AudioCapture &capture, const QString &inputId)
{
    Q_ASSERT(QThread::currentThread() != m_thread.get());
    if (m_source)
        throw captureError(1);
    std::unique_ptr<AudioCaptureSource> source = capture.open(inputId);
    if (!source) {
        qCWarning(lcCapture) << "input does not open:" << inputId;
        throw captureError(1);
    }
    m_format = source->format();
    if (!m_format.isUsable()) {
        qCWarning(lcCapture) << "input gives no usable format:" << inputId;
        throw captureError(2);
    }
    m_source = std::move(source);
    // The source stops before the queue goes (destructor), so the queue outlives every call.
    m_source->start([this](const QByteArray &pcm) {
        ++m_buffersDelivered;
        QMetaObject::invokeMethod(
            m_queue, [this, pcm] { receive(pcm); }, Qt::QueuedConnection);
    });

    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        m_queue,
        [this, &failure] {
            try {
                prepareWriter();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) {
        // What this call started stops with it: a failed start leaves no capture running.
        m_source->stop();
        m_source.reset();
        std::rethrow_exception(failure);
    }
}

void DictaphoneCaptureRecorder::prepareWriter()
{
    // The file is reserved exclusively: an existing file at the output (another recording of the
    // same second) fails the start instead of being wiped. Any reason the writer cannot be set up is
    // one error for the owner; the log keeps the library's own.
    try {
        auto writer = std::make_unique<M4AWriter>(m_outputPath);
        writer->begin(m_format);
        m_writer = std::move(writer);
    } catch (const MediaError &error) {
        qCWarning(lcCapture) << "writer cannot be set up:" << error.description();
        m_setupErrno = errnoOf(error);
        m_setupError = error.description();
        throw captureError(3);
    }
}

void DictaphoneCaptureRecorder::receive(const QByteArray &pcm)
{
    if (m_stopped || !m_writer)
        return;
    if (!m_writerStarted) {
        m_writerStarted = true;
        qCDebug(lcCapture) << "first buffer, writing begins";
    }
    if (!isPaused.load() && m_writeError.isEmpty()) {
        try {
            m_writer->write(pcm);
        } catch (const MediaError &error) {
            // A full disk: writing ends here, what came before stays for the finish.
            m_writeError = error.description();
            m_writeErrno = errnoOf(error);
            qCWarning(lcCapture) << "writing failed:" << m_writeError;
        }
    }
    const float level = rmsLevelDecibels(pcm, m_format);
    // The recorder lives on the main thread: a call posted to it is dropped once it is gone.
    QMetaObject::invokeMethod(
        this,
        [this, level] {
            if (onLevel)
                onLevel(level);
        },
        Qt::QueuedConnection);
}

void DictaphoneCaptureRecorder::stopCapture(Completion completion)
{
    if (m_source)
        m_source->stop();
    QMetaObject::invokeMethod(
        m_queue, [this, completion = std::move(completion)] { finishWriting(completion); }, Qt::QueuedConnection);
}

void DictaphoneCaptureRecorder::finishWriting(const Completion &completion)
{
    if (m_stopped || !m_writer) {
        m_stopped = true;
        completion({});
        return;
    }
    m_stopped = true;
    Finished finished;
    finished.writeError = m_writeError;
    finished.writeErrno = m_writeErrno;
    finished.frames = m_writer->framesWritten();
    try {
        m_writer->finish();
        finished.path = m_outputPath;
    } catch (const MediaError &error) {
        qCWarning(lcCapture) << "file cannot be finished:" << error.description();
        if (finished.writeError.isEmpty()) {
            finished.writeError = error.description();
            finished.writeErrno = errnoOf(error);
        }
        finished.frames = 0;
    }
    m_writer.reset();
    completion(finished);
}

float DictaphoneCaptureRecorder::rmsLevelDecibels(const QByteArray &pcm, const PcmFormat &format)
{
    const qsizetype length = pcm.size();
    if (length < 1)
        return kCaptureFloor;
    float amplitude = 0;
    if (format.sample == PcmFormat::Sample::float32) {
        if (length < 4)
            return kCaptureFloor;
        const qsizetype count = length / 4;
        std::vector<float> samples(static_cast<size_t>(count));
        std::memcpy(samples.data(), pcm.constData(), size_t(count) * 4);
        double sum = 0;
        for (const float s : samples)
            sum += double(s) * s;
        amplitude = std::max(float(std::sqrt(sum / double(count))), 1e-9f);
    } else {
        if (length == 1)
            return kCaptureFloor;
        const qsizetype count = length / 2;
        std::vector<qint16> samples(static_cast<size_t>(count));
        std::memcpy(samples.data(), pcm.constData(), size_t(count) * 2);
        float sum = 0;
        for (const qint16 s : samples)
            sum += float(s) * float(s);
        amplitude = std::sqrt(sum / float(count)) / 32767.0f;
    }
    const float decibels = 20.0f * std::log10(amplitude);
    return std::isfinite(decibels) && decibels > kCaptureFloor ? decibels : kCaptureFloor;
}

}  // namespace pvx

#include "moc_DictaphoneCaptureRecorder.cpp"
