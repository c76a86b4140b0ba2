#pragma once

#include "legalrefs/JsonFields.h"
#include "legalrefs/RawEnum.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <optional>

// Strict field readers for the program's own stored records (presets, checkpoint): a missing key or
// a value of the wrong type gives nullopt, and the record that asked for it fails as a whole.
namespace pvx::proposal::json {

using legalrefs::json::int64;
using legalrefs::json::string;
using legalrefs::json::uuid;
using legalrefs::json::uuidText;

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

}  // namespace pvx::proposal::json
