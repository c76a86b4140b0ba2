#pragma once

#include <QStringView>

#include <string>
#include <string_view>

namespace pvx::legalrefs {

// A one-byte-per-UTF-16-unit image of a text for quick "can this pattern match here at all?"
// tests. Every character that case-insensitive matching takes for an ASCII letter becomes that
// letter in lower case (A-Z, a-z, and the Kelvin sign for k and the long s for s, the only two
// others that fold to ASCII letters); the Cyrillic г and к of either case, and the section sign,
// get a byte of their own (see the constants); everything else becomes 0.
//
// A word of the patterns occurs case-insensitively in the text exactly where its folded form
// occurs in the image: no character folds into two of these letters, except the ligatures U+FB05
// and U+FB06, whose case folding is "st"; the patterns' "st" takes them as itself (see the rules
// of LegalReferenceEngine).
std::string searchFold(QStringView text);

// The image of a word of ASCII letters, "." and these marks.
inline constexpr char cyrillicGe = '\x01';   // г Г
inline constexpr char cyrillicKa = '\x02';   // к К
inline constexpr char sectionSign = '\x03';  // §

}  // namespace pvx::legalrefs
