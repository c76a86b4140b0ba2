#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Text helpers with one meaning everywhere in the app.
//
// A "character" is a user-perceived character: an extended grapheme cluster, as a reader counts
// them. "e" plus a combining acute is one character, so are a family emoji joined with ZWJs, a
// flag made of two regional indicators, a thumbs-up with a skin tone, and CR LF. Offsets into a
// QString, on the other hand, are always UTF-16 code units; regular-expression ranges are too.
//
// Every function is reentrant and safe to call from several threads at once.
namespace pvx::text {

// Removes white space and line breaks from both ends, never from inside: Unicode general
// categories Zs, Zl and Zp (U+00A0, U+2028, U+3000, ...), U+0009 to U+000D and U+0085.
QString trimmed(const QString &text);

// Removes only spaces and tabs from both ends: Unicode category Zs and U+0009. Line breaks stay,
// so a text that is only a line feed is not blank for this test.
QString trimmedSpacesAndTabs(const QString &text);

// CR LF and a lone CR each become one LF.
QString normalizedLineEnds(const QString &text);

// Number of user-perceived characters (extended grapheme clusters).
qsizetype length(QStringView text);

// The first n characters; the whole text when it has fewer, empty for n <= 0. Never splits a
// character, so a cut text never ends in half a flag or a dangling combining mark.
QString prefix(const QString &text, qsizetype n);

// The last n characters; the whole text when it has fewer, empty for n <= 0.
QString suffix(const QString &text, qsizetype n);

// UTF-16 offset at which the character with the given index (0-based) begins: 0 for an index
// <= 0, the text's size for an index at or past the end.
qsizetype utf16OffsetOfCharacter(QStringView text, qsizetype characterIndex);

// Orders texts by Unicode scalar values, the way a plain string comparison does on a platform with
// UTF-32 or UTF-8 strings. QString::compare orders UTF-16 units instead, which puts every
// character above U+FFFF (emoji, for instance) before U+E000..U+FFFF; this one does not.
// Returns < 0, 0 or > 0. Not locale-aware and not case-insensitive, on purpose.
int codePointCompare(QStringView a, QStringView b);

// a < b by codePointCompare; fits std::sort and std::stable_sort.
bool codePointLess(QStringView a, QStringView b);

// Hashes that are stored or compared across runs and machines (cache keys, checkpoints). qHash
// and std::hash are seeded per process and must never be used for this.
//
//   stableHash(bytes)      the 32-byte SHA-256 digest of the bytes
//   stableHashHex(text)    the SHA-256 of the text's UTF-8 bytes as 64 lower-case hex digits
//   stableHash64(text)     the first 8 bytes of the SHA-256 of the text's UTF-8 bytes, read as a
//                          big-endian two's-complement signed 64-bit integer
//
// For example stableHash64("Parlavox") is 3112345540035929538.
QByteArray stableHash(const QByteArray &bytes);
QString stableHashHex(const QString &text);
qint64 stableHash64(const QString &text);

}  // namespace pvx::text
