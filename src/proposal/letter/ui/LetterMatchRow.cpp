/*
 * Turns a paragraph's first match under a code into a label: text() decides whether there is a
 * line at all, and make() creates the widget only if there is.
 */
#include "proposal/letter/ui/LetterMatchRow.h"

#include "proposal/JurisdictionTexts.h"
#include "proposal/ui/ProposalStyle.h"

namespace pvx {

std::optional<QString> LetterMatchRow::text(const QString &code, const ExtractedLegalParagraph &paragraph)
{
    // A code that is not in the map gives an empty list, so it ends like a code without matches.
    // The list stays in a local because `first` refers into it.
    const QList<JurisdictionMatch> matches = paragraph.matchesByJurisdiction.value(code);
    if (matches.isEmpty())
        return std::nullopt;
    const JurisdictionMatch &first = matches.constFirst();
    return QStringLiteral(u"  → ") + first.code + QStringLiteral(" (") + flagLabel(first.jurisdiction)
        + QStringLiteral(")");
}

LetterMatchRow *LetterMatchRow::make(const QString &code, const ExtractedLegalParagraph &paragraph, QWidget *parent)
{
    const std::optional<QString> line = text(code, paragraph);
    return line ? new LetterMatchRow(*line, parent) : nullptr;
}

LetterMatchRow::LetterMatchRow(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("letterMatchRow"));
    proposalstyle::styleLabel(this, 10, QFont::Normal, proposalstyle::secondary());
    setContentsMargins(14, 0, 0, 0);
}

}  // namespace pvx

#include "moc_LetterMatchRow.cpp"
