/*
 * Takes dropped or chosen files for the main document, the case history and the facts, reads them
 * off the main thread and writes the result into the proposal state. A file with a text layer
 * gives its text at once; one that holds pictures of pages goes through page recognition. The main
 * document and the case history are single fields that several loads may compete for, so a load
 * takes a ticket at its start and must claim the field before writing. Facts documents are
 * appended to a list instead and need no ticket. After each wait the code tests that the intake
 * and the state still exist before it touches them.
 */
#include "proposal/intake/ProposalIntake.h"

#include "backend/ChatClients.h"
#include "backend/PostBackendJSON.h"
#include "common/AppPaths.h"
#include "common/Error.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "localization/UIStr.h"
#include "platform/PdfDocument.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/UploadedDoc.h"
#include "proposal/intake/IntakeReads.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <exception>

namespace pvx {

namespace {

// These texts are fetched once, in Hungarian, when the program's static objects are set up, so
// they do not follow a later change of the interface language.
const QString docxFailed = UIStr::label(UIStr::LabelKey::intakeDocxFailed, AppLanguage::hu);
const QString docxEmpty = UIStr::label(UIStr::LabelKey::intakeDocxEmpty, AppLanguage::hu);
const QString copyFailed = UIStr::label(UIStr::LabelKey::intakeCopyFailed, AppLanguage::hu);
const QString noPageRecognised = UIStr::label(UIStr::LabelKey::intakeNoPageRecognised, AppLanguage::hu);
const QString pagesMissing = UIStr::label(UIStr::LabelKey::intakePagesMissing, AppLanguage::hu);
// Needs a place for the file name, which is filled in with arg().
const QString fileUnreadable = UIStr::label(UIStr::LabelKey::intakeFileUnreadable, AppLanguage::hu);
const QString caseHistoryUnreadable = UIStr::label(UIStr::LabelKey::intakeCaseHistoryUnreadable, AppLanguage::hu);
const QString documentWithoutText = UIStr::label(UIStr::LabelKey::intakeDocumentWithoutText, AppLanguage::hu);
const QString pictureUnreadable = UIStr::label(UIStr::LabelKey::intakePictureUnreadable, AppLanguage::hu);
const QString notTextDocument = UIStr::label(UIStr::LabelKey::intakeNotTextDocument, AppLanguage::hu);

const QString docxTypeFallback =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");

QString pageList(const QList<int> &pages)
{
    QStringList numbers;
    for (int page : pages)
        numbers.append(QString::number(page));
    return numbers.join(QStringLiteral(", "));
}

}  // namespace

// Who may write one field: each load takes a ticket when it starts; a load claims the field when
// it has something to write (a text, or a recognition run to start) and only when no newer load
// has claimed it before.
struct ProposalIntake::Field
{
    // Tickets start at 1, so a claimed value of 0 means that no load has written yet.
    quint64 started = 0;
    quint64 claimed = 0;

