/*
 * Reads a percentage out of free text in two steps: the first function extracts the whole number,
 * the second divides it by 100. "Page 3 of 8, 45%" gives 45 and then 0.45, as the 3 and 8 have no
 * percent sign directly after them.
 */
#include "activity/StatusLineProgress.h"

#include "common/Regex.h"

namespace pvx::StatusLineProgress {

std::optional<qint64> progressFromStatusLine(const QString &line)
{
    // Static, so the pattern is built once, at the first call.
    static const Regex percentage(QStringLiteral("(\\d+)%"));
    if (!percentage.isValid())
        return std::nullopt;
    const std::optional<Regex::Match> match = percentage.firstMatch(line);
    if (!match)
        return std::nullopt;
    const QString digits = match->captured(1);
    // ICU's \d also matches other scripts' digits; only ASCII digits are read as a number.
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // The digits are known to be ASCII here, so ok turns false only on overflow.
    const qint64 value = digits.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> fractionFromStatusLine(const QString &line)
{
    const std::optional<qint64> percent = progressFromStatusLine(line);
    if (!percent)
        return std::nullopt;
    return static_cast<double>(*percent) / 100.0;
}

}  // namespace pvx::StatusLineProgress
