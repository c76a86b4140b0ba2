/*
 * Converts a case type to and from its stored Hungarian text, and to its icon name, through one
 * constant table indexed by the enumeration value. On the way out, toRaw and iconName read the row
 * at m_value directly. On the way in, fromJson passes a JSON string to fromRaw, which searches the
 * rows and casts the matching index back to a value. Both directions therefore depend on the rows
 * standing in enumeration order.
 */
#include "legalrefs/LegalCaseType.h"

namespace pvx {

namespace {

struct CaseTypeRow
{
    // UTF-16, because the names hold accented letters; the terminating null marks the end when a
    // QString is made.
    const char16_t *raw;
    const char *icon;
};

// Declaration order; index = LegalCaseType::Value. The raw values are stored texts: never edit them.
constexpr std::array<CaseTypeRow, LegalCaseType::count> kRows = {{
    {u"Közigazgatási ügy", "building.columns"},
    {u"Szabálysértési ügy", "exclamationmark.triangle"},
    {u"Polgári per", "person.2"},
    {u"Öröklési ügy", "scroll"},
    {u"Büntetőjogi ügy", "shield"},
    {u"Munkajogi ügy", "briefcase"},
    {u"Fogyasztóvédelmi ügy", "cart"},
    {u"Adatvédelmi ügy (GDPR)", "lock.shield"},
    {u"Ingatlan ügy", "house"},
    {u"Végrehajtási ügy", "hammer"},
    {u"Köznevelési / oktatási ügy", "graduationcap"},
    {u"Kereskedelem/Szerződés", "doc.text.magnifyingglass"},
    {u"Kötelező védőoltás", "cross.case"},
}};

}  // namespace

std::optional<LegalCaseType> LegalCaseType::fromRaw(QStringView raw)
{
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // A match at index 2, "Polgári per", gives civilLitigation, whose enumeration value is
        // also 2.
        if (raw == QStringView(kRows[i].raw))
            return LegalCaseType(static_cast<Value>(i));
    }
    return std::nullopt;
}

QString LegalCaseType::toRaw() const
{
    return QString::fromUtf16(kRows[m_value].raw);
}

QString LegalCaseType::iconName() const
{
    return QString::fromLatin1(kRows[m_value].icon);
}

const std::array<LegalCaseType, LegalCaseType::count> &LegalCaseType::allCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<LegalCaseType, count> cases = [] {
        std::array<LegalCaseType, count> all{};
        for (std::size_t i = 0; i < count; ++i)
            all[i] = LegalCaseType(static_cast<Value>(i));
        return all;
    }();
    return cases;
}

std::optional<LegalCaseType> LegalCaseType::fromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return fromRaw(value.toString());
}

}  // namespace pvx
