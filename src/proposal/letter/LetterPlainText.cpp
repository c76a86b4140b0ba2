/*
 * Lays the letter out as plain text and decides whether the body is a court filing, which gets no
 * header, salutation or signature. letterPlainText ends both forms with the same warning, and
 * letterPrintText takes that result and cuts the warning off again.
 */
#include "proposal/letter/LetterPlainText.h"

#include "proposal/JurisdictionTexts.h"
#include "proposal/ProposalLetterDocument.h"

#include <array>

namespace pvx {

namespace {

constexpr QStringView warning =
    u"⚠️ Ez egy AI által generált mintalevél. A hivatkozott jogszabályok hatályosságát ellenőrizze.";
// Must stay the beginning of two line feeds plus the warning line. If the two texts drift apart,
// letterPrintText no longer finds the appended warning and prints it.
constexpr QStringView cutMarker = u"\n\n⚠️ Ez egy AI által generált mintalevél.";

// In the order they are tested; the first hit decides.
constexpr std::array<QStringView, 9> plainCourtFilingPhrases{
    u"felperes adatai;",
    u"veszprémi törvényszék",
    u"terjeszti határidőn belül",
    u"keresetét",
    u"érdemi rész",
    u"kereset;",
    u"t. bíróság",
    u"kp. 85.",
    u"kp. 93.",
};

const QString indent(48, QLatin1Char(' '));
const QString plainSignatureRule(25, QLatin1Char('_'));

// An empty field adds nothing, not even a blank line.
void appendLine(QString &text, const QString &field)
{
    if (!field.isEmpty())
        text += field + QLatin1Char('\n');
}

}  // namespace

QString letterWarningLine()
{
    return warning.toString();
}

QString letterPrintCutMarker()
{
    return cutMarker.toString();
}

bool isCourtFiling(const QString &bodyText)
{
    // Full lower-casing first (it may decompose, as İ does), then one canonical form, so a body
    // pasted with combining accents matches the precomposed phrases.
    const QString folded = bodyText.toLower().normalized(QString::NormalizationForm_C);
    // One hit anywhere is enough: "Kp. 85. §" folds to "kp. 85. §", which contains "kp. 85.".
    for (QStringView phrase : plainCourtFilingPhrases) {
        if (folded.contains(phrase))
            return true;
    }
    return false;
}

QString letterPlainText(const ProposalLetterDocument &letter, const Clock &clock)
{
    // A framed letter already ends in a line feed, so three stand before its warning; the print
    // cut takes the last two and leaves one. A court filing is cut back to exactly its body.
    const QString ending = QStringLiteral("\n\n") + letterWarningLine() + QLatin1Char('\n');
    if (isCourtFiling(letter.bodyText))
        return letter.bodyText + ending;

    const LegalJurisdiction jurisdiction = letter.jurisdiction;
    QString text;
    appendLine(text, letter.senderName);
    appendLine(text, letter.senderAddress);
    appendLine(text, letter.senderContact);
    // The blank lines between blocks are written even when the fields around them are empty, so
    // the layout keeps its spacing.
    text += QLatin1Char('\n');
    text += letterDateLine(jurisdiction, clock) + QStringLiteral("\n\n");
    appendLine(text, letter.recipientName);
    appendLine(text, letter.recipientAddress);
    text += QLatin1Char('\n');
    if (!letter.referenceNumber.isEmpty())
        text += letterReferenceLabel(jurisdiction) + QLatin1Char(' ') + letter.referenceNumber + QLatin1Char('\n');
    if (!letter.subject.isEmpty())
        text += letterSubjectLabel(jurisdiction) + QLatin1Char(' ') + letter.subject + QLatin1Char('\n');
    text += QLatin1Char('\n');
    text += letterSalutation(jurisdiction) + QStringLiteral("\n\n");
    text += letter.bodyText + QStringLiteral("\n\n");
    text += indent + letterClosing(jurisdiction) + QStringLiteral("\n\n\n");
    text += indent + plainSignatureRule + QLatin1Char('\n');
    if (!letter.senderName.isEmpty())
        text += indent + letter.senderName + QLatin1Char('\n');
    return text + ending;
}

QString letterPrintText(const ProposalLetterDocument &letter, const Clock &clock)
{
    const QString text = letterPlainText(letter, clock);
    const qsizetype cut = text.lastIndexOf(cutMarker);
    return cut < 0 ? text : text.left(cut);
}

}  // namespace pvx
