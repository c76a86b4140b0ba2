#pragma once

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pvx {

// The one language type of the application: the interface language (key of the label table and
// selector of the message texts), the language of a transcription request (auto_ lets the service
// detect it) and the source and target of a translation. Stored and sent as its code.
//
// A value type around a plain enumeration, so cases read AppLanguage::hu, switch works on a
// value, and the language carries its code and display names. "auto" is a C++ keyword, hence
// auto_; isl and idn carry the codes "is" and "id".
class AppLanguage
{
public:
    enum Value : std::uint8_t {
        auto_,
        hu,
        en,
        de,
        pl,
        ru,
        af,
        ar,
        hy,
        az,
        be,
        bs,
        bg,
        ca,
        zh,
        hr,
        cs,
        da,
        nl,
        et,
        fi,
        fr,
        gl,
        el,
        he,
        hi,
        isl,
        idn,
        it,
        ja,
        kn,
        kk,
        ko,
        lv,
        lt,
        mk,
        ms,
        mr,
        mi,
        ne,
        no,
        fa,
        pt,
        ro,
        sr,
        sk,
        sl,
        es,
        sw,
        sv,
        tl,
        ta,
        th,
        tr,
        uk,
        ur,
        vi,
        cy,
    };
    static constexpr std::size_t count = 58;

    // Hungarian, the application's default interface language; needed for QVariant and containers.
    constexpr AppLanguage() = default;
    constexpr AppLanguage(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }

    // The raw-value initialiser: an exact, case-sensitive match against the 58 codes. "is" and
    // "id" give isl and idn; "isl", "HU" or "" give nothing.
    static std::optional<AppLanguage> fromCode(QStringView code);
    // For a stored interface-language setting: the language of the code, Hungarian when none.
    static AppLanguage fromCodeOrHungarian(QStringView code);

    QString code() const;

    // "Auto" for auto_; else the language's English name (as seen from en_US); a code the locale
    // data cannot name gives the code upper-cased. Built-in for the 58; other codes ask ICU.
    QString englishName() const;
    // "Auto" for auto_; else the language's name in itself, falling back to englishName(); the
    // first character is upper-cased and the rest left alone. Built-in for the 58; other codes ask ICU.
    QString nativeName() const;

    // All cases in declaration order.
    static const std::array<AppLanguage, count> &allCases();
    // auto_ first, then the other 57 by English name in code-point order (stable). Computed once.
    static const QList<AppLanguage> &pickerOrder();

    // JSON form: the code string. Decoding anything else gives nothing.
    QJsonValue toJson() const { return code(); }
    static std::optional<AppLanguage> fromJson(const QJsonValue &value);

    // The display-name rules above for any language code, so codes outside the 58 can be named too.
    static QString englishNameOfCode(const QString &code);
    static QString nativeNameOfCode(const QString &code);

private:
    Value m_value = hu;
};

inline size_t qHash(AppLanguage language, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(language.value()), seed);
}

}  // namespace pvx

template<>
struct std::hash<pvx::AppLanguage>
{
    std::size_t operator()(pvx::AppLanguage language) const noexcept { return language.value(); }
};

Q_DECLARE_METATYPE(pvx::AppLanguage)
