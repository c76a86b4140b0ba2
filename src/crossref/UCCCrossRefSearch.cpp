#include "crossref/UCCCrossRefSearch.h"

#include "common/Error.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "crossref/UCCCrossRefSources.h"
#include "legaldb/LegalDatabaseService.h"

#include <QPointer>

#include <exception>
#include <optional>

namespace pvx {

using Request = UCCCrossRefViewState::Request;
using Direction = UCCCrossRefViewState::Direction;

namespace {

bool isWordCodePoint(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// Blanks are the space separators (U+0020, U+00A0, U+2003, ...); line breaks are not blanks.
bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

}  // namespace

UCCCrossRefSearch::UCCCrossRefSearch(UCCCrossRefViewState &state, const LegalDatabaseService &database,
                                     UCCCrossRefSources &sources, QObject *parent)
    : QObject(parent), m_state(state), m_database(database), m_sources(sources)
{}

const QStringList &UCCCrossRefSearch::keywordStopList()
{
    static const QStringList words{"shall",      "state",     "states", "person",  "persons", "right",    "rights",
                                   "include",    "including", "other",  "others",  "their",   "which",    "that",
                                   "have",       "from",      "with",   "this",    "under",   "such",     "been",
                                   "also",       "each",      "party",  "parties", "where",   "when",     "they",
                                   "make",       "made",      "take",   "taken",   "ensure",  "provided", "provide",
                                   "accordance", "measures",  "basis",  "equal",   "without"};
    return words;
}

const QStringList &UCCCrossRefSearch::englishMarkerWords()
{
    static const QStringList words{"the", "of",  "to",    "and",  "a",     "in",    "that", "is",     "for",
                                   "on",  "are", "with",  "as",   "at",    "be",    "this", "by",     "from",
                                   "or",  "an",  "which", "have", "their", "shall", "not",  "states", "persons"};
    return words;
}

QStringList UCCCrossRefSearch::keywords(const QString &title)
{
    QStringList found;
    QList<char32_t> piece;
    const auto finishPiece = [&] {
        if (piece.isEmpty())
            return;
        const QString word = QString::fromUcs4(piece.constData(), piece.size()).toLower();
        piece.clear();
        if (text::length(word) >= keywordMinimumLength && !keywordStopList().contains(word))
            found.append(word);
    };
    for (const char32_t codePoint : title.toUcs4()) {
        if (isWordCodePoint(codePoint))
            piece.append(codePoint);
        else
            finishPiece();
    }
    finishPiece();
    return found;
}

QString UCCCrossRefSearch::targetQuery(const LegalParagraph &source, UCCCrossRefDirection direction)
{
    const QStringList words = keywords(source.title.value_or(QString()));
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
    qsizetype start = 0;
    const auto countPiece = [&](qsizetype end) {
        ++pieces;
        if (englishMarkerWords().contains(text.mid(start, end - start).toLower()))
            ++markers;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isBlankOrTab(text.at(i))) {
            countPiece(i);
            start = i + 1;
        }
    }
    countPiece(text.size());
    if (pieces < 21)
        return false;
    return double(markers) / double(pieces) > 0.18;
}

void UCCCrossRefSearch::findTargets(const LegalParagraph &source)
{
    // A target list still being looked up belongs to the source chosen before this one.
    m_state.dropRequests(Request::targets);
    const Direction direction = m_state.direction();
    if (direction == Direction::uccToGenf) {
        m_sources.findGenevaTargets(source);
        return;
    }
    const QString query = targetQuery(source, direction);
    if (query.isEmpty())
        return;
    const QStringList jurisdictions{direction == Direction::huToUCC ? UCCCrossRefSources::usJurisdiction
                                                                    : UCCCrossRefSources::huJurisdiction};
    const bool dropEnglish = direction == Direction::uccToHU;
    const quint64 request = m_state.beginRequest(Request::targets);
    startTask(
        [self = QPointer<UCCCrossRefSearch>(this), query, jurisdictions, dropEnglish, request]() -> QCoro::Task<void> {
            if (!self)
                co_return;
            QCoro::Task<void> searching = self->runTargetSearch(query, jurisdictions, dropEnglish, request);
            co_await std::move(searching);
        });
}

QCoro::Task<void> UCCCrossRefSearch::runTargetSearch(QString query, QStringList jurisdictions, bool dropEnglish,
                                                     quint64 request)
{
    const QPointer<UCCCrossRefSearch> self(this);
    std::optional<QList<FTSResult>> hits;
    QString failure;
    try {
        auto searching = offThread([database = &m_database, query, jurisdictions] {
            return database->search(query, jurisdictions, targetSearchLimit);
        });
        hits = co_await std::move(searching);
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    if (!self)
        co_return;
    if (m_state.isLatest(Request::targets, request)) {
        if (!hits) {
            m_state.setErrorMsg(failure);
        } else {
            // The mode when the hits arrive decides the filter; dropEnglish is the starting mode's.
            const bool uccOnly = m_state.direction() == Direction::huToUCC;
            QList<LegalParagraph> kept;
            for (const FTSResult &hit : std::as_const(*hits)) {
                if (uccOnly && !hit.paragraph.legalCodeCode.startsWith(UCCCrossRefSources::uccCodePrefix))
                    continue;
                if (!uccOnly && dropEnglish && looksLikeEnglish(hit.paragraph.content))
                    continue;
                kept.append(hit.paragraph);
            }
            m_state.setTargetResults(kept);
        }
    }
    m_state.endRequest(Request::targets, request);
}

void UCCCrossRefSearch::startHungarianSearch(const QString &text)
{
    m_state.dropRequests(Request::targets);
    m_state.setSearchResults({});
    m_state.setSelectedSource(std::nullopt);
    m_state.setTargetResults({});
    const quint64 request = m_state.beginRequest(Request::hits);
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
    if (!self)
        co_return;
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
