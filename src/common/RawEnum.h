#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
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

// The two table shapes the specialisations are written from.
namespace rawenum {

// Raw texts indexed by the case's underlying value (cases numbered 0, 1, ... in declaration order).
template<typename E, std::size_t N>
QString toRaw(const std::array<QStringView, N> &table, E value)
{
    return table[static_cast<std::size_t>(value)].toString();
}

template<typename E, std::size_t N>
std::optional<E> fromRaw(const std::array<QStringView, N> &table, QStringView raw)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == raw)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

template<typename E, std::size_t N>
QList<E> allCases(const std::array<QStringView, N> &)
{
    QList<E> cases;
    for (std::size_t i = 0; i < N; ++i)
        cases.append(static_cast<E>(i));
    return cases;
}

// Rows with at least `value` (the case) and `raw` (its text), in declaration order.
template<typename Row, std::size_t N>
const Row &rowOf(const std::array<Row, N> &table, decltype(Row::value) value)
{
    for (const Row &row : table) {
        if (row.value == value)
            return row;
    }
    Q_UNREACHABLE();
}

template<typename Row, std::size_t N>
std::optional<decltype(Row::value)> fromRaw(const std::array<Row, N> &table, QStringView raw)
{
    for (const Row &row : table) {
        if (row.raw == raw)
            return row.value;
    }
    return std::nullopt;
}

template<typename Row, std::size_t N>
QList<decltype(Row::value)> allCases(const std::array<Row, N> &table)
{
    QList<decltype(Row::value)> cases;
    for (const Row &row : table)
        cases.append(row.value);
    return cases;
}

}  // namespace rawenum

}  // namespace pvx
