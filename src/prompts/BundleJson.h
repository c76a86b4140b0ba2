#pragma once

// Strict JSON field readers shared by the prompt-bundle records. Internal to the prompts library.
//
// A bundle is accepted only as a whole: every reader answers false (and says why in *error) when a
// value has the wrong JSON type, and the record being decoded then fails too. Missing keys and
// nulls are distinguished only where the format says so.

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <optional>

namespace pvx::bundlejson {

// A JSON number whose value is integral and fits a signed 64-bit integer: 3, -2, 3.0 and 1e3 do;
// 3.5, 1e30 and the text "3" do not.
std::optional<qint64> integral(const QJsonValue &value);

// Sets *error (when given) to "<path>: <problem>" and answers false, so readers can end with it.
bool fail(QString *error, const QString &path, const QString &problem);

QString describeType(const QJsonValue &value);
QString joinPath(const QString &parent, QLatin1StringView key);

// Optional text: a missing key and null both give nothing; a string gives its text unchanged
// (empty and white space included); any other type fails.
bool readOptionalText(const QJsonObject &object, QLatin1StringView key, const QString &parentPath,
                      std::optional<QString> &out, QString *error);
// Required text: missing, null and other types fail.
bool readRequiredText(const QJsonObject &object, QLatin1StringView key, const QString &parentPath, QString &out,
                      QString *error);
bool readOptionalInteger(const QJsonObject &object, QLatin1StringView key, const QString &parentPath,
                         std::optional<qint64> &out, QString *error);
bool readRequiredInteger(const QJsonObject &object, QLatin1StringView key, const QString &parentPath, qint64 &out,
                         QString *error);

// A record made only of optional texts, listed by its static fields() table ({key, member}).
// Only the present texts are written.
template<typename Record>
QJsonObject textRecordToJson(const Record &record)
{
    QJsonObject object;
    for (const typename Record::Field &field : Record::fields()) {
        if (const std::optional<QString> &text = record.*field.member)
            object.insert(field.key, *text);
    }
    return object;
}

// Strict: the value must be an object and each listed key a text or null; other keys are ignored.
template<typename Record>
std::optional<Record> textRecordFromJson(const QJsonValue &value, const QString &path, QString *error)
{
    if (!value.isObject()) {
        fail(error, path, QStringLiteral("expected an object, found ") + describeType(value));
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    Record record;
    for (const typename Record::Field &field : Record::fields()) {
        if (!readOptionalText(object, field.key, path, record.*field.member, error))
            return std::nullopt;
    }
    return record;
}

}  // namespace pvx::bundlejson
