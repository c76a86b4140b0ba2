/*
 * Turns a chosen source paragraph into a query for its counterparts, and runs the free search of
 * Hungarian law. findTargets builds the query and starts runTargetSearch, which reads off the main
 * thread, then filters and stores the hits in the shared view state; Geneva look-ups go to
 * UCCCrossRefSources instead. The read prefers the bridge's plan and falls back to the source's
 * own words. A request number is taken before each read, and a result is applied only while that
 * number is the latest, so a slow old search cannot overwrite a newer one.
 */
#include "crossref/UCCCrossRefSearch.h"

#include "common/Error.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "crossref/CrossRefBridge.h"
#include "crossref/CrossRefKeywords.h"
#include "crossref/UCCCrossRefSources.h"
#include "legaldb/Database.h"
#include "legaldb/DatabasePool.h"
#include "legaldb/LegalDatabaseService.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <optional>

namespace pvx {

using Request = UCCCrossRefViewState::Request;
using Direction = UCCCrossRefViewState::Direction;

namespace {

// Blanks are the space separators (U+0020, U+00A0, U+2003, ...); line breaks are not blanks.
bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// The accented letters of Hungarian (all of them also in other languages but ő and ű).
bool isHungarianAccentedLetter(QChar c)
{
    static const QString letters = QStringLiteral(u"áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
    return letters.contains(c);
}

}  // namespace

UCCCrossRefSearch::UCCCrossRefSearch(UCCCrossRefViewState &state, const LegalDatabaseService &database,
                                     UCCCrossRefSources &sources, QObject *parent)
    : QObject(parent), m_state(state), m_database(database), m_sources(sources)
{}

const QStringList &UCCCrossRefSearch::englishMarkerWords()
{
    // Pieces are lower-cased before they are compared with this list, so an entry with a capital
    // letter would never match.
    static const QStringList words{"the", "of",  "to",    "and",  "a",     "in",    "that", "is",     "for",
                                   "on",  "are", "with",  "as",   "at",    "be",    "this", "by",     "from",
                                   "or",  "an",  "which", "have", "their", "shall", "not",  "states", "persons"};
    return words;
}

QString UCCCrossRefSearch::targetQuery(const LegalParagraph &source, UCCCrossRefDirection direction)
{
    // Keywords come from the title alone. A title that yields none is itself the fallback text,
    // even when the paragraph has content; the content is used only when there is no title. An
    // empty title therefore gives an empty query, and findTargets then starts no search.
    const QStringList words = CrossRefKeywords::keywords(source.title.value_or(QString()));
    const QString &fallbackText = source.title ? *source.title : source.content;
    if (direction == Direction::uccToHU) {
        // Every keyword is required in a hit.
        if (words.isEmpty())
            return text::prefix(fallbackText, uccToHUFallbackLength);
        return words.mid(0, uccToHUKeywords).join(QLatin1Char(' '));
    }
    if (words.isEmpty())
        return text::prefix(fallbackText, huToUCCFallbackLength);
    return words.mid(0, huToUCCKeywords).join(QStringLiteral(" OR "));
}

bool UCCCrossRefSearch::looksLikeEnglish(const QString &text)
{
    // Every piece counts, empty ones between two blanks included.
    qsizetype pieces = 0;
    qsizetype markers = 0;
    qsizetype accented = 0;
    qsizetype start = 0;
    // Counts the piece from start up to, but not including, end. Punctuation stays attached, so
    // "The" counts as a marker after lower-casing but "the," does not. Two blanks in a row add an
    // empty piece: "the  law" has three pieces, one of them a marker.
    const auto countPiece = [&](qsizetype end) {
        ++pieces;
        const QStringView piece = QStringView(text).mid(start, end - start);
        if (englishMarkerWords().contains(piece.toString().toLower()))
            ++markers;
        if (std::any_of(piece.begin(), piece.end(), isHungarianAccentedLetter))
            ++accented;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isBlankOrTab(text.at(i))) {
            countPiece(i);
            start = i + 1;
        }
    }
    // The last piece has no blank after it to trigger the count. This also makes an empty text one
    // piece, so the division below never has a zero divisor.
    countPiece(text.size());
    // Short texts are never taken for English, because a few chance matches would decide their
    // share.
    if (pieces < 21)
        return false;
    // "a", "is" and "be" are Hungarian words too, so a Hungarian paragraph can reach the marker
    // share; its accented words give it away. An English text quotes a foreign word now and then
    // (the Geneva text's French terms), never one in ten.
    if (accented > hungarianWordsAllowed && accented * 10 > pieces)
        return false;
    // The share must be above the limit: of 25 pieces, 4 markers (0.16) are too few and 5 (0.20)
    // are enough. Accented words are weighed first: 4 of them among 39 pieces rule English out (40
    // > 39), while 4 among 40 do not.
    return double(markers) / double(pieces) > 0.18;
}

QStringList UCCCrossRefSearch::searchedWords(const QString &query)
{
    // The phrases the full-text builder makes of the query, without their quotes.
    QStringList words;
    const QString expression = LegalDatabaseService::buildFTSQuery(query);
    // Position of the opening quote of the current phrase, or -1 between phrases. With quotes at 0
    // and 5 the phrase is the four characters from 1 to 4. An opening quote without a closing one
    // adds nothing.
    qsizetype open = -1;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        if (expression.at(i) != QLatin1Char('"'))
            continue;
        if (open < 0) {
            open = i;
        } else {
            words.append(expression.mid(open + 1, i - open - 1));
            open = -1;
        }
    }
    return words;
}

