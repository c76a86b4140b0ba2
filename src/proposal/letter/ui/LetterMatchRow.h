#pragma once

#include "proposal/ExtractedLegalParagraph.h"

#include <QLabel>

#include <optional>

namespace pvx {

// One line of the letter's reference list: the first match of a paragraph under one jurisdiction
// code, as "  → " + its code + " (" + its jurisdiction's flag label + ")", indented 14 px.
class LetterMatchRow : public QLabel
{
    Q_OBJECT

public:
    // The row's text; none when the paragraph has no match under the code (then there is no row).
    static std::optional<QString> text(const QString &code, const ExtractedLegalParagraph &paragraph);

    // Null when the paragraph has no match under the code.
    static LetterMatchRow *make(const QString &code, const ExtractedLegalParagraph &paragraph,
                                QWidget *parent = nullptr);

private:
    LetterMatchRow(const QString &text, QWidget *parent);
};

}  // namespace pvx
