#pragma once

#include "activity/Activity.h"
#include "common/Property.h"
#include "localization/AppLanguage.h"
#include "scanner/ScanDestination.h"
#include "scanner/ScannerDeviceManager.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace pvx {

class InterfaceLanguage;
class ScannerDevices;

// The scanner card's state and operations: pages scanned from a device, chosen in the open panel
// or dropped on the card are recognised one after another off the main thread; several pages are
// merged into one text or listed one by one; a text goes to the reading pipeline or into a PDF or
// DOCX file.
//
// Every run (a scan, an open panel, a drop) takes a new generation. Only the newest run writes the
// pages and the phase, so an older run that ends late changes nothing; the card stays busy until
// every run has ended, so the buttons are never freed while a page is still being read.
//
// The state lives as long as the application; the card observes it. Main thread only.
class ScannerCardState : public QObject
{
    Q_OBJECT

public:
    // What the card's operations need of the reading side. The reading pipeline links this library,
    // so it is reached through these calls, which the application wires to the reader's model and
    // intake.
    struct ReaderSide
    {
        // The interface language of the reader's model.
        std::function<AppLanguage()> language;
        // The model's scanner busy flag.
        std::function<void(bool)> setScannerRunning;
        // The model's error line.
        std::function<void(const QString &)> setErrorMessage;
        // Hands a recognised text to the reader's intake.
        std::function<void(const QString &, ScanDestination)> applyScannerText;
    };

    struct ScanPhase
    {
        enum class Kind { ocr, mergeChoice, done, idle, scanning, separateList };
        Kind kind = Kind::idle;
        // ocr and mergeChoice: the pages of the run; done: the pages of the run the text came from.
        int pageCount = 0;
        // done: the characters of the delivered text.
        qint64 chars = 0;

        static ScanPhase idle() { return {}; }
        static ScanPhase scanning() { return {Kind::scanning, 0, 0}; }
        static ScanPhase ocr(int pages) { return {Kind::ocr, pages, 0}; }
        static ScanPhase mergeChoice(int pages) { return {Kind::mergeChoice, pages, 0}; }
        static ScanPhase separateList() { return {Kind::separateList, 0, 0}; }
        static ScanPhase done(qint64 chars, int pages) { return {Kind::done, pages, chars}; }
        bool operator==(const ScanPhase &) const = default;
    };

    // Where the last delivered text went, for the card's confirmation beside the done row.
    struct HandOff
    {
        // None until a text was handed on or saved.
        std::optional<ScanDestination> destination;
        // savePDF and saveDOCX: the name of the file written.
        QString fileName;
        bool operator==(const HandOff &) const = default;
    };

    // The extensions taken from dropped files, compared in lower case.
    static const QStringList &droppedImageExtensions();
    // Separator of merged pages: one blank line.
    static inline const QString pageSeparator = QStringLiteral("\n\n");
    static constexpr int networkSearchTimeoutMs = 8000;
    // The save panel's suggested name is this followed by the extension.
    static inline const QString suggestedFileStem = QStringLiteral("scanned_document.");
    // The title of saved documents, in every language.
    static inline const QString documentTitle = QStringLiteral("Scanner");

    PVX_PROPERTY(pvx::ScannerCardState::ScanPhase, phase, setPhase);
    // One text per recognised page of the last finished run, in page order.
    PVX_PROPERTY(QStringList, scannedPages, setScannedPages);
    // The text the destination sheet sends.
    PVX_PROPERTY(QString, pendingText, setPendingText);
    // The merge dialog, the destination sheet and the no-scanner alert are shown.
    PVX_PROPERTY(bool, showMergeSheet, setShowMergeSheet, false);
    PVX_PROPERTY(bool, showDestSheet, setShowDestSheet, false);
    PVX_PROPERTY(bool, showNoScannerAlert, setShowNoScannerAlert, false);
    // The network search indicator.
    PVX_READONLY_PROPERTY(bool, isSearching, setIsSearching, false);
    // Scanning or recognising; copied to the reader's scanner flag at each change.
    PVX_READONLY_PROPERTY(bool, isBusy, setIsBusy, false);
    // Set with every done phase: where its text went.
    PVX_READONLY_PROPERTY(pvx::ScannerCardState::HandOff, handOff, setHandOff);

public:
    // Finds scanners through `scanners` (discovery starts now) and reads the device manager's
    // failure texts in `language`.
    ScannerCardState(ScannerDevices &scanners, InterfaceLanguage &language, ReaderSide reader,
                     QObject *parent = nullptr);
    ~ScannerCardState() override;

