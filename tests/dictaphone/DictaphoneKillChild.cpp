// The child tst_DictaphoneRecordingStore starts and kills: it records the test audio server's sine
// source (parlavox_sine) into the folder it is given, as the dictaphone records, prints "recording"
// once the first buffers have been written, and waits for its end. Anything that keeps it from
// recording ends it with "failed: " and the reason.

#include "common/Error.h"
#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "platform/AudioModule.h"
#include "platform/PulseAudioCapture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cstdio>

namespace {

[[noreturn]] void fail(const QString &reason)
{
    std::printf("failed: %s\n", qPrintable(reason));
    std::fflush(stdout);
    pvx::AudioModule::endProcess(1);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        fail(QStringLiteral("no folder given"));
    const QString folder = QString::fromLocal8Bit(argv[1]);

    pvx::PulseAudioCapture capture;
    QString sineId;
    const QDeadlineTimer deadline(30000);
    while (sineId.isEmpty() && !deadline.hasExpired()) {
        for (const pvx::AudioInputInfo &input : capture.inputs()) {
            if (input.id.contains(QLatin1String("parlavox_sine"))
                || input.name.contains(QLatin1String("parlavox_sine")))
                sineId = input.id;
        }
        if (sineId.isEmpty()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            QThread::msleep(100);
        }
    }
    if (sineId.isEmpty())
        fail(QStringLiteral("no input named parlavox_sine: run the test through scripts/test"));

    const QString path =
        QDir(folder).filePath(QStringLiteral("dictaphone_%1.m4a").arg(QDateTime::currentSecsSinceEpoch()));
    pvx::DictaphoneCaptureRecorder recorder(path);
    bool announced = false;
    recorder.onLevel = [&announced](float) {
        if (announced)
            return;
        announced = true;
        std::printf("recording\n");
        std::fflush(stdout);
    };
    try {
        recorder.startCapture(capture, sineId);
    } catch (const pvx::Error &error) {
        fail(error.description());
    }
    // Runs until it is killed.
    return app.exec();
}
