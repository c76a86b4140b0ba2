/*
 * Turns scanned pages and pictures into text through the backend. The page sources hide whether a
 * page comes from memory, a picture file or a PDF behind one draw callback, which ocrPages calls
 * page by page. Drawing and JPEG encoding run off the main thread; the coroutine then posts the
 * bytes, decodes the reply and collects the text. A failed page is noted and passed over, while a
 * lost interest in the run or the end of the intake stops it.
 */
#include "proposal/intake/ProposalIntake.h"

#include "backend/ChatClients.h"
#include "backend/PostBackendJSON.h"
#include "common/OffThread.h"
#include "platform/PdfDocument.h"
#include "proposal/intake/IntakeReads.h"
#include "prompts/PromptManager.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>

#include <chrono>
#include <exception>

// The page recognition of the proposal intake: the pages of a scan or a picture, drawn one at a
// time, and the backend request of each; the loads that use it are in ProposalIntake.cpp.

namespace pvx {

namespace {

// An image as the page recognition sends it: opaque RGB on white.
QImage opaqueOnWhite(const QImage &image)
{
    // A null image also leaves here, still null after the conversion, and ocrPages then counts the
    // page as failed.
    if (image.isNull() || !image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage page(image.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before the drawing; the
    // transparent parts of the picture then show white.
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, image);
    painter.end();
    return page;
}

// An empty array is the sign of failure, for a buffer that does not open as well as for a failed
// encoding; ocrPages sends no request for it.
QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", ProposalIntake::jpegQuality))
        return {};
    return bytes;
}

}  // namespace

ProposalIntake::PageSource ProposalIntake::PageSource::images(QList<QImage> images)
{
    // Read before the list is moved into the callback.
    const int count = int(images.size());
    return PageSource{count, [images = std::move(images)](int index) { return opaqueOnWhite(images.value(index)); }};
}

// The callback holds only the path, so the file has to stay in place until the last page has been
// drawn.
ProposalIntake::PageSource ProposalIntake::PageSource::pictureFile(const QString &path, int count)
{
    return PageSource{count, [path](int index) { return opaqueOnWhite(readPicturePage(path, index)); }};
}

// A null document gives a count of 0, which keeps ocrPages from calling the callback, where the
// pointer is used unchecked. The callback shares ownership, so the document lives as long as the
// callback does.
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
    // Base64 is plain ASCII, so fromLatin1 loses nothing. It turns 3 bytes into 4 characters: a
    // 300 KB JPEG adds about 400 KB to the body.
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

// --- Page recognition -----------------------------------------------------------------------

QCoro::Task<ProposalIntake::OCRResult> ProposalIntake::ocrPages(PageSource pages, std::function<bool()> stillWanted,
                                                                std::function<void()> pageDone)
{
    // The intake can be destroyed while the coroutine is suspended, so this pointer is checked
    // after the waits, and from then on only locals are used.
    QPointer<ProposalIntake> self(this);
    // Only an absent prompt is replaced by the built-in one; a present but empty prompt is sent as
    // it is.
    const QString prompt = m_prompts.ocrUserPrompt().value_or(defaultOCRPrompt());
    OCRResult result;
    QStringList texts;
    // The pool job shares ownership of the callback, so the callback and what it captured stay
    // valid even if the coroutine is gone before the job ends.
    auto render = std::make_shared<std::function<QImage(int)>>(std::move(pages.render));
    for (int index = 0; index < pages.count; ++index) {
        // The result's text is filled only after the loop, so a cancelled run returns none:
        // stopped before page 3 of 5, it drops the texts of pages 1 and 2.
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
            // Sending, waiting and decoding share one try block: a std::exception from any of them
            // leaves the text empty, which marks the page as failed below.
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
        // Page numbers are 1-based for the user: index 2 is listed as page 3.
        if (text.isEmpty())
            result.failedPages.append(index + 1);
        else
            texts.append(text);
        // Reached for failed pages too, but not for a page during which the intake was destroyed.
        if (pageDone)
            pageDone();
    }
    // Failed pages leave no gap: if page 2 of 3 fails, pages 1 and 3 are separated by a single
    // blank line.
    result.text = texts.join(QStringLiteral("\n\n"));
    co_return result;
}

}  // namespace pvx
