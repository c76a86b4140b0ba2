#include "proposal/analysis/JsonBraces.h"

namespace pvx {

QString cutJSONBraces(const QString &text)
{
    // Braces are single UTF-16 units that never occur inside a surrogate pair or a combining
    // sequence's base, so unit offsets find whole characters.
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    if (open < 0)
        return text;
    const qsizetype close = text.lastIndexOf(QLatin1Char('}'));
    if (close < 0 || close < open)
        return text;
    return text.mid(open, close - open + 1);
}

}  // namespace pvx
