#pragma once

#include "legalrefs/LegalJurisdiction.h"
#include "proposal/LegalPositionMode.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace pvx {

// An equivalent of a chosen paragraph in another jurisdiction, supporting (PRO) or contradicting
// (CONTRA) it.
struct JurisdictionMatch
{
    QUuid id = QUuid::createUuid();
    LegalJurisdiction jurisdiction = LegalJurisdiction::usa;
    QString code;
    QString title;
    QString content;
    std::optional<qint64> dbParagraphId;
    LegalPositionMode matchType = LegalPositionMode::pro;

    bool operator==(const JurisdictionMatch &) const = default;

    // Every field is a member named after it; an absent dbParagraphId is left out.
    QJsonObject toJson() const;
    // Strict: every member but dbParagraphId must be present with its type.
    static std::optional<JurisdictionMatch> fromJson(const QJsonValue &value);
};

}  // namespace pvx
