#pragma once

#include "legalrefs/LegalCaseType.h"
#include "legalrefs/LegalJurisdiction.h"
#include "proposal/LegalPositionMode.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace pvx {

// A saved preset of the proposal screen: case type, position, jurisdictions and engine choice.
struct ProposalSchema
{
    QUuid id = QUuid::createUuid();
    QString name;
    LegalCaseType caseType;
    LegalPositionMode positionMode = LegalPositionMode::pro;
    QList<LegalJurisdiction> jurisdictions;
    bool useClaudeAI = false;

    bool operator==(const ProposalSchema &) const = default;

    QJsonObject toJson() const;
    // Strict: every member required, enumerations must be known raw values.
    static std::optional<ProposalSchema> fromJson(const QJsonValue &value);
};

}  // namespace pvx
