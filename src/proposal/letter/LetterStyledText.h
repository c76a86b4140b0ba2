#pragma once

#include "proposal/letter/StyledText.h"

#include <QString>

#include <memory>

class QTextDocument;

namespace pvx {

class Clock;
struct ProposalLetterDocument;

// The reply letter as styled text in Times New Roman, for its PDF: the letter head, the body
// with its headings and emphasis marks resolved, and a right-aligned closing with a signature
// line. A court filing is its body alone. Body styles are justified, the closing right-aligned;
// sizes are in points and the text is black. Vertical space comes only from empty lines.
std::unique_ptr<QTextDocument> letterAttributedText(const ProposalLetterDocument &letter, const Clock &clock);

// One body line with its emphasis marks resolved: "***x***" and "___x___" in strongEmphasis,
// "**x**" in strong with its legal references, "__x__" in strong underlined, "_x_" in emphasis,
// everything else in plain with its legal references in strong. An unmatched mark is text in
// plain; a single "*" is ordinary text.
StyledText inlineStyledText(const QString &line, const TextStyle &plain, const TextStyle &strong,
                            const TextStyle &emphasis, const TextStyle &strongEmphasis);

// The text with every Hungarian legal reference ("2016. évi CL. törvény 112.", "Ptk. 6:519.§",
// "Ákr. 81. §", ...) in strong and everything else in plain.
StyledText referenceHighlightedText(const QString &text, const TextStyle &plain, const TextStyle &strong);

}  // namespace pvx
