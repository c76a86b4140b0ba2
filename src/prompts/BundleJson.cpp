/*
 * Reads single fields out of a JSON object, refusing a value of the wrong type instead of
 * converting it. A reader looks up its key, settles the missing and null cases, checks the type
 * and writes its out parameter only on success. Refusals go through one helper that writes the
 * message and gives false. A success leaves *error as it was, so callers must go by the return
 * value and not by the message.
 */
#include "prompts/BundleJson.h"

#include <QVariant>

#include <cmath>

namespace pvx::bundlejson {

std::optional<qint64> integral(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // The parser keeps integer literals that fit 64 bits as integers, exactly; converting them
    // through double would round values above 2^53.
    const QVariant variant = value.toVariant();
    // 9007199254740993 (2^53 + 1) leaves here intact; as a double it would become
    // 9007199254740992.
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    const double number = value.toDouble();
    // 3.0 equals its truncation and goes on; 3.5 truncates to 3 and is refused.
    if (!std::isfinite(number) || std::trunc(number) != number)
        return std::nullopt;
    // 2^63 itself is out of range; -2^63 is in.
    constexpr double limit = 9223372036854775808.0;
    // Casting a double outside the target range is undefined behaviour, so this test must stay
    // ahead of the cast. 1e30 is whole and gets this far, but stops here.
    if (number < -limit || number >= limit)
        return std::nullopt;
    return static_cast<qint64>(number);
}

bool fail(QString *error, const QString &path, const QString &problem)
{
    if (error)
        *error = path.isEmpty() ? problem : path + QStringLiteral(": ") + problem;
    return false;
}

QString describeType(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

QString joinPath(const QString &parent, QLatin1StringView key)
{
    // Parent "a" and key "b" give "a.b"; an empty parent gives "b", without a leading dot.
    return parent.isEmpty() ? QString(key) : parent + QLatin1Char('.') + key;
}

bool readOptionalText(const QJsonObject &object, QLatin1StringView key, const QString &parentPath,
                      std::optional<QString> &out, QString *error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out.reset();
        return true;
    }
    if (!value.isString())
        return fail(error, joinPath(parentPath, key), QStringLiteral("expected a text, found ") + describeType(value));
    out = value.toString();
    return true;
}

bool readRequiredText(const QJsonObject &object, QLatin1StringView key, const QString &parentPath, QString &out,
                      QString *error)
{
    const QJsonValue value = object.value(key);
    // Only a missing key is caught here. A null goes on to the next test and is reported as
    // "expected a text, found null".
    if (value.isUndefined())
        return fail(error, joinPath(parentPath, key), QStringLiteral("required key is missing"));
    if (!value.isString())
        return fail(error, joinPath(parentPath, key), QStringLiteral("expected a text, found ") + describeType(value));
    out = value.toString();
    return true;
}

namespace {

// The type and the value are tested apart so that the messages differ: the text "3" is reported by
// its type, 3.5 as a number that is not an integer.
bool readInteger(const QJsonValue &value, QLatin1StringView key, const QString &parentPath, qint64 &out, QString *error)
{
    if (!value.isDouble())
        return fail(error, joinPath(parentPath, key),
                    QStringLiteral("expected an integer, found ") + describeType(value));
    const std::optional<qint64> number = integral(value);
    if (!number)
        return fail(error, joinPath(parentPath, key),
                    QStringLiteral("number is not an integer within the 64-bit range"));
    out = *number;
    return true;
}

}  // namespace

bool readOptionalInteger(const QJsonObject &object, QLatin1StringView key, const QString &parentPath,
                         std::optional<qint64> &out, QString *error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out.reset();
        return true;
    }
    // A plain local takes the number, so a failed read leaves the caller's optional as it was.
    qint64 number = 0;
    if (!readInteger(value, key, parentPath, number, error))
        return false;
    out = number;
    return true;
}

bool readRequiredInteger(const QJsonObject &object, QLatin1StringView key, const QString &parentPath, qint64 &out,
                         QString *error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fail(error, joinPath(parentPath, key), QStringLiteral("required key is missing"));
    return readInteger(value, key, parentPath, out, error);
}

}  // namespace pvx::bundlejson
