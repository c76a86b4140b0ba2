#pragma once

#include <QByteArray>

namespace pvx {

// What the rich-text reader does to an RTF document's groups before unrtf reads it, and the test
// whether the document holds text at all.

// Every Unicode escape with the one fallback unrtf expects, a hex escape, in place of its own, and
// plain spaces that unrtf would drop written as escaped spaces (see the definition).
QByteArray rtfWithHexFallbacks(const QByteArray &rtf);

// Runs of two or more plain spaces in the document's text written as escaped non-breaking spaces,
// which unrtf keeps, where it would collapse the run into one space.
QByteArray rtfWithKeptSpaceRuns(const QByteArray &rtf);

// The document without its information group ({\info ...}: title, author, dates and the like),
// which is no part of its text.
QByteArray rtfWithoutInformationGroup(const QByteArray &rtf);

// Whether the document's body holds any text: a letter or other visible character, a Unicode
// escape or a hex escape outside the groups that hold no text.
bool rtfHoldsText(const QByteArray &rtf);

}  // namespace pvx
