/*
 * Reads typed fields out of JSON objects, checking the stored type and answering nullopt on a
 * mismatch instead of converting. The readers for int and for an optional row id build on int64
 * and add their own condition to its result.
 */
#include "proposal/RecordJson.h"

#include <limits>

namespace pvx::proposal::json {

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
    // One item that is not a string rejects the whole list, while an empty array gives an empty
    // list.
    for (const QJsonValue item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

std::optional<int> integer(const QJsonObject &object, QLatin1StringView key)
{
    const std::optional<qint64> value = int64(object, key);
    // The range test has to come before the cast: 2147483648 fits a qint64 but not a 32-bit int,
    // so it gives nullopt.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<std::optional<qint64>> optionalInt64(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::optional<qint64>();
    const std::optional<qint64> number = int64(object, key);
    if (!number)
        return std::nullopt;
    return std::optional<qint64>(*number);
}

}  // namespace pvx::proposal::json
