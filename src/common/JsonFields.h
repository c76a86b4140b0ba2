#pragma once

#include "common/RawEnum.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace pvx {
class UserDefaults;
}

// Strict readers for the JSON fields of the program's own records. Each reader gives nullopt when
// the key is missing or holds the wrong type, so a record decodes only when every required field is
// present and well-formed.
namespace pvx::json {

// Only the plain 8-4-4-4-12 form (any case), not braces.
std::optional<QUuid> uuid(const QJsonObject &object, QLatin1StringView key);
std::optional<QString> string(const QJsonObject &object, QLatin1StringView key);
// An integral JSON number within the 64-bit range.
std::optional<qint64> int64(const QJsonObject &object, QLatin1StringView key);
std::optional<double> number(const QJsonObject &object, QLatin1StringView key);
std::optional<bool> boolean(const QJsonObject &object, QLatin1StringView key);
std::optional<QStringList> stringList(const QJsonObject &object, QLatin1StringView key);
// An Int field: an integral JSON number within the int range.
std::optional<int> integer(const QJsonObject &object, QLatin1StringView key);

// An enumeration stored as its raw value.
template<typename E>
std::optional<E> enumeration(const QJsonObject &object, QLatin1StringView key)
{
    return enumFromJson<E>(object.value(key));
}

// Optional 64-bit row id: a missing key or null give no value (outer optional set, inner empty);
// any other non-integer fails (outer optional empty).
std::optional<std::optional<qint64>> optionalInt64(const QJsonObject &object, QLatin1StringView key);

// A list kept under a user default as one JSON array: an empty array when nothing is stored,
// nullopt when the stored value is not a JSON array (which must then never be overwritten).
std::optional<QJsonArray> storedArray(const UserDefaults &defaults, const QString &key);

}  // namespace pvx::json