    quint64 takeTicket() { return ++started; }
    // An equal ticket passes, so a load may claim again what it holds. With claimed at 2, ticket 1
    // is refused while 2 and 3 succeed. A load that fails to read its file does not claim, and so
    // does not shut out an older one still at work.
    bool claim(quint64 ticket)
    {
        if (ticket < claimed)
            return false;
        claimed = ticket;
        return true;
    }
    // Stricter than claim(): true just for the load that claimed last, which is how a long
    // recognition run learns that it has been replaced.
    bool holds(quint64 ticket) const { return claimed == ticket; }
};

ProposalIntake::ProposalIntake(ProposalState &state, PromptManager &prompts, QObject *parent)
    : QObject(parent), m_state(&state), m_prompts(prompts), m_document(std::make_unique<Field>()),
      m_background(std::make_unique<Field>())
{
    // Facts documents recognised page by page are the same kind of work: while any runs the
    // activity runs too and shows their pages as its progress.
    m_activity.followBusy(&state,
                          [this] {
                              return m_state
                                  && (m_state->isOCRRunning() || m_state->isBackgroundOCRRunning()
                                      || m_state->factsOCRDocuments() > 0);
                          },
                          {&ProposalState::isOCRRunningChanged, &ProposalState::isBackgroundOCRRunningChanged,
                           &ProposalState::factsOCRDocumentsChanged});
    // The share is taken over all facts documents together: two documents of 3 and 5 pages with 2
    // pages done in each give 4 / 8 = 0.5. The test of the total also prevents a division by zero.
    const auto showFactsPages = [this] {
        if (!m_state || m_state->factsOCRDocuments() <= 0 || m_state->factsOCRPagesTotal() <= 0)
            return;
        m_activity.setProgress(double(m_state->factsOCRPagesDone()) / double(m_state->factsOCRPagesTotal()));
    };
    connect(&state, &ProposalState::factsOCRPagesDoneChanged, this, showFactsPages);
    connect(&state, &ProposalState::factsOCRPagesTotalChanged, this, showFactsPages);
}

// The copy of a dropped main document lives no longer than the intake.
ProposalIntake::~ProposalIntake()
{
    releaseFolder(m_documentFolder);
}

// --- Main document --------------------------------------------------------------------------

bool ProposalIntake::handleDocumentDrop(const QMimeData *drop)
{
    // The return value says whether the drop was taken, not whether it was loaded: a file of an
    // unsuitable type still gives true further down.
    if (!drop)
        return false;
    const QList<QUrl> urls = drop->urls();
    if (urls.isEmpty()) {
        // Content without a file is an item that delivers no file.
        const QStringList formats = drop->formats();
        return std::any_of(formats.begin(), formats.end(),
                           [drop](const QString &format) { return !drop->data(format).isEmpty(); });
    }

    // The first item only; its file is delivered when it is of the chosen type.
    const QUrl &first = urls.first();
    std::optional<QString> delivered;
    if (first.isLocalFile() && QFileInfo(first.toLocalFile()).isFile()) {
        const QMimeDatabase database;
        const QMimeType fileType = database.mimeTypeForFile(first.toLocalFile());
        // The database may know the type under another name or not at all; the literal name serves
        // in the second case.
        const QMimeType docxType = database.mimeTypeForName(docxTypeFallback);
        const QString docxName = docxType.isValid() ? docxType.name() : docxTypeFallback;
        bool conforms = false;
        // inherits() is true for the type itself as well as for types derived from it.
        if (fileType.inherits(docxName))
            conforms = true;
        else if (fileType.inherits(QStringLiteral("application/pdf")))
            conforms = true;
        else
            conforms = fileType.name().startsWith(QLatin1String("image/"));
        if (conforms)
            delivered = first.toLocalFile();
    }
    // An empty path ends in copyDroppedDocument() without a message. The callback comes later
    // through the event loop, hence the guarded pointer.
    copyDroppedDocument(delivered, [self = QPointer(this)](const QString &copy) {
        if (self)
            startTask([self, copy]() -> QCoro::Task<void> {
                if (!self)
                    co_return;
                QCoro::Task<void> load = self->loadDocument(copy);
                co_await std::move(load);
            });
    });
    return true;
}

// Returns an empty string on failure, which callers must test. loadDocument() recognises these
// folders by the "drop-" prefix, so the two places must change together.
QString ProposalIntake::newDropFolder()
{
    const QString folder = AppPaths::uniqueWorkPath(QStringLiteral("drop-"), QString());
    if (folder.isEmpty() || !AppPaths::makePrivateDir(folder))
        return {};
    return folder;
}

void ProposalIntake::releaseFolder(const QString &folder)
{
    // An empty path must not get through: QDir takes it for the current directory, which would
    // then be deleted with all it holds.
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

void ProposalIntake::adoptDocumentFolder(const QString &folder)
{
    // Without this test, loading the current copy again would delete the folder that is to be
    // kept.
    if (folder == m_documentFolder)
        return;
    releaseFolder(m_documentFolder);
    m_documentFolder = folder;
}

// The copy keeps the file's own name and is complete before this returns; then receives its path
// in a later turn of the event loop, and is not called if the intake is destroyed first. When
// copying fails, the new folder is removed again.
void ProposalIntake::copyDroppedDocument(const std::optional<QString> &deliveredPath, std::function<void(QString)> then)
{
    if (!deliveredPath)
        return;
    const QString folder = newDropFolder();
    const QString destination =
        folder.isEmpty() ? QString() : QDir(folder).filePath(QFileInfo(*deliveredPath).fileName());
    if (destination.isEmpty() || !QFile::copy(*deliveredPath, destination)) {
        releaseFolder(folder);
        if (m_state)
            m_state->setErrorMessage(copyFailed);
        return;
    }
    QMetaObject::invokeMethod(
        this, [then = std::move(then), destination] { then(destination); }, Qt::QueuedConnection);
}

// Ends without changing the document when the file is unreadable or holds nothing usable; the
// earlier text and file stay.
QCoro::Task<void> ProposalIntake::loadDocument(QString filePath)
{
    QPointer<ProposalIntake> self(this);
    // Taken before the read, so the order of starting decides and not the order of finishing. If
    // load 1 is slow and load 2 has already written, claim(1) fails.
    const quint64 ticket = m_document->takeTicket();
    // The folder of a dropped copy: kept when the copy becomes the document's file, removed
    // otherwise once this load is over.
    const QString folder = QFileInfo(filePath).absolutePath();
    // Both the name and the parent are checked, since the folder may be deleted: a user's own
    // folder called "drop-x" elsewhere must not match.
    const bool ownFolder = QFileInfo(folder).fileName().startsWith(QLatin1String("drop-"))
        && QFileInfo(folder).absolutePath() == QFileInfo(AppPaths::workDir()).absoluteFilePath();
    bool adopted = false;
    auto cleanup = qScopeGuard([&] {
        // The comparison with m_documentFolder protects the current document when its own copy is
        // loaded again but not adopted. If the intake is gone, nobody else would remove a folder
        // not yet adopted, so it goes here.
        if (ownFolder && !adopted && (!self || self->m_documentFolder != folder))
            QDir(folder).removeRecursively();
    });

    QFuture<DocumentRead> reading = offThread([filePath] { return readMainDocument(filePath); });
    DocumentRead read = co_await reading;
    // self must be tested first, because m_state is a member of the object that may be gone.
    if (!self || !m_state)
        co_return;

    switch (read.outcome) {
    case DocumentRead::Outcome::nothing:
        co_return;
    case DocumentRead::Outcome::unreadable:
        m_state->setErrorMessage(fileUnreadable.arg(QFileInfo(filePath).fileName()));
        co_return;
    case DocumentRead::Outcome::docxFailed:
        m_state->setErrorMessage(docxFailed);
        co_return;
    case DocumentRead::Outcome::docxEmpty:
        m_state->setErrorMessage(docxEmpty);
        co_return;
    case DocumentRead::Outcome::text:
        if (!m_document->claim(ticket))
            co_return;
        m_state->setIsOCRRunning(false);  // an older recognition run no longer writes
        m_state->setDocumentText(read.text);
        m_state->setUploadedFileURL(QUrl::fromLocalFile(filePath));
        if (ownFolder) {
            // Comes after the new URL is set, so the state no longer points into the old folder
            // when that is deleted.
            adoptDocumentFolder(folder);
            adopted = true;
        }
        co_return;
    case DocumentRead::Outcome::pdfPages:
    case DocumentRead::Outcome::image: {
        // The file becomes the document's file once its pages gave text.
        const QUrl file = QUrl::fromLocalFile(filePath);
        PageSource pages = read.outcome == DocumentRead::Outcome::pdfPages ? PageSource::pdf(read.pdf)
                                                                           : PageSource::images({read.image});
        QCoro::Task<void> run = runOCRForField(*m_document, ticket, std::move(pages), file);
        co_await std::move(run);
        // runOCRForField() returns no result, so the URL in the state tells whether it wrote this
        // file's text. A run that was replaced or recognised nothing leaves the folder to the
        // cleanup, unless it already was the document's folder.
        if (self && m_state && ownFolder && m_state->uploadedFileURL() == file) {
            adoptDocumentFolder(folder);
            adopted = true;
        }
        co_return;
    }
    }
}

// Recognises a PDF that is already open. No file is passed on, so the uploaded file's URL stays as
// it is.
void ProposalIntake::renderPDFPages(std::shared_ptr<PdfDocument> document)
{
    startTask([self = QPointer(this), document = std::move(document)]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> run = self->runDocumentOCR(PageSource::pdf(document));
        co_await std::move(run);
    });
}

QCoro::Task<void> ProposalIntake::runDocumentOCR(PageSource pages)
{
    const quint64 ticket = m_document->takeTicket();
    QCoro::Task<void> run = runOCRForField(*m_document, ticket, std::move(pages));
    co_await std::move(run);
}

// Recognises pages and writes their text into one of the two fields. The field is held by
// reference across the wait; it belongs to the intake and must not be touched once self is null.
QCoro::Task<void> ProposalIntake::runOCRForField(Field &field, quint64 ticket, PageSource pages, QUrl file)
{
    QPointer<ProposalIntake> self(this);
    // The field's address decides which setters and which running flag are used.
    const bool isDocument = &field == m_document.get();
    // The claim comes before the recognition, not at its end as for plain text, so an older load
    // that finds its text in the meantime is refused.
    if (!m_state || !field.claim(ticket))
        co_return;
    if (isDocument)
        m_state->setIsOCRRunning(true);
    else
        m_state->setIsBackgroundOCRRunning(true);

    // self is tested before field, because the field is destroyed with the intake. The condition
    // turns false as soon as a newer load claims the field.
    QCoro::Task<OCRResult> recognition =
        ocrPages(std::move(pages), [self, &field, ticket] { return self && field.holds(ticket); });
    const OCRResult result = co_await std::move(recognition);
    // A run that lost the field must leave the running flag alone: the load that took over has set
    // it, to false for plain text or to true for another recognition.
    if (!self || !m_state || result.cancelled || !field.holds(ticket))
        co_return;

    const QString text = result.text.trimmed();
    if (text.isEmpty()) {
        // Nothing recognised: the earlier text stays and the user learns why.
        m_activity.fail(noPageRecognised);
        // Cleared after fail(), because the activity follows this flag.
        if (isDocument)
            m_state->setIsOCRRunning(false);
        else
            m_state->setIsBackgroundOCRRunning(false);
        m_state->setErrorMessage(noPageRecognised);
        co_return;
    }
    if (isDocument) {
        m_state->setDocumentText(text);
        if (!file.isEmpty())
            m_state->setUploadedFileURL(file);
        m_state->setIsOCRRunning(false);
    } else {
        setCaseBackgroundText(text);
    }
    // The text of the other pages has been kept; the message lists those that failed, for example
    // "2, 5".
    if (!result.failedPages.isEmpty())
        m_state->setErrorMessage(pagesMissing.arg(pageList(result.failedPages)));
}

// --- Case history ---------------------------------------------------------------------------

void ProposalIntake::setCaseBackgroundText(const QString &text)
{
    if (!m_state)
        return;
    m_state->setCaseBackground(text.trimmed());
    // runOCRForField() relies on this to end the running state of the case history.
    m_state->setIsBackgroundOCRRunning(false);
}

bool ProposalIntake::handleCaseBackgroundDrop(const QMimeData *drop)
{
    // The drop counts as handled in every case, even when it is null or holds nothing usable.
    if (!drop)
        return true;
    // The first local file wins; further files and remote addresses are passed over.
    for (const QUrl &url : drop->urls()) {
        if (url.isLocalFile()) {
            handleCaseBackgroundFileURL(url);
            return true;
        }
    }
    // Content without a file: the richest representation the drop carries.
    for (const char *format : {"application/pdf", "text/html", "text/rtf", "application/rtf", "text/plain"}) {
        const QString name = QString::fromLatin1(format);
        if (drop->hasFormat(name)) {
            handleCaseBackgroundDroppedData(drop->data(name));
            return true;
        }
    }
    // With none of the known formats present, the first one the drop lists is tried.
    const QStringList formats = drop->formats();
    if (!formats.isEmpty())
        handleCaseBackgroundDroppedData(drop->data(formats.first()));
    return true;
}

void ProposalIntake::handleCaseBackgroundFileURL(const std::optional<QUrl> &url)
{
    if (!url || !url->isLocalFile() || !m_state)
        return;
    const QString path = url->toLocalFile();
    // The name is set at once, before the file has been read.
    m_state->setCaseBackgroundFilename(QFileInfo(path).fileName());
    startTask([self = QPointer(this), path]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> load = self->loadCaseBackground(path);
        co_await std::move(load);
    });
}

