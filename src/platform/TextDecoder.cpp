#include "platform/TextDecoder.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <limits>
#include <memory>

namespace pvx {

namespace {

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // The one mark is gone already; a second one is text (U+FEFF), which the decoder would drop too.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(view);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// ICU with the stop callback: an unmapped or illegal byte fails the conversion.
std::optional<QString> decodeWithIcu(const QByteArray &bytes, const char *converterName, bool strict = true)
{
    if (bytes.size() > std::numeric_limits<int32_t>::max() / 4)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(converterName, &status), &ucnv_close);
    if (U_FAILURE(status) || !converter)
        return std::nullopt;
    if (strict)
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // No charset turns one byte into more than two UTF-16 units.
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
    const int32_t written = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                                          bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return std::nullopt;
    text.truncate(written);
    return text;
}

}  // namespace

std::optional<QString> TextDecoder::decode(const QByteArray &bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::utf8:
        return decodeUtf8(bytes);
    case Encoding::windows1250:
        // Five bytes have no character in Windows-1250; ICU's table passes them through as C1
        // controls, which would keep ISO 8859-2 from ever being tried.
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98)
                return std::nullopt;
        }
        return decodeWithIcu(bytes, "windows-1250");
    case Encoding::iso8859_2:
        return decodeWithIcu(bytes, "ISO-8859-2");
    }
    return std::nullopt;
}

std::optional<QString> TextDecoder::decodeDeclared(const QByteArray &bytes, const QString &charset)
{
    const QString name = charset.trimmed().toLower();
    if (name == u"utf-8" || name == u"utf8") {
        QStringDecoder decoder(QStringDecoder::Utf8);
        return decoder.decode(bytes);
    }
    if (name.isEmpty() || name.size() > 40)
        return std::nullopt;
    return decodeWithIcu(bytes, name.toLatin1().constData(), false);
}

std::optional<QString> TextDecoder::decodeWithFallbacks(const QByteArray &bytes)
{
    for (Encoding encoding : {Encoding::utf8, Encoding::windows1250, Encoding::iso8859_2}) {
        if (std::optional<QString> text = decode(bytes, encoding))
            return text;
    }
    return std::nullopt;
}

}  // namespace pvx
