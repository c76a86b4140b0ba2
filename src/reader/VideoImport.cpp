/*
 * Imports a video by copying it into a work folder, extracting its sound and passing the audio
 * file to the intake. Each import holds a generation number from the intake. Once a newer one
 * exists, the older import returns false and leaves the model alone.
 */
#include "reader/VideoImport.h"

#include "common/Error.h"
#include "localization/UIStr.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"
#include "reader/VideoAudioExtraction.h"

#include <QPointer>

#include <exception>

namespace pvx {

VideoImport::VideoImport(ReaderModel &model, ReaderIntake &intake, QObject *parent)
    : QObject(parent), m_model(model), m_intake(intake)
{}

QCoro::Task<bool> VideoImport::importVideo(QUrl url)
{
    // Taken before the status changes below, so an import still waiting already counts as
    // outdated.
    const quint64 generation = m_intake.beginAudioIntake();
    m_model.setErrorMessage({});
    m_model.setStage(ReaderModel::WorkStage::importingAudio);
    // The same text in every interface language.
    m_model.setStatusLine(UIStr::label(UIStr::LabelKey::extractingAudioStatus, AppLanguage::hu));
    QCoro::Task<bool> running = runVideoImport(std::move(url), generation);
    const bool imported = co_await std::move(running);
    co_return imported;
}

QCoro::Task<bool> VideoImport::runVideoImport(QUrl url, quint64 generation)
{
    // The object can be destroyed during a wait, so this is tested before any member is used
    // again.
    const QPointer<VideoImport> self(this);
    const QString shownName = url.fileName();
    QString audio;
    QString failure;
    try {
        auto copying = ReaderIntake::copyIntoWorkFolder(url, inputFolderName);
        const QString copy = co_await std::move(copying);
        if (!self || !m_intake.isLatestAudioIntake(generation))
            co_return false;
        auto extracting = extractAudioFromVideo(copy);
        audio = co_await std::move(extracting);
    } catch (...) {
        // Kept as text rather than reported here, because an outdated import must end without
        // showing its error.
        failure = errorDescription(std::current_exception());
    }
    // A newer import owns the selected audio and the status now.
    if (!self || !m_intake.isLatestAudioIntake(generation))
        co_return false;
    // Still empty when the copy or the extraction threw.
    if (audio.isEmpty()) {
        fail(failure);
        co_return false;
    }
    // The extracted file is named by a UUID, so the video's own file name is passed along for
    // display.
    m_intake.finishAudioIntake(QUrl::fromLocalFile(audio), shownName);
    co_return true;
}

void VideoImport::fail(const QString &description)
{
    m_model.setErrorMessage(QStringLiteral("Video import failed: ") + description);
    m_model.setStatusLine(UIStr::importFailed(m_model.uiLanguage()));
    m_model.setStage(ReaderModel::WorkStage::idle);
}

}  // namespace pvx

#include "moc_VideoImport.cpp"
