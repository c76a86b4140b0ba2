/*
 * Turns the optional fields of a glossary entry into the texts that are shown and copied. The
 * language selects one field, and the presence test turns a field holding an empty string into
 * none, so callers have a single case to handle.
 */
#include "crossref/GlossaryEntryTexts.h"

#include "common/Text.h"

namespace pvx::GlossaryEntryTexts {

namespace {

std::optional<QString> present(const std::optional<QString> &field)
{
    return isPresent(field) ? field : std::nullopt;
}

}  // namespace

bool isPresent(const std::optional<QString> &field)
{
    return field && !field->isEmpty();
}

std::optional<QString> translation(const LegalGlossaryEntry &entry, AppLanguage language)
{
    switch (language.value()) {
    case AppLanguage::hu:
        return present(entry.translationHU);
    case AppLanguage::de:
        return present(entry.translationDE);
    case AppLanguage::pl:
        return present(entry.translationPL);
    // Takes English and every language value without a case of its own; description() does the
    // same.
    default:
        return present(entry.translationEN);
    }
}

std::optional<QString> description(const LegalGlossaryEntry &entry, AppLanguage language)
{
    switch (language.value()) {
    case AppLanguage::hu:
        return present(entry.descriptionHU);
    case AppLanguage::de:
        return present(entry.descriptionDE);
    case AppLanguage::pl:
        return present(entry.descriptionPL);
    default:
        return present(entry.descriptionEN);
    }
}

QStringList relatedTerms(const QString &stored)
{
    QStringList terms;
    for (const QString &piece : stored.split(QLatin1Char(','))) {
        // Trimming comes before the empty test, so a piece of blanks is dropped too: "lex,
        // ,ius,lex" gives "lex", "ius", "lex".
        const QString term = text::trimmedSpacesAndTabs(piece);
        if (!term.isEmpty())
            terms.append(term);
    }
    return terms;
}

std::optional<QString> legalSystemsLine(const LegalGlossaryEntry &entry)
{
    if (!isPresent(entry.legalSystems))
        return std::nullopt;
    // replace() edits in place, so it works on a copy and the entry stays as it was: "A,B" becomes
    // "A · B".
    QString line = *entry.legalSystems;
    return line.replace(QLatin1Char(','), QStringLiteral(" · "));
}

std::optional<QString> jurisdictionsLine(const LegalGlossaryEntry &entry)
{
    // The presence test must come first, since the comparison dereferences the field. The match is
    // case-sensitive: "All" would be shown.
    if (!isPresent(entry.jurisdictions) || *entry.jurisdictions == QLatin1String("ALL"))
        return std::nullopt;
    return entry.jurisdictions;
}

QString copyText(const LegalGlossaryEntry &entry, AppLanguage language)
{
    // The two additions are independent: without a translation the description still follows the
    // term on its own line.
    QString text = entry.term;
    if (const std::optional<QString> translated = translation(entry, language))
        text += QStringLiteral(" — ") + *translated;
    if (const std::optional<QString> described = description(entry, language))
        text += QLatin1Char('\n') + *described;
    return text;
}

}  // namespace pvx::GlossaryEntryTexts
