#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTimeZone>

namespace pvx {

// Writes a moment with an ICU date pattern, in the given locale and time zone. localeName null = the
// user's locale. Month and weekday names come from ICU's data for that locale, so a text made here
// reads the same on every machine with the same ICU. A letter inside a pattern must be quoted to
// stay literal ("r." after a Polish year). Empty when ICU rejects the pattern or locale.
QString formatDate(const QDateTime &moment, const QTimeZone &zone, const char *localeName, QStringView pattern);

}  // namespace pvx