UCCCrossRefSearch::TargetQuery UCCCrossRefSearch::makeTargetQuery(const LegalParagraph &source, Direction direction)
{
    TargetQuery query;
    query.text = targetQuery(source, direction);
    // Every mode but huToUCC counts as a search for Hungarian text here, so the query's from field
    // ends up as either uccToHU or huToUCC.
    const bool toHungarian = direction != Direction::huToUCC;
    // The bridge reads the same text the keywords come from: the title, else the start of the text.
    query.bridgeText = source.title
        ? *source.title
        : text::prefix(source.content, toHungarian ? uccToHUFallbackLength : huToUCCFallbackLength);
    query.from = toHungarian ? Direction::uccToHU : Direction::huToUCC;
    query.keywordLimit = toHungarian ? uccToHUKeywords : huToUCCKeywords;
    return query;
}

// Callers empty the target list themselves: this method clears the search terms but leaves the
// list alone when the query is empty, and also until the hits arrive.
void UCCCrossRefSearch::findTargets(const LegalParagraph &source)
{
    // A target list still being looked up belongs to the source chosen before this one.
    m_state.dropRequests(Request::targets);
    m_state.setTargetSearchTerms({});
    const Direction direction = m_state.direction();
    if (direction == Direction::uccToGenf) {
        m_sources.findGenevaTargets(source);
        return;
    }
    const TargetQuery query = makeTargetQuery(source, direction);
    if (query.text.isEmpty())
        return;
    const QStringList jurisdictions{direction == Direction::huToUCC ? UCCCrossRefSources::usJurisdiction
                                                                    : UCCCrossRefSources::huJurisdiction};
    const bool dropEnglish = direction == Direction::uccToHU;
    // The number is taken here rather than inside the task, so requests are ordered by when the
    // sources were chosen.
    const quint64 request = m_state.beginRequest(Request::targets);
    startTask(
        [self = QPointer<UCCCrossRefSearch>(this), query, jurisdictions, dropEnglish, request]() -> QCoro::Task<void> {
            // The pointer is null if this object was destroyed before the task got to run.
            if (!self)
                co_return;
            QCoro::Task<void> searching = self->runTargetSearch(query, jurisdictions, dropEnglish, request);
            co_await std::move(searching);
        });
}

QList<LegalParagraph> UCCCrossRefSearch::keptTargets(const QList<LegalParagraph> &found, Direction direction,
                                                     bool dropEnglish)
{
    // The two filters exclude each other: in huToUCC the code prefix alone decides and dropEnglish
    // has no effect.
    const bool uccOnly = direction == Direction::huToUCC;
    QList<LegalParagraph> kept;
    for (const LegalParagraph &paragraph : found) {
        if (uccOnly && !paragraph.legalCodeCode.startsWith(UCCCrossRefSources::uccCodePrefix))
            continue;
        if (!uccOnly && dropEnglish && looksLikeEnglish(paragraph.content))
            continue;
        kept.append(paragraph);
    }
    return kept;
}

UCCCrossRefSearch::TargetsFound UCCCrossRefSearch::searchTargets(const std::shared_ptr<DatabasePool> &pool,
                                                                 const TargetQuery &query,
                                                                 const QStringList &jurisdictions)
{
    return pool->read([&](Database &db) {
        // The local shared pointer keeps the bridge alive until the search that uses it by
        // reference has returned.
        const std::shared_ptr<const CrossRefBridge> bridge = CrossRefBridge::of(pool, db);
        return searchTargets(db, query, jurisdictions, *bridge);
    });
}

