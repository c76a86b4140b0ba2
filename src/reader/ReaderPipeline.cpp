/*
 * Builds the reading operations in dependency order and takes them down in reverse. Each one
 * receives the model and references to operations built before it, so a later one must never
 * outlive those it was given.
 */
#include "reader/ReaderPipeline.h"

#include "platform/QtAudioPlayback.h"
#include "reader/DictaphoneActivity.h"
#include "reader/MediaLinkImport.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderIntake.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"
#include "reader/VideoImport.h"

namespace pvx {

ReaderPipeline::ReaderPipeline(ReaderModel &model, QObject *parent)
    : ReaderPipeline(
        model, [] { return std::unique_ptr<AudioPlayback>(std::make_unique<QtAudioPlayback>()); }, parent)
{}

// Members are initialised in the order the header declares them, whatever the order here. Moving
// m_speech below m_translation there would dereference a pointer not yet set.
ReaderPipeline::ReaderPipeline(ReaderModel &model, AudioPlaybackFactory playbackFactory, QObject *parent)
    : QObject(parent), m_model(model), m_speech(std::make_unique<SpeechRun>(model)),
      m_translation(std::make_unique<TranslationRun>(model, *m_speech)),
      m_transcription(std::make_unique<TranscriptionRun>(model, *m_translation)),
      m_player(std::make_unique<QueuePlayer>(model, std::move(playbackFactory))),
      m_intake(std::make_unique<ReaderIntake>(model, *m_transcription, *m_translation, *m_player)),
      m_videoImport(std::make_unique<VideoImport>(model, *m_intake)),
      m_linkImport(std::make_unique<MediaLinkImport>(model, *m_intake)),
      m_dictaphone(std::make_unique<DictaphoneActivity>(model))
{}

// The intake and the runs refer to each other and to the player: they go in the reverse order of
// their making.
ReaderPipeline::~ReaderPipeline()
{
    // A new operation must be reset before those it refers to, as m_intake goes before the player,
    // the transcription and the translation.
    m_dictaphone.reset();
    m_linkImport.reset();
    m_videoImport.reset();
    m_intake.reset();
    m_player.reset();
    m_transcription.reset();
    m_translation.reset();
    m_speech.reset();
}

}  // namespace pvx

#include "moc_ReaderPipeline.cpp"
