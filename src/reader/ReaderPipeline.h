#pragma once

#include "platform/AudioPlayback.h"

#include <QObject>

#include <memory>

namespace pvx {

class DictaphoneActivity;
class MediaLinkImport;
class QueuePlayer;
class ReaderIntake;
class ReaderModel;
class SpeechRun;
class TranscriptionRun;
class TranslationRun;
class VideoImport;

// The operations of the reading half, made once for one ReaderModel and wired to each other: the
// transcription starts translations, the translation starts the speech run, the intake starts
// transcriptions and translations and feeds the queue player. Windows and cards reach the
// operations through it; they observe the model. The model must outlive it.
class ReaderPipeline : public QObject
{
    Q_OBJECT

public:
    // Plays through Qt Multimedia.
    explicit ReaderPipeline(ReaderModel &model, QObject *parent = nullptr);
    // Plays through the players `playbackFactory` makes (tests pass a stand-in).
    ReaderPipeline(ReaderModel &model, AudioPlaybackFactory playbackFactory, QObject *parent = nullptr);
    ~ReaderPipeline() override;

    ReaderModel &model() const { return m_model; }
    SpeechRun &speech() const { return *m_speech; }
    TranslationRun &translation() const { return *m_translation; }
    TranscriptionRun &transcription() const { return *m_transcription; }
    QueuePlayer &player() const { return *m_player; }
    ReaderIntake &intake() const { return *m_intake; }
    VideoImport &videoImport() const { return *m_videoImport; }
    MediaLinkImport &linkImport() const { return *m_linkImport; }
    // The dictaphone's activity, read from the model until the dictaphone has its own operation.
    DictaphoneActivity &dictaphone() const { return *m_dictaphone; }

private:
    ReaderModel &m_model;
    std::unique_ptr<SpeechRun> m_speech;
    std::unique_ptr<TranslationRun> m_translation;
    std::unique_ptr<TranscriptionRun> m_transcription;
    std::unique_ptr<QueuePlayer> m_player;
    std::unique_ptr<ReaderIntake> m_intake;
    std::unique_ptr<VideoImport> m_videoImport;
    std::unique_ptr<MediaLinkImport> m_linkImport;
    std::unique_ptr<DictaphoneActivity> m_dictaphone;
};

}  // namespace pvx
