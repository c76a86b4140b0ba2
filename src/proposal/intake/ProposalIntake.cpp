#include "proposal/intake/ProposalIntake.h"

#include "backend/ChatClients.h"
#include "backend/PostBackendJSON.h"
#include "common/AppPaths.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "documents/DocumentText.h"
#include "platform/PdfDocument.h"
#include "platform/TextDecoder.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/UploadedDoc.h"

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

const QString docxFailed = QStringLiteral("DOCX betöltés sikertelen.");
const QString docxEmpty = QStringLiteral("A DOCX fájl üres vagy nem olvasható.");
const QString copyFailed = QStringLiteral("A fájl másolása sikertelen.");
const QString noPageRecognised = QStringLiteral("Egyik oldal szövegét sem sikerült felismerni.");
const QString pagesMissing = QStringLiteral("Nem sikerült felismerni a következő oldalak szövegét: %1.");
const QString fileUnreadable = QStringLiteral("A fájl nem olvasható: %1");
const QString caseHistoryUnreadable = QStringLiteral("Az előzmények fájlja nem olvasható.");
const QString documentWithoutText = QStringLiteral("A dokumentumból nem sikerült szöveget kinyerni: %1");
const QString pictureUnreadable =
    QStringLiteral("A kép formátuma nem olvasható, a szövegét nem lehetett felismerni: %1");
const QString notTextDocument = QStringLiteral("A fájl nem szöveges dokumentum, szöveget nem tartalmaz: %1");

const QString docxTypeFallback =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");

