/*
 * Collects the legal paragraphs of a document in two ways, by looking up its citations or by a
 * keyword search for its case type. Both coroutines take the same path: they read the position
 * from the state, pass plain values to a worker through offThread, wait, check the state again and
 * only then build paragraphs. The helpers in the unnamed namespace do the reading on the worker
 * and must not touch the state. The paragraph builders below them need neither state nor database.
 */
#include "proposal/analysis/ParagraphDiscovery.h"

#include "common/Error.h"
#include "common/OffThread.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "prompts/PromptManager.h"
#include "proposal/JurisdictionTexts.h"
#include "proposal/ProposalState.h"
#include "proposal/analysis/CaseTypeLayer.h"
#include "proposal/analysis/CitationExtractor.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QSet>
#include <QUuid>

#include <array>
#include <utility>

// The search lines of the case-type layer are for a developer tracing a search: off unless
// QT_LOGGING_RULES turns "pvx.proposal.discovery.debug" on, so a user's console stays quiet.
Q_LOGGING_CATEGORY(lcDiscovery, "pvx.proposal.discovery", QtWarningMsg)

namespace pvx {

namespace {

// Codes searched per case type at most, and the row limits of the reads.
constexpr qsizetype maximumSearchedCodes = 6;
// With six codes at three rows each, the search by code yields at most 18 hits.
constexpr int perCodeLimit = 3;
constexpr int fallbackLimit = 10;
constexpr int citationLimit = 1;
constexpr qsizetype keywordsInQuery = 5;

// A list the way the console shows a list of texts: ["a", "b"].
QString listLiteral(const QStringList &items)
{
    QStringList quoted;
    for (const QString &item : items)
        quoted.append(QLatin1Char('"') + item + QLatin1Char('"'));
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A read that fails counts as one without hits.
template<class Read>
QList<FTSResult> hitsOrNone(Read &&read)
{
    // Only Error counts as an empty result; an exception of another type passes through to the
    // caller.
    try {
        return read();
    } catch (const Error &) {
        return {};
    }
}

// Keeps a citation beside its first hit, so the order of the text and the citations without a hit
// survive the way back from the worker.
struct CitationLookup
{
    QString citation;
    std::optional<FTSResult> hit;
};

// Runs on the worker. Citations are trimmed before they are compared, so two that differ only in
// outer whitespace give one lookup; the comparison is otherwise exact, including case.
QList<CitationLookup> lookUpCitations(const QString &text, const QStringList &jurisdictions,
                                      const LegalDatabaseService &database)
{
    QList<CitationLookup> lookups;
    QSet<QString> handled;
    for (const QString &found : extractCitations(text)) {
        const QString citation = text::trimmed(found);
        if (citation.isEmpty() || handled.contains(citation))
            continue;
        // Marked before the read, so a citation whose search fails is not tried again when the
        // text repeats it.
        handled.insert(citation);
        const QList<FTSResult> hits =
            hitsOrNone([&] { return database.search(citation, jurisdictions, citationLimit); });
        lookups.append({citation, hits.isEmpty() ? std::nullopt : std::optional<FTSResult>(hits.first())});
    }
    return lookups;
}

// Runs on the worker and joins the hits code by code, without removing duplicates. A failed read
// for one code does not stop the others.
QList<FTSResult> caseTypeHits(const QStringList &codes, const QString &query, const QString &jurisdictionCode,
                              const LegalDatabaseService &database)
{
    QList<FTSResult> hits;
    if (!codes.isEmpty()) {
        // Built once for all codes, as codeSearchQuery takes a finished expression; the fallback
        // search below gets the plain query instead.
        const QString expression = LegalDatabaseService::buildFTSQuery(query);
        // first() needs a length within the list, hence the minimum. The cut comes before the
        // blank check, so a blank code among the first six uses up one of the six places.
        for (const QString &code : codes.first(std::min(codes.size(), maximumSearchedCodes))) {
            if (text::trimmedSpacesAndTabs(code).isEmpty())
                continue;
            hits += hitsOrNone([&] {
                return database.read([&](Database &db) {
                    return LegalDatabaseService::codeSearchQuery(db, expression, code, perCodeLimit);
                });
            });
        }
    }
    // A single hit from one code is enough to suppress this wider search. It also runs when every
    // read by code failed.
    if (hits.isEmpty())
        hits = hitsOrNone([&] { return database.search(query, {jurisdictionCode}, fallbackLimit); });
    return hits;
}

}  // namespace

// The rows are found by type.value() alone, so their order must follow the numbering of
// LegalCaseType. A surplus row does not compile, but a missing one leaves an empty list at the
// end, for which searchByCaseType returns without searching.
const QStringList &caseTypeSearchKeywords(LegalCaseType type)
{
    static const std::array<QStringList, LegalCaseType::count> table{{
        {"hatósági döntés", "közigazgatási eljárás", "határozat megsemmisítés", "jogorvoslat", "eljárási bírság",
         "hatósági kötelezés"},
        {"szabálysértés", "bírság", "közigazgatási szankció", "jogsértő cselekmény"},
        {"polgári peres eljárás", "kártérítés", "szerződés teljesítés", "fogyasztói jogok"},
        {"öröklés", "hagyaték", "végrendelet", "törvényes öröklés"},
        {"bűncselekmény", "büntetőeljárás", "gyanúsított jogai", "kiskorú védelme"},
        {"munkaviszony", "felmondás", "munkáltatói kötelezettség", "munkavállaló jogai"},
        {"fogyasztói jogok", "szavatosság", "jótállás", "kártérítés"},
        {"személyes adat", "adatvédelem", "adatkezelés", "GDPR"},
        {"ingatlan", "tulajdonjog", "adásvétel", "bérleti szerződés"},
        {"végrehajtás", "adósság behajtás", "foglalás", "fizetési meghagyás"},
        {"tanulói jogok", "iskolai kötelezettség", "kiskorú védelme", "fegyelmi eljárás"},
        {"kereskedelmi ügylet", "szerződés", "kötelezettségvállalás", "UCC"},
        {"védőoltás kötelező", "testi épség egészség", "hatósági kényszerítés", "szülői felügyeleti jog",
         "önrendelkezés", "eljárási bírság", "közigazgatási jogsértés", "alaptörvény sértés"},
    }};
    return table[type.value()];
}

// The order within a table row decides what is searched: of the six keywords in the first row the
// last, "hatósági kötelezés", is dropped, while a row of four is used whole.
QString caseTypeKeywordQuery(const QStringList &keywords)
{
    return keywords.first(std::min(keywords.size(), keywordsInQuery)).join(QStringLiteral(" OR "));
}

// The code stays as the document cites it even when a row is found; the hit supplies only title,
// content and database id. A row without a title keeps the citation as its title.
ExtractedLegalParagraph paragraphFromCitation(const QString &citation, const std::optional<FTSResult> &hit,
                                              LegalJurisdiction jurisdiction, LegalPositionMode mode)
{
    ExtractedLegalParagraph paragraph;
    paragraph.id = QUuid::createUuid();
    paragraph.code = citation;
    paragraph.title = citation;
    paragraph.jurisdiction = jurisdiction;
    paragraph.isSelected = true;
    paragraph.mode = mode;
    if (hit) {
        paragraph.title = hit->paragraph.title.value_or(citation);
        paragraph.content = hit->paragraph.content;
        paragraph.dbParagraphId = hit->paragraph.id;
    }
    return paragraph;
}

std::optional<ExtractedLegalParagraph> paragraphFromSearchHit(const FTSResult &hit, const QSet<QString> &excludedCodes,
                                                              LegalJurisdiction jurisdiction,
                                                              const QStringList &keywords, LegalPositionMode mode)
{
    // "Ptk." with number "6:519" gives "Ptk. 6:519"; without a number the trailing space is
    // trimmed, leaving "Ptk.". The exclusion below is an exact match, so excludedCodes must hold
    // codes in this form.
    const QString code = text::trimmedSpacesAndTabs(hit.paragraph.legalCodeCode + QLatin1Char(' ')
                                                    + hit.paragraph.paragraphNumber.value_or(QString()));
    if (excludedCodes.contains(code))
        return std::nullopt;
    ExtractedLegalParagraph paragraph;
    paragraph.id = QUuid::createUuid();
    paragraph.code = code;
    paragraph.title = hit.paragraph.title.value_or(QString());
    paragraph.content = hit.paragraph.content;
    // The document's jurisdiction, whatever jurisdiction the row belongs to.
    paragraph.jurisdiction = jurisdiction;
    paragraph.isSelected = true;
    paragraph.mode = mode;
    paragraph.dbParagraphId = hit.paragraph.id;
    paragraph.searchKeywords = keywords;
    return paragraph;
}

// A hit for which the transform gives nothing is skipped. If the transform throws, the paragraphs
// gathered so far are lost with the local list.
QList<ExtractedLegalParagraph> paragraphsFromSearchHits(const QList<FTSResult> &hits,
                                                        const SearchHitTransform &transform)
{
    QList<ExtractedLegalParagraph> paragraphs;
    for (const FTSResult &hit : hits) {
        if (std::optional<ExtractedLegalParagraph> paragraph = transform(hit))
            paragraphs.append(std::move(*paragraph));
    }
    return paragraphs;
}

// State pointer and text come by value because the coroutine keeps its own copies across the wait;
// the database is only referenced.
QCoro::Task<QList<ExtractedLegalParagraph>> extractExplicitParagraphs(QPointer<ProposalState> state, QString text,
                                                                      LegalJurisdiction jurisdiction,
                                                                      const LegalDatabaseService &database)
{
    if (!state)
        co_return {};
    // Read before the wait, so every paragraph carries the position that held at the start, even
    // if the user changes it meanwhile.
    const LegalPositionMode mode = state->positionMode();
    // The document's own jurisdiction first, then Hungarian law (twice for a Hungarian document,
    // as the search expects a list, not a set).
    const QStringList jurisdictions{jurisdictionCode(jurisdiction), QStringLiteral("HU")};
    // The worker holds this bare pointer until its reads end, even if the state disappears first.
    const LegalDatabaseService *db = &database;
    QFuture<QList<CitationLookup>> reading =
        offThread([text = std::move(text), jurisdictions, db] { return lookUpCitations(text, jurisdictions, *db); });
    const QList<CitationLookup> lookups = co_await reading;
    // The state may have been destroyed while the coroutine was suspended; its result is then
    // dropped.
    if (!state)
        co_return {};
    QList<ExtractedLegalParagraph> paragraphs;
    for (const CitationLookup &lookup : lookups)
        paragraphs.append(paragraphFromCitation(lookup.citation, lookup.hit, jurisdiction, mode));
    co_return paragraphs;
}

// The exclusion is applied to the finished hits, after the row limits. Excluded hits therefore use
// up places, and when all hits are excluded the result is empty without the fallback search being
// tried.
QCoro::Task<QList<ExtractedLegalParagraph>> searchByCaseType(QPointer<ProposalState> state, LegalCaseType caseType,
                                                             LegalJurisdiction jurisdiction,
                                                             QSet<QString> excludedCodes, const PromptManager &prompts,
                                                             const LegalDatabaseService &database)
{
    if (!state)
        co_return {};
    const LegalPositionMode mode = state->positionMode();
    const QStringList keywords = caseTypeSearchKeywords(caseType);
    if (keywords.isEmpty())
        co_return {};
    const QString query = caseTypeKeywordQuery(keywords);
    // The prompts are needed only here, before the wait; the worker gets the resulting codes as a
    // copy.
    const QStringList codes = caseTypeDatabaseCodes(promptLayer(caseType, prompts));
    qCDebug(lcDiscovery).noquote() << QStringLiteral("DEBUG caseTypeCodes: ") + listLiteral(codes);
    qCDebug(lcDiscovery).noquote() << QStringLiteral("DEBUG query: ") + query;

    const QString documentCode = jurisdictionCode(jurisdiction);
    const LegalDatabaseService *db = &database;
    QFuture<QList<FTSResult>> reading =
        offThread([codes, query, documentCode, db] { return caseTypeHits(codes, query, documentCode, *db); });
    const QList<FTSResult> hits = co_await reading;
    // Counts the hits before the exclusion, so it can exceed the number of paragraphs returned.
    qCDebug(lcDiscovery).noquote() << QStringLiteral("DEBUG dbResults count: ") + QString::number(hits.size());
    if (!state)
        co_return {};
    // Capturing by reference works because the transform is called only during this call, while
    // the coroutine's locals still exist.
    co_return paragraphsFromSearchHits(hits, [&](const FTSResult &hit) {
        return paragraphFromSearchHit(hit, excludedCodes, jurisdiction, keywords, mode);
    });
}

}  // namespace pvx
