#pragma once

#include "common/DomainError.h"
#include "platform/AudioCapture.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace pvx {

class M4AWriter;

// Records one M4A file from one chosen input and reports the level of every buffer it receives.
//
// Buffers reach the recorder's own capture thread in order; that thread alone owns the writer, so
// writing and finishing need no lock. The writer begins with the first buffer after startCapture;
// paused buffers are measured but not written, and the buffers after a pause follow the ones before
// it without a gap. Levels reach onLevel on the recorder's thread (the main thread), one call per
// buffer, and none once the recorder is gone. One recorder makes one file.
class DictaphoneCaptureRecorder : public QObject
{
    Q_OBJECT

public:
    // The domain of the recorder's own errors, with codes 1 (the input does not open), 2 (it gives
    // no usable format) and 3 (the writer cannot be set up).
    static inline const QString errorDomain = QStringLiteral("DictaphoneCapture");
    // The recorder's own error of that code (1–3), with its text.
    static DomainError startError(int code);

    // What the finishing step gives: the file when it was completed (empty otherwise), and the
    // writer's first error, when writing failed on the way (a full disk): the file then holds what
    // came before it, when it could still be completed.
    struct Finished
    {
        QString path;
        QString writeError;
        int writeErrno = 0;  // the system's error number behind writeError, when there is one
        qint64 frames = 0;   // frames written, at the file's 44.1 kHz
    };
    using Completion = std::function<void(const Finished &)>;

    explicit DictaphoneCaptureRecorder(QString outputPath, QObject *parent = nullptr);
    // Stops the capture and ends the capture thread once it has handled what it holds: a finish
    // already asked for completes; a file never finished is not kept.
    ~DictaphoneCaptureRecorder() override;

    const QString &outputPath() const { return m_outputPath; }

    // Opens the input and starts the capture, then prepares the writer on the capture thread. Throws
    // DomainError (errorDomain, 1–3; 3 also when a file is already at the output, which is never
    // replaced); after a failure nothing keeps running. Not on the capture thread.
    void startCapture(AudioCapture &capture, const QString &inputId);
    // Stops the capture and closes the file after the buffers already on their way. The completion
    // runs once, on the capture thread; a second call, or one after a failed start, gives it no file.
    void stopCapture(Completion completion);

    // The level of one buffer in dBFS: float data by its samples, everything else read as 16-bit
    // integers; -60 for silence and for buffers too short to hold one sample.
    static float rmsLevelDecibels(const QByteArray &pcm, const PcmFormat &format);

    // Why the writer could not be set up (error 3 of startCapture): the system's error number (0
    // when none is known) and the library's text. Read after startCapture has thrown.
    int setupErrno() const { return m_setupErrno; }
    const QString &setupError() const { return m_setupError; }
    // The system's error number a media error carries, or 0.
    static int errnoOf(const DomainError &error);

    // Buffers the input has delivered since startCapture (counted as they arrive, before they
    // are written or measured); any thread.
    qint64 buffersDelivered() const { return m_buffersDelivered.load(); }

    // Written by the owner; read for each buffer on the capture thread.
    std::atomic_bool isPaused{false};
    // Set by the owner before startCapture.
    std::function<void(float decibels)> onLevel;

private:
    void prepareWriter();
    void receive(const QByteArray &pcm);
    void finishWriting(const Completion &completion);

    QString m_outputPath;
    std::unique_ptr<QThread> m_thread;
    QObject *m_queue = nullptr;  // lives on the capture thread; what is posted to it runs there in order
    std::unique_ptr<AudioCaptureSource> m_source;
    PcmFormat m_format;
    std::atomic<qint64> m_buffersDelivered{0};

    // Capture thread only, once startCapture has begun.
    std::unique_ptr<M4AWriter> m_writer;
    bool m_writerStarted = false;
    bool m_stopped = false;
    QString m_writeError;
    int m_writeErrno = 0;
    int m_setupErrno = 0;
    QString m_setupError;
};

}  // namespace pvx
