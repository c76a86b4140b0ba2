/*
 * Turns text blocks into speech files, one part after another. startTTS and startTTSOfText choose
 * the parts, refuse empty input, then call beginRun and start runTTS as a task. For each part
 * runTTS synthesizes an MP3, writes it, converts it to M4A and publishes the paths in the model;
 * at the end it joins the parts. File work goes off the main thread, and after each await the run
 * checks that it still exists before touching its state. Errors and cancellation leave the loop as
 * exceptions and meet in one failure path.
 */
#include "reader/SpeechRun.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/Clock.h"
#include "common/DomainError.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "common/Uuid.h"
#include "localization/UIStr.h"
#include "reader/M4AConversion.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace pvx {

namespace {

const QString fileErrorDomain = QStringLiteral("FileSystem");

// Part 7 with "mp3" gives tts_part_007.mp3. Three digits are a minimum, so part 1000 keeps all
// four. The arg() calls apply to the literal only, so a percent sign in the folder path is left
// alone.
QString partPath(const QString &folder, qsizetype k, const char *extension)
{
    return folder + QStringLiteral("/tts_part_%1.%2").arg(k, 3, 10, QLatin1Char('0')).arg(QLatin1String(extension));
}

// Creates the run's own folder; it must be new, so nothing already there is ever reused.
QString makeRunFolder(const QString &name)
{
    const QString parent = AppPaths::workSubfolder(SpeechRun::parentFolderName);
    const QString folder = parent + QLatin1Char('/') + name;
    // mkdir answers false for a folder that already exists, which is what guarantees a new one.
    // The empty parent is tested first, since the path would otherwise point at the file system
    // root.
    if (parent.isEmpty() || !QDir().mkdir(folder))
        throw DomainError(fileErrorDomain, QFileDevice::WriteError,
                          QStringLiteral("Cannot create the TTS folder ") + SpeechRun::parentFolderName
                              + QLatin1Char('/') + name);
    return folder;
}

void writePart(const QString &path, const QByteArray &audio)
{
    QString why;
    if (!AtomicFile::writeBytes(path, audio, AtomicFile::Access::normal, &why))
        throw DomainError(fileErrorDomain, QFileDevice::WriteError,
                          QStringLiteral("Cannot write ") + QFileInfo(path).fileName() + QStringLiteral(": ") + why);
}

void copyOnlyPart(const QString &part, const QString &combined)
{
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    QFile::remove(combined);  // a failure shows in the copy
    QFile source(part);
    if (!source.copy(combined))
        throw DomainError(fileErrorDomain, QFileDevice::CopyError,
                          QStringLiteral("Cannot copy ") + QFileInfo(part).fileName() + QStringLiteral(" to ")
                              + QFileInfo(combined).fileName() + QStringLiteral(": ") + source.errorString());
}

QList<QUrl> urlsOf(const QStringList &paths)
{
    QList<QUrl> urls;
    urls.reserve(paths.size());
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

}  // namespace

// The base class does its work through these member pointers and texts. The prefix and the
// description are joined in errorMessage, so a cancelled run reads "TTS error: TTS cancelled."
const ReaderRun::Descriptor SpeechRun::kind{
    .stage = ReaderModel::WorkStage::tts,
    .isBusy = &ReaderModel::isTTSRunning,
    .setBusy = &ReaderModel::setIsTTSRunning,
    .busyChanged = &ReaderModel::isTTSRunningChanged,
    .alreadyRunningText = &UIStr::ttsAlreadyRunning,
    .errorPrefix = u"TTS error: ",
    .cancelledDescription = u"TTS cancelled.",
    .failureReturnsToIdle = false,
    .process = WatchedProcess::tts,
};

SpeechRun::SpeechRun(ReaderModel &model, QObject *parent) : SpeechRun(model, Clock::system(), parent) {}

// The clock is kept by reference and must outlive the run.
SpeechRun::SpeechRun(ReaderModel &model, const Clock &clock, QObject *parent)
    : ReaderRun(model, kind, parent), m_clock(clock)
{}

QString SpeechRun::ttsSessionTimestamp(const Clock &clock)
{
    return QLocale::c().toString(clock.localNow(), QStringLiteral("yyyyMMdd-HHmmss"));
}

QList<SpeechRun::Part> SpeechRun::partsOf(const QList<ReaderModel::TextBlock> &blocks)
{
    QList<Part> parts;
    for (qsizetype k = 0; k < blocks.size(); ++k) {
        const ReaderModel::TextBlock &block = blocks.at(k);
        // The choice depends on whether a translation is present, before trimming: a block with a
        // blank translation is left out, not spoken from its source text.
        const QString text = text::trimmed(block.translatedText ? *block.translatedText : block.sourceText);
        // The position counts blocks, not parts. Blocks "A", " " and "B" give two parts, with
        // positions 0 and 2, so setBlockSpoken later marks the right block.
        if (!text.isEmpty())
            parts.append(Part{k, text});
    }
    return parts;
}

void SpeechRun::startTTS()
{
    // Before the blocks may be rebuilt: a refused start changes nothing but the status line.
    if (refuseWhileActive())
        return;
    ReaderModel &m = model();

    const QList<ReaderModel::TextBlock> &blocks = m.canonicalBlocks();
    // One non-blank translation is enough to keep the blocks as they are; rebuilding them is left
    // for the case where there is none.
    const bool anyTranslated = std::any_of(blocks.begin(), blocks.end(), [](const ReaderModel::TextBlock &block) {
        return block.translatedText && !text::trimmed(*block.translatedText).isEmpty();
    });
    if (!anyTranslated) {
        const QString working = text::trimmed(m.workingText());
        if (working.isEmpty()) {
            refuseStart(QStringLiteral("Nothing to speak (no translated blocks, workingText empty)."));
            return;
        }
        m.rebuildCanonicalBlocks(working);
    }

    // The blocks are read from the model again because the rebuild above may have replaced them.
    QList<Part> parts = partsOf(m.canonicalBlocks());
    if (parts.isEmpty()) {
        refuseStart(QStringLiteral("Nothing to speak (no blocks)."));
        return;
    }
    const qsizetype n = parts.size();
    // Read after the possible rebuild, so that the number belongs to the blocks the parts came
    // from.
    const quint64 generation = m.canonicalBlocksGeneration();
    // Called only once there is something to speak, so a refusal above never raises the busy flag
    // or changes the stage.
    if (!beginRun(UIStr::ttsStarting(m.uiLanguage(), n)))
        return;
    // The task holds a QPointer, which turns null if the run is destroyed before the body starts.
    // The parts travel with the task, so later changes to the model's blocks do not alter what is
    // spoken.
    startTask([self = QPointer<SpeechRun>(this), n, parts = std::move(parts), generation]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> running = self->runTTS(n, parts, generation);
        co_await std::move(running);
    });
}

