#pragma once

#include "legaldb/JurisdictionStat.h"
#include "localization/AppLanguage.h"

#include <QList>
#include <QString>

namespace pvx {

// A jurisdiction the update check compares, with its flag and the label of its official source.
struct KnownJurisdiction
{
    QString code;
    QString flag;
    QString sourceLabel;

    // DE, HU, US, GB, PL, INT: the order of the comparison lines of the check log.
    static const QList<KnownJurisdiction> &all();
    // The entry of a code (exact text), or nothing.
    static const KnownJurisdiction *find(const QString &code);

    // For codes outside the table.
    static inline const QString otherFlag = QStringLiteral("🏛");
    static inline const QString otherSourceLabel = QStringLiteral("—");
};

// The built-in table (KnownJurisdiction::all()).
const QList<KnownJurisdiction> &knownJurisdictions();

// Display name of a jurisdiction code: "INT" is international law in the language; any other
// code is the region's name in the locale of the language's code, else its English name, else the
// code itself.
QString jurisdictionDisplayName(const QString &code, AppLanguage language);

// One statistics row as the updater shows it: flag and source label from the table (or the
// fallbacks), the name in the language.
JurisdictionStat makeJurisdictionStat(const QString &code, qint64 laws, qint64 paragraphs, AppLanguage language);

}  // namespace pvx
