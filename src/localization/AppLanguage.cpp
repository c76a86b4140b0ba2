#include "localization/AppLanguage.h"

#include "localization/AppLanguageNames.h"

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

// What the locale data answers for the 57 languages (kCodes without "auto", same order): the
// English name as seen from en_US and the name in the language itself; nullptr where it has no
// name. Kept here so that naming them reads no locale data: asking ICU opens the language-name
// bundles of each locale, which costs megabytes of touched data for a combo box label. The
// localization tests compare every row with ICU's answer.
struct NameRow
{
    const char16_t *english;
    const char16_t *native;
};

constexpr std::array<NameRow, AppLanguage::count - 1> kNames = {{
    {u"Hungarian", u"magyar"}, // hu
    {u"English", u"English"}, // en
    {u"German", u"Deutsch"}, // de
    {u"Polish", u"polski"}, // pl
    {u"Russian", u"русский"}, // ru
    {u"Afrikaans", u"Afrikaans"}, // af
    {u"Arabic", u"العربية"}, // ar
    {u"Armenian", u"հայերեն"}, // hy
    {u"Azerbaijani", u"azərbaycan"}, // az
    {u"Belarusian", u"беларуская"}, // be
    {u"Bosnian", u"bosanski"}, // bs
    {u"Bulgarian", u"български"}, // bg
    {u"Catalan", u"català"}, // ca
    {u"Chinese", u"中文"}, // zh
    {u"Croatian", u"hrvatski"}, // hr
    {u"Czech", u"čeština"}, // cs
    {u"Danish", u"dansk"}, // da
    {u"Dutch", u"Nederlands"}, // nl
    {u"Estonian", u"eesti"}, // et
    {u"Finnish", u"suomi"}, // fi
    {u"French", u"français"}, // fr
    {u"Galician", u"galego"}, // gl
    {u"Greek", u"Ελληνικά"}, // el
    {u"Hebrew", u"עברית"}, // he
    {u"Hindi", u"हिन्दी"}, // hi
    {u"Icelandic", u"íslenska"}, // is
    {u"Indonesian", u"Indonesia"}, // id
    {u"Italian", u"italiano"}, // it
    {u"Japanese", u"日本語"}, // ja
    {u"Kannada", u"ಕನ್ನಡ"}, // kn
    {u"Kazakh", u"қазақ тілі"}, // kk
    {u"Korean", u"한국어"}, // ko
    {u"Latvian", u"latviešu"}, // lv
    {u"Lithuanian", u"lietuvių"}, // lt
    {u"Macedonian", u"македонски"}, // mk
    {u"Malay", u"Melayu"}, // ms
    {u"Marathi", u"मराठी"}, // mr
    {u"Māori", u"Māori"}, // mi
    {u"Nepali", u"नेपाली"}, // ne
    {u"Norwegian", u"norsk"}, // no
    {u"Persian", u"فارسی"}, // fa
    {u"Portuguese", u"português"}, // pt
    {u"Romanian", u"română"}, // ro
    {u"Serbian", u"српски"}, // sr
    {u"Slovak", u"slovenčina"}, // sk
    {u"Slovenian", u"slovenščina"}, // sl
    {u"Spanish", u"español"}, // es
    {u"Swahili", u"Kiswahili"}, // sw
    {u"Swedish", u"svenska"}, // sv
    {u"Tagalog", u"Tagalog"}, // tl
    {u"Tamil", u"தமிழ்"}, // ta
    {u"Thai", u"ไทย"}, // th
    {u"Turkish", u"Türkçe"}, // tr
    {u"Ukrainian", u"українська"}, // uk
    {u"Urdu", u"اردو"}, // ur
    {u"Vietnamese", u"Tiếng Việt"}, // vi
    {u"Welsh", u"Cymraeg"}, // cy
}};

const NameRow *knownNames(const QString &code)
{
    for (std::size_t i = 1; i < kCodes.size(); ++i) {
        if (code == QLatin1StringView(kCodes[i]))
            return &kNames[i - 1];
    }
    return nullptr;
}

std::optional<QString> fromRow(const char16_t *text)
{
    if (!text)
        return std::nullopt;
    return QString::fromUtf16(text);
}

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

namespace {

std::optional<QString> englishNameOf(const QString &code)
{
    if (const NameRow *row = knownNames(code))
        return fromRow(row->english);
    return displayLanguage(code, "en_US");
}

std::optional<QString> nativeNameOf(const QString &code)
{
    if (const NameRow *row = knownNames(code))
        return fromRow(row->native);
    const QByteArray locale = code.toUtf8();
    return displayLanguage(code, locale.constData());
}

}  // namespace

QString AppLanguage::englishNameOfCode(const QString &code)
{
    if (code == QLatin1StringView("auto"))
        return kAutoName;
    return englishNameOf(code).value_or(code.toUpper());
}

QString AppLanguage::nativeNameOfCode(const QString &code)
{
    if (code == QLatin1StringView("auto"))
        return kAutoName;
    const QString name = nativeNameOf(code).value_or(englishNameOfCode(code));
    return upperFirstCharacter(name);
}

namespace detail {

std::optional<QString> englishNameFromLocaleData(const QString &code)
{
    return displayLanguage(code, "en_US");
}

std::optional<QString> nativeNameFromLocaleData(const QString &code)
{
    const QByteArray locale = code.toUtf8();
    return displayLanguage(code, locale.constData());
}

std::optional<QString> englishNameFromTable(const QString &code)
{
    return englishNameOf(code);
}

std::optional<QString> nativeNameFromTable(const QString &code)
{
    return nativeNameOf(code);
}

}  // namespace detail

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
