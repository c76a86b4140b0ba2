/*
 * Joins four inputs into one cache key, after putting the unordered set of jurisdictions into a
 * fixed order.
 */
#include "proposal/AnalysisCacheKey.h"

#include "common/Text.h"

#include <QStringList>

#include <algorithm>

namespace pvx {

QString analysisCacheKey(const QString &trimmedText, LegalCaseType caseType, LegalPositionMode position,
                         const QSet<LegalJurisdiction> &jurisdictions)
{
    QStringList raws;
    for (LegalJurisdiction jurisdiction : jurisdictions)
        raws.append(toRaw(jurisdiction));
    // QSet may iterate in a different order from run to run, so unsorted values could give equal
    // selections different keys.
    std::sort(raws.begin(), raws.end(), [](const QString &a, const QString &b) { return text::codePointLess(a, b); });
    return QStringList{text::stableHashHex(trimmedText), caseType.toRaw(), toRaw(position), raws.join(QString())}.join(
        u'|');
}

}  // namespace pvx
