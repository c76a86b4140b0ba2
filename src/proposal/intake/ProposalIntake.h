#pragma once

#include "activity/Activity.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace pvx {

class PdfDocument;
class PromptManager;
class ProposalState;

// The input side of the proposal screen: the main document dropped on the upload area, the case
// history dropped on its area, the facts documents added one by one, and the page recognition
// through the backend that scanned PDFs and images go through. Results are written to the
// ProposalState the intake was made for.
//
// Files are read and pages are drawn on the thread pool; every state change happens on the main
// thread. Loads of one field (main document, case history) may overlap: each load takes a ticket
// when it starts and only the newest load that has something to write writes the field; an older
// recognition run stops before its next page once a newer load has taken the field. The busy flag
// of a field belongs to the recognition run that holds it.
//
// Dropped files are copied into a fresh folder of the private work folder per drop. The folder of
// the main document's current file stays while it is the document's file; every other folder is
// removed when its load ends.
class ProposalIntake : public QObject
{
    Q_OBJECT

public:
    // The pages of one recognition run. `render` draws a page (white, RGB, 2 pixels per point) and
    // runs on the thread pool, one page at a time and only just before its request, so a long scan
    // never holds more than one page image. A null image skips the page.
    struct PageSource
    {
        int count = 0;
        std::function<QImage(int)> render;

        static PageSource images(QList<QImage> images);
        static PageSource pdf(std::shared_ptr<PdfDocument> document);
        // The first `count` pages of a picture file (a multi-page TIFF), each read from the file
        // when its turn comes.
        static PageSource pictureFile(const QString &path, int count);
    };

    // The outcome of a recognition run: the page texts joined with a blank line, and the 1-based
    // numbers of the pages that gave no text.
    struct OCRResult
    {
        QString text;
        QList<int> failedPages;
        bool cancelled = false;
    };

    static constexpr double pageScale = 2.0;
    static constexpr int jpegQuality = 80;
    static constexpr int ocrMaxTokens = 4000;
    static constexpr int ocrTimeoutSeconds = 120;

    // The built-in instruction sent with each page when the active prompt bundle has none.
    static QString defaultOCRPrompt();

    // The request body of one page: the prompt and the page's JPEG as a data URL, in one user
    // message of two parts.
    static QByteArray ocrRequestBody(const QString &prompt, const QByteArray &jpeg);

    ProposalIntake(ProposalState &state, PromptManager &prompts, QObject *parent = nullptr);
    ~ProposalIntake() override;

    // The page recognition's activity (a proposal process): it runs while the main document's,
    // the case history's or a facts document's pages are recognised (a facts document's pages are
    // its progress), and a run that recognised no page ends it with that error text. Recognition
    // cannot be cancelled.
    Activity &activity() { return m_activity; }

    // --- Main document ----------------------------------------------------------------------

    // The upload area's drop: false for a drop without any item; otherwise the first file of the
    // drop is chosen by its type (DOCX, then PDF, then any image), copied and loaded; later items
    // are ignored. True says only that the drop was taken.
    bool handleDocumentDrop(const QMimeData *drop);

    // Copies a delivered file into a fresh folder of the work folder and then calls `then` with
    // the copy's path on the main thread. Nothing delivered: nothing happens. A failed copy sets
    // the error line and stops.
    void copyDroppedDocument(const std::optional<QString> &deliveredPath, std::function<void(QString)> then);

    // Reads the main document by its extension (pdf, docx/doc, png/jpg/jpeg; anything else is
    // ignored). A text-layer PDF or a DOCX replaces the text and the file; a scanned PDF or an image
    // goes to the page recognition, which replaces the text and the file when it ends. The file is
    // recorded only with its text; a PDF or image that cannot be opened sets the error line.
    QCoro::Task<void> loadDocument(QString filePath);

    // Starts the main document's recognition of a PDF's pages (drawn one by one as the run reaches
    // them).
    void renderPDFPages(std::shared_ptr<PdfDocument> document);

    // The main document's recognition run: sets isOCRRunning, recognises the pages and stores the
    // trimmed text. A run in which no page gives text keeps the old text and sets the error line;
    // failed pages of a partial run are named in the error line.
    QCoro::Task<void> runDocumentOCR(PageSource pages);

    // --- Page recognition -------------------------------------------------------------------

    // Recognises the pages one after the other through the backend's "legal" route. The prompt is
    // read once per run. A page that cannot be drawn or encoded, whose request fails or whose
    // reply has no choice or only blank text contributes nothing. `stillWanted` is asked before
    // each page; false ends the run with `cancelled` set. `pageDone` (may be empty) hears the end of
    // each page's request, whatever it brought.
    QCoro::Task<OCRResult> ocrPages(PageSource pages, std::function<bool()> stillWanted = {},
                                    std::function<void()> pageDone = {});

    // --- Case history -----------------------------------------------------------------------

    // Stores recognised case-history text (trimmed) and clears isBackgroundOCRRunning.
    void setCaseBackgroundText(const QString &text);

    // The case-history area's drop: a drop holding a local file takes the file road; any other
    // content takes the data road. Always true.
    bool handleCaseBackgroundDrop(const QMimeData *drop);
    // The file road: shows the file's name and loads the file itself.
    void handleCaseBackgroundFileURL(const std::optional<QUrl> &url);
    // The data road: writes the bytes to "drop_file" in a fresh work folder and loads that.
    void handleCaseBackgroundDroppedData(const std::optional<QByteArray> &data);

    // Reads the case history: a PDF (by extension or by content) through its text layer or the
    // page recognition; anything else through the rich-text reader, untrimmed. A file that cannot
    // be read keeps the old text and sets the error line.
    QCoro::Task<void> loadCaseBackground(QString filePath);

    // --- Facts documents --------------------------------------------------------------------

    // Reads the file's text and appends it to additionalDocs. A document without text is added
    // all the same and named in the error line, which says why when the file is a picture that
    // cannot be read or no text at all.
    QCoro::Task<void> addUploadedDocument(QUrl fileURL);

    // The text of a facts document: a PDF's text layer (trimmed) or its recognised pages, a
    // picture's recognised text (PNG, JPEG, TIFF with all its pages, BMP, GIF, WebP; told by
    // content), or a text file decoded as UTF-8, Windows-1250 or ISO 8859-2 (untrimmed). Empty
    // when nothing could be read, and for a file that decodes to control characters: no binary
    // file ever becomes text. While pages are recognised, ProposalState's factsOCRDocuments,
    // factsOCRPagesDone and factsOCRPagesTotal count them.
    QCoro::Task<QString> extractTextFromURL(QUrl fileURL);

private:
    struct Field;
    // A facts document's text, and the error line's text (with "%1" for the file name) when a
    // file without text has a reason of its own.
    struct FactsText
    {
        QString text;
        QString why;
    };
    QCoro::Task<FactsText> readFactsText(QUrl fileURL);

    QCoro::Task<void> runOCRForField(Field &field, quint64 ticket, PageSource pages, QUrl file = {});
    QString newDropFolder();
    void releaseFolder(const QString &folder);
    void adoptDocumentFolder(const QString &folder);

    QPointer<ProposalState> m_state;
    PromptManager &m_prompts;
    std::unique_ptr<Field> m_document;
    std::unique_ptr<Field> m_background;
    Activity m_activity{WatchedProcess::proposal};
    QString m_documentFolder;  // the folder of the main document's current file
};

}  // namespace pvx
