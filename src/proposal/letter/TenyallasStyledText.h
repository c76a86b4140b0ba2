#pragma once

#include <memory>

class QTextDocument;

namespace pvx {

struct TenyallasResult;

// The reconstructed facts as styled text in the application font, for their PDF: the title, the
// source, parties, timeline and claim lines, up to six coloured bullet sections and the outcome.
// Empty texts and lists are left out; texts are written as they stand. The legal grounds
// (`jogalapok`) and a summary the user edited are not part of it. Every styled paragraph has 2
// points between its lines and its own space before it; the fixed texts are Hungarian.
std::unique_ptr<QTextDocument> tenyallasAttributedText(const TenyallasResult &facts);

}  // namespace pvx
