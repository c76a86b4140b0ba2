#pragma once

#include "scanner/ScanDestination.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

namespace pvx {

class QueuePlayer;
class ReaderModel;
class TranscriptionRun;
class TranslationRun;

// Brings material into the reading pipeline: a document becomes the working text and the canonical
// blocks, an audio file the selected audio (and, under the automatic pipeline, a transcription),
// files for the player go straight into the queue player, and scanner text goes where the scanner
// card says. Two small operations hand a text to the legal side.
//
// Every file is first copied into a work subfolder of its own kind, and the pipeline works on the
// copy only. Copies and text extraction run off the main thread; the file intakes return a task
// whose result is true when the copy succeeded, which callers may await or drop. When a newer
// intake of the same kind starts while one still works, the older one's result is dropped, so the
// model ends with what the user chose last.
//
// Error lines are English (an operation prefix and the error's description); status lines follow
// the interface language. A failure never removes an earlier copy or resets the selected files,
// texts or blocks. Main thread only.
class ReaderIntake : public QObject
{
    Q_OBJECT

public:
    static inline const QString documentsFolderName = QStringLiteral("ParlavoxImportedDocs");
    static inline const QString audioFolderName = QStringLiteral("ParlavoxImportedAudio");
    static inline const QString playerFolderName = QStringLiteral("PVXPlayerImport");

    // Where a copy goes inside its work subfolder.
    enum class CopyPlacement {
        // Directly in the subfolder under the source's file name, replacing a copy of that name.
        sameName,
        // In a new folder of its own inside the subfolder, under the source's file name, so copies
        // of same-named files from different folders never replace each other.
        ownFolder,
    };

    ReaderIntake(ReaderModel &model, TranscriptionRun &transcription, TranslationRun &translation, QueuePlayer &player,
                 QObject *parent = nullptr);

    ReaderModel &model() const { return m_model; }

    // The document's text becomes the working and input text and the blocks.
    QCoro::Task<bool> importDocument(QUrl url);
    // The audio file becomes the selected audio; under the automatic pipeline with media-import
    // transcription on, a transcription of it starts.
    QCoro::Task<bool> importAudio(QUrl url);
    // The file becomes the selected audio and plays alone.
    QCoro::Task<bool> importAudioToPlayer(QUrl url);
    // The files that could be copied play as one queue, in the order given; when none could,
    // nothing happens.
    QCoro::Task<bool> importAudioFilesToPlayer(QList<QUrl> urls);

    // Recognised text to the working text (workingText, translate) or to the proposal's original
    // text (proposal). The save destinations are the scanner card's own business.
    void applyScannerText(const QString &text, ScanDestination destination);

    // Hands the trimmed text and its source label to the legal side; a blank text changes nothing.
    void sendToLegal(const QString &text, const QString &label);
    void sendTranscribedToLegal();
    void sendWorkingToLegal();

    // --- Shared steps of every file intake ----------------------------------------------------

    // The copy step: copies the local file `source` into the work subfolder `folderName` and
    // returns the copy's path. A source that already is the destination is used as it is; otherwise
    // the copy is written under a temporary name and renamed over the destination, so a failed copy
    // leaves an earlier one alone. Throws the failure (a missing source, a folder, a read or write
    // error) with its description.
    static QCoro::Task<QString> copyIntoWorkFolder(QUrl source, QString folderName,
                                                   CopyPlacement placement = CopyPlacement::sameName);
    // The blocking part of the copy step, into the folder `folder` (which must exist), readable by
    // the owner only.
    static QString copyFile(const QString &sourcePath, const QString &folder);
    // The generation of audio intakes (audio, video and link imports alike): each intake takes a new
    // one when it starts and writes its result only while it is still the latest, so an older
    // import that ends late never replaces the audio a newer one selected.
    quint64 beginAudioIntake() { return ++m_audioGeneration; }
    bool isLatestAudioIntake(quint64 generation) const { return generation == m_audioGeneration; }
    // The generation of the audio intake started last (0 before the first).
    quint64 latestAudioIntake() const { return m_audioGeneration; }

    // Work copies are readable by this user only; files saved where the user chose get the usual
    // permissions of a document.
    enum class CopyAccess { ownerOnly, usual };
    // The same copy onto the path `destination`, in a folder that must exist: a source that already
    // is the destination is left as it is; otherwise a temporary file beside the destination is
    // renamed over it, so a failed copy leaves an existing destination as it was. Returns the
    // destination; throws the failure with its description.
    static QString copyFileTo(const QString &sourcePath, const QString &destination,
                              CopyAccess access = CopyAccess::usual);

    // The end of every successful audio intake (audio, video and link imports): the copy becomes
    // the selected audio, the status names it, the stage returns to idle, and then, under the
    // automatic pipeline with media-import transcription on, the transcription starts.
    // `shownName` is the file name the status names; by default the copy's own.
    void finishAudioIntake(const QUrl &copy, const QString &shownName = {});

private:
    void failDocumentImport(const QString &description);

    ReaderModel &m_model;
    TranscriptionRun &m_transcription;
    TranslationRun &m_translation;
    QueuePlayer &m_player;
    quint64 m_documentGeneration = 0;
    quint64 m_audioGeneration = 0;
    quint64 m_playerGeneration = 0;
};

}  // namespace pvx
