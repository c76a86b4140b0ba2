#pragma once

#include "platform/AudioCapture.h"

class QMediaDevices;

namespace pvx {

// The system's audio inputs through Qt Multimedia (PulseAudio on Linux). Linux asks no one for the
// right to record, so access is always granted. Each opened input captures on a thread of its own.
class QtAudioCapture : public AudioCapture
{
    Q_OBJECT

public:
    explicit QtAudioCapture(QObject *parent = nullptr);
    ~QtAudioCapture() override;

    QList<AudioInputInfo> inputs() const override;
    std::optional<AudioInputInfo> defaultInput() const override;
    void requestAccess(std::function<void(bool granted)> answer) override;
    std::unique_ptr<AudioCaptureSource> open(const QString &inputId) override;

private:
    QMediaDevices *m_devices;
};

}  // namespace pvx
