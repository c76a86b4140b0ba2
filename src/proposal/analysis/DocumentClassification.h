#pragma once

#include "legalrefs/LegalJurisdiction.h"
#include "proposal/DocumentIratType.h"
#include "proposal/ProposalDocumentType.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace pvx {

class PromptManager;

// What the classification learns about a document: its category, its legal system and its kind.
// The defaults are what an unreadable reply gives.
struct DocumentClassification
{
    ProposalDocumentType documentType = ProposalDocumentType::unknown;
    LegalJurisdiction jurisdiction = LegalJurisdiction::hungary;
    DocumentIratType kind = DocumentIratType::egyeb;

    friend bool operator==(const DocumentClassification &, const DocumentClassification &) = default;

    // Reads a model reply: cut to its object, parsed, each value mapped by the fixed tests. A reply
    // that is empty, not JSON or not an object gives the defaults; a missing or non-string value
    // gives its own default. Values are lower-cased but never trimmed.
    static DocumentClassification fromReply(const QString &reply);
};

// How many characters of the document the classification sees.
constexpr qsizetype classificationTextLength = 1500;
constexpr int classificationMaxTokens = 120;

// Built-in system prompt, used when the active bundle has no classificationSystemPrompt.
QString defaultClassificationSystemPrompt();
// The fixed request text, followed directly by the first 1500 characters of the document.
QString classificationUserMessage(const QString &documentText);

// Asks the Claude route for the document's category, jurisdiction and kind (at most 120 reply
// tokens). The system prompt is the bundle's whenever it has one, even an empty one. Fails only
// when the request fails; an unusable reply gives the defaults. Main thread.
QCoro::Task<DocumentClassification> classifyDocument(QString documentText, const PromptManager &prompts);

}  // namespace pvx
