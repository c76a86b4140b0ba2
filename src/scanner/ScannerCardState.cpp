/*
 * Takes pictures from a scan, the open panel or a drop through recognition to a text that is
 * handed on or saved. Each source starts a coroutine whose texts end in finishOCR, which stores
 * them and opens the next dialog; applyDestination then sends the pending text. Two counters tie
 * this together: m_generation tells whose results still count, and m_runningRuns how many runs are
 * unfinished, so every beginRun needs its endRun. Coroutines that wait on other threads test a
 * QPointer before they touch the members again.
 */
#include "scanner/ScannerCardState.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/Dialogs.h"
#include "common/Error.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "common/SystemColors.h"
#include "common/Text.h"
#include "documents/KWDocumentIO.h"
#include "localization/UIStr.h"
#include "scanner/PageImage.h"
#include "scanner/PageTextRecognition.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

Q_LOGGING_CATEGORY(lcScannerCard, "pvx.scanner.card")

namespace pvx {

namespace {

// The picture kinds a drop may carry as data, with the extension its copy gets.
struct PictureType
{
    const char *mimeType;
    const char *extension;
};
// The order is the preference: a drag that offers both PNG and JPEG data is copied as PNG.
constexpr PictureType pictureTypes[] = {
    {"image/png", "png"}, {"image/jpeg", "jpg"},  {"image/tiff", "tiff"},
    {"image/bmp", "bmp"}, {"image/heic", "heic"}, {"image/heif", "heif"},
};

}  // namespace

// The list serves both the panel's filter and the suffix test for drops, so an extension added
// here reaches both.
const QStringList &ScannerCardState::droppedImageExtensions()
{
    static const QStringList extensions{QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("tiff"), QStringLiteral("tif"), QStringLiteral("bmp"),
                                        QStringLiteral("heic"), QStringLiteral("heif")};
    return extensions;
}

ScannerCardState::ScannerCardState(ScannerDevices &scanners, InterfaceLanguage &language, ReaderSide reader,
                                   QObject *parent)
    : QObject(parent), m_reader(std::move(reader)), m_manager(scanners, language),
      m_activity(UIStr::LabelKey::scannerTitle, QStringLiteral("scanner"), SystemColors::teal())
{
    m_manager.setOnScanComplete([this](const QImage &page) { recognizeScannedPage(page); });
    connect(&m_manager, &ScannerDeviceManager::isScanningChanged, this, [this] {
        updateBusy();
        // A scan that ends without a page (a failure) leaves the scanning phase. Looked at once
        // the manager has finished its step, so a page it hands over right after is seen first.
        if (!m_manager.isScanning())
            QMetaObject::invokeMethod(this, &ScannerCardState::scanEnded, Qt::QueuedConnection);
    });
    // The first scanner found ends the indicator early; otherwise the timer below ends it.
    connect(&m_manager, &ScannerDeviceManager::devicesChanged, this, [this] {
        if (!m_manager.devices().isEmpty())
            setIsSearching(false);
    });
    // Setting a phase is enough to bring the busy flag up to date; callers need no call of their
    // own.
    connect(this, &ScannerCardState::phaseChanged, this, &ScannerCardState::updateBusy);
    // The reader's calls are tested before use because calling an empty std::function throws.
    connect(this, &ScannerCardState::isBusyChanged, this, [this] {
        if (m_reader.setScannerRunning)
            m_reader.setScannerRunning(m_isBusy);
    });
    m_activity.followBusy(this, [this] { return m_isBusy; }, {&ScannerCardState::isBusyChanged});

    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(networkSearchTimeoutMs);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] { setIsSearching(false); });
}

ScannerCardState::~ScannerCardState()
{
    // Members are destroyed after this body has run. Cutting the connections first keeps a signal
    // sent during that time from reaching handlers that use members already gone.
    m_manager.disconnect(this);
    disconnect(this, nullptr, nullptr, nullptr);
}

