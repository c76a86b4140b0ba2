// The text decoder on any bytes. Strict decoding either refuses or gives text that encodes back to
// exactly the bytes; the fallback chain always ends in text (ISO 8859-2 defines every byte); a
// charset a document declares gives text whenever ICU knows the name, with U+FFFD for bytes it
// does not define.
#include "platform/TextDecoder.h"

#include <QByteArray>
#include <QString>

#include <unicode/ucnv.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using Encoding = pvx::TextDecoder::Encoding;

QByteArray encodeWithIcu(const QString &text, const char *converterName)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(converterName, &status), &ucnv_close);
    if (U_FAILURE(status))
        std::abort();
    QByteArray bytes(text.size() * 4 + 4, Qt::Uninitialized);
    const int32_t written =
        ucnv_fromUChars(converter.get(), bytes.data(), int32_t(bytes.size()),
                        reinterpret_cast<const UChar *>(text.constData()), int32_t(text.size()), &status);
    if (U_FAILURE(status))
        std::abort();
    bytes.truncate(written);
    return bytes;
}

bool icuKnows(const QString &name)
{
    const QByteArray latin1 = name.trimmed().toLower().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(latin1.constData(), &status);
    if (converter)
        ucnv_close(converter);
    return U_SUCCESS(status) && converter;
}

// Charsets documents declare, and a few whose bytes and characters do not pair up one to one.
const char *const charsets[] = {
    "utf-8",    "UTF8",     "windows-1250", "iso-8859-2", "ISO-8859-1", "windows-1252",      "utf-16",
    "UTF-16BE", "utf-32",   "gb18030",      "Shift_JIS",  "EUC-JP",     "ISO-2022-JP",       "big5",
    "koi8-r",   "UTF-7",    "SCSU",         "BOCU-1",     "hz-gb-2312", "ISO-2022-KR",       "ibm-930",
    "cesu-8",   "us-ascii", "LMBCS-1",      "macintosh",  "x-mac-ce",   "IMAP-mailbox-name", "ISCII,version=0",
    "UTF-32LE", "",         " utf-8 ",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte names the declared charset: one of the list, or (high bit set) the next few
    // bytes taken as a name.
    size_t offset = 1;
    QString charset;
    if (data[0] & 0x80) {
        const size_t length = std::min<size_t>(data[0] & 0x3F, size - 1);
        charset = QString::fromLatin1(reinterpret_cast<const char *>(data + 1), qsizetype(length));
        offset += length;
    } else {
        charset = QString::fromLatin1(charsets[data[0] % std::size(charsets)]);
    }
    const QByteArray bytes(reinterpret_cast<const char *>(data + offset), qsizetype(size - offset));

    const std::optional<QString> utf8 = pvx::TextDecoder::decode(bytes, Encoding::utf8);
    if (utf8) {
        const QByteArray expected = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
        if (utf8->toUtf8() != expected)
            std::abort();
    }
    const std::optional<QString> windows = pvx::TextDecoder::decode(bytes, Encoding::windows1250);
    if (windows && (windows->size() != bytes.size() || encodeWithIcu(*windows, "windows-1250") != bytes))
        std::abort();
    const std::optional<QString> latin2 = pvx::TextDecoder::decode(bytes, Encoding::iso8859_2);
    if (!latin2 || latin2->size() != bytes.size() || encodeWithIcu(*latin2, "ISO-8859-2") != bytes)
        std::abort();

    const std::optional<QString> chain = pvx::TextDecoder::decodeWithFallbacks(bytes);
    if (!chain || *chain != (utf8 ? *utf8 : windows ? *windows : *latin2))
        std::abort();

    const std::optional<QString> declared = pvx::TextDecoder::decodeDeclared(bytes, charset);
    const QString name = charset.trimmed().toLower();
    const bool known = name == u"utf-8" || name == u"utf8" || (!name.isEmpty() && name.size() <= 40 && icuKnows(name));
    if (declared.has_value() != known)
        std::abort();
    return 0;
}
