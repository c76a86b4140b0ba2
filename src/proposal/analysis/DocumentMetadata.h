#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace pvx {

class PromptManager;
class ProposalState;

// The parties of a document as the party step reads them. Every field is empty when the reply
// lacks its key or gives anything but a string; values are kept exactly as the model wrote them.
struct DocumentMetadata
{
    QString senderName;                  // "sender_name": the issuing organisation
    QString senderAddress;               // "sender_address"
    QString recipientName;               // "recipient_name": the addressee (a minor's own name)
    QString recipientAddress;            // "recipient_address"
    QString legalRepresentativeName;     // "legal_representative_name": the parent, when a minor is concerned
    QString legalRepresentativeAddress;  // "legal_representative_address"
    QString referenceNumber;             // "reference_number"
    QString subject;                     // "subject"

    friend bool operator==(const DocumentMetadata &, const DocumentMetadata &) = default;

    // Reads a model reply cut to its object; anything that is not a JSON object gives all empty.
    static DocumentMetadata fromReply(const QString &reply);
};

// How many characters of the document the party step sees.
constexpr qsizetype metadataTextLength = 2000;
constexpr int metadataMaxTokens = 400;

// Built-in system prompt, used when the active bundle has no metadataSystemPrompt.
QString defaultMetadataSystemPrompt();
// The fixed request text, followed directly by the first 2000 characters of the document.
QString metadataUserMessage(const QString &documentText);

// Asks the Claude route for the document's parties (at most 400 reply tokens). Fails only when the
// request fails; an unusable reply gives empty fields. Main thread.
QCoro::Task<DocumentMetadata> extractDocumentMetadata(QString documentText, const PromptManager &prompts);

// Fills the reply letter's parties with the roles swapped: the letter goes from the addressee (or
// from the legal representative, whenever that name has any character) back to the issuer. Also
// copies the reference number and subject. Empty fields overwrite; the sender's contact, the body
// and the letter's jurisdiction stay.
void applyMetadataToLetter(ProposalState &state, const DocumentMetadata &metadata);

}  // namespace pvx