AppLanguage ScannerCardState::language() const
{
    // Hungarian stands in when no language call was wired.
    return m_reader.language ? m_reader.language() : AppLanguage(AppLanguage::hu);
}

// --- Runs --------------------------------------------------------------------------------------

quint64 ScannerCardState::beginRun()
{
    // Busy is not recomputed here, since both callers set the ocr phase next. Example: run 1 has
    // generation 1, then a drop starts run 2, so two are running. Run 1 ends first: 1 is not 2,
    // its texts are dropped, and one run is left, so the card stays busy. Run 2 then ends, writes
    // its texts and frees the card.
    ++m_runningRuns;
    return ++m_generation;
}

void ScannerCardState::endRun()
{
    m_runningRuns = std::max(0, m_runningRuns - 1);
    updateBusy();
}

void ScannerCardState::updateBusy()
{
    // The run count matters when the newest run has already moved the phase to mergeChoice while
    // an older one is still recognising.
    const bool busy = m_phase.kind == ScanPhase::Kind::ocr || m_phase.kind == ScanPhase::Kind::scanning
        || m_manager.isScanning() || m_runningRuns > 0;
    setIsBusy(busy);
}

void ScannerCardState::scanEnded()
{
    // This call was queued, so things may have moved on: a page may have set the ocr phase, or a
    // new scan may have started. Neither may be reset to idle.
    if (m_phase.kind == ScanPhase::Kind::scanning && !m_manager.isScanning())
        setPhase(ScanPhase::idle());
}

void ScannerCardState::scanFromDevice()
{
    if (m_manager.devices().isEmpty()) {
        setShowNoScannerAlert(true);
        return;
    }
    // A scan is a run of its own: a recognition still going for an earlier one no longer counts.
    ++m_generation;
    // The scan is not counted through beginRun: the manager's scanning flag keeps the card busy,
    // and the page is counted as a run when it arrives.
    setPhase(ScanPhase::scanning());
    // Cleared before the start, so that a reason found in the error line afterwards belongs to
    // this scan.
    m_manager.setScanError(QString());
    m_manager.startScan();
    // A scan refused at once (no device selected) has its reason in the error line already.
    if (!m_manager.isScanning())
        setPhase(ScanPhase::idle());
}

void ScannerCardState::recognizeScannedPage(const QImage &page)
{
    const quint64 generation = beginRun();
    setPhase(ScanPhase::ocr(1));
    // The captures live in the lambda object and not in the coroutine's frame, so that object has
    // to last until the coroutine ends.
    startTask([self = QPointer<ScannerCardState>(this), generation, page]() -> QCoro::Task<void> {
        auto recognition = PageTextRecognition::recognizeText(page);
        const QString text = co_await std::move(recognition);
        if (!self)
            co_return;
        if (generation == self->m_generation)
            self->finishOCR({text});
        // Outside the generation test, because an overtaken run must be counted down too.
        self->endRun();
    });
}

void ScannerCardState::openImages(QObject *window)
{
    Dialogs::OpenRequest request;
    request.title = UIStr::label(UIStr::LabelKey::scanBtn, language());
    QStringList patterns;
    for (const QString &extension : droppedImageExtensions())
        patterns << QStringLiteral("*.") + extension;
    request.nameFilters = {UIStr::label(UIStr::LabelKey::scanOpenPanelFilter, language()) + QStringLiteral(" (")
                           + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
    request.multiple = true;
    request.parent = window;
    QStringList chosen = Dialogs::instance().openFiles(request);
    // Files only: a folder that came back from the panel is no page.
    chosen.removeIf([](const QString &path) { return QFileInfo(path).isDir(); });
    // A cancelled panel takes no generation, so a run in progress keeps its right to write its
    // results.
    if (chosen.isEmpty())
        return;
    startRun(chosen);
}

bool ScannerCardState::canTakeDrop(const QMimeData *data)
{
    // The null test comes first because droppedPicture uses the pointer unchecked. Any URL is
    // enough here, even one that handleDrop then finds no picture in.
    return data && (data->hasUrls() || droppedPicture(data).has_value());
}

QStringList ScannerCardState::droppedImageFiles(const QMimeData *data)
{
    QStringList files;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        // The suffix is the part after the last dot, so "page.1.PNG" is compared as "png".
        if (info.isDir() || !droppedImageExtensions().contains(info.suffix().toLower()))
            continue;
        files << info.filePath();
    }
    return files;
}