QString lowercasedExtension(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

bool isImageExtension(const QString &extension)
{
    for (const char *known : {"png", "jpg", "jpeg"})
        if (extension == QLatin1String(known))
            return true;
    return false;
}

// An image as the page recognition sends it: opaque RGB on white.
QImage opaqueOnWhite(const QImage &image)
{
    if (image.isNull() || !image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage page(image.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, image);
    painter.end();
    return page;
}

QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", ProposalIntake::jpegQuality))
        return {};
    return bytes;
}

// The whole text layer of a PDF, each page's text followed by a line feed, trimmed; empty when
// there is none.
QString pdfTextLayer(const PdfDocument &document)
{
    QString text;
    for (int index = 0; index < document.pageCount(); ++index) {
        text += document.pageText(index).value_or(QString());
        text += QLatin1Char('\n');
    }
    return text.trimmed();
}

QString pageList(const QList<int> &pages)
{
    QStringList numbers;
    for (int page : pages)
        numbers.append(QString::number(page));
    return numbers.join(QStringLiteral(", "));
}

// What a main-document read found.
struct DocumentRead
{
    enum class Outcome { nothing, unreadable, text, docxFailed, docxEmpty, pdfPages, image };
    Outcome outcome = Outcome::nothing;
    QString text;
    std::shared_ptr<PdfDocument> pdf;
    QImage image;
};

DocumentRead readMainDocument(const QString &filePath)
{
    DocumentRead read;
    const QString extension = lowercasedExtension(filePath);
    if (extension == u"pdf") {
        std::shared_ptr<PdfDocument> document = PdfDocument::open(filePath);
        if (!document) {
            read.outcome = DocumentRead::Outcome::unreadable;
            return read;
        }
        read.text = pdfTextLayer(*document);
        if (!read.text.isEmpty()) {
            read.outcome = DocumentRead::Outcome::text;
            return read;
        }
        read.outcome = DocumentRead::Outcome::pdfPages;
        read.pdf = std::move(document);
        return read;
    }
    if (extension == u"docx" || extension == u"doc") {
        try {
            read.text = readAttributedDocument(filePath).trimmed();
        } catch (const std::exception &) {
            read.outcome = DocumentRead::Outcome::docxFailed;
            return read;
        }
        read.outcome = read.text.isEmpty() ? DocumentRead::Outcome::docxEmpty : DocumentRead::Outcome::text;
        return read;
    }
    if (isImageExtension(extension)) {
        QImageReader reader(filePath);
        reader.setAutoTransform(false);
        const QImage image = reader.read();
        if (image.isNull()) {
            read.outcome = DocumentRead::Outcome::unreadable;
            return read;
        }
        read.outcome = DocumentRead::Outcome::image;
        read.image = image;
    }
    return read;
}

// What a case-history read found.
struct BackgroundRead
{
    enum class Outcome { unchanged, unreadable, text, pdfPages };
    Outcome outcome = Outcome::unchanged;
    QString text;
    std::shared_ptr<PdfDocument> pdf;
};

bool startsAsPDF(const QString &filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

BackgroundRead readBackground(const QString &filePath)
{
    BackgroundRead read;
    if (lowercasedExtension(filePath) == u"pdf" || startsAsPDF(filePath)) {
        std::shared_ptr<PdfDocument> document = PdfDocument::open(filePath);
        if (!document)
            return read;
        read.text = pdfTextLayer(*document);
        if (!read.text.isEmpty()) {
            read.outcome = BackgroundRead::Outcome::text;
            return read;
        }
        if (document->pageCount() > 0) {
            read.outcome = BackgroundRead::Outcome::pdfPages;
            read.pdf = std::move(document);
        }
        return read;
    }
    try {
        read.text = readAttributedDocument(filePath);
        read.outcome = BackgroundRead::Outcome::text;
    } catch (const std::exception &) {
        read.outcome = BackgroundRead::Outcome::unreadable;
    }
    return read;
}

// The picture formats of scans and photos, as the image reader names them. Only these are taken
// for pictures by their content: other formats the reader knows are text themselves (XPM, XBM and
// the plain PBM family start with a "#define" or a "P1").
bool isScanPictureFormat(const QByteArray &format)
{
    for (const char *known : {"png", "jpeg", "jpg", "tiff", "tif", "bmp", "gif", "webp", "heic", "heif"})
        if (format == known)
            return true;
    return false;
}

// Names of picture files, for a picture the image reader cannot read (HEIC without its plugin, a
// damaged TIFF): such a file is no text either.
bool isPictureExtension(const QString &extension)
{
    for (const char *known : {"png", "jpg", "jpeg", "tif", "tiff", "bmp", "gif", "webp", "heic", "heif"})
        if (extension == QLatin1String(known))
            return true;
    return false;
}

// Whether decoded bytes are text: no control characters but tabs, line and page breaks (and a
// DOS end-of-file mark at the very end). The fallback encodings give a character for every byte,
// so a picture or any other binary file decodes without fail, to control characters among others
// ("II*\0..." for a TIFF); the document readers refuse such files for their NUL bytes.
bool isPlainText(const QString &text)
{
    QStringView body(text);
    if (body.endsWith(QChar(0x1A)))
        body.chop(1);
    for (const QChar c : body) {
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f'
            && c != u'\v')
            return false;
    }
    return true;
}

// What a facts-document read found.
struct FactsRead
{
    enum class Outcome { text, pdfPages, picturePages, unreadablePicture, notText, unreadable };
    Outcome outcome = Outcome::unreadable;
    QString text;
    std::shared_ptr<PdfDocument> pdf;  // a PDF without a text layer, for the page recognition
    int pictureCount = 0;              // the pages of a picture file (a TIFF may hold several)
};

FactsRead readFactsDocument(const QString &filePath)
{
    FactsRead read;
    const QString extension = lowercasedExtension(filePath);
    if (extension == u"pdf" || startsAsPDF(filePath)) {
        std::shared_ptr<PdfDocument> document = PdfDocument::open(filePath);
        if (!document)
            return read;
        read.text = pdfTextLayer(*document);
        read.outcome = FactsRead::Outcome::text;
        if (read.text.isEmpty() && document->pageCount() > 0) {
            read.outcome = FactsRead::Outcome::pdfPages;
            read.pdf = std::move(document);
        }
        return read;
    }
    // A picture by its content, whatever its name says.
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);
    if (reader.canRead() && isScanPictureFormat(reader.format())) {
        // Every page of a multi-page TIFF; the first frame of an animation. A picture whose first
        // page does not decode is damaged, and no text either.
        const int count = reader.format().startsWith("tif") ? std::max(1, reader.imageCount()) : 1;
        reader.setAutoTransform(false);
        if (reader.read().isNull()) {
            read.outcome = FactsRead::Outcome::unreadablePicture;
            return read;
        }
        read.outcome = FactsRead::Outcome::picturePages;
        read.pictureCount = count;
        return read;
    }
    if (isPictureExtension(extension)) {
        read.outcome = FactsRead::Outcome::unreadablePicture;
        return read;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    const std::optional<QString> text = TextDecoder::decodeWithFallbacks(file.readAll());
    if (!text || !isPlainText(*text)) {
        read.outcome = FactsRead::Outcome::notText;
        return read;
    }
    read.outcome = FactsRead::Outcome::text;
    read.text = *text;
    return read;
}

}  // namespace

