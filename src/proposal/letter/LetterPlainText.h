#pragma once

#include <QString>

namespace pvx {

class Clock;
struct ProposalLetterDocument;

// The reply letter as one plain text laid out like a business letter, and the court-filing test
// that every rendering of the letter (plain, styled, DOCX) uses to leave the letter frame out.

// The fixed Hungarian warning that ends the plain text in every language.
QString letterWarningLine();

// Where printing cuts the plain text: two line feeds and the start of the warning line.
QString letterPrintCutMarker();

// Whether the body is itself a court filing: its lower-cased text contains one of a fixed list of
// phrases ("kereset;", "t. bíróság", "kp. 85.", ...). Accented letters match whether they are
// typed precomposed or as a letter and a combining mark.
bool isCourtFiling(const QString &bodyText);

// Sender block, place and date line for today, recipient block, reference and subject lines,
// salutation, the body as typed, the closing and signature indented by 48 spaces, and the warning
// line. A court filing is its body and the warning line alone. A field is written when it holds
// any character at all; nothing is trimmed. Every line ends in a line feed.
QString letterPlainText(const ProposalLetterDocument &letter, const Clock &clock);

// The text that is printed: the plain text up to the last occurrence of the print cut marker.
// The warning is always appended last, so a body that quotes it is printed whole.
QString letterPrintText(const ProposalLetterDocument &letter, const Clock &clock);

}  // namespace pvx
