#pragma once

#include "legalrefs/LegalJurisdiction.h"
#include "legalrefs/LegalCaseType.h"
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

    QJsonObject toJson() const;
    // Strict: every member required, enumerations must be known raw values.
    static std::optional<ProposalSchema> fromJson(const QJsonValue &value);
};

}  // namespace pvx