// Who may write one field: each load takes a ticket when it starts; a load claims the field when
// it has something to write (a text, or a recognition run to start) and only when no newer load
// has claimed it before.
struct ProposalIntake::Field
{
    quint64 started = 0;
    quint64 claimed = 0;

    quint64 takeTicket() { return ++started; }
    bool claim(quint64 ticket)
    {
        if (ticket < claimed)
            return false;
        claimed = ticket;
        return true;
    }
    bool holds(quint64 ticket) const { return claimed == ticket; }
};

ProposalIntake::PageSource ProposalIntake::PageSource::images(QList<QImage> images)
{
    const int count = int(images.size());
    return PageSource{count, [images = std::move(images)](int index) { return opaqueOnWhite(images.value(index)); }};
}

ProposalIntake::PageSource ProposalIntake::PageSource::pictureFile(const QString &path, int count)
{
    return PageSource{count, [path](int index) {
                          QImageReader reader(path);
                          reader.setDecideFormatFromContent(true);
                          reader.setAutoTransform(false);
                          if (index > 0 && !reader.jumpToImage(index))
                              return QImage();
                          return opaqueOnWhite(reader.read());
                      }};
}

ProposalIntake::PageSource ProposalIntake::PageSource::pdf(std::shared_ptr<PdfDocument> document)
{
    const int count = document ? document->pageCount() : 0;
    return PageSource{count, [document = std::move(document)](int index) {
                          const QImage page = document->renderPage(index, pageScale);
                          return page.isNull() ? page : page.convertToFormat(QImage::Format_RGB32);
                      }};
}

QString ProposalIntake::defaultOCRPrompt()
{
    return QStringLiteral(
        "Extract all text from this scanned Hungarian legal document page. Preserve paragraph structure and "
        "section numbers exactly as they appear. Join hyphenated line breaks into complete words. Return only the "
        "extracted text, nothing else.");
}

