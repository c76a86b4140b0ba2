#include "deadlines/DeadlineStatus.h"

#include "localization/UIStr.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored texts: never edit them.
constexpr std::array<QStringView, 4> table{{
    u"Nyitott",
    u"Ügyfél jóváhagyására vár",
    u"Beküldve",
    u"Lezárva",
}};

struct Label
{
    const char16_t *hu;
    const char16_t *en;
    const char16_t *de;
    const char16_t *pl;
};

constexpr std::array<Label, 4> labels{{
    {u"Nyitott", u"Open", u"Offen", u"Otwarte"},
    {u"Ügyfél jóváhagyására vár", u"Awaiting Client Approval", u"Wartet auf Mandant", u"Oczekuje na klienta"},
    {u"Beküldve", u"Submitted", u"Eingereicht", u"Złożone"},
    {u"Lezárva", u"Closed", u"Geschlossen", u"Zamknięte"},
}};

struct Rgb
{
    float red;
    float green;
    float blue;
};

constexpr std::array<Rgb, 4> colors{{
    {0.2f, 0.6f, 1.0f},
    {1.0f, 0.8f, 0.0f},
    {0.2f, 0.78f, 0.35f},
    {0.69f, 0.32f, 0.87f},
}};

}  // namespace

QString toRaw(DeadlineStatus value)
{
    return rawenum::toRaw(table, value);
}

template<>
std::optional<DeadlineStatus> fromRaw<DeadlineStatus>(QStringView raw)
{
    return rawenum::fromRaw<DeadlineStatus>(table, raw);
}

template<>
const QList<DeadlineStatus> &allCases<DeadlineStatus>()
{
    static const QList<DeadlineStatus> cases = rawenum::allCases<DeadlineStatus>(table);
    return cases;
}

size_t qHash(DeadlineStatus value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

QString label(DeadlineStatus value, AppLanguage language)
{
    const Label &row = labels[static_cast<std::size_t>(value)];
    // Russian has no labels of its own here: it reads the English one like every other language.
    return UIStr::pickText(language, row.hu, row.en, row.de, row.pl, row.en);
}

QColor color(DeadlineStatus value)
{
    const Rgb &rgb = colors[static_cast<std::size_t>(value)];
    return QColor::fromRgbF(rgb.red, rgb.green, rgb.blue);
}

}  // namespace pvx