std::optional<ScannerCardState::DropPicture> ScannerCardState::droppedPicture(const QMimeData *data)
{
    // Encoded bytes are preferred to a decoded image, as they can be copied without encoding them
    // again.
    for (const PictureType &type : pictureTypes) {
        const QString mimeType = QLatin1String(type.mimeType);
        if (data->hasFormat(mimeType))
            return DropPicture{data->data(mimeType), QLatin1String(type.extension), {}};
    }
    // Picture data of another kind is copied as it came; reading it tells whether it is a page.
    for (const QString &format : data->formats()) {
        // The made-up extension does no harm, since PageImage goes by content.
        if (format.startsWith(QLatin1String("image/")))
            return DropPicture{data->data(format), QStringLiteral("img"), {}};
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        return DropPicture{{}, QStringLiteral("png"), image};
    }
    return std::nullopt;
}

bool ScannerCardState::handleDrop(const QMimeData *data)
{
    if (!canTakeDrop(data))
        return false;
    // Usable files win over picture data, and files of other kinds beside them are left out
    // without a message.
    const QStringList files = droppedImageFiles(data);
    if (!files.isEmpty()) {
        startRun(files);
        return true;
    }
    // Picture data counts only where the drag brought no file of its own (a picture dragged out
    // of another program).
    bool hasLocalFile = false;
    // A picture dragged from a web page may bring a remote URL with its data; that URL is not
    // local, so the data is used. A local text file blocks the data, and no run starts.
    for (const QUrl &url : data->urls())
        hasLocalFile = hasLocalFile || url.isLocalFile();
    if (!hasLocalFile) {
        if (std::optional<DropPicture> picture = droppedPicture(data))
            startRun({}, std::make_shared<DropPicture>(std::move(*picture)));
    }
    // True also when no run was started, as for a drop of one local text file.
    return true;
}

void ScannerCardState::startRun(QStringList paths, std::shared_ptr<DropPicture> picture)
{
    const quint64 generation = beginRun();
    // Three files give a count of 3; a dropped picture comes with no files and gives 0 + 1.
    setPhase(ScanPhase::ocr(int(paths.size()) + (picture ? 1 : 0)));
    startTask([self = QPointer<ScannerCardState>(this), generation, paths = std::move(paths),
               picture = std::move(picture)]() -> QCoro::Task<void> {
        // runOCR is a member coroutine, so the object must exist when it is called; from then on
        // it guards itself.
        if (!self)
            co_return;
        auto run = self->runOCR(generation, paths, picture);
        co_await std::move(run);
    });
}

