#pragma once

#include "legaldb/FTSResult.h"
#include "legalrefs/LegalJurisdiction.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "legalrefs/LegalCaseType.h"
#include "proposal/LegalPositionMode.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace pvx {

class LegalDatabaseService;
class PromptManager;
class ProposalState;

// Finding the legal paragraphs an analysis builds on: the provisions the document cites, each
// looked up in the legal database, or, when it cites none, a full-text search driven by the case
// type. Every paragraph found is selected and carries the jurisdiction passed in and the state's
// position. Database reads run off the main thread and every failed read counts as no hits; the
// results are put together on the main thread. Neither operation reports a failure. The services
// passed in must outlive the operation (the shared ones live for the whole run).

// The case type's search keywords, in order.
const QStringList &caseTypeSearchKeywords(LegalCaseType type);
// The keyword query: the first five keywords joined with " OR ".
QString caseTypeKeywordQuery(const QStringList &keywords);

// One paragraph per distinct citation of the text, in citation order, looked up with limit 1 in
// the jurisdiction's database code and "HU". A citation the database does not hold still gives a
// paragraph: the citation as code and title, no content, no database id. A text without citations
// reads nothing. Empty when the state is gone by the time the reads finish.
QCoro::Task<QList<ExtractedLegalParagraph>> extractExplicitParagraphs(QPointer<ProposalState> state, QString text,
                                                                      LegalJurisdiction jurisdiction,
                                                                      const LegalDatabaseService &database);

// The case-type search: the keyword query against each of the first six database codes of the
// case type's layer (limit 3 each, in code order); when those give nothing or the layer names no
// codes, one search in the jurisdiction's database code (limit 10). Hits whose code is in
// excludedCodes are left out. Writes the "DEBUG " lines of the search to the console.
QCoro::Task<QList<ExtractedLegalParagraph>> searchByCaseType(QPointer<ProposalState> state, LegalCaseType caseType,
                                                             LegalJurisdiction jurisdiction,
                                                             QSet<QString> excludedCodes, const PromptManager &prompts,
                                                             const LegalDatabaseService &database);

// Turns one hit into a paragraph or into nothing; may throw.
using SearchHitTransform = std::function<std::optional<ExtractedLegalParagraph>(const FTSResult &)>;

// Applies the transform to each hit in order and keeps the paragraphs it gives; the first
// exception of the transform ends it with that exception.
QList<ExtractedLegalParagraph> paragraphsFromSearchHits(const QList<FTSResult> &hits,
                                                        const SearchHitTransform &transform);

// The paragraph of a case-type search hit: code = legal code, a space and the paragraph number,
// trimmed of spaces and tabs (the bare code without a number); nothing when that code is in
// excludedCodes. The whole keyword list goes along as its search keywords. Never throws.
std::optional<ExtractedLegalParagraph> paragraphFromSearchHit(const FTSResult &hit, const QSet<QString> &excludedCodes,
                                                              LegalJurisdiction jurisdiction,
                                                              const QStringList &keywords, LegalPositionMode mode);

// The paragraph of a cited provision, from its first hit or from the citation alone.
ExtractedLegalParagraph paragraphFromCitation(const QString &citation, const std::optional<FTSResult> &hit,
                                              LegalJurisdiction jurisdiction, LegalPositionMode mode);

}  // namespace pvx
