/*
 * Reads typed fields from a JSON object without converting between types: a missing key gives an
 * undefined value, which fails the type test just as a wrong type does, and both come back as
 * nullopt. The reverse direction is covered for UUIDs alone, written in upper case without braces.
 */
#include "legalrefs/JsonFields.h"

#include <cmath>

namespace pvx::legalrefs::json {

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuid(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // Only the plain 8-4-4-4-12 form; QUuid would also take braces.
    if (text.size() != 36 || text.startsWith(u'{'))
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    // fromString returns the null id for text it cannot parse, so the text itself must tell that
    // failure from a validly written null id.
    if (id.isNull() && text != QLatin1StringView("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

std::optional<QString> string(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> int64(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // An integer field does not take 1.5, nor a value outside the 64-bit range.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -9.2233720368547758e18
        || number >= 9.2233720368547758e18)
        return std::nullopt;
    // Taken from the value, not from the double, which is exact only up to 2^53: 9007199254740993
    // would become 9007199254740992.
    return value.toInteger();
}

std::optional<double> number(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

}  // namespace pvx::legalrefs::json
