/*
 * Holds the state behind the main window's content and turns user actions into work for the reader
 * pipeline: arranging cards, opening or dropping media, downloading links, steering the player and
 * exporting text. Card order changes run through one setter, which stores the order and then
 * announces it, and the list model follows that signal. Longer work runs in started tasks that
 * hold guarded pointers, because this object or a pipeline part may be gone when a task gets to
 * run. Results come back mostly through the reader model, whose signals and values this state
 * reads.
 */
#include "mainwindow/ContentViewState.h"

#include "common/Dialogs.h"
#include "common/NotificationCenter.h"
#include "common/Settings.h"
#include "common/StartTask.h"
#include "common/WindowOpener.h"
#include "crossref/UCCCrossRefDirection.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"
#include "mainwindow/CardOrder.h"
#include "reader/MediaLinkImport.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/VideoImport.h"

#include <QFileInfo>
#include <QMimeData>
#include <QTimer>

#include <cmath>

namespace pvx {

namespace {

// Shared by the notification and openCrossRefWindow(), so both ask for the same window.
const QString crossRefWindowIdentifier = QStringLiteral("ucc-crossref");

QString lastPathComponent(const QUrl &url)
{
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.fileName();
}

}  // namespace

// Lower case and without the dot, as loadDroppedFileURL() delivers a suffix. The same list builds
// the file panel's filter, so the panel and the drop check accept the same types.
const QStringList &ContentViewState::audioExts()
{
    static const QStringList exts{QStringLiteral("mp3"),  QStringLiteral("m4a"), QStringLiteral("wav"),
                                  QStringLiteral("aiff"), QStringLiteral("aif"), QStringLiteral("caf"),
                                  QStringLiteral("flac"), QStringLiteral("ogg")};
    return exts;
}

const QStringList &ContentViewState::videoExts()
{
    static const QStringList exts{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                  QStringLiteral("mkv"), QStringLiteral("avi"), QStringLiteral("webm")};
    return exts;
}

// Three cards have no key, and callers must handle the empty result. With no default in the
// switch, the compiler can point out a new card that has not been decided here.
std::optional<QString> ContentViewState::collapseKey(CardType type)
{
    switch (type) {
    case CardType::pipeline:
        return QStringLiteral("cc_mac_pipeline");
    case CardType::mediaImport:
        return QStringLiteral("cc_mac_mediaImport");
    case CardType::player:
        return QStringLiteral("cc_mac_player");
    case CardType::proposal:
        return QStringLiteral("cc_mac_proposal");
    case CardType::corpusIuris:
        return QStringLiteral("cc_mac_corpusIuris");
    case CardType::deadlines:
        return QStringLiteral("cc_mac_deadlines");
    case CardType::mediokonverzio:
    case CardType::dictaphone:
    case CardType::scanner:
        return std::nullopt;
    }
    Q_UNREACHABLE();
}

// The initialisers read from the services parameter and not from m_services, so they do not depend
// on the order in which the members are built.
ContentViewState::ContentViewState(const ContentServices &services, QObject *parent)
    : QObject(parent), m_cardOrder(loadCardOrder(services.defaults)), m_services(services),
      m_pipeline(services.pipeline), m_model(services.pipeline.model()), m_schemaStore(services.schemas),
      m_cardOrderModel(services.language.language())
{
    m_cardOrderModel.setItems(m_cardOrder);
    // A drag in the arrange sheet's list moves the cards of the order; the model follows the order.
    m_cardOrderModel.setMoveHandler(
        [this](const QList<int> &offsets, int destination) { moveCards(offsets, destination); });
    // Closes the circle of a drag: handler, moveCards(), setCardOrder(), this signal, setItems().
    // Within one thread the connection is direct, so the model has its new rows before the handler
    // returns, and CardOrderModel::move() relies on that to report success.
    connect(this, &ContentViewState::cardOrderChanged, this, [this] { m_cardOrderModel.setItems(m_cardOrder); });
    connect(&services.language, &InterfaceLanguage::languageChanged, &m_cardOrderModel, &CardOrderModel::setLanguage);
    // The start of a presentation is passed on; its end changes the same property but asks for
    // nothing.
    connect(&m_exporter, &SaveAsExporter::isPresentingExporterChanged, this, [this] {
        if (m_exporter.isPresentingExporter())
            Q_EMIT exporterPresentationRequested();
    });
    answerNotifications();
    followModel();
}

void ContentViewState::followModel()
{
    // The video-link hint follows every change of the link field, tested on the text as typed.
    connect(this, &ContentViewState::mediaURLInputChanged, this, [this] {
        setMediaURLIsYouTube(MediaLinkImport::isYouTubeLink(m_mediaURLInput)
                             || MediaLinkImport::isSocialVideoLink(m_mediaURLInput));
    });
    connect(&m_model, &ReaderModel::mediaDownloadProgress, this, [this](qint64 received, qint64 total) {
        // A negative count is shown as 0, and a total of 0 or less becomes -1, the mark for an
        // unknown size.
        setMediaDownloadReceived(std::max<qint64>(received, 0));
        setMediaDownloadTotal(total > 0 ? total : -1);
    });
    // A download's figures belong to the import that sent them; a new stage starts without them.
    connect(&m_model, &ReaderModel::stageChanged, this, [this] {
        setMediaDownloadReceived(0);
        setMediaDownloadTotal(-1);
    });
}

void ContentViewState::setCardOrder(const CardTypeList &order)
{
    // An order equal to the present one ends here, so a drag without effect neither writes the
    // settings nor wakes the listeners.
    if (!property::assign(m_cardOrder, order))
        return;
    // Stored before the signal, so a listener that reads the settings finds the new order.
    saveCardOrder(m_cardOrder, m_services.defaults);
    Q_EMIT cardOrderChanged();
}

void ContentViewState::moveCards(const QList<int> &offsets, int destination)
{
    setCardOrder(movedCards(m_cardOrder, offsets, destination));
}

void ContentViewState::resetCardOrder()
{
    setCardOrder(allCases<CardType>());
}

// An audio file takes precedence when a document is selected as well.
std::optional<QString> ContentViewState::selectedFileName() const
{
    if (!m_model.selectedAudioURL().isEmpty())
        return lastPathComponent(m_model.selectedAudioURL());
    if (!m_model.selectedDocumentURL().isEmpty())
        return lastPathComponent(m_model.selectedDocumentURL());
    return std::nullopt;
}

// Text and name are taken by value: they then live in the coroutine's frame and survive the
// caller's temporaries while the export is suspended. Empty text ends without an export.
QCoro::Task<void> ContentViewState::exportModelText(QString text, QString baseName)
{
    if (text.isEmpty())
        co_return;
    auto exporting = m_exporter.exportText(std::move(text), SaveAsExporter::ExportKind::txt, std::move(baseName));
    co_await std::move(exporting);
}

void ContentViewState::openCrossRefWindow(UCCCrossRefDirection direction)
{
    // The direction is stored before the window is asked for, so it is in place when the window
    // opens. The notification that opens the same window leaves the stored direction alone.
    Settings::setValue(m_services.defaults, Settings::uccLaunchDirection, toRaw(direction));
    WindowOpener::instance().openWindowNamed(crossRefWindowIdentifier);
}

void ContentViewState::answerNotifications()
{
    NotificationCenter &centre = m_services.notifications;
    centre.observe(NotificationCenter::openUCCWindow, this,
                   [] { WindowOpener::instance().openWindowNamed(crossRefWindowIdentifier); });
    centre.observe(NotificationCenter::exportWorkingText, this, [this] {
        // The guarded pointer turns null when this object is destroyed, and the task checks it
        // before its first use. The text is read inside the task, not when the notification is set
        // up.
        QPointer<ContentViewState> self(this);
        startTask([self]() -> QCoro::Task<void> {
            if (!self)
                co_return;
            auto exporting = self->exportModelText(self->m_model.workingText(), QStringLiteral("working_text"));
            co_await std::move(exporting);
        });
    });
    centre.observe(NotificationCenter::exportTranslation, this, [this] {
        QPointer<ContentViewState> self(this);
        startTask([self]() -> QCoro::Task<void> {
            if (!self)
                co_return;
            auto exporting = self->exportModelText(self->m_model.outputText(), QStringLiteral("translated_text"));
            co_await std::move(exporting);
        });
    });
}

void ContentViewState::chooseAudioFilesForPlayer(QObject *window)
{
    // Queued, so the button that asked has finished its click before the modal panel runs.
    QTimer::singleShot(0, this, [this, owner = QPointer<QObject>(window)] {
        // Called by name because the window is known here just as a QObject.
        if (owner)
            QMetaObject::invokeMethod(owner, "raise");
        Dialogs::OpenRequest request;
        request.title = playerOpenPanelTitle;
        QStringList patterns;
        for (const QString &ext : audioExts())
            patterns << QStringLiteral("*.") + ext;
        request.nameFilters = {QStringLiteral("Audio (%1)").arg(patterns.join(QLatin1Char(' ')))};
        request.multiple = true;
        request.parent = owner;
        const QStringList chosen = Dialogs::instance().openFiles(request);
        // The canonical path resolves symbolic links but is empty for a file that does not exist;
        // the path as chosen is used then.
        QList<QUrl> files;
        for (const QString &path : chosen)
            files.append(QUrl::fromLocalFile(
                QFileInfo(path).canonicalFilePath().isEmpty() ? path : QFileInfo(path).canonicalFilePath()));
        loadIntoPlayer(files);
    });
}

void ContentViewState::loadIntoPlayer(const QList<QUrl> &files)
{
    // Also the way out when the panel gave no files.
    if (files.isEmpty())
        return;
    QPointer<ReaderIntake> intake(&m_pipeline.intake());
    // One file plays alone; several play as one queue in the panel's order.
    startTask([intake, files]() -> QCoro::Task<void> {
        if (!intake)
            co_return;
        if (files.size() == 1) {
            auto importing = intake->importAudioToPlayer(files.first());
            co_await std::move(importing);
        } else {
            auto importing = intake->importAudioFilesToPlayer(files);
            co_await std::move(importing);
        }
    });
}

// --- Dropped files -------------------------------------------------------------------------------

std::optional<QUrl> ContentViewState::droppedFileURL(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    // The first URL decides for the whole drop: a web link in front of a local file makes the drop
    // refused, and further files behind a local one are not looked at.
    if (urls.isEmpty() || !urls.first().isLocalFile() || urls.first().toLocalFile().isEmpty())
        return std::nullopt;
    return urls.first();
}

bool ContentViewState::loadDroppedFileURL(const QMimeData *data, const DroppedFileHandler &handler)
{
    const std::optional<QUrl> url = droppedFileURL(data);
    if (!url)
        return false;
    // The suffix is the part after the last dot, so "Talk.final.MP4" arrives as "mp4". The handler
    // runs before the return, and true means that a local file was handed over, not that the
    // handler had a use for it.
    handler(QFileInfo(url->toLocalFile()).suffix().toLower(), *url);
    return true;
}

// --- Media import card ---------------------------------------------------------------------------

void ContentViewState::importDroppedMedia(const QString &extension, const QUrl &url)
{
    // Whatever is not a known video goes to the audio intake, unknown extensions included.
    // takePlayerDrop() is stricter and ignores them.
    if (videoExts().contains(extension)) {
        startTask([video = QPointer<VideoImport>(&m_pipeline.videoImport()), url]() -> QCoro::Task<void> {
            if (!video)
                co_return;
            auto importing = video->importVideo(url);
            co_await std::move(importing);
        });
        return;
    }
    startTask([intake = QPointer<ReaderIntake>(&m_pipeline.intake()), url]() -> QCoro::Task<void> {
        if (!intake)
            co_return;
        auto importing = intake->importAudio(url);
        co_await std::move(importing);
    });
}

void ContentViewState::openVideoPanel(QObject *window)
{
    Dialogs::OpenRequest request;
    QStringList patterns;
    for (const QString &ext : videoExts())
        patterns << QStringLiteral("*.") + ext;
    request.nameFilters = {QStringLiteral("Video (%1)").arg(patterns.join(QLatin1Char(' ')))};
    request.multiple = false;
    request.parent = window;
    // The panel runs within this call, unlike the audio panel, which waits for the event loop.
    const QStringList chosen = Dialogs::instance().openFiles(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QFileInfo info(chosen.first());
    const QUrl url =
        QUrl::fromLocalFile(info.canonicalFilePath().isEmpty() ? chosen.first() : info.canonicalFilePath());
    startTask([video = QPointer<VideoImport>(&m_pipeline.videoImport()), url]() -> QCoro::Task<void> {
        if (!video)
            co_return;
        auto importing = video->importVideo(url);
        co_await std::move(importing);
    });
}

bool ContentViewState::canDownloadMediaURL() const
{
    // Spaces alone count as no link. The trimming serves this test; the download passes the text
    // on as typed.
    return !m_mediaURLInput.trimmed().isEmpty();
}

void ContentViewState::downloadMediaURL()
{
    // Copied first, because the field is emptied below while the task may still need the link.
    const QString link = m_mediaURLInput;
    startTask([links = QPointer<MediaLinkImport>(&m_pipeline.linkImport()), link]() -> QCoro::Task<void> {
        if (!links)
            co_return;
        auto importing = links->importFromURL(link);
        co_await std::move(importing);
    });
    // Emptied as soon as the download is asked for, before the link has been judged.
    setMediaURLInput(QString());
    setMediaURLIsYouTube(false);
}

QString ContentViewState::downloadProgressText(qint64 received, qint64 total)
{
    if (received <= 0)
        return {};
    const auto megabytes = [](qint64 bytes) { return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1); };
    if (total > 0)
        return megabytes(received) + QStringLiteral(" / ") + megabytes(total) + QStringLiteral(" MB");
    return megabytes(received) + QStringLiteral(" MB");
}

// --- Player card ---------------------------------------------------------------------------------

QString ContentViewState::playerTrackText() const
{
    const AppLanguage language = m_model.uiLanguage();
    if (m_model.playerQueueCount() < 1)
        return UIStr::label(UIStr::LabelKey::playerTrackNone, language);
    // The queue index starts at 0 and the display at 1: index 0 in a queue of three fills in 1 and
    // 3.
    return UIStr::label(UIStr::LabelKey::playerTrackPosition, language)
        .arg(m_model.playerQueueIndex() + 1)
        .arg(m_model.playerQueueCount());
}

QString ContentViewState::formatPlaybackTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return QStringLiteral("0:00");
    // Whole seconds, rounded down; the minutes are not wrapped at the hour.
    const auto whole = static_cast<qint64>(std::floor(seconds));
    // The seconds are padded to two digits: 3725.9 becomes 3725 whole seconds and reads "62:05".
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// Keeps the slider's range from collapsing to zero width before a duration is known. NaN fails the
// comparison and gives 0.01 too.
double ContentViewState::playerSliderUpper(double duration)
{
    return duration > 0.01 ? duration : 0.01;
}

void ContentViewState::openTrackPicker()
{
    if (m_model.playerQueueCount() >= 1)
        setShowTrackPicker(true);
}

void ContentViewState::selectPlayerTrack(int row)
{
    const QList<QUrl> queue = m_model.playerQueueURLs();
    // The row is checked against the count and against the list itself, as the model supplies them
    // separately and at() needs a valid position. A row outside them starts nothing but still
    // closes the picker.
    if (row >= 0 && row < m_model.playerQueueCount() && row < queue.size()) {
        const QUrl &url = queue.at(row);
        m_pipeline.player().playQueue(queue, row, lastPathComponent(url));
    }
    setShowTrackPicker(false);
}

// A jump back past the beginning is caught in seekPlayerTo(): at 5 seconds an offset of -15 gives
// -10, which becomes 0. No upper limit is applied here.
void ContentViewState::seekPlayerBy(double offset)
{
    if (!m_pipeline.player().currentPlayback())
        return;
    seekPlayerTo(m_model.playerCurrentTime() + offset);
}

void ContentViewState::seekPlayerTo(double seconds)
{
    // NaN must be stopped before std::max, which would turn it into 0.0 and send the playback to
    // the start.
    if (!m_pipeline.player().currentPlayback() || std::isnan(seconds))
        return;
    m_pipeline.player().seek(std::max(0.0, seconds));
}

void ContentViewState::takePlayerDrop(const QString &extension, const QUrl &url)
{
    // Only audio belongs on the player; a video or a document dropped here is ignored.
    if (!audioExts().contains(extension))
        return;
    QPointer<ContentViewState> self(this);
    startTask([self, url]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto importing = self->importDroppedAudio(url);
        co_await std::move(importing);
    });
}

// Gives true just when playback of this very file was asked for.
QCoro::Task<bool> ContentViewState::importDroppedAudio(QUrl url)
{
    const QPointer<ContentViewState> self(this);
    QPointer<ReaderIntake> intake(&m_pipeline.intake());
    // QCoro tasks start running when they are called, so the import is already under way here
    // although its result is awaited later. Reading the generation after the await instead could
    // pick up that of a newer import.
    auto importing = intake->importAudio(url);
    // The import has started and taken its generation; a later one takes the selection from it.
    const quint64 generation = intake->latestAudioIntake();
    // Other code runs during this wait and may destroy this object or the intake, so both guards
    // are tested before any member is touched again.
    const bool copied = co_await std::move(importing);
    // Playing waits for the copy: a failed copy leaves the earlier selection, which must not
    // start instead, and a later import's file is that import's business.
    if (!self || !intake || !copied || !intake->isLatestAudioIntake(generation))
        co_return false;
    self->m_pipeline.player().playSelectedAudio();
    co_return true;
}

}  // namespace pvx

#include "moc_ContentViewState.cpp"