QByteArray ProposalIntake::ocrRequestBody(const QString &prompt, const QByteArray &jpeg)
{
    const QString dataURL = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
    const QJsonArray content{
        QJsonObject{{QStringLiteral("type"), QStringLiteral("text")}, {QStringLiteral("text"), prompt}},
        QJsonObject{{QStringLiteral("type"), QStringLiteral("image_url")},
                    {QStringLiteral("image_url"), QJsonObject{{QStringLiteral("url"), dataURL}}}},
    };
    const QJsonObject body{
        {QStringLiteral("model"), QStringLiteral("gpt-4o")},
        {QStringLiteral("max_tokens"), ocrMaxTokens},
        {QStringLiteral("messages"),
         QJsonArray{
             QJsonObject{{QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("content"), content}}}},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

ProposalIntake::ProposalIntake(ProposalState &state, PromptManager &prompts, QObject *parent)
    : QObject(parent), m_state(&state), m_prompts(prompts), m_document(std::make_unique<Field>()),
      m_background(std::make_unique<Field>())
{
    // Facts documents recognised page by page are the same kind of work: while any runs the
    // activity runs too and shows their pages as its progress.
    m_activity.followBusy(
        &state,
        [this] {
            return m_state
                && (m_state->isOCRRunning() || m_state->isBackgroundOCRRunning() || m_state->factsOCRDocuments() > 0);
        },
        {&ProposalState::isOCRRunningChanged, &ProposalState::isBackgroundOCRRunningChanged,
         &ProposalState::factsOCRDocumentsChanged});
    const auto showFactsPages = [this] {
        if (!m_state || m_state->factsOCRDocuments() <= 0 || m_state->factsOCRPagesTotal() <= 0)
            return;
        m_activity.setProgress(double(m_state->factsOCRPagesDone()) / double(m_state->factsOCRPagesTotal()));
    };
    connect(&state, &ProposalState::factsOCRPagesDoneChanged, this, showFactsPages);
    connect(&state, &ProposalState::factsOCRPagesTotalChanged, this, showFactsPages);
}

ProposalIntake::~ProposalIntake()
{
    releaseFolder(m_documentFolder);
}

// --- Main document --------------------------------------------------------------------------

bool ProposalIntake::handleDocumentDrop(const QMimeData *drop)
{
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
        const QMimeType docxType = database.mimeTypeForName(docxTypeFallback);
        const QString docxName = docxType.isValid() ? docxType.name() : docxTypeFallback;
        bool conforms = false;
        if (fileType.inherits(docxName))
            conforms = true;
        else if (fileType.inherits(QStringLiteral("application/pdf")))
            conforms = true;
        else
            conforms = fileType.name().startsWith(QLatin1String("image/"));
        if (conforms)
            delivered = first.toLocalFile();
    }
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

QString ProposalIntake::newDropFolder()
{
    const QString folder = AppPaths::uniqueWorkPath(QStringLiteral("drop-"), QString());
    if (folder.isEmpty() || !AppPaths::makePrivateDir(folder))
        return {};
    return folder;
}

void ProposalIntake::releaseFolder(const QString &folder)
{
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

void ProposalIntake::adoptDocumentFolder(const QString &folder)
{
    if (folder == m_documentFolder)
        return;
    releaseFolder(m_documentFolder);
    m_documentFolder = folder;
}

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

QCoro::Task<void> ProposalIntake::loadDocument(QString filePath)
{
    QPointer<ProposalIntake> self(this);
    const quint64 ticket = m_document->takeTicket();
    // The folder of a dropped copy: kept when the copy becomes the document's file, removed
    // otherwise once this load is over.
    const QString folder = QFileInfo(filePath).absolutePath();
    const bool ownFolder = QFileInfo(folder).fileName().startsWith(QLatin1String("drop-"))
        && QFileInfo(folder).absolutePath() == QFileInfo(AppPaths::workDir()).absoluteFilePath();
    bool adopted = false;
    auto cleanup = qScopeGuard([&] {
        if (ownFolder && !adopted && (!self || self->m_documentFolder != folder))
            QDir(folder).removeRecursively();
    });

    QFuture<DocumentRead> reading = offThread([filePath] { return readMainDocument(filePath); });
    DocumentRead read = co_await reading;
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
        if (self && m_state && ownFolder && m_state->uploadedFileURL() == file) {
            adoptDocumentFolder(folder);
            adopted = true;
        }
        co_return;
    }
    }
}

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

QCoro::Task<void> ProposalIntake::runOCRForField(Field &field, quint64 ticket, PageSource pages, QUrl file)
{
    QPointer<ProposalIntake> self(this);
    const bool isDocument = &field == m_document.get();
    if (!m_state || !field.claim(ticket))
        co_return;
    if (isDocument)
        m_state->setIsOCRRunning(true);
    else
        m_state->setIsBackgroundOCRRunning(true);

    QCoro::Task<OCRResult> recognition =
        ocrPages(std::move(pages), [self, &field, ticket] { return self && field.holds(ticket); });
    const OCRResult result = co_await std::move(recognition);
    if (!self || !m_state || result.cancelled || !field.holds(ticket))
        co_return;

    const QString text = result.text.trimmed();
    if (text.isEmpty()) {
        // Nothing recognised: the earlier text stays and the user learns why.
        m_activity.fail(noPageRecognised);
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
    if (!result.failedPages.isEmpty())
        m_state->setErrorMessage(pagesMissing.arg(pageList(result.failedPages)));
}

// --- Page recognition -----------------------------------------------------------------------

QCoro::Task<ProposalIntake::OCRResult> ProposalIntake::ocrPages(PageSource pages, std::function<bool()> stillWanted,
                                                                std::function<void()> pageDone)
{
    QPointer<ProposalIntake> self(this);
    const QString prompt = m_prompts.ocrUserPrompt().value_or(defaultOCRPrompt());
    OCRResult result;
    QStringList texts;
    auto render = std::make_shared<std::function<QImage(int)>>(std::move(pages.render));
    for (int index = 0; index < pages.count; ++index) {
        if ((stillWanted && !stillWanted()) || !self) {
            result.cancelled = true;
            co_return result;
        }
        // The page is drawn and encoded just before its request and dropped after it.
        QFuture<QByteArray> encoding = offThread([render, index] {
            const QImage page = (*render) ? (*render)(index) : QImage();
            return page.isNull() ? QByteArray() : jpegBytes(page);
        });
        const QByteArray jpeg = co_await encoding;
        if (!self) {
            result.cancelled = true;
            co_return result;
        }
        QString text;
        if (!jpeg.isEmpty()) {
            try {
                QCoro::Task<QByteArray> request = postBackendJSON(QStringLiteral("legal"), ocrRequestBody(prompt, jpeg),
                                                                  std::chrono::seconds(ocrTimeoutSeconds));
                const QByteArray reply = co_await std::move(request);
                const OAIResponse response = OAIResponse::decode(reply);
                if (!response.choices.isEmpty())
                    text = response.choices.first().message.content.trimmed();
            } catch (const std::exception &) {
                // The page is left out; the run goes on with the next one.
            }
        }
        if (!self) {
            result.cancelled = true;
            co_return result;
        }
        if (text.isEmpty())
            result.failedPages.append(index + 1);
        else
            texts.append(text);
        if (pageDone)
            pageDone();
    }
    result.text = texts.join(QStringLiteral("\n\n"));
    co_return result;
}

// --- Case history ---------------------------------------------------------------------------

void ProposalIntake::setCaseBackgroundText(const QString &text)
{
    if (!m_state)
        return;
    m_state->setCaseBackground(text.trimmed());
    m_state->setIsBackgroundOCRRunning(false);
}

bool ProposalIntake::handleCaseBackgroundDrop(const QMimeData *drop)
{
    if (!drop)
        return true;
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
    m_state->setCaseBackgroundFilename(QFileInfo(path).fileName());
    startTask([self = QPointer(this), path]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> load = self->loadCaseBackground(path);
        co_await std::move(load);
    });
}

void ProposalIntake::handleCaseBackgroundDroppedData(const std::optional<QByteArray> &data)
{
    if (!data)
        return;
    const QString folder = newDropFolder();
    if (folder.isEmpty())
        return;
    const QString path = QDir(folder).filePath(QStringLiteral("drop_file"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*data) != data->size() || !file.flush()) {
        file.close();
        releaseFolder(folder);
        if (m_state)
            m_state->setErrorMessage(caseHistoryUnreadable);
        return;
    }
    file.close();
    startTask([self = QPointer(this), folder, path]() -> QCoro::Task<void> {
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
    case BackgroundRead::Outcome::unreadable:
        m_state->setErrorMessage(caseHistoryUnreadable);
        co_return;
    case BackgroundRead::Outcome::text:
        if (!m_background->claim(ticket))
            co_return;
        m_state->setIsBackgroundOCRRunning(false);  // an older recognition run no longer writes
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
    ProposalState::UploadedDocList documents = m_state->additionalDocs();
    documents.append(document);
    m_state->setAdditionalDocs(documents);
    if (read.text.trimmed().isEmpty())
        m_state->setErrorMessage((read.why.isEmpty() ? documentWithoutText : read.why).arg(document.filename));
}

QCoro::Task<QString> ProposalIntake::extractTextFromURL(QUrl fileURL)
{
    QCoro::Task<FactsText> extraction = readFactsText(std::move(fileURL));
    const FactsText read = co_await std::move(extraction);
    co_return read.text;
}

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
    PageSource pages =
        read.pdf ? PageSource::pdf(read.pdf) : PageSource::pictureFile(path, read.pictureCount);

    // The facts section shows the recognition while it runs; several documents may be read at once,
    // so each adds its own pages to the totals and takes them out again when it ends.
    const int total = pages.count;
    int done = 0;
    QPointer<ProposalState> state = m_state;
    const auto adjust = [state](int documents, int pagesDone, int pagesTotal) {
        if (!state)
            return;
        state->setFactsOCRPagesTotal(state->factsOCRPagesTotal() + pagesTotal);
        state->setFactsOCRPagesDone(state->factsOCRPagesDone() + pagesDone);
        state->setFactsOCRDocuments(state->factsOCRDocuments() + documents);
    };
    adjust(1, 0, total);
    auto finished = qScopeGuard([&adjust, &done, total] { adjust(-1, -done, -total); });
    const auto pageDone = [&adjust, &done] {
        ++done;
        adjust(0, 1, 0);
    };
    QCoro::Task<OCRResult> recognition = ocrPages(std::move(pages), {}, pageDone);
    const OCRResult result = co_await std::move(recognition);
    co_return FactsText{result.text.trimmed(), {}};
}

}  // namespace pvx
