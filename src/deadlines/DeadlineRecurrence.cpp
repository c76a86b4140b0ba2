#include "deadlines/DeadlineRecurrence.h"

#include "localization/UIStr.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored texts: never edit them.
constexpr std::array<QStringView, 4> table{{
    u"none",
    u"weekly",
    u"monthly",
    u"yearly",
}};

struct Label
{
    const char16_t *hu;
    const char16_t *en;
    const char16_t *de;
    const char16_t *pl;
};

constexpr std::array<Label, 4> labels{{
    {u"Nem ismétlődik", u"Does not repeat", u"Wiederholt sich nicht", u"Nie powtarza się"},
    {u"Heti", u"Weekly", u"Wöchentlich", u"Co tydzień"},
    {u"Havi", u"Monthly", u"Monatlich", u"Co miesiąc"},
    {u"Éves", u"Yearly", u"Jährlich", u"Co rok"},
}};

}  // namespace

QString toRaw(DeadlineRecurrence value)
{
    return rawenum::toRaw(table, value);
}

template<>
std::optional<DeadlineRecurrence> fromRaw<DeadlineRecurrence>(QStringView raw)
{
    return rawenum::fromRaw<DeadlineRecurrence>(table, raw);
}

template<>
const QList<DeadlineRecurrence> &allCases<DeadlineRecurrence>()
{
    static const QList<DeadlineRecurrence> cases = rawenum::allCases<DeadlineRecurrence>(table);
    return cases;
}

size_t qHash(DeadlineRecurrence value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

QString label(DeadlineRecurrence value, AppLanguage language)
{
    const Label &row = labels[static_cast<std::size_t>(value)];
    // Russian has no labels of its own here: it reads the English one like every other language.
    return UIStr::pickText(language, row.hu, row.en, row.de, row.pl, row.en);
}

}  // namespace pvx
