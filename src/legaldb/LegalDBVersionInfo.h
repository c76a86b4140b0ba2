#pragma once

#include "legaldb/JurisdictionStat.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace pvx {

// The backend's answer to "which legal database do you offer" (GET <backend>/legal-db/version).
struct LegalDBVersionInfo
{
    QString version;      // compared with the installed version as text
    QString downloadUrl;  // absolute address of the gzip-compressed database
    qint64 sizeBytes = 0;
    QString releaseNotes;
    // The backend's statistics per jurisdiction; an absent list and an empty one mean the same.
    QList<JurisdictionStat> jurisdictions;

    friend bool operator==(const LegalDBVersionInfo &, const LegalDBVersionInfo &) = default;

    QJsonObject toJson() const;
    // Strict: a missing required key (or null in its place), a value of another kind or a list
    // element that is not a complete JurisdictionStat rejects the whole reply. Extra keys are
    // ignored; "jurisdictions" may be missing or null. On failure, errorDescription (when given)
    // says why in the words the platform uses for undecodable data.
    static std::optional<LegalDBVersionInfo> fromJson(const QJsonObject &object, QString *errorDescription = nullptr);
    // The same for a reply body, which must be one JSON object.
    static std::optional<LegalDBVersionInfo> decode(const QByteArray &body, QString *errorDescription = nullptr);

    static QString missingDataDescription();
    static QString wrongFormatDescription();
};

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::LegalDBVersionInfo)
