/*
 * Supplies the flag, source label and display name for a jurisdiction code. Flags and labels come
 * from a fixed table, names from ICU's region data, so a code outside the table can still get a
 * proper name. makeJurisdictionStat joins both with the counts it is given.
 */
#include "legaldb/KnownJurisdiction.h"

#include "localization/UIStr.h"

#include <unicode/uloc.h>

#include <array>

namespace pvx {

namespace {

// The region's name as seen from displayLocale, or nothing when that locale's data has none. ICU
// then answers with the code itself, or with a name from the process's default locale
// (U_USING_DEFAULT_WARNING); neither is a name from the locale that was asked.
std::optional<QString> regionName(const QString &code, const QByteArray &displayLocale)
{
    if (code.isEmpty())
        return std::nullopt;
    // ICU expects a locale, not a bare region, so "DE" becomes "und_DE": undetermined language,
    // region DE.
    const QByteArray localeId = QByteArrayLiteral("und_") + code.toUtf8();
    std::array<UChar, 256> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayCountry(localeId.constData(), displayLocale.constData(), buffer.data(),
                                                  static_cast<int32_t>(buffer.size()), &status);
    // A name too long for the buffer also counts as a failure here, so a cut-off name is not
    // returned.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0)
        return std::nullopt;
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer.data()), length);
    if (name.compare(code, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return name;
}

}  // namespace

const QList<KnownJurisdiction> &KnownJurisdiction::all()
{
    // Built on first use and kept until the program ends, so the pointers that find() gives out
    // stay valid.
    static const QList<KnownJurisdiction> table{
        {QStringLiteral("DE"), QStringLiteral("🇩🇪"), QStringLiteral("gesetze-im-internet.de")},
        {QStringLiteral("HU"), QStringLiteral("🇭🇺"), QStringLiteral("njt.jog.gov.hu")},
        {QStringLiteral("US"), QStringLiteral("🇺🇸"), QStringLiteral("ecfr.gov / CFR-2025")},
        {QStringLiteral("GB"), QStringLiteral("🇬🇧"), QStringLiteral("legislation.gov.uk")},
        {QStringLiteral("PL"), QStringLiteral("🇵🇱"), QStringLiteral("isap.sejm.gov.pl")},
        {QStringLiteral("INT"), QStringLiteral("🌐"), QStringLiteral("un.org / eur-lex.europa.eu")},
    };
    return table;
}

const KnownJurisdiction *KnownJurisdiction::find(const QString &code)
{
    for (const KnownJurisdiction &entry : all()) {
        // The match is exact and case-sensitive: "hu" does not find "HU".
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

const QList<KnownJurisdiction> &knownJurisdictions()
{
    return KnownJurisdiction::all();
}

QString jurisdictionDisplayName(const QString &code, AppLanguage language)
{
    // "INT" is not a region code, so it gets its own text before ICU is asked.
    if (code == QLatin1String("INT"))
        return UIStr::internationalLaw(language);
    if (const auto name = regionName(code, language.code().toUtf8()))
        return *name;
    // Second choice when the interface language has no name: the English one, and after that the
    // bare code, so a non-empty code never gives an empty name here.
    if (const auto name = regionName(code, QByteArrayLiteral("en")))
        return *name;
    return code;
}

JurisdictionStat makeJurisdictionStat(const QString &code, qint64 laws, qint64 paragraphs, AppLanguage language)
{
    // Null for a code outside the table; flag and source then take the shared fallback values,
    // while code, name and counts are filled in as usual.
    const KnownJurisdiction *known = KnownJurisdiction::find(code);
    JurisdictionStat stat;
    stat.code = code;
    stat.name = jurisdictionDisplayName(code, language);
    stat.flag = known ? known->flag : KnownJurisdiction::otherFlag;
    stat.laws = laws;
    stat.paragraphs = paragraphs;
    stat.source = known ? known->sourceLabel : KnownJurisdiction::otherSourceLabel;
    return stat;
}

}  // namespace pvx
