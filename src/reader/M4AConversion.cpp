#include "reader/M4AConversion.h"

#include "common/OffThread.h"
#include "reader/KWAudioSegmenter.h"
#include "reader/KWAudioSegmenterError.h"
#include "reader/KWExportSessionRegistry.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace pvx {

namespace {

// The merge's composition: one audio track of file spans laid end to end.
class Composition
{
public:
    // A track of file spans needs nothing that could run out; the check stays for the day it does.
    bool addAudioTrack() { return true; }
    void insert(const QString &path, double duration) { m_pieces.push_back(MediaTools::Piece{path, 0, duration}); }
    const std::vector<MediaTools::Piece> &pieces() const { return m_pieces; }

private:
    std::vector<MediaTools::Piece> m_pieces;
};

}  // namespace

DomainError compositionTrackError()
{
    return DomainError(DomainError::appDomain, -30, QStringLiteral("Cannot create composition track."));
}

void startRegisteredExport(const std::shared_ptr<KWExportSession> &session, KWExportContinuation continuation,
                           KWExportFinish finish)
{
    const QString key = KWExportSessionRegistry::shared().registerSession(session);
    session->exportAsynchronously([key, continuation, finish] { finish(key, continuation); });
}

void finishAudioExport(const QString &key, KWExportContinuation continuation)
{
    finishRegisteredExport(QStringLiteral("tts export"), key, std::move(continuation));
}

void finishAudioMerge(const QString &key, KWExportContinuation continuation)
{
    finishRegisteredExport(QStringLiteral("tts merge"), key, std::move(continuation));
}

QCoro::Task<void> runRegisteredExport(std::shared_ptr<KWExportSession> session, QString outputURL,
                                      KWExportFinish finish, QString operation)
{
    session->setOutputURL(outputURL);
    session->setOutputFileType(KWExportSession::fileTypeAppleM4A);

    KWExportContinuation continuation;
    startRegisteredExport(session, continuation, finish);
    auto finished = continuation.future();
    co_await finished;

    auto checking = offThread([outputURL] { return fileExistsAndNotEmpty(outputURL); });
    const bool written = co_await checking;
    if (!written)
        throw KWAudioSegmenterError::outputMissing(operation + QStringLiteral(" completed but file missing/empty: ")
                                                   + QFileInfo(outputURL).fileName());
}

QCoro::Task<void> exportAudioToM4A(QString inputURL, QString outputURL)
{
    QFile::remove(outputURL);
    const std::shared_ptr<KWExportSession> session = KWExportSession::create(inputURL, KWExportSession::presetAppleM4A);
    if (!session)
        throw KWAudioSegmenterError::cannotCreateExportSession();
    auto exporting = runRegisteredExport(session, outputURL, finishAudioExport, QStringLiteral("tts export"));
    co_await exporting;
}

QCoro::Task<void> mergeAudioFilesToM4A(QStringList inputs, QString outputURL)
{
    QFile::remove(outputURL);
    Composition composition;
    if (!composition.addAudioTrack())
        throw compositionTrackError();

    for (const QString &input : inputs) {
        // A file that cannot be read fails the merge; one without sound is left out.
        auto probing = offThread([input] { return MediaTools::probe(input); });
        const MediaInfo info = co_await probing;
        if (!info.hasAudio)
            continue;
        composition.insert(input, info.duration);
    }

    const std::shared_ptr<KWExportSession> session =
        KWExportSession::create(composition.pieces(), KWExportSession::presetAppleM4A);
    if (!session)
        throw KWAudioSegmenterError::cannotCreateExportSession();
    auto exporting = runRegisteredExport(session, outputURL, finishAudioMerge, QStringLiteral("tts merge"));
    co_await exporting;
}

}  // namespace pvx
