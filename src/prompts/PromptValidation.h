#pragma once

#include "prompts/RemotePromptBundle.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QUuid>

namespace pvx {

// One problem found in a bundle. field names the bundle item: a JSON key ("bundleVersion") or a
// dotted path ("prompts.criminal.schema", "global.ocrUserPrompt", "prompts.*"). Messages are
// Hungarian whatever the interface language.
struct PromptValidationIssue
{
    enum class Severity { warning, error };

    QUuid id;  // a new random value for every issue produced
    QString field;
    QString message;
    Severity severity = Severity::warning;
};

struct PromptValidationResult
{
    QList<PromptValidationIssue> issues;  // in the order the checks produced them

    // The error issues, in their order; any of them blocks an import.
    QList<PromptValidationIssue> errors() const;
    bool hasErrors() const;
    // The messages of the error issues joined by " | ", as the console lines show them.
    QString joinedErrorMessages() const;
};

// The output formats a bundle may declare, lower-case.
const QSet<QString> &acceptedOutputFormats();

// The prompt-engine version this application speaks.
inline constexpr qint64 supportedEngineVersion = 1;

// Checks one decoded bundle. Pure: reads no settings, logs nothing, never fails; callable from any
// thread. A bundle without problems gives no issues.
PromptValidationResult validateBundle(const RemotePromptBundle &bundle);

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::PromptValidationResult)
