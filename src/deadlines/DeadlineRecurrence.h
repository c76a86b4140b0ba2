#pragma once

#include "common/RawEnum.h"
#include "localization/AppLanguage.h"

#include <QHashFunctions>
#include <QString>

namespace pvx {

// How a deadline repeats once completed. Raw values are the lower-case English words.
enum class DeadlineRecurrence {
    none,
    weekly,
    monthly,
    yearly,
};

QString toRaw(DeadlineRecurrence value);

template<>
std::optional<DeadlineRecurrence> fromRaw<DeadlineRecurrence>(QStringView raw);

template<>
const QList<DeadlineRecurrence> &allCases<DeadlineRecurrence>();

size_t qHash(DeadlineRecurrence value, size_t seed = 0);

// The label: Hungarian, German or Polish for those languages, English for every other one.
QString label(DeadlineRecurrence value, AppLanguage language);

}  // namespace pvx
