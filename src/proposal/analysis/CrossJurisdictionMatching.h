#pragma once

#include "legaldb/FTSResult.h"
#include "legalrefs/LegalJurisdiction.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/JurisdictionMatch.h"
#include "proposal/LegalPositionMode.h"

#include <QList>
#include <QMap>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

namespace pvx {

class LegalDatabaseService;
class PromptManager;

// Equivalents of a discovered paragraph in other jurisdictions. The source text of both operations
// is the content of the paragraph's code found in "HU" (limit 1), else the paragraph's own content.
// Database reads are synchronous on the calling (main) thread. The services passed in must outlive
// the operation.

// Matches keyed by database code ("US", "HU", ..., "INT"), one per code.
using JurisdictionMatches = QMap<QString, QList<JurisdictionMatch>>;

// Pause after every AI reply of the matching.
constexpr std::chrono::milliseconds matchingPause{50};

// For each target in the order given (the paragraph's own jurisdiction skipped): up to ten
// full-text candidates of the source text (ucc: "UCC…" codes, usa: "CFR…" codes, others: the
// target's database code), the first five listed to the Claude route, which names the best one by
// its 1-based number or none. A chosen candidate is stored under the target's database code, so a
// later target with the same code (usa, ucc) replaces an earlier one. Each AI reply is followed by
// `pause`. A failed read or request ends the operation with its error; nothing found so far is kept.
QCoro::Task<JurisdictionMatches> matchAcrossJurisdictions(ExtractedLegalParagraph paragraph,
                                                          QList<LegalJurisdiction> targets, LegalPositionMode mode,
                                                          const PromptManager &prompts,
                                                          const LegalDatabaseService &database,
                                                          std::chrono::milliseconds pause = matchingPause);

// Up to five "INT" rows for the source text, in rank order, without any AI request. Throws the
// database's error.
QList<JurisdictionMatch> internationalMatches(const ExtractedLegalParagraph &paragraph,
                                              const LegalDatabaseService &database);

// One candidate of the matching prompt: "[n] code number – title: " and the first 200 characters
// of the content; `position` is 0-based.
QString candidateListText(qsizetype position, const FTSResult &hit);

// An international match: the first 400 characters of the content, the code name standing in for
// a missing title, the paragraph's own mode.
JurisdictionMatch internationalMatchFromHit(const ExtractedLegalParagraph &paragraph, const FTSResult &hit);

// The built-in system prompt of the matching request.
QString defaultParagraphEvalSystemPrompt();

// The user message of the matching request.
QString matchingUserMessage(const ExtractedLegalParagraph &paragraph, const QString &sourceText,
                            LegalJurisdiction target, LegalPositionMode mode, const QString &candidates);

// The 1-based chosen number of a matching reply when it is relevant and lies within 1…listed.
std::optional<qsizetype> chosenCandidate(const QString &reply, qsizetype listed);

}  // namespace pvx