// Puts the bytes into a temporary file so that they take the same way as a real file.
void ProposalIntake::handleCaseBackgroundDroppedData(const std::optional<QByteArray> &data)
{
    if (!data)
        return;
    const QString folder = newDropFolder();
    if (folder.isEmpty())
        return;
    // The name has no extension, so readBackground() has to recognise a PDF by its content.
    const QString path = QDir(folder).filePath(QStringLiteral("drop_file"));
    QFile file(path);
    // Writes are buffered, so a full disk may show only at the flush; a short write counts as a
    // failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(*data) != data->size() || !file.flush()) {
        file.close();
        releaseFolder(folder);
        if (m_state)
            m_state->setErrorMessage(caseHistoryUnreadable);
        return;
    }
    // Closed before the load starts, so that the reader finds the complete file.
    file.close();
    startTask([self = QPointer(this), folder, path]() -> QCoro::Task<void> {
        // Set up before the test of self, so the folder is removed even when the intake is gone.
        // It lasts until the load is over, including any page recognition.
        auto cleanup = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
        if (!self)
            co_return;
        QCoro::Task<void> load = self->loadCaseBackground(path);
        co_await std::move(load);
    });
}

QCoro::Task<void> ProposalIntake::loadCaseBackground(QString filePath)
{
    QPointer<ProposalIntake> self(this);
    const quint64 ticket = m_background->takeTicket();
    QFuture<BackgroundRead> reading = offThread([filePath] { return readBackground(filePath); });
    BackgroundRead read = co_await reading;
    if (!self || !m_state)
        co_return;

    switch (read.outcome) {
    case BackgroundRead::Outcome::unchanged:
        co_return;
    // The field is not claimed here: the earlier case history stays, and an older load still
    // running may yet write.
    case BackgroundRead::Outcome::unreadable:
        m_state->setErrorMessage(caseHistoryUnreadable);
        co_return;
    case BackgroundRead::Outcome::text:
        if (!m_background->claim(ticket))
            co_return;
        m_state->setIsBackgroundOCRRunning(false);  // an older recognition run no longer writes
        // Stored as read, even when empty, whereas recognised text is trimmed.
        m_state->setCaseBackground(read.text);
        co_return;
    case BackgroundRead::Outcome::pdfPages: {
        QCoro::Task<void> run = runOCRForField(*m_background, ticket, PageSource::pdf(read.pdf));
        co_await std::move(run);
        co_return;
    }
    }
}

