/*
 * Brings outside material into the reader: files are copied into the application's work folders
 * away from the calling thread, scanned text is taken as it comes, and the results are published
 * on the ReaderModel. The imports are coroutines that wait for copyIntoWorkFolder, whose work ends
 * in copyFileTo. After a wait they first check that the object still exists, and change the model
 * only while the generation number taken at the start is current, so the latest import of a kind
 * wins. Depending on the kind of input and the settings, transcription, translation or the player
 * then starts.
 */
#include "reader/ReaderIntake.h"

#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "common/Error.h"
#include "common/OffThread.h"
#include "common/PartFiles.h"
#include "common/Text.h"
#include "common/Uuid.h"
#include "documents/DocumentText.h"
#include "localization/UIStr.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderModel.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>

#include <exception>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace pvx {

namespace {

const QString fileDomain = QStringLiteral("File");

// Never returns, so a guard that calls it needs no return of its own. The code is 0 for every such
// error; only the message tells them apart.
[[noreturn]] void throwFileError(const QString &message)
{
    throw DomainError(fileDomain, 0, message);
}

QString audioImportedText(AppLanguage language, const QString &fileName)
{
    return UIStr::label(UIStr::LabelKey::audioImported, language).arg(fileName);
}

}  // namespace

// Keeps references and owns none of the four objects, so they must outlive this one.
ReaderIntake::ReaderIntake(ReaderModel &model, TranscriptionRun &transcription, TranslationRun &translation,
                           QueuePlayer &player, QObject *parent)
    : QObject(parent), m_model(model), m_transcription(transcription), m_translation(translation), m_player(player)
{}

// --- The copy step ----------------------------------------------------------------------------

QString ReaderIntake::copyFile(const QString &sourcePath, const QString &folder)
{
    // cleanPath drops a trailing slash, which would otherwise leave an empty file name: "/a/b/"
    // gives "b".
    const QFileInfo source(QDir::cleanPath(sourcePath));
    // The copy may hold the text of a client's document.
    return copyFileTo(sourcePath, folder + QLatin1Char('/') + source.fileName(), CopyAccess::ownerOnly);
}

