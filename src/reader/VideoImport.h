#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

namespace pvx {

class ReaderIntake;
class ReaderModel;

// Brings a video file into the reading pipeline as its sound: the video is copied into the work
// folder PVXVideoInput (under its own name, through the intake's copy step, off the main thread),
// its audio track is exported to a new M4A in PVXVideoAudio, and the M4A ends the intake like an
// imported audio file (selected audio, status, idle, then the automatic transcription). The status
// names the user's own video file.
//
// "Audio kinyerése…" is shown during the work in every interface language; failures read
// "Video import failed: " followed by the error's description. An import that a newer audio, video
// or link import has overtaken writes nothing when it ends. Main thread only.
class VideoImport : public QObject
{
    Q_OBJECT

public:
    static inline const QString inputFolderName = QStringLiteral("PVXVideoInput");

    VideoImport(ReaderModel &model, ReaderIntake &intake, QObject *parent = nullptr);

    // Starts the import of the local video file `url`; the task's result is true when its audio
    // became the selected audio. Callers may await or drop it.
    QCoro::Task<bool> importVideo(QUrl url);

private:
    // The body of an import started by importVideo; `generation` is its audio intake generation.
    QCoro::Task<bool> runVideoImport(QUrl url, quint64 generation);
    void fail(const QString &description);

    ReaderModel &m_model;
    ReaderIntake &m_intake;
};

}  // namespace pvx
