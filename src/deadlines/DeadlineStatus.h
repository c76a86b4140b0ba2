#pragma once

#include "common/RawEnum.h"
#include "localization/AppLanguage.h"
#include <QColor>

#include <QHashFunctions>
#include <QString>

namespace pvx {

// Where a deadline stands in the workflow; independent of whether it is completed. The raw value is
// the Hungarian label and the stored form.
enum class DeadlineStatus {
    open,
    waitClient,
    submitted,
    closed,
};

QString toRaw(DeadlineStatus value);

template<>
std::optional<DeadlineStatus> fromRaw<DeadlineStatus>(QStringView raw);

template<>
const QList<DeadlineStatus> &allCases<DeadlineStatus>();

size_t qHash(DeadlineStatus value, size_t seed = 0);

// The label: Hungarian, German or Polish for those languages, English for every other one.
QString label(DeadlineStatus value, AppLanguage language);
// The colour the screens draw the status with.
QColor color(DeadlineStatus value);

}  // namespace pvx
