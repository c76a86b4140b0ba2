#pragma once

#include "proposal/DocumentResponseType.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/letter/ExtraReferenceVerdict.h"

#include <QList>
#include <QString>

#include <array>

namespace pvx {

class LegalDatabaseService;
class PromptManager;
class ProposalState;
struct ProposalLetterDocument;

// The two texts of a letter request.
struct LetterPrompt
{
    QString systemPrompt;
    QString userPrompt;
};

// The reply types that are drafted as court filings, in this order.
inline constexpr std::array<DocumentResponseType, 7> courtFilingResponseTypes{
    DocumentResponseType::kereset,
    DocumentResponseType::ellenkérelem,
    DocumentResponseType::viszontkereset,
    DocumentResponseType::ellentmonadas,
    DocumentResponseType::azonnali_jogvedelem,
    DocumentResponseType::vegrehajtasi_kifogás,
    DocumentResponseType::felfuggesztes,
};

// "de" for a German letter, "pl" for a Polish one, "hu" for every other jurisdiction.
QString letterLanguage(const ProposalLetterDocument &letter);

// Builds the system prompt and the user prompt of the letter from the state as it is now, the
// paragraphs the user ticked (in list order) and the judged extra references. The system prompt
// comes from the active prompt bundle when it has one for the case, else from the built-in text of
// the letter language. Main thread; reads the database synchronously and never fails.
LetterPrompt buildLetterPrompt(const ProposalState &state, const QList<ExtractedLegalParagraph> &paragraphs,
                               const ExtraReferenceVerdictList &verdicts, const PromptManager &prompts,
                               const LegalDatabaseService &database);

// One selected paragraph with the first 200 characters of its text and its matches.
QString paragraphPromptEntry(const ExtractedLegalParagraph &paragraph);

// Up to two precedent patterns of the case type; empty when there are none or the read fails.
QString precedentsSection(const ProposalState &state, const LegalDatabaseService &database);

// The merged facts when they are not blank, else the main document's facts, else empty.
QString letterFactsSection(const ProposalState &state);

// The relevant extra references with up to 400 characters of their database text; empty when none.
QString extraReferencesSection(const ExtraReferenceVerdictList &verdicts);

}  // namespace pvx
