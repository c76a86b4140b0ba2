#include "legalrefs/CitationNormalization.h"

#include "common/Text.h"
#include "legalrefs/CharacterClasses.h"
#include "legalrefs/SearchFold.h"

#include <string>
#include <string_view>

namespace pvx {

namespace {

// The code-name rewrites of citation normalisation, in the order they run once white space is
// tidied: each replaces the code name as a whole word ("\\bucc\\b" with (?i)), and for "ptk" and
// "art" the dot after it as well, by the form it is spelt in.
struct NormalizationStep
{
    std::string_view word;  // in the search image: where the name occurs in any letter case
    bool withDot;           // a "." right after the name goes with it
    QStringView replacement;
};

const NormalizationStep normalizationSteps[] = {
    {"ucc", false, u"UCC"},      {"bgb", false, u"BGB"}, {"ptk", true, u"Ptk."},
    {"article", false, u"Art."}, {"art", true, u"Art."}, {"gdpr", false, u"GDPR"},
    {"gk", false, u"GK"},        {"gpk", false, u"GPK"}, {"apk", false, u"APK"},
};

// The text with every whole-word occurrence of the step's name replaced, left to right, as a
// regex replacement of the same pattern does it. The search image shows every case-insensitive
// occurrence of the name, and no other (SearchFold.h); the name's first and last letters are word
// characters, so the occurrence is a whole word exactly when \b holds on both sides of it.
QString replacedWord(const QString &text, const NormalizationStep &step)
{
    const std::string image = legalrefs::searchFold(text);
    const auto wordLength = static_cast<qsizetype>(step.word.size());
    QString result;
    bool replaced = false;
    qsizetype copiedUpTo = 0;
    size_t from = 0;
    for (size_t found; (found = image.find(step.word, from)) != std::string::npos;) {
        const auto start = static_cast<qsizetype>(found);
        qsizetype end = start + wordLength;
        if (!legalrefs::isWordBoundary(text, start) || !legalrefs::isWordBoundary(text, end)) {
            from = found + 1;
            continue;
        }
        if (step.withDot && end < text.size() && text.at(end) == u'.')
            ++end;
        if (!replaced)
            result.reserve(text.size() + 4);
        replaced = true;
        result.append(QStringView(text).sliced(copiedUpTo, start - copiedUpTo));
        result.append(step.replacement);
        copiedUpTo = end;
        from = static_cast<size_t>(end);
    }
    if (!replaced)
        return text;
    result.append(QStringView(text).sliced(copiedUpTo));
    return result;
}

// Whether collapsing white space runs to one space changes anything: some white space other than
// a lone space. White_Space is what \s means to the regex engine, and all of it lies in the BMP.
bool hasWhiteSpaceToCollapse(const QString &text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (!legalrefs::isWhiteSpace(unit))
            continue;
        if (unit != u' ' || (i + 1 < size && legalrefs::isWhiteSpace(text.at(i + 1).unicode())))
            return true;
    }
    return false;
}

// Every run of white space (\s+) made one space, walking the text unit by unit.
QString collapsedWhiteSpace(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (legalrefs::isWhiteSpace(c.unicode())) {
            if (!inRun)
                result.append(u' ');
            inRun = true;
        } else {
            result.append(c);
            inRun = false;
        }
    }
    return result;
}

}  // namespace

QString normalizedCitation(const QString &text)
{
    QString result = text::trimmed(text);
    if (hasWhiteSpaceToCollapse(result))
        result = collapsedWhiteSpace(result);
    result.replace(QStringLiteral("§ "), QStringLiteral("§"));
    // Most citations hold few of the code names, and a step whose word is not there cannot change
    // anything. The steps only change the case of a whole word, add a dot after "ptk" or "art" or
    // turn "article" into "Art.", which brings in no word of a later step that "article" did not
    // already hold, so one image up front serves all steps.
    const std::string image = legalrefs::searchFold(result);
    for (const NormalizationStep &step : normalizationSteps) {
        if (image.find(step.word) != std::string::npos)
            result = replacedWord(result, step);
    }
    return result;
}

}  // namespace pvx
