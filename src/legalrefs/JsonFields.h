#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <optional>

// Strict readers and writers for the JSON fields of the legal reference records. Each reader gives
// nullopt when the key is missing or holds the wrong type, so a record decodes only when every
// required field is present and well-formed.
namespace pvx::legalrefs::json {

// The standard 36-character text, upper-case as the platform writes UUIDs.
QString uuidText(const QUuid &id);

std::optional<QUuid> uuid(const QJsonObject &object, QLatin1StringView key);
std::optional<QString> string(const QJsonObject &object, QLatin1StringView key);
std::optional<qint64> int64(const QJsonObject &object, QLatin1StringView key);
std::optional<double> number(const QJsonObject &object, QLatin1StringView key);

}  // namespace pvx::legalrefs::json