namespace {

// Writes the dropped picture into a file of its own in the private work folder, readable by the
// owner only; an empty path when it could not be written (the page then has no text).
QString writePictureCopy(const QByteArray &bytes, const QImage &image, const QString &extension)
{
    const QString path = AppPaths::uniqueWorkPath(QStringLiteral("pvx_drop_"), QLatin1Char('.') + extension);
    if (path.isEmpty())
        return {};
    QByteArray content = bytes;
    // Only a picture that came without bytes is encoded, and droppedPicture gave it the matching
    // "png" extension. With neither bytes nor image an empty file is written, which PageImage
    // refuses.
    if (content.isEmpty() && !image.isNull()) {
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QString error;
    if (!AtomicFile::writeBytes(path, content, AtomicFile::Access::ownerOnly, &error)) {
        qCWarning(lcScannerCard) << "dropped picture not copied:" << error;
        return {};
    }
    return path;
}

}  // namespace

QCoro::Task<void> ScannerCardState::runOCR(quint64 generation, QStringList paths, std::shared_ptr<DropPicture> picture)
{
    // The object may be destroyed during any wait below. Until this pointer is tested, only
    // parameters and locals are used, which live in the coroutine's frame.
    QPointer<ScannerCardState> self(this);
    QStringList ownCopies;
    if (picture) {
        auto copying =
            offThread([picture] { return writePictureCopy(picture->bytes, picture->image, picture->extension); });
        const QString copy = co_await std::move(copying);
        // A failed copy is added as an empty path, so the number of texts still matches the page
        // count shown in the phase.
        paths << copy;
        if (!copy.isEmpty())
            ownCopies << copy;
    }
    QStringList texts;
    // Each page is finished before the next is loaded, which keeps the texts in page order and
    // avoids holding all decoded pictures at once.
    for (const QString &path : std::as_const(paths)) {
        auto loading = offThread([path] { return path.isEmpty() ? QImage() : PageImage::load(path); });
        const QImage image = co_await std::move(loading);
        auto recognition = PageTextRecognition::recognizeText(image);
        texts << co_await std::move(recognition);
    }
    // The copies are removed before the object is tested, so they go even when the card's state no
    // longer exists or the run was overtaken.
    if (!ownCopies.isEmpty()) {
        auto removing = offThread([ownCopies] {
            for (const QString &copy : ownCopies)
                QFile::remove(copy);
        });
        co_await std::move(removing);
    }
    if (!self)
        co_return;
    if (generation == m_generation)
        finishOCR(texts);
    endRun();
}

void ScannerCardState::finishOCR(const QStringList &pageTexts)
{
    // Stored first because anyPageHoldsText reads the stored pages, not the argument.
    setScannedPages(pageTexts);
    // Pages without any text still count, but the error line says that nothing was recognised: the
    // page count alone reads like success. A later run with text takes that notice away again.
    const QString noText = UIStr::label(UIStr::LabelKey::scanNoTextRecognised, language());
    const bool anyText = anyPageHoldsText();
    if (!anyText)
        m_manager.setScanError(noText);
    else if (m_manager.scanError() == noText)
        m_manager.setScanError(QString());
    const int pages = int(pageTexts.size());
    // A single page skips the merge question. It still gets the mergeChoice phase, which also ends
    // the ocr phase and lets the card become free.
    if (pages == 1) {
        offerText(pageTexts.constFirst());
        setPhase(ScanPhase::mergeChoice(1));
        return;
    }
    setPhase(ScanPhase::mergeChoice(pages));
    // Merging or listing pages that hold nothing leads nowhere: the choice is not asked for.
    if (anyText)
        setShowMergeSheet(true);
}

bool ScannerCardState::holdsText(const QString &text)
{
    // Uses the same trimming as applyDestination, so a text that opens the sheet is not then
    // turned away there as empty.
    return !text::trimmed(text).isEmpty();
}

bool ScannerCardState::anyPageHoldsText() const
{
    return std::any_of(m_scannedPages.cbegin(), m_scannedPages.cend(), &ScannerCardState::holdsText);
}

void ScannerCardState::offerText(const QString &text)
{
    // Set before the sheet opens, so the sheet finds the new text. A blank text is stored as well
    // and replaces the one from before.
    setPendingText(text);
    if (holdsText(text))
        setShowDestSheet(true);
}

void ScannerCardState::delivered(qint64 chars, HandOff handOff)
{
    // The hand-off is set before the phase, so whoever reacts to the done phase reads the new
    // destination and not the previous one.
    setHandOff(std::move(handOff));
    setPhase(ScanPhase::done(chars, int(m_scannedPages.size())));
}

// --- Pages -------------------------------------------------------------------------------------

void ScannerCardState::mergePages()
{
    // Pages without text keep their place: "A", "" and "B" become "A", two blank-line separators
    // in a row, and "B".
    offerText(m_scannedPages.join(pageSeparator));
}

void ScannerCardState::separatePages()
{
    // The pages stay in m_scannedPages, where sendPage looks them up by index.
    setPhase(ScanPhase::separateList());
}

void ScannerCardState::resetScan()
{
    setPhase(ScanPhase::idle());
    setScannedPages({});
    setPendingText(QString());
}

void ScannerCardState::sendPage(int index)
{
    // QList's at() needs a valid index, so a stale or negative one is ignored here.
    if (index < 0 || index >= m_scannedPages.size())
        return;
    offerText(m_scannedPages.at(index));
}

void ScannerCardState::startNetworkSearch()
{
    // Switched on before the search starts, so a scanner reported during the call can switch it
    // off again. Starting the timer anew gives a repeated search its full eight seconds.
    setIsSearching(true);
    m_manager.searchNetwork();
    m_searchTimer.start();
}

// --- Destinations ------------------------------------------------------------------------------

QCoro::Task<void> ScannerCardState::applyDestination(ScanDestination destination, QObject *window)
{
    // Only this copy is trimmed; the pending text stays as it is and can be sent to another
    // destination afterwards.
    const QString text = text::trimmed(m_pendingText);
    if (text.isEmpty())
        co_return;
    switch (destination) {
    case ScanDestination::workingText:
    case ScanDestination::translate:
    case ScanDestination::proposal:
        if (m_reader.applyScannerText)
            m_reader.applyScannerText(text, destination);
        // The count is that of the trimmed text, the one that was sent.
        delivered(text::length(text), HandOff{destination, {}});
        co_return;
    case ScanDestination::savePDF:
    case ScanDestination::saveDOCX: {
        auto saving = saveScannedDocument(
            text, destination == ScanDestination::savePDF ? QStringLiteral("pdf") : QStringLiteral("docx"), window);
        co_await std::move(saving);
        co_return;
    }
    }
}

QCoro::Task<void> ScannerCardState::saveScannedDocument(QString text, QString extension, QObject *window)
{
    QPointer<ScannerCardState> self(this);
    // Any extension other than "pdf" produces a DOCX document.
    const bool pdf = extension == QLatin1String("pdf");
    Dialogs::SaveRequest request;
    request.suggestedName = suggestedFileStem + extension;
    request.nameFilters = {pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("Word (*.docx)")};
    request.parent = window;
    const QString path = Dialogs::instance().saveFile(request);
    if (path.isEmpty())
        co_return;
    // Taken once the path is chosen. A run started during the build or the write makes this number
    // old: the file is still written, but the newer run's phase is left alone.
    const quint64 generation = m_generation;
    QString failure;
    // An exception from either step and a write error both end as text in `failure`, so they are
    // reported in one place.
    try {
        auto building = offThread([pdf, text] {
            return pdf ? KWDocumentIO::renderTextPDF(documentTitle, text)
                       : KWDocumentIO::buildTextDOCX(documentTitle, text);
        });
        const QByteArray data = co_await std::move(building);
        // Written beside the chosen file and renamed over it: a failed write leaves a file that
        // was there untouched.
        auto writing = offThread([path, data] {
            QString error;
            if (AtomicFile::writeBytes(path, data, AtomicFile::Access::normal, &error))
                return QString();
            // An empty result means success to the code below, so a failure without a description
            // needs a text of its own.
            return error.isEmpty() ? QStringLiteral("the file could not be written") : error;
        });
        failure = co_await std::move(writing);
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    if (!self)
        co_return;
    // Reported whatever the generation, since the user asked for this file even if a newer run has
    // begun.
    if (!failure.isEmpty()) {
        if (m_reader.setErrorMessage)
            m_reader.setErrorMessage(UIStr::label(UIStr::LabelKey::scanSaveFailedPrefix, language()) + failure);
        co_return;
    }
    if (generation == m_generation)
        delivered(text::length(text),
                  HandOff{pdf ? ScanDestination::savePDF : ScanDestination::saveDOCX, QFileInfo(path).fileName()});
}

}  // namespace pvx

#include "moc_ScannerCardState.cpp"
