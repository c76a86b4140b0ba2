/*
 * Recognises HEIF pictures by their first bytes and decodes the primary image into an RGBA QImage.
 * read() goes from context to image handle to decoded image, checks each step, and copies the
 * pixels out before libheif's objects are released. A failed step ends in a null QImage, with the
 * cause in reason when the caller gave one.
 */
#include "platform/HeifImage.h"

#include <libheif/heif.h>

// After libheif's header: from here on its functions are the loaded library's.
#include "platform/HeifLibrary.h"

#include <cstring>
#include <memory>

namespace pvx {

namespace {

// These deleters let each early return in read() release what it has obtained so far: the image
// first, then the handle, then the context.
struct ContextFree {
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleFree {
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageFree {
    void operator()(heif_image *image) const { heif_image_release(image); }
};

QImage failHeif(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return {};
}

QString messageOf(const heif_error &error)
{
    return QString::fromUtf8(error.message ? error.message : "HEIF error");
}

}  // namespace

bool HeifImage::isHeif(const QByteArray &head)
{
    // Every HEIF file begins with its file-type box; libheif is asked only about the brands in it,
    // so the pictures and documents of other kinds never have it loaded.
    if (head.size() < 12 || head.mid(4, 4) != "ftyp")
        return false;
    // Without libheif, read() says why the picture cannot be read.
    if (!heif::libraryProblem().isEmpty())
        return true;
    const heif_filetype_result type = heif_check_filetype(reinterpret_cast<const uint8_t *>(head.constData()), int(head.size()));
    // Unsupported and uncertain brands count as HEIF too, so that read() can report the actual
    // cause.
    return type == heif_filetype_yes_supported || type == heif_filetype_yes_unsupported || type == heif_filetype_maybe;
}

QImage HeifImage::read(const QByteArray &bytes, qint64 maximumPixels, QString *reason)
{
    if (const QString &problem = heif::libraryProblem(); !problem.isEmpty())
        return failHeif(reason, problem);
    std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        return failHeif(reason, QStringLiteral("out of memory"));
    // The context refers to the caller's bytes without owning them; they outlive it, as it is
    // local to this call.
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), bytes.constData(), size_t(bytes.size()), nullptr);
    if (error.code != heif_error_Ok)
        return failHeif(reason, messageOf(error));

    heif_image_handle *rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    // Owned before the error is looked at, so the handle is released on either path.
    std::unique_ptr<heif_image_handle, HandleFree> handle(rawHandle);
    if (error.code != heif_error_Ok || !handle)
        return failHeif(reason, error.code != heif_error_Ok ? messageOf(error) : QStringLiteral("no image"));

    const qint64 width = heif_image_handle_get_width(handle.get());
    const qint64 height = heif_image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0)
        return failHeif(reason, QStringLiteral("no image"));
    // Turned down before decoding, which would need memory for all the pixels. The product is
    // 64-bit: 50000 x 50000 is 2,500,000,000, above the 32-bit limit of 2,147,483,647.
    if (width * height > maximumPixels)
        return failHeif(reason, QStringLiteral("image too large"));

    heif_image *rawImage = nullptr;
    error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr);
    std::unique_ptr<heif_image, ImageFree> image(rawImage);
    if (error.code != heif_error_Ok || !image)
        return failHeif(reason, error.code != heif_error_Ok ? messageOf(error) : QStringLiteral("no image"));

    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int decodedHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    // The decoded size is checked afresh because the copy below relies on it. At four bytes a
    // pixel, a width of 100 needs a stride of at least 400.
    if (!plane || decodedWidth <= 0 || decodedHeight <= 0 || stride < decodedWidth * 4
        || qint64(decodedWidth) * decodedHeight > maximumPixels)
        return failHeif(reason, QStringLiteral("no image"));

    QImage result(decodedWidth, decodedHeight, QImage::Format_RGBA8888);
    if (result.isNull())
        return failHeif(reason, QStringLiteral("image too large"));
    // Copied row by row, as the two images may pad their rows differently: with width 100 and
    // stride 416, row 2 starts at byte 832 and gives 400 bytes.
    for (int y = 0; y < decodedHeight; ++y)
        std::memcpy(result.scanLine(y), plane + qint64(y) * stride, size_t(decodedWidth) * 4);
    return result;
}

}  // namespace pvx
