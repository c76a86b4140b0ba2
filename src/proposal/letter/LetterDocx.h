#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace pvx {

class Clock;
struct ProposalLetterDocument;

// The reply letter as a word-processing package (DOCX). The letter's formatting is direct, on
// every paragraph and run, in Times New Roman on an A4 page; the package's style part names the
// defaults but no paragraph uses it.

// Builds one run: text, bold, italic, single underline, size in half-points.
using LetterRunBuilder = std::function<QString(const QString &text, bool bold, bool italic, bool underline, int size)>;

// One `w:r` with its run properties (fonts, size, then bold, italic and underline when set) and
// its text. The text loses the characters XML 1.0 does not allow, then "&", "<", ">" and the
// double quote become entities; apostrophes and line feeds stay as they are.
QString letterRunXML(const QString &text, bool bold, bool italic, bool underline, int size);

// The runs of one body line: "**bold**" and "_italic_" spans become one run each, every other
// user-perceived character a plain run of its own. Marks do not nest, and an unmatched mark is
// ordinary text. Every run is 11 pt and never underlined.
QString letterEmphasisRuns(const QString &text, const LetterRunBuilder &run = letterRunXML);

// The whole word/document.xml of the letter for today's date: the letter frame around the body
// (the body alone when it is a court filing), one paragraph per body line, headings for lines
// that begin with "#", read as a title or start with a Roman section number.
QString letterDocumentXML(const ProposalLetterDocument &letter, const Clock &clock);

// The complete package of seven parts, made in memory, "[Content_Types].xml" first. Nothing when
// the package cannot be made (the archive format's limits); it never throws.
std::optional<QByteArray> buildLetterDocx(const ProposalLetterDocument &letter, const Clock &clock);

}  // namespace pvx
