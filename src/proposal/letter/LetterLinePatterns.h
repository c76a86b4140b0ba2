#pragma once

namespace pvx {

class Regex;

// The line shapes both letter renderers (the styled text of the PDF and the DOCX) recognise in
// a letter body, kept in one place so the two files cannot drift apart.

// A title line: a capitalised phrase, a dash (hyphen, en or em dash) between spaces, a phrase and
// a closing full stop ("Tárgy – Fellebbezés.").
const Regex &letterTitlePattern();
// A section heading: a Roman numeral, a full stop, white space and a capital letter ("II. Az ...").
const Regex &letterSectionPattern();
// The "#" marks of a Markdown heading with the white space after them.
const Regex &letterHeadingMarks();

}  // namespace pvx