    ScannerDeviceManager &manager() { return m_manager; }
    // Runs exactly while the state is busy.
    Activity &activity() { return m_activity; }
    AppLanguage language() const;

    // --- Runs ----------------------------------------------------------------------------------

    // The scan button: the no-scanner alert without a scanner, else a scan of the selected one.
    void scanFromDevice();
    // A page delivered by the device manager.
    void recognizeScannedPage(const QImage &page);
    // The import button: an open panel for several picture files (window: the panel's owner).
    void openImages(QObject *window = nullptr);
    // A drop on the card: local picture files by extension, else picture data, which is copied
    // into a file of its own first. False for a drop that carries neither (nothing happens then).
    bool handleDrop(const QMimeData *data);
    // The texts of a finished run: one page goes to the destination sheet at once, several wait
    // for the choice between merging and listing them. When no page holds text, the error line
    // says that no text was recognised and neither the sheet nor the merge dialog opens: there is
    // nothing to send.
    void finishOCR(const QStringList &pageTexts);

    // Whether the drop carries something handleDrop takes.
    static bool canTakeDrop(const QMimeData *data);
    // Whether a page or text holds anything but white space, so that it can be sent somewhere.
    static bool holdsText(const QString &text);
    bool anyPageHoldsText() const;

    // --- Pages ---------------------------------------------------------------------------------

    // The merge dialog's buttons. Merging offers the destination sheet only for a text to send.
    void mergePages();
    void separatePages();
    void resetScan();
    // A page's send button in the separate list (0-based); a page without text opens no sheet.
    void sendPage(int index);

    // The no-scanner alert's search button.
    void startNetworkSearch();

    // --- Destinations --------------------------------------------------------------------------

    // The destination chosen in the sheet for the pending text. The file destinations ask for a
    // path (window: the panel's owner) and write the document; the returned task ends when done.
    QCoro::Task<void> applyDestination(ScanDestination destination, QObject *window = nullptr);
    // Writes the text as a PDF ("pdf") or DOCX document to a path chosen in the save panel. A
    // failed build or write leaves a file that was there as it was.
    QCoro::Task<void> saveScannedDocument(QString text, QString extension, QObject *window = nullptr);

private:
    // Picture data of a drop: its bytes as they came, or a picture handed over in memory.
    struct DropPicture
    {
        QByteArray bytes;
        QString extension;
        QImage image;
    };

    // A new run: its generation, counted as running until endRun.
    quint64 beginRun();
    void endRun();
    void updateBusy();
    void scanEnded();
    // Makes the text the pending one and opens the destination sheet when it holds anything to send.
    void offerText(const QString &text);
    // The done phase of a delivered text, with where it went.
    void delivered(qint64 chars, HandOff handOff);
    // Starts a run over the files (and the dropped picture, which is written to a file first).
    void startRun(QStringList paths, std::shared_ptr<DropPicture> picture = {});
    // Recognises the pages in order and hands their texts to finishOCR while the run is still the
    // newest; an unreadable page gives an empty text.
    QCoro::Task<void> runOCR(quint64 generation, QStringList paths, std::shared_ptr<DropPicture> picture);
    static std::optional<DropPicture> droppedPicture(const QMimeData *data);
    static QStringList droppedImageFiles(const QMimeData *data);

    ReaderSide m_reader;
    ScannerDeviceManager m_manager;
    Activity m_activity;
    QTimer m_searchTimer;
    quint64 m_generation = 0;
    int m_runningRuns = 0;
};

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::ScannerCardState::ScanPhase)
Q_DECLARE_METATYPE(pvx::ScannerCardState::HandOff)