void SpeechRun::startTTSOfText(const QString &text)
{
    if (refuseWhileActive())
        return;
    ReaderModel &m = model();
    QList<Part> parts;
    // The pieces come from the given text without being stored in the model. As in partsOf, blank
    // pieces are skipped while k keeps counting them.
    const QStringList pieces = m.blockTexts(text);
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        const QString piece = text::trimmed(pieces.at(k));
        if (!piece.isEmpty())
            parts.append(Part{k, piece});
    }
    if (parts.isEmpty()) {
        refuseStart(QStringLiteral("Nothing to speak (no blocks)."));
        return;
    }
    const qsizetype n = parts.size();
    if (!beginRun(UIStr::ttsStarting(m.uiLanguage(), n)))
        return;
    startTask([self = QPointer<SpeechRun>(this), n, parts = std::move(parts)]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        // Without a generation no block is marked: these positions refer to pieces of the given
        // text and could match unrelated blocks.
        QCoro::Task<void> running = self->runTTS(n, parts, std::nullopt);
        co_await std::move(running);
    });
}

QCoro::Task<void> SpeechRun::runTTS(qsizetype n, QList<Part> parts, std::optional<quint64> generation)
{
    // Any co_await may return after the run was deleted, so members are used only after this
    // pointer is checked. The reference m stays valid, as the model outlives its runs.
    const QPointer<SpeechRun> self(this);
    ReaderModel &m = model();
    // A handler cannot contain co_await and the run may be gone by then, so the error is only
    // stored there and dealt with after the try block.
    std::exception_ptr failure;
    try {
        // The UUID keeps two runs started within the same second in separate folders.
        const QString name =
            QStringLiteral("tts-") + ttsSessionTimestamp(m_clock) + QLatin1Char('-') + uuidText(QUuid::createUuid());
        QFuture<QString> creating = offThread([name] { return makeRunFolder(name); });
        const QString folder = co_await std::move(creating);
        if (!self)
            co_return;

        // From here on the lastTTS properties describe this run.
        m.setLastTTSSessionFolder(QUrl::fromLocalFile(folder));
        // Cleared only once the new folder exists; if creating it fails, the previous run's
        // results stay published.
        m.setLastTTSMP3Parts({});
        m.setLastTTSM4AParts({});
        m.setLastTTSCombinedM4A(QUrl());
        QStringList mp3Parts;
        QStringList m4aParts;

        for (qsizetype k = 0; k < n; ++k) {
            // A cancel request takes effect here, before the next part. Files already written stay
            // in the folder.
            throwIfCancelled();
            const Part &part = parts.at(k);
            // Integer percentages: with n = 3 the parts start at 0, 33 and 66 and finish at 33, 66
            // and 100. The callers refuse an empty list, so n is at least 1. The text counts parts
            // from 1, the file names from 0.
            m.setStatusLine(UIStr::ttsPartInProgress(m.uiLanguage(), k + 1, n, k * 100 / n));

            // Voice and speed are read for each part, so a change in the model during the run
            // applies from the next part on.
            QCoro::Task<QByteArray> speaking = m.ttsService().synthesize(part.text, m.ttsVoice(), m.ttsSpeed());
            const QByteArray audio = co_await std::move(speaking);
            if (!self)
                co_return;

            // Files are numbered by part, not by block: parts at positions 0 and 2 become 000 and
            // 001, without a gap.
            const QString mp3 = partPath(folder, k, "mp3");
            QFuture<void> writing = offThread([mp3, audio] { writePart(mp3, audio); });
            co_await std::move(writing);
            if (!self)
                co_return;
            mp3Parts.append(mp3);
            // The list is published after every part, so a run that fails later still leaves its
            // finished files listed.
            m.setLastTTSMP3Parts(urlsOf(mp3Parts));

            m.setStatusLine(UIStr::ttsPartConverting(m.uiLanguage(), k + 1, n));
            const QString m4a = partPath(folder, k, "m4a");
            QCoro::Task<void> converting = exportAudioToM4A(mp3, m4a);
            co_await std::move(converting);
            if (!self)
                co_return;
            m4aParts.append(m4a);
            m.setLastTTSM4AParts(urlsOf(m4aParts));

            // Blocks rebuilt meanwhile belong to another text: the mark would land on the wrong block.
            if (generation && m.canonicalBlocksGeneration() == *generation)
                m.setBlockSpoken(part.position);
            m.setStatusLine(UIStr::ttsPartDone(m.uiLanguage(), k + 1, n, (k + 1) * 100 / n));
        }

        m.setStatusLine(UIStr::ttsBuildingCombined(m.uiLanguage()));
        const QString combined = folder + QLatin1Char('/') + combinedFileName;
        // The list cannot be empty here: there is at least one part, and each pass of the loop
        // either adds its M4A or leaves the function.
        if (m4aParts.size() == 1) {
            const QString only = m4aParts.first();
            QFuture<void> copying = offThread([only, combined] { copyOnlyPart(only, combined); });
            co_await std::move(copying);
        } else {
            QCoro::Task<void> joining = mergeAudioFilesToM4A(m4aParts, combined);
            co_await std::move(joining);
        }
        if (!self)
            co_return;

        // Set only after the copy or join has succeeded, so the property never names a
        // half-written file of this run.
        m.setLastTTSCombinedM4A(QUrl::fromLocalFile(combined));
        m.setStage(ReaderModel::WorkStage::idle);
        m.setStatusLine(UIStr::ttsDone(m.uiLanguage(), n));
    } catch (...) {
        failure = std::current_exception();
    }
    // Needed although the try block has its own checks: an exception thrown by an await skips
    // them, and the run may be gone by then.
    if (!self)
        co_return;
    if (failure) {
        // failRun includes the end step, so this branch returns without calling endTTSRun.
        failRun(failure, UIStr::ttsFailed(m.uiLanguage()));
        co_return;
    }
    endTTSRun();
}

void SpeechRun::endTTSRun()
{
    endRun();
}

}  // namespace pvx

#include "moc_SpeechRun.cpp"
