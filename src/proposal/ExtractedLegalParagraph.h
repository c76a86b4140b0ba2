#pragma once

#include "legalrefs/LegalJurisdiction.h"
#include "proposal/JurisdictionMatch.h"
#include "proposal/LegalPositionMode.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace pvx {

// A legal paragraph chosen for the case, with its equivalents in the other selected jurisdictions
// keyed by database jurisdiction code ("US", "HU", ...).
struct ExtractedLegalParagraph
{
    QUuid id = QUuid::createUuid();
    QString code;
    QString title;
    QString content;
    LegalJurisdiction jurisdiction = LegalJurisdiction::hungary;
    bool isSelected = true;
    LegalPositionMode mode = LegalPositionMode::pro;
    std::optional<qint64> dbParagraphId;
    QStringList searchKeywords;
    QMap<QString, QList<JurisdictionMatch>> matchesByJurisdiction;

    bool operator==(const ExtractedLegalParagraph &) const = default;

    QJsonObject toJson() const;
    // Strict: every member but dbParagraphId is required (searchKeywords and the matches too).
    static std::optional<ExtractedLegalParagraph> fromJson(const QJsonValue &value);
};

}  // namespace pvx
