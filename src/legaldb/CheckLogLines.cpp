/*
 * Builds the log's jurisdiction lines as plain strings and keeps no state between calls.
 * installedStatLines follows the order of the statistics it is given, while
 * jurisdictionComparisonLines follows the order of knownJurisdictions and matches both lists to it
 * by code.
 */
#include "legaldb/CheckLogLines.h"

#include "legaldb/KnownJurisdiction.h"
#include "legaldb/LegalDBUpdateTexts.h"
#include "legaldb/LegalDBVersionInfo.h"
#include "localization/UIStr.h"

#include <algorithm>
#include <optional>

namespace pvx {

namespace {

using Texts = LegalDBUpdateTexts;

const QString indent = QStringLiteral("   ");

}  // namespace

QStringList installedStatLines(const QList<JurisdictionStat> &stats, AppLanguage language)
{
    QStringList lines;
    for (const JurisdictionStat &stat : stats) {
        lines.append(indent + stat.flag + QLatin1Char(' ') + stat.name + QStringLiteral(": ")
                     + QString::number(stat.paragraphs) + QStringLiteral(" §, ") + QString::number(stat.laws)
                     + QLatin1Char(' ') + Texts::upToDateMark(language));
    }
    // The loop has added nothing in this case, so the result holds at least one line either way.
    if (stats.isEmpty())
        lines.append(indent + UIStr::legalDBEmpty(language));
    return lines;
}

QStringList jurisdictionComparisonLines(const QList<JurisdictionStat> &installed, const LegalDBVersionInfo &offered,
                                        AppLanguage language)
{
    // Nothing means that the code is not installed, which differs from an installed one with 0
    // paragraphs: the verified line below depends on that difference.
    const auto localParagraphs = [&installed](const QString &code) -> std::optional<qint64> {
        for (const JurisdictionStat &stat : installed) {
            if (stat.code == code)
                return stat.paragraphs;
        }
        return std::nullopt;
    };
    QStringList lines;
    // Driven by the known list, so an offered jurisdiction with an unknown code gets no line.
    for (const KnownJurisdiction &known : knownJurisdictions()) {
        const QString head = indent + known.flag + QLatin1Char(' ') + jurisdictionDisplayName(known.code, language)
            + QStringLiteral(": ");
        const QString tail = QStringLiteral("  (") + known.sourceLabel + QLatin1Char(')');
        if (!offered.jurisdictions.isEmpty()) {
            const auto remote =
                std::find_if(offered.jurisdictions.cbegin(), offered.jurisdictions.cend(),
                             [&known](const JurisdictionStat &stat) { return stat.code == known.code; });
            // A known jurisdiction the server does not list is left out, even when it is
            // installed.
            if (remote == offered.jurisdictions.cend())
                continue;
            // One that is not installed counts as 0. With 1200 offered and 1000 installed the line
            // reports 200 more; with 1300 installed the difference is -100 and the line shows the
            // up-to-date mark.
            const qint64 difference = remote->paragraphs - localParagraphs(known.code).value_or(0);
            lines.append(
                head + (difference <= 0 ? Texts::upToDateMark(language) : Texts::moreParagraphs(language, difference))
                + tail);
        } else if (localParagraphs(known.code)) {
            // Without a server list there are no counts to compare, so being installed is enough
            // for this line.
            lines.append(head + Texts::verifiedMark(language) + tail);
        }
    }
    return lines;
}

}  // namespace pvx