UCCCrossRefSearch::TargetsFound UCCCrossRefSearch::searchTargets(Database &db, const TargetQuery &query,
                                                                 const QStringList &jurisdictions,
                                                                 const CrossRefBridge &bridge)
{
    TargetsFound found;
    const CrossRefBridge::Plan plan = bridge.plan(query.bridgeText, query.from, query.keywordLimit);
    // A plan that finds nothing still ends the search here. The plain query is tried only when the
    // plan itself is empty, not when it has no hits.
    if (!plan.isEmpty()) {
        found.paragraphs = CrossRefBridge::search(db, plan, jurisdictions, targetSearchLimit);
        found.terms = plan.shownTerms();
        return found;
    }
    // No word of the source is in the bridge: the source's own words are searched.
    if (text::trimmedSpacesAndTabs(query.text).isEmpty())
        return found;
    const QList<FTSResult> hits = LegalDatabaseService::paragraphSearchQuery(
        db, LegalDatabaseService::buildFTSQuery(query.text), jurisdictions, targetSearchLimit);
    for (const FTSResult &hit : hits)
        found.paragraphs.append(hit.paragraph);
    // Set even when there are no hits, so the terms tell what was searched and not what was found.
    found.terms = searchedWords(query.text);
    return found;
}

QCoro::Task<void> UCCCrossRefSearch::runTargetSearch(TargetQuery query, QStringList jurisdictions, bool dropEnglish,
                                                     quint64 request)
{
    // Taken before the first suspension. The object can be destroyed while the read is running, so
    // no member may be touched after the co_await until this pointer has been checked.
    const QPointer<UCCCrossRefSearch> self(this);
    std::optional<TargetsFound> found;
    QString failure;
    try {
        // The worker gets copies of the query and jurisdictions and a plain pointer to the
        // database service, and uses nothing of this object. The service must therefore outlive
        // the read, while this object need not.
        auto searching = offThread([database = &m_database, query, jurisdictions] {
            return searchTargets(database->db(), query, jurisdictions);
        });
        found = co_await std::move(searching);
    } catch (...) {
        // An error becomes text here and found stays empty, which is how the code below tells
        // failure from a search without hits.
        failure = errorDescription(std::current_exception());
    }
    if (!self)
        co_return;
    if (m_state.isLatest(Request::targets, request)) {
        if (!found) {
            m_state.setErrorMsg(failure);
        } else {
            // The mode when the hits arrive decides the filter; dropEnglish is the starting mode's.
            m_state.setTargetSearchTerms(found->terms);
            m_state.setTargetResults(keptTargets(found->paragraphs, m_state.direction(), dropEnglish));
        }
    }
    // Reached by outdated and failed searches too, so a request begun in findTargets is ended
    // whatever its outcome, unless this object is gone.
    m_state.endRequest(Request::targets, request);
}

void UCCCrossRefSearch::startHungarianSearch(const QString &text)
{
    // The source is cleared below, so a look-up still running for it must not fill the target list
    // afterwards.
    m_state.dropRequests(Request::targets);
    m_state.setTargetSearchTerms({});
    m_state.setSearchResults({});
    m_state.setSelectedSource(std::nullopt);
    m_state.setTargetResults({});
    const quint64 request = m_state.beginRequest(Request::hits);
    // The query is trimmed and copied now, so later typing in the search field does not change
    // what this request searches.
    startTask([self = QPointer<UCCCrossRefSearch>(this), query = text::trimmedSpacesAndTabs(text),
               request]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> searching = self->searchHungarianLaw(query, request);
        co_await std::move(searching);
    });
}

QCoro::Task<void> UCCCrossRefSearch::searchHungarianLaw(QString query, quint64 request)
{
    const QPointer<UCCCrossRefSearch> self(this);
    std::optional<QList<FTSResult>> hits;
    QString failure;
    try {
        auto searching = offThread([database = &m_database, query] {
            return database->search(query, {UCCCrossRefSources::huJurisdiction}, hungarianSearchLimit);
        });
        hits = co_await std::move(searching);
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    // The same check as in runTargetSearch: the object may have gone during the read.
    if (!self)
        co_return;
    // Hits of an earlier submit are discarded. A failed latest search leaves the list empty, as
    // startHungarianSearch cleared it, and sets the message.
    if (m_state.isLatest(Request::hits, request)) {
        if (hits) {
            QList<LegalParagraph> paragraphs;
            paragraphs.reserve(hits->size());
            for (const FTSResult &hit : std::as_const(*hits))
                paragraphs.append(hit.paragraph);
            m_state.setSearchResults(paragraphs);
        } else {
            m_state.setErrorMsg(failure);
        }
    }
    m_state.endRequest(Request::hits, request);
}

}  // namespace pvx

#include "moc_UCCCrossRefSearch.cpp"