// Either returns the destination with the whole file in place, or throws a DomainError. The rename
// is the last step that can fail, so until then everything is written to the temporary alone.
QString ReaderIntake::copyFileTo(const QString &sourcePath, const QString &destination, CopyAccess access)
{
    const QFileInfo source(QDir::cleanPath(sourcePath));
    if (!source.exists())
        throwFileError(QStringLiteral("The file “%1” doesn’t exist.").arg(source.fileName()));
    if (!source.isFile())
        throwFileError(QStringLiteral("“%1” is not a file.").arg(source.fileName()));

    // A file that already is the destination is its own copy: deleting or overwriting it first
    // would lose the only copy.
    const QFileInfo existing(destination);
    if (existing.exists() && existing.canonicalFilePath() == source.canonicalFilePath())
        return destination;

    // Copied next to the destination into a temporary of the one naming (locked while it is
    // written), then renamed over it in one step, so a failed copy leaves an earlier file of the
    // same name as it was; what a killed copy left in that folder goes first.
    const QString folder = existing.absolutePath();
    // The folder must already exist; none is created here.
    if (!QFileInfo(folder).isDir())
        throwFileError(QStringLiteral("The folder “%1” doesn’t exist.").arg(QFileInfo(folder).fileName()));
    PartFiles::removeLeftovers(folder);
    // A work copy may hold the text of a client's document; a file saved where the user chose gets
    // the usual permissions of a document.
    const mode_t mode = access == CopyAccess::ownerOnly ? 0600 : 0644;
    QString createError;
    // A negative descriptor means there is no temporary to clean up, hence the plain throw. From
    // here on every failure has to go through abandon, or the temporary and its descriptor would
    // be left behind.
    const PartFiles::Created partial = PartFiles::create(existing.absoluteFilePath(), mode, &createError);
    if (partial.fd < 0)
        throwFileError(createError);
    // Always leaves copyFileTo by throwing, so the checks below need no return after it. The
    // descriptor must still be open when this is called, as it is closed here.
    const auto abandon = [&partial](const QString &reason) {
        QFile::remove(partial.path);
        ::close(partial.fd);
        throwFileError(reason);
    };
    QFile input(sourcePath);
    if (!input.open(QIODevice::ReadOnly))
        abandon(input.errorString());
    QFile output;
    // DontCloseHandle leaves the descriptor with this function: QFile neither closes it in close()
    // nor in its destructor, so it is closed exactly once, in abandon or after the rename.
    if (!output.open(partial.fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        abandon(output.errorString());
    // Read until the read says the end, not by the size (files of /proc report none).
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    // With full reads, a file of 2.5 MiB goes through the 1 MiB buffer as 1, 1 and 0.5 MiB, and
    // the fourth read returns 0 and ends the loop. An empty file ends it at once and gives an
    // empty copy.
    for (;;) {
        const qint64 read = input.read(buffer.data(), buffer.size());
        if (read < 0)
            abandon(input.errorString());
        if (read == 0)
            break;
        // A short write counts as a failure too; carrying on would leave a gap in the copy.
        if (output.write(buffer.constData(), read) != read)
            abandon(output.errorString());
    }
    // QFile buffers what it is given, so an error such as a full disk may show only here. It has
    // to be caught before the rename replaces an earlier good file.
    if (!output.flush())
        abandon(output.errorString());
    output.close();
    ::fchmod(partial.fd, mode);
    // The error_code form does not throw a filesystem_error, so a failed rename also passes
    // through abandon and reaches the caller as a DomainError.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial.path).toStdString(), QFile::encodeName(destination).toStdString(),
                            error);
    if (error)
        abandon(QString::fromStdString(error.message()));
    ::close(partial.fd);
    return destination;
}

// The arguments are taken by value because the coroutine can outlive the caller's expressions. A
// throw in here or in the work reaches the caller at its co_await, so that has to stand inside the
// try.
QCoro::Task<QString> ReaderIntake::copyIntoWorkFolder(QUrl source, QString folderName, CopyPlacement placement)
{
    if (!source.isLocalFile())
        throwFileError(QStringLiteral("Not a local file: %1").arg(source.toDisplayString()));
    const QString sourcePath = source.toLocalFile();
    // Captures values only and uses neither this object nor the model, as it runs on another
    // thread and the object may be destroyed meanwhile.
    auto work = [sourcePath, folderName, placement] {
        QString folder = AppPaths::workSubfolder(folderName);
        if (folder.isEmpty())
            throwFileError(QStringLiteral("Cannot create the work folder %1.").arg(folderName));
        // A fresh folder per copy keeps equal names apart: two files called "a.m4a" from different
        // places both survive in one queue, where a shared folder would let the second replace the
        // first.
        if (placement == CopyPlacement::ownFolder) {
            folder += QLatin1Char('/') + uuidText(QUuid::createUuid());
            if (!AppPaths::makePrivateDir(folder))
                throwFileError(QStringLiteral("Cannot create the work folder %1.").arg(folderName));
        }
        return copyFile(sourcePath, folder);
    };
    auto copying = offThread(std::move(work));
    const QString copy = co_await copying;
    co_return copy;
}

// --- Documents --------------------------------------------------------------------------------

QCoro::Task<bool> ReaderIntake::importDocument(QUrl url)
{
    // The object may be destroyed during a co_await. The guard is tested before any member is
    // read, the generation included.
    const QPointer<ReaderIntake> self(this);
    // If import 1 is still copying when import 2 starts, the number becomes 2; import 1 then finds
    // 1 != 2 and returns without touching the stage or texts of import 2.
    const quint64 generation = ++m_documentGeneration;
    m_model.setStage(ReaderModel::WorkStage::importingDocument);
    m_model.setErrorMessage({});
    m_model.setStatusLine(UIStr::importingDocument(m_model.uiLanguage()));

    QString copy;
    QString failure;
    try {
        auto copying = copyIntoWorkFolder(url, documentsFolderName);
        copy = co_await copying;
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    // A successful copy returns a path that is never empty, so an empty one means the exception
    // was caught. The result of the import is this alone: later trouble with the text still
    // answers true.
    const bool copied = !copy.isEmpty();
    // A later import owns the model now.
    if (!self || generation != m_documentGeneration)
        co_return copied;
    if (!copied) {
        failDocumentImport(failure);
        co_return false;
    }
    // Set before the text is extracted, so the document stays selected even when extraction fails.
    m_model.setSelectedDocumentURL(QUrl::fromLocalFile(copy));

    QString text;
    try {
        auto extracting = offThread([copy] { return extractDocumentText(copy); });
        text = co_await extracting;
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    if (!self || generation != m_documentGeneration)
        co_return true;
    if (!failure.isEmpty()) {
        failDocumentImport(failure);
        co_return true;
    }

    // The variable does not get in the way of the namespace of the same name, since a lookup
    // before :: ignores variables.
    const QString trimmed = text::trimmed(text);
    // With nothing but white space the previous working text, input text and blocks stay as they
    // were.
    if (trimmed.isEmpty()) {
        m_model.setErrorMessage(QStringLiteral("Document import: extracted text is empty."));
        m_model.setStatusLine(UIStr::documentImportedEmpty(m_model.uiLanguage()));
    } else {
        m_model.setWorkingText(trimmed);
        m_model.setInputText(trimmed);
        m_model.setStatusLine(
            UIStr::documentImported(m_model.uiLanguage(), QFileInfo(copy).fileName(), text::length(trimmed)));
        m_model.rebuildCanonicalBlocks(trimmed);
    }
    m_model.setStage(ReaderModel::WorkStage::idle);
    co_return true;
}

// Called only after the generation check, since it puts the stage back to idle, which would be
// wrong under a newer import.
void ReaderIntake::failDocumentImport(const QString &description)
{
    m_model.setStage(ReaderModel::WorkStage::idle);
    m_model.setErrorMessage(QStringLiteral("Document import failed: ") + description);
    m_model.setStatusLine(UIStr::documentImportFailed(m_model.uiLanguage()));
}

// --- Audio ------------------------------------------------------------------------------------

QCoro::Task<bool> ReaderIntake::importAudio(QUrl url)
{
    const QPointer<ReaderIntake> self(this);
    const quint64 generation = beginAudioIntake();
    m_model.setErrorMessage({});
    m_model.setStage(ReaderModel::WorkStage::importingAudio);
    m_model.setStatusLine(UIStr::importingAudio(m_model.uiLanguage()));

    QString copy;
    QString failure;
    try {
        auto copying = copyIntoWorkFolder(url, audioFolderName);
        copy = co_await copying;
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    const bool copied = !copy.isEmpty();
    if (!self || generation != m_audioGeneration)
        co_return copied;
    if (!copied) {
        m_model.setErrorMessage(QStringLiteral("Import failed: ") + failure);
        m_model.setStatusLine(UIStr::importFailed(m_model.uiLanguage()));
        m_model.setStage(ReaderModel::WorkStage::idle);
        co_return false;
    }
    finishAudioIntake(QUrl::fromLocalFile(copy));
    co_return true;
}

void ReaderIntake::finishAudioIntake(const QUrl &copy, const QString &shownName)
{
    m_model.setSelectedAudioURL(copy);
    m_model.setStatusLine(audioImportedText(m_model.uiLanguage(), shownName.isEmpty() ? copy.fileName() : shownName));
    // Idle first: the transcription then moves the stage on, and nothing puts it back under it.
    m_model.setStage(ReaderModel::WorkStage::idle);
    // Both switches must be on: the general one for the automatic pipeline and the one for media
    // imports.
    if (m_model.autoPipelineEnabled() && m_model.pipelineMediaImportAutoTranscribe())
        m_transcription.startTranscription();
}

// --- Player files -----------------------------------------------------------------------------

QCoro::Task<bool> ReaderIntake::importAudioToPlayer(QUrl url)
{
    const QPointer<ReaderIntake> self(this);
    // Shared with importAudioFilesToPlayer, so a later player import of either sort keeps this one
    // from starting playback. The stage is left alone here.
    const quint64 generation = ++m_playerGeneration;
    QString copy;
    QString failure;
    try {
        auto copying = copyIntoWorkFolder(url, playerFolderName, CopyPlacement::ownFolder);
        copy = co_await copying;
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    const bool copied = !copy.isEmpty();
    if (!self || generation != m_playerGeneration)
        co_return copied;
    if (!copied) {
        m_model.setErrorMessage(QStringLiteral("Player import failed: ") + failure);
        co_return false;
    }
    const QUrl copyURL = QUrl::fromLocalFile(copy);
    m_model.setSelectedAudioURL(copyURL);
    m_player.playQueue({copyURL}, 0, copyURL.fileName());
    co_return true;
}

QCoro::Task<bool> ReaderIntake::importAudioFilesToPlayer(QList<QUrl> urls)
{
    const QPointer<ReaderIntake> self(this);
    const quint64 generation = ++m_playerGeneration;
    QList<QUrl> copies;
    // The reference stays valid across the waits because the list is a by-value parameter kept in
    // the coroutine's frame. Files are copied one after another, which keeps the queue in the
    // order given.
    for (const QUrl &url : std::as_const(urls)) {
        // A file that cannot be copied is left out without a message.
        QString copy;
        try {
            auto copying = copyIntoWorkFolder(url, playerFolderName, CopyPlacement::ownFolder);
            copy = co_await copying;
        } catch (...) {}
        if (!self)
            co_return !copies.isEmpty();
        if (!copy.isEmpty())
            copies.append(QUrl::fromLocalFile(copy));
    }
    // An overtaken import still answers true when it copied something, but does not play it. The
    // generation is checked only here, so the remaining files are copied even after a newer import
    // has begun.
    if (copies.isEmpty() || generation != m_playerGeneration)
        co_return !copies.isEmpty();
    m_model.setSelectedAudioURL(copies.constFirst());
    m_player.playQueue(copies, 0, copies.constFirst().fileName());
    co_return true;
}

// --- Scanner text -----------------------------------------------------------------------------

void ReaderIntake::applyScannerText(const QString &text, ScanDestination destination)
{
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty()) {
        m_model.setErrorMessage(QStringLiteral("Scanner: OCR did not produce any text."));
        return;
    }
    const qsizetype characters = text::length(trimmed);
    switch (destination) {
    case ScanDestination::workingText:
    // Both destinations are handled alike apart from the label; whether a translation starts
    // depends on the three settings below, not on the destination.
    case ScanDestination::translate: {
        m_model.setWorkingText(trimmed);
        m_model.setInputText(trimmed);
        m_model.rebuildCanonicalBlocks(trimmed);
        const QString label =
            destination == ScanDestination::workingText ? QStringLiteral("working text") : QStringLiteral("translate");
        m_model.setStatusLine(UIStr::scannerCharsImported(m_model.uiLanguage(), characters, label));
        if (m_model.autoPipelineEnabled() && m_model.pipelineScannerAutoTranslate()
            && m_model.pipelineTranslateEnabled())
            m_translation.startTranslation();
        break;
    }
    case ScanDestination::proposal:
        m_model.setProposalOriginalText(trimmed);
        // Emitted after the model holds the text, so a directly connected receiver that reads the
        // model finds the new value.
        Q_EMIT m_model.proposalTextHandedOver(trimmed);
        m_model.setStatusLine(
            UIStr::scannerCharsImported(m_model.uiLanguage(), characters, QStringLiteral("proposal")));
        break;
    // Nothing is done here for the two save destinations, though blank text has already been
    // reported above.
    case ScanDestination::savePDF:
    case ScanDestination::saveDOCX:
        break;
    }
}

// --- Hand-offs to the legal side --------------------------------------------------------------

void ReaderIntake::sendToLegal(const QString &text, const QString &label)
{
    const QString trimmed = text::trimmed(text);
    // Blank text leaves an earlier hand-off pending with its own source label.
    if (trimmed.isEmpty())
        return;
    m_model.setPendingLegalText(trimmed);
    m_model.setPendingLegalTextSource(label);
}

void ReaderIntake::sendTranscribedToLegal()
{
    // Reads the input text, which importDocument and applyScannerText fill as well.
    sendToLegal(m_model.inputText(), QStringLiteral("transcribed"));
}

void ReaderIntake::sendWorkingToLegal()
{
    sendToLegal(m_model.workingText(), QStringLiteral("working"));
}

}  // namespace pvx

#include "moc_ReaderIntake.cpp"
