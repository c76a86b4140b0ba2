#pragma once

#include <QString>

#include <optional>

namespace pvx {

// The progress that a status line of the reader's runs tells: its first "<digits>%".
namespace StatusLineProgress {

// The first "<digits>%" of the line as a number. Digits other than ASCII 0 to 9, or more than a
// 64-bit signed number holds, give none (later percentages are not tried).
std::optional<qint64> progressFromStatusLine(const QString &line);

// The same percentage as a fraction where 1 means done; not clamped (130% gives 1.3).
std::optional<double> fractionFromStatusLine(const QString &line);

}  // namespace StatusLineProgress

}  // namespace pvx
