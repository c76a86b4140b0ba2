#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace pvx {

// Enumerations whose cases are stored and exchanged as texts. Each such enumeration has one table
// of its cases in declaration order, and specialises these two templates from it; toRaw(value) is
// an ordinary overload next to the enumeration.
//
//   fromRaw<E>(text)   the case whose raw value is exactly the text (case-sensitive), else nullopt
//   allCases<E>()      every case, in declaration order
template<typename E>
std::optional<E> fromRaw(QStringView raw);

template<typename E>
const QList<E> &allCases();

// The JSON form of such a case is its raw value as a JSON string.
template<typename E>
QJsonValue enumToJson(E value)
{
    return QJsonValue(toRaw(value));
}

// Decoding accepts only a JSON string holding one of the raw values.
template<typename E>
std::optional<E> enumFromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return fromRaw<E>(value.toString());
}

}  // namespace pvx
