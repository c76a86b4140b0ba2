/*
 * Supplies the fixed jurisdiction texts and database codes from one table, and builds the date
 * line from the clock it is given. The single-text functions all go through rowOf, which uses the
 * enum value as the row index, so table and enum must keep the same order. The date line is chosen
 * by a switch instead, because its pattern and locale differ by case. The list functions at the
 * end put jurisdictions in a fixed order, one by declaration and one by raw text.
 */
#include "proposal/JurisdictionTexts.h"

#include "common/Clock.h"
#include "common/DateFormat.h"
#include "common/Text.h"

#include <algorithm>
#include <array>

namespace pvx {

namespace {

// The views point at string literals, which live as long as the program; the public functions copy
// them into a QString.
struct Row
{
    QStringView flag;
    QStringView code;
    QStringView reference;
    QStringView subject;
    QStringView salutation;
    QStringView closing;
};

// Index = LegalJurisdiction, declaration order.
constexpr std::array<Row, 8> jurisdictionTextTable{{
    {u"🇺🇸 USA", u"US", u"Re:", u"Subject:", u"To Whom It May Concern:", u"Respectfully submitted,"},
    {u"🇭🇺 Magyarország", u"HU", u"Hivatkozási szám:", u"Tárgy:", u"Tisztelt Cím!", u"Tisztelettel,"},
    {u"🇩🇪 Németország", u"DE", u"Aktenzeichen:", u"Betreff:", u"Sehr geehrte Damen und Herren,",
     u"Mit freundlichen Grüßen,"},
    {u"🇬🇧 Egyesült Királyság", u"GB", u"Our Ref:", u"Subject:", u"Dear Sir or Madam,", u"Yours faithfully,"},
    {u"🇵🇱 Lengyelország", u"PL", u"Nr sprawy:", u"Dotyczy:", u"Szanowni Państwo,", u"Z poważaniem,"},
    {u"🇷🇺 Oroszország", u"RU", u"Исх. №:", u"Тема:", u"Уважаемые господа,", u"С уважением,"},
    {u"🌐 Nemzetközi jog", u"INT", u"Re:", u"Subject:", u"To Whom It May Concern:", u"Respectfully submitted,"},
    {u"📜 UCC", u"US", u"Re:", u"Subject:", u"To Whom It May Concern:", u"Respectfully submitted,"},
}};

// The value must be one of the eight declared cases: operator[] does no range check.
const Row &rowOf(LegalJurisdiction jurisdiction)
{
    return jurisdictionTextTable[static_cast<std::size_t>(jurisdiction)];
}

// Today's date in the clock's zone with an ICU pattern.
QString formatNow(const Clock &clock, const char *localeName, const char16_t *pattern)
{
    return formatDate(clock.now(), clock.timeZone(), localeName, pattern);
}

}  // namespace

QString flagLabel(LegalJurisdiction jurisdiction)
{
    return rowOf(jurisdiction).flag.toString();
}

QString letterReferenceLabel(LegalJurisdiction jurisdiction)
{
    return rowOf(jurisdiction).reference.toString();
}

QString letterSubjectLabel(LegalJurisdiction jurisdiction)
{
    return rowOf(jurisdiction).subject.toString();
}

QString letterSalutation(LegalJurisdiction jurisdiction)
{
    return rowOf(jurisdiction).salutation.toString();
}

QString letterClosing(LegalJurisdiction jurisdiction)
{
    return rowOf(jurisdiction).closing.toString();
}

// The switch has no default, so a compiler that warns about unhandled enum values can point here
// when a jurisdiction is added. Until it gets its own case, a new one falls through to the US
// format.
QString letterDateLine(LegalJurisdiction jurisdiction, const Clock &clock)
{
    switch (jurisdiction) {
    case LegalJurisdiction::hungary:
        return QStringLiteral("Budapest, ") + formatNow(clock, "hu_HU", u"yyyy. MMMM dd.");
    case LegalJurisdiction::germany:
        // The pattern has only numeric fields, so there is no month name that would need a German
        // locale.
        return formatNow(clock, nullptr, u"dd.MM.yyyy");
    case LegalJurisdiction::uk:
        return formatNow(clock, "en_GB", u"dd MMMM yyyy");
    case LegalJurisdiction::poland:
        // "r" alone would be ICU's related-year field; the line wants the literal abbreviation.
        return formatNow(clock, "pl_PL", u"dd MMMM yyyy 'r.'");
    case LegalJurisdiction::russia:
        // ICU reserves only ASCII letters as pattern fields, so the Cyrillic abbreviation needs no
        // quotes, unlike the Polish one.
        return formatNow(clock, "ru_RU", u"dd MMMM yyyy г.");
    case LegalJurisdiction::usa:
    case LegalJurisdiction::international:
    case LegalJurisdiction::ucc:
        break;
    }
    return formatNow(clock, "en_US", u"MMMM dd, yyyy");
}

QString jurisdictionCode(LegalJurisdiction jurisdiction)
{
    return rowOf(jurisdiction).code.toString();
}

// Walks allCases and not the set, because a QSet has no dependable iteration order. The set {ucc,
// hungary, usa} gives "US", "HU", "US".
QStringList jurisdictionCodes(const QSet<LegalJurisdiction> &jurisdictions)
{
    QStringList codes;
    for (LegalJurisdiction jurisdiction : allCases<LegalJurisdiction>()) {
        if (jurisdictions.contains(jurisdiction))
            codes.append(jurisdictionCode(jurisdiction));
    }
    return codes;
}

// Compares the raw texts, not the database codes or the flag labels, so the result differs from
// the declaration order used by jurisdictionCodes. Duplicates are kept and end up side by side.
void sortJurisdictions(QList<LegalJurisdiction> &jurisdictions)
{
    std::stable_sort(jurisdictions.begin(), jurisdictions.end(),
                     [](LegalJurisdiction a, LegalJurisdiction b) { return text::codePointLess(toRaw(a), toRaw(b)); });
}

}  // namespace pvx
