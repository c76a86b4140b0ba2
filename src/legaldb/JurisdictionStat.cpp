/*
 * Converts the statistics to JSON and back; the keys in both directions must stay the same, or
 * stored objects stop reading.
 */
#include "legaldb/JurisdictionStat.h"

#include "common/JsonFields.h"

namespace pvx {

QJsonObject JurisdictionStat::toJson() const
{
    return QJsonObject{
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
        {QStringLiteral("flag"), flag},
        {QStringLiteral("laws"), laws},
        {QStringLiteral("paragraphs"), paragraphs},
        {QStringLiteral("source"), source},
    };
}

std::optional<JurisdictionStat> JurisdictionStat::fromJson(const QJsonObject &object)
{
    const auto code = json::string(object, QLatin1StringView("code"));
    const auto name = json::string(object, QLatin1StringView("name"));
    const auto flag = json::string(object, QLatin1StringView("flag"));
    const auto laws = json::int64(object, QLatin1StringView("laws"));
    const auto paragraphs = json::int64(object, QLatin1StringView("paragraphs"));
    const auto source = json::string(object, QLatin1StringView("source"));
    // Tests presence, not content: a count of 0 or an empty text passes, while one missing key
    // rejects the whole object.
    if (!code || !name || !flag || !laws || !paragraphs || !source)
        return std::nullopt;
    // Values follow the declaration order of the fields; swapping the two counts would still
    // compile.
    return JurisdictionStat{*code, *name, *flag, *laws, *paragraphs, *source};
}

}  // namespace pvx
