#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace pvx {

// The statistics of one jurisdiction: of the installed database (built by the updater) or as the
// backend's version reply gives them. Identified by code.
struct JurisdictionStat
{
    QString code;     // as stored in the database, such as "HU" or "INT"
    QString name;     // display name in the interface language
    QString flag;     // one emoji
    qint64 laws = 0;  // distinct legal codes
    qint64 paragraphs = 0;
    QString source;  // short label of the official source of legislation

    friend bool operator==(const JurisdictionStat &, const JurisdictionStat &) = default;

    // Keys equal to the field names.
    QJsonObject toJson() const;
    // Strict: all six keys must be there with values of their kind (whole numbers for the counts).
    static std::optional<JurisdictionStat> fromJson(const QJsonObject &object);
};

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::JurisdictionStat)
