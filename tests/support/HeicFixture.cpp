/*
 * Converts the picture to packed 8-bit RGB, copies it into a libheif image, encodes that and
 * writes the file. The chained conditions stop at the first step that fails, and the releases at
 * the end run either way, each only for what was created.
 */
#include "support/HeicFixture.h"

#include <QFile>

#include <libheif/heif.h>

#include <cstring>

namespace pvx::test {

bool writeHeic(const QImage &source, const QString &path)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    bool written = false;
    heif_image *picture = nullptr;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok
        && heif_image_create(image.width(), image.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &picture).code
            == heif_error_Ok
        && heif_image_add_plane(picture, heif_channel_interleaved, image.width(), image.height(), 8).code == heif_error_Ok) {
        heif_encoder_set_lossy_quality(encoder, 95);
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
        // Rows are copied one at a time because both sides may pad them: at width 5 a row holds 15
        // bytes of pixels, while QImage starts its rows 16 bytes apart and libheif uses its own
        // stride.
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(plane + y * stride, image.constScanLine(y), size_t(image.width()) * 3);
        written = heif_context_encode_image(context, picture, encoder, nullptr, nullptr).code == heif_error_Ok
            && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    }
    if (picture)
        heif_image_release(picture);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return written;
}

}  // namespace pvx::test
