#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pvx {

// Strict decoding of text files in the encodings Central European documents come in. Strict means
// a byte sequence the encoding does not define makes the whole decoding fail rather than turning
// into replacement characters, so the next encoding can be tried. Safe on any thread.
class TextDecoder
{
public:
    enum class Encoding { utf8, windows1250, iso8859_2 };

    static std::optional<QString> decode(const QByteArray &bytes, Encoding encoding);

    // Strict UTF-8 (a leading byte-order mark dropped), then Windows-1250, then ISO 8859-2: the
    // first that succeeds.
    static std::optional<QString> decodeWithFallbacks(const QByteArray &bytes);

    // A charset a document declares for itself (an HTML meta tag, say), by its IANA name. Bytes
    // the charset does not define become U+FFFD; nothing when the name is unknown.
    static std::optional<QString> decodeDeclared(const QByteArray &bytes, const QString &charset);
};

}  // namespace pvx
