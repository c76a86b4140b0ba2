/*
 * Reads single fields out of a JSON object, testing the stored type before converting, because
 * QJsonValue's own conversions turn a missing or mistyped field into a default such as 0 or an
 * empty string. integer and optionalInt64 go through int64, so they share its whole-number and
 * range checks. storedArray applies the same strictness to a whole document read from the user
 * defaults.
 */
#include "common/JsonFields.h"

#include "common/UserDefaults.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace pvx::json {

std::optional<QUuid> uuid(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // Only the plain 8-4-4-4-12 form; QUuid would also take braces.
    if (text.size() != 36 || text.startsWith(u'{'))
        return std::nullopt;
    // fromString gives the null UUID for text it cannot parse, so a null result is a failure
    // unless the text spells that UUID out.
    const QUuid id = QUuid::fromString(text);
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
    // The bounds are -2^63, which qint64 can hold, and 2^63, which it cannot; hence < on one side
    // and >= on the other.
    const double number = value.toDouble();
    // An integer field does not take 1.5, nor a value outside the 64-bit range.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -9.2233720368547758e18
        || number >= 9.2233720368547758e18)
        return std::nullopt;
    // Read again as an integer, since the double may be rounded: 9007199254740993 (2^53 + 1) would
    // come back as 9007199254740992.
    return value.toInteger();
}

std::optional<double> number(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

std::optional<bool> boolean(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<QStringList> stringList(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    // One item that is not a string fails the whole list; an empty array gives an empty list, not
    // nullopt.
    for (const QJsonValue item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

std::optional<int> integer(const QJsonObject &object, QLatin1StringView key)
{
    // 5000000000 passes int64 but not the int range, so it gives nullopt instead of a wrapped
    // number.
    const std::optional<qint64> value = int64(object, key);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<std::optional<qint64>> optionalInt64(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // Tested before int64 is called, which answers nullopt for missing, null and mistyped alike.
    if (value.isUndefined() || value.isNull())
        return std::optional<qint64>();
    const std::optional<qint64> number = int64(object, key);
    if (!number)
        return std::nullopt;
    return std::optional<qint64>(*number);
}

std::optional<QJsonArray> storedArray(const UserDefaults &defaults, const QString &key)
{
    if (!defaults.contains(key))
        return QJsonArray();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(defaults.data(key), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

}  // namespace pvx::json
