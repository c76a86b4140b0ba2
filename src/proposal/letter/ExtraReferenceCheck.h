#pragma once

#include "proposal/letter/ExtraReferenceVerdict.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace pvx {

class LegalDatabaseService;
class PromptManager;
class ProposalState;

// What the extra-reference check reads from the proposal state, taken once when the check starts
// so that it does not depend on the state staying alive while it waits for replies.
struct ExtraReferenceInput
{
    QStringList references;  // userExtraReferences as typed
    QString caseType;        // raw value of the selected case type
    QString documentType;    // raw value of the detected document category
    QString documentText;

    static ExtraReferenceInput from(const ProposalState &state);
};

// Judges every non-blank extra reference in turn: looks it up in the legal database (all
// jurisdictions, three hits) and asks the Claude route whether it fits the case. Never throws: a
// failed search counts as no hits, a failed request or an unreadable reply gives a verdict of "not
// relevant" with the reason. Main thread.
QCoro::Task<ExtraReferenceVerdictList> validateExtraReferences(ExtraReferenceInput input, const PromptManager &prompts,
                                                               const LegalDatabaseService &database);

// The database hits of a reference, one line per hit; empty when there are none or the search fails.
QString extraReferenceDatabaseText(const QString &reference, const LegalDatabaseService &database);

// The user message of one reference.
QString extraReferenceUserPrompt(const QString &reference, const ExtraReferenceInput &input,
                                 const QString &databaseText);

// The verdict of a reply: code fences removed, the rest parsed whole as a JSON object.
ExtraReferenceVerdict extraReferenceVerdictFromReply(const QString &reference, const QString &databaseText,
                                                     const QString &reply);

// One message per entry of `references`, at the same index: the message of the first verdict for
// the entry's trimmed text, empty for a blank entry or one without a verdict.
QStringList extraReferenceMessages(const QStringList &references, const ExtraReferenceVerdictList &verdicts);

// Replaces the state's extraRefValidationMessages with the messages of the verdicts.
void applyExtraReferenceMessages(ProposalState &state, const ExtraReferenceVerdictList &verdicts);

}  // namespace pvx
