/*
 * Turns a label key or a stage's raw value into the text shown for a language, by two routes. A
 * key indexes the constant rows, the row becomes an entry of QStrings, and the entry is searched
 * through language, English and case name in that order. Stage names and free-standing texts skip
 * the entry: their five texts go straight to one switch that ends in English. The enum, the case
 * names and the count expand from one list, so a key's number serves as index everywhere.
 */
#include "localization/UIStr.h"

#include "localization/UIStrData.h"

#include <string>

namespace pvx::UIStr {

namespace {

// The keys' names, from the list the enum is made from.
constexpr std::array<const char *, labelKeyCount> kCaseNames = {
#define PVX_LABEL_KEY(name) #name,
#include "localization/UIStrKeys.inc"
#undef PVX_LABEL_KEY
};

// A label's texts as QStrings over the constant rows themselves: nothing is copied or allocated,
// so only the labels asked for are ever touched.
detail::LabelEntry entryOf(const detail::LabelRow &row)
{
    detail::LabelEntry entry;
    for (std::size_t slot = 0; slot < detail::slotCount; ++slot) {
        // A null text leaves its slot a null QString, which resolve() takes as "no text here" and
        // passes over.
        if (const char16_t *text = row.texts[slot]) {
            const auto length = static_cast<qsizetype>(std::char_traits<char16_t>::length(text));
            entry[slot] = QString::fromRawData(reinterpret_cast<const QChar *>(text), length);
        }
    }
    return entry;
}

// The texts stand in the parameter order of detail::pick. All five have the same type, so a
// swapped pair would compile and show the wrong language.
struct StageRow
{
    const char *rawValue;
    const char16_t *hu, *en, *de, *pl, *ru;
};

constexpr std::array<StageRow, 7> kStages = {{
    {"idle", u"Kész", u"Idle", u"Bereit", u"Bezczynny", u"Ожидание"},
    {"importingAudio", u"Hang importálás", u"Importing audio", u"Audio importieren", u"Importowanie audio",
     u"Импорт аудио"},
    {"importingDocument", u"Dok. importálás", u"Importing document", u"Dok. importieren", u"Importowanie dok.",
     u"Импорт документа"},
    {"transcribing", u"Átírás", u"Transcribing", u"Transkribieren", u"Transkrybowanie", u"Транскрибирование"},
    {"translating", u"Fordítás", u"Translating", u"Übersetzen", u"Tłumaczenie", u"Перевод"},
    {"dictating", u"Diktálás", u"Dictating", u"Diktieren", u"Dyktowanie", u"Диктовка"},
    {"tts", u"Hangszintézis", u"TTS", u"Sprachsynthese", u"Synteza mowy", u"Синтез речи"},
}};

}  // namespace

namespace detail {

// No value means the language has no slot, as for auto_ or fr; resolve() then goes on to English.
std::optional<Slot> slotOf(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return hungarian;
    case AppLanguage::en:
        return english;
    case AppLanguage::de:
        return german;
    case AppLanguage::pl:
        return polish;
    case AppLanguage::ru:
        return russian;
    default:
        return std::nullopt;
    }
}

// For ru with a null Russian text the English one is returned; if that is null too, or entry is
// null, the key's name is.
QString resolve(const LabelEntry *entry, LabelKey key, AppLanguage language)
{
    if (entry) {
        if (const std::optional<Slot> slot = slotOf(language); slot && !(*entry)[*slot].isNull())
            return (*entry)[*slot];
        if (!(*entry)[english].isNull())
            return (*entry)[english];
    }
    return caseName(key);
}

// Unlike resolve(), this chooses by language alone: a null hu text gives a null string, not the
// English one.
QString pick(AppLanguage language, const char16_t *hu, const char16_t *en, const char16_t *de, const char16_t *pl,
             const char16_t *ru)
{
    switch (language) {
    case AppLanguage::hu:
        return QString::fromUtf16(hu);
    case AppLanguage::de:
        return QString::fromUtf16(de);
    case AppLanguage::pl:
        return QString::fromUtf16(pl);
    case AppLanguage::ru:
        return QString::fromUtf16(ru);
    default:
        return QString::fromUtf16(en);
    }
}

}  // namespace detail

QString pickText(AppLanguage language, const char16_t *hu, const char16_t *en, const char16_t *de, const char16_t *pl,
                 const char16_t *ru)
{
    return detail::pick(language, hu, en, de, pl, ru);
}

const std::array<LabelKey, labelKeyCount> &allLabelKeys()
{
    // The cast from index to key holds because the enumerators have no explicit values and so run
    // from 0 to labelKeyCount - 1.
    static const std::array<LabelKey, labelKeyCount> keys = [] {
        std::array<LabelKey, labelKeyCount> all;
        for (std::size_t i = 0; i < labelKeyCount; ++i)
            all[i] = static_cast<LabelKey>(i);
        return all;
    }();
    return keys;
}

QString caseName(LabelKey key)
{
    const auto index = static_cast<std::size_t>(key);
    // A value cast from outside the enum must not reach the array; a negative one becomes a huge
    // index here and is caught as well.
    if (index >= labelKeyCount)
        return QStringLiteral("LabelKey(%1)").arg(index);
    return QString::fromLatin1(kCaseNames[index]);
}

QString label(LabelKey key, AppLanguage language)
{
    const auto index = static_cast<std::size_t>(key);
    if (index >= labelKeyCount)
        return detail::resolve(nullptr, key, language);
    // The entry dies on return, but the returned string still points into the constant row.
    const detail::LabelEntry entry = entryOf(detail::labelRows[index]);
    return detail::resolve(&entry, key, language);
}

QString mediaConversionTitle(AppLanguage language)
{
    switch (language) {
    case AppLanguage::en:
    case AppLanguage::de:
    case AppLanguage::pl:
        return label(LabelKey::mediaConversionTitle, language);
    // Passing hu rather than the language matters: for fr, label() would settle on English.
    default:
        return label(LabelKey::mediaConversionTitle, AppLanguage::hu);
    }
}

QString stageName(QStringView stageRawValue, AppLanguage language)
{
    // The match is exact and case-sensitive: "tts" in fr gives "TTS", while "Idle" matches no row.
    for (const StageRow &row : kStages) {
        if (stageRawValue == QLatin1StringView(row.rawValue))
            return detail::pick(language, row.hu, row.en, row.de, row.pl, row.ru);
    }
    return stageRawValue.toString();
}

}  // namespace pvx::UIStr
