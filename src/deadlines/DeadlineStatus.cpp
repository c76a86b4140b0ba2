/*
 * Maps workflow statuses to their stored text, interface label and colour. Three parallel tables
 * are read by the enumerator's number, so all of them have to follow the order of the enum. The
 * stored text is the same in every interface language; only the label depends on the language
 * passed in.
 */
#include "deadlines/DeadlineStatus.h"

#include "localization/UIStr.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored texts: never edit them.
constexpr std::array<QStringView, 4> statusTable{{
    u"Nyitott",
    u"Ügyfél jóváhagyására vár",
    u"Beküldve",
    u"Lezárva",
}};

constexpr std::array<UIStr::LabelKey, 4> statusLabels{{
    UIStr::LabelKey::deadlineStatusOpen,
    UIStr::LabelKey::deadlineStatusAwaitingClient,
    UIStr::LabelKey::deadlineStatusSubmitted,
    UIStr::LabelKey::deadlineStatusClosed,
}};

struct Rgb
{
    float red;
    float green;
    float blue;
};

// Red, green and blue as fractions from 0 to 1, in enum order: submitted is 2 and takes the third
// row. Plain floats let the table be constexpr; color() builds the QColor from them.
constexpr std::array<Rgb, 4> colors{{
    {0.2f, 0.6f, 1.0f},
    {1.0f, 0.8f, 0.0f},
    {0.2f, 0.78f, 0.35f},
    {0.69f, 0.32f, 0.87f},
}};

}  // namespace

QString toRaw(DeadlineStatus value)
{
    return rawenum::toRaw(statusTable, value);
}

template<>
std::optional<DeadlineStatus> fromRaw<DeadlineStatus>(QStringView raw)
{
    return rawenum::fromRaw<DeadlineStatus>(statusTable, raw);
}

template<>
const QList<DeadlineStatus> &allCases<DeadlineStatus>()
{
    static const QList<DeadlineStatus> cases = rawenum::allCases<DeadlineStatus>(statusTable);
    return cases;
}

size_t qHash(DeadlineStatus value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

QString label(DeadlineStatus value, AppLanguage language)
{
    // The index is not checked, so the value has to be one of the four enumerators; a number cast
    // from elsewhere should come through fromRaw.
    return UIStr::label(statusLabels[static_cast<std::size_t>(value)], language);
}

QColor color(DeadlineStatus value)
{
    const Rgb &rgb = colors[static_cast<std::size_t>(value)];
    return QColor::fromRgbF(rgb.red, rgb.green, rgb.blue);
}

}  // namespace pvx