// --- Facts documents ------------------------------------------------------------------------

QCoro::Task<void> ProposalIntake::addUploadedDocument(QUrl fileURL)
{
    QPointer<ProposalIntake> self(this);
    QCoro::Task<FactsText> extraction = readFactsText(fileURL);
    const FactsText read = co_await std::move(extraction);
    if (!self || !m_state)
        co_return;
    const UploadedDoc document = UploadedDoc::make(fileURL, read.text);
    // The list is fetched after the wait, not before, so that documents added or removed in the
    // meantime are not undone.
    ProposalState::UploadedDocList documents = m_state->additionalDocs();
    documents.append(document);
    m_state->setAdditionalDocs(documents);
    // A document without text is still added, and the message explains why it is empty. The
    // general wording is used when the read gave no reason of its own.
    if (read.text.trimmed().isEmpty())
        m_state->setErrorMessage((read.why.isEmpty() ? documentWithoutText : read.why).arg(document.filename));
}

// Drops the reason for a failure; the caller just sees an empty text.
QCoro::Task<QString> ProposalIntake::extractTextFromURL(QUrl fileURL)
{
    QCoro::Task<FactsText> extraction = readFactsText(std::move(fileURL));
    const FactsText read = co_await std::move(extraction);
    co_return read.text;
}

