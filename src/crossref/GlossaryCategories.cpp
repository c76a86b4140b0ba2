/*
 * Looks up the colour, name and abbreviation of a glossary category by its code in one fixed
 * table. The three public functions share the lookup, and each has its own fallback for a code the
 * table does not hold, so an unknown category can still be shown.
 */
#include "crossref/GlossaryCategories.h"

#include "common/SystemColors.h"
#include "localization/UIStr.h"

#include <array>
#include <optional>

namespace pvx {

using UIStr::LabelKey;

namespace {

struct Category
{
    const char16_t *code;
    // A function rather than a stored colour, so the colour is made when it is asked for and not
    // when the table is built. The lambdas in the table fit here because they capture nothing.
    QColor (*colour)();
    LabelKey name;
    LabelKey abbreviation;
};

// The array's size is part of the type, so a new category needs the number raised here and at the
// table itself.
const std::array<Category, 11> &categories()
{
    static const std::array<Category, 11> table = {{
        {u"LATIN_MAXIM", &SystemColors::purple, LabelKey::glossaryCategoryLatinMaxim,
         LabelKey::glossaryAbbreviationLatinMaxim},
        {u"ROMAN_LAW", [] { return SystemColors::rgb(0.6, 0.2, 0.1); }, LabelKey::glossaryCategoryRomanLaw,
         LabelKey::glossaryAbbreviationRomanLaw},
        {u"PROCEDURAL", &SystemColors::blue, LabelKey::glossaryCategoryProcedural,
         LabelKey::glossaryAbbreviationProcedural},
        {u"CIVIL_LAW", &SystemColors::teal, LabelKey::glossaryCategoryCivilLaw, LabelKey::glossaryAbbreviationCivilLaw},
        {u"CRIMINAL_LAW", &SystemColors::red, LabelKey::glossaryCategoryCriminalLaw,
         LabelKey::glossaryAbbreviationCriminalLaw},
        {u"CONSTITUTIONAL", &SystemColors::indigo, LabelKey::glossaryCategoryConstitutional,
         LabelKey::glossaryAbbreviationConstitutional},
        {u"COMMERCIAL", &SystemColors::orange, LabelKey::glossaryCategoryCommercial,
         LabelKey::glossaryAbbreviationCommercial},
        {u"EU_INTL", [] { return SystemColors::rgb(0.0, 0.4, 0.7); }, LabelKey::glossaryCategoryEuIntl,
         LabelKey::glossaryAbbreviationEuIntl},
        {u"COMMON_LAW", &SystemColors::mint, LabelKey::glossaryCategoryCommonLaw,
         LabelKey::glossaryAbbreviationCommonLaw},
        {u"LEGAL_PHRASE", &SystemColors::gray, LabelKey::glossaryCategoryLegalPhrase,
         LabelKey::glossaryAbbreviationLegalPhrase},
        {u"DOC_PHRASE", [] { return SystemColors::rgb(0.4, 0.4, 0.2); }, LabelKey::glossaryCategoryDocPhrase,
         LabelKey::glossaryAbbreviationDocPhrase},
    }};
    return table;
}

// The match is exact, including case. The pointer leads into the static table and stays valid;
// null tells the caller to use its fallback.
const Category *known(const QString &code)
{
    for (const Category &category : categories()) {
        if (code == QStringView(category.code))
            return &category;
    }
    return nullptr;
}

}  // namespace

QColor glossaryCategoryColor(const QString &code)
{
    if (const Category *category = known(code))
        return category->colour();
    // The secondary text colour of the dark window.
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.55f);
}

QString glossaryCategoryDisplayName(const QString &code, AppLanguage language)
{
    if (const Category *category = known(code))
        return UIStr::label(category->name, language);
    // An unknown code is shown as it stands, in either language.
    return code;
}

QString glossaryCategoryAbbreviation(const QString &code, AppLanguage language)
{
    if (const Category *category = known(code))
        return UIStr::label(category->abbreviation, language);
    // At most six characters are kept: "custom_term" gives "CUSTOM", and a shorter code such as
    // "tax" gives "TAX".
    return code.left(6).toUpper();
}

}  // namespace pvx
