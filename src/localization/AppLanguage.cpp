#include "localization/AppLanguage.h"

#include "common/Text.h"

#include <QTextBoundaryFinder>

#include <unicode/locid.h>
#include <unicode/uloc.h>

#include <algorithm>

namespace pvx {

namespace {

// Codes in declaration order; index = AppLanguage::Value.
constexpr std::array<const char *, AppLanguage::count> kCodes = {
    "auto", "hu", "en", "de", "pl", "ru", "af", "ar", "hy", "az", "be", "bs", "bg", "ca", "zh",
    "hr",   "cs", "da", "nl", "et", "fi", "fr", "gl", "el", "he", "hi", "is", "id", "it", "ja",
    "kn",   "kk", "ko", "lv", "lt", "mk", "ms", "mr", "mi", "ne", "no", "fa", "pt", "ro", "sr",
    "sk",   "sl", "es", "sw", "sv", "tl", "ta", "th", "tr", "uk", "ur", "vi", "cy",
};

const QString kAutoName = QStringLiteral("Auto");

// The language's display name as seen from displayLocale, or nothing when the locale data has no
// name for it. ICU then answers with the code itself, or with the name in the process's default
// locale (U_USING_DEFAULT_WARNING); neither is a name from the locale that was asked.
std::optional<QString> displayLanguage(const QString &code, const char *displayLocale)
{
    const QByteArray codeBytes = code.toUtf8();
    std::array<UChar, 256> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayLanguage(codeBytes.constData(), displayLocale, buffer.data(),
                                                   static_cast<int32_t>(buffer.size()), &status);
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0)
        return std::nullopt;
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer.data()), length);
    if (name.compare(code, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return name;
}

QString upperFirstCharacter(const QString &text)
{
    if (text.isEmpty())
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    const qsizetype split = end > 0 ? end : text.size();
    return text.left(split).toUpper() + text.mid(split);
}

}  // namespace

std::optional<AppLanguage> AppLanguage::fromCode(QStringView code)
{
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (code == QLatin1StringView(kCodes[i]))
            return AppLanguage(static_cast<Value>(i));
    }
    return std::nullopt;
}

AppLanguage AppLanguage::fromCodeOrHungarian(QStringView code)
{
    return fromCode(code).value_or(AppLanguage::hu);
}

QString AppLanguage::code() const
{
    return QString::fromLatin1(kCodes[m_value]);
}

QString AppLanguage::englishNameOfCode(const QString &code)
{
    if (code == QLatin1StringView("auto"))
        return kAutoName;
    return displayLanguage(code, "en_US").value_or(code.toUpper());
}

QString AppLanguage::nativeNameOfCode(const QString &code)
{
    if (code == QLatin1StringView("auto"))
        return kAutoName;
    const QByteArray locale = code.toUtf8();
    const QString name = displayLanguage(code, locale.constData()).value_or(englishNameOfCode(code));
    return upperFirstCharacter(name);
}

QString AppLanguage::englishName() const
{
    return englishNameOfCode(code());
}

QString AppLanguage::nativeName() const
{
    return nativeNameOfCode(code());
}

const std::array<AppLanguage, AppLanguage::count> &AppLanguage::allCases()
{
    static const std::array<AppLanguage, count> cases = [] {
        std::array<AppLanguage, count> all;
        for (std::size_t i = 0; i < count; ++i)
            all[i] = AppLanguage(static_cast<Value>(i));
        return all;
    }();
    return cases;
}

const QList<AppLanguage> &AppLanguage::pickerOrder()
{
    // Function-local statics are initialised once even with concurrent first callers.
    static const QList<AppLanguage> order = [] {
        QList<AppLanguage> languages(allCases().begin() + 1, allCases().end());
        std::stable_sort(languages.begin(), languages.end(), [](AppLanguage a, AppLanguage b) {
            return text::codePointLess(a.englishName(), b.englishName());
        });
        languages.prepend(AppLanguage::auto_);
        return languages;
    }();
    return order;
}

std::optional<AppLanguage> AppLanguage::fromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return fromCode(value.toString());
}

}  // namespace pvx