// Returns the text, or an empty text with a message where the cause is known. It adds no document
// itself, and changes the state just for the progress counters.
QCoro::Task<ProposalIntake::FactsText> ProposalIntake::readFactsText(QUrl fileURL)
{
    QPointer<ProposalIntake> self(this);
    const QString path = fileURL.toLocalFile();
    QFuture<FactsRead> reading = offThread([path] { return readFactsDocument(path); });
    FactsRead read = co_await reading;
    if (!self)
        co_return FactsText{};
    switch (read.outcome) {
    case FactsRead::Outcome::text:
    // The text is empty in this case and no reason is given, so addUploadedDocument() falls back
    // to its general message.
    case FactsRead::Outcome::unreadable:
        co_return FactsText{read.text, {}};
    case FactsRead::Outcome::unreadablePicture:
        co_return FactsText{{}, pictureUnreadable};
    case FactsRead::Outcome::notText:
        co_return FactsText{{}, notTextDocument};
    case FactsRead::Outcome::pdfPages:
    case FactsRead::Outcome::picturePages:
        break;
    }
    // Of the two outcomes that get here, just the PDF one fills read.pdf.
    PageSource pages = read.pdf ? PageSource::pdf(read.pdf) : PageSource::pictureFile(path, read.pictureCount);

    // The facts section shows the recognition while it runs; several documents may be read at once,
    // so each adds its own pages to the totals and takes them out again when it ends.
    const int total = pages.count;
    int done = 0;
    // A pointer of its own, because the intake may be destroyed during the recognition while the
    // state lives on and still needs its counters put right.
    QPointer<ProposalState> state = m_state;
    // Works with differences, so documents read side by side do not overwrite each other: with 3
    // and 5 pages the total is 8, and falls to 5 when the first ends. The document count changes
    // last, so the page counts are already in place when it starts or stops the activity.
    const auto adjust = [state](int documents, int pagesDone, int pagesTotal) {
        if (!state)
            return;
        state->setFactsOCRPagesTotal(state->factsOCRPagesTotal() + pagesTotal);
        state->setFactsOCRPagesDone(state->factsOCRPagesDone() + pagesDone);
        state->setFactsOCRDocuments(state->factsOCRDocuments() + documents);
    };
    adjust(1, 0, total);
    // Runs on an exception too. done is captured by reference, so exactly the pages counted so far
    // are taken out, even if the recognition stopped early.
    auto finished = qScopeGuard([&adjust, &done, total] { adjust(-1, -done, -total); });
    const auto pageDone = [&adjust, &done] {
        ++done;
        adjust(0, 1, 0);
    };
    // No condition for going on is passed: a newer facts document does not replace an older one.
    QCoro::Task<OCRResult> recognition = ocrPages(std::move(pages), {}, pageDone);
    const OCRResult result = co_await std::move(recognition);
    co_return FactsText{result.text.trimmed(), {}};
}

}  // namespace pvx

#include "moc_ProposalIntake.cpp"
