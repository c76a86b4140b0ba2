#pragma once

#include "common/RawEnum.h"
#include "localization/AppLanguage.h"

#include <QColor>

#include <QHashFunctions>
#include <QString>

namespace pvx {

// The urgency the user gives a deadline. Its raw value is the Hungarian word, stored and written as it is.
enum class DeadlinePriority {
    low,
    medium,
    high,
};

QString toRaw(DeadlinePriority value);

template<>
std::optional<DeadlinePriority> fromRaw<DeadlinePriority>(QStringView raw);

template<>
const QList<DeadlinePriority> &allCases<DeadlinePriority>();

size_t qHash(DeadlinePriority value, size_t seed = 0);

// The colour the deadline views draw a priority with (dots, symbols, the client line).
QColor color(DeadlinePriority value);

}  // namespace pvx
