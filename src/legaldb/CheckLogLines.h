#pragma once

#include "legaldb/JurisdictionStat.h"
#include "localization/AppLanguage.h"

#include <QList>
#include <QStringList>

namespace pvx {

struct LegalDBVersionInfo;

// The indented lines the update check writes to its log about the jurisdictions.

// One line per jurisdiction of the installed database (flag, name, paragraphs, codes and the
// up-to-date mark), or the empty-database line when there is none.
QStringList installedStatLines(const QList<JurisdictionStat> &stats, AppLanguage language);

// The known jurisdictions compared with the offered version: when the server lists jurisdictions,
// one line for each known one it lists (up to date, or how many paragraphs more it offers);
// otherwise a verified line for each known one installed.
QStringList jurisdictionComparisonLines(const QList<JurisdictionStat> &installed, const LegalDBVersionInfo &offered,
                                        AppLanguage language);

}  // namespace pvx
