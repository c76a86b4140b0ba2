/*
 * Finds counterparts of one extracted paragraph in other legal systems, combining full-text search
 * with a choice made by the model. For each target, the source text becomes a search query, the
 * first hits go into a numbered list, and the model's JSON reply picks one entry or none.
 * International rows skip the model: the hits themselves become the matches. Both paths start from
 * the same source text lookup, and nothing is kept between calls.
 */
#include "proposal/analysis/CrossJurisdictionMatching.h"

#include "backend/ChatClients.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "prompts/PromptManager.h"
#include "proposal/JurisdictionTexts.h"
#include "proposal/analysis/JsonBraces.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <QCoro/QCoroTimer>

#include <cmath>
#include <utility>

namespace pvx {

namespace {

constexpr int candidateLimit = 10;
// Also the highest index a reply can name, because only listed hits can be chosen; further hits
// among the ten fetched are dropped.
constexpr qsizetype listedCandidates = 5;
constexpr qsizetype candidateContentLength = 200;
constexpr int internationalLimit = 5;
constexpr qsizetype internationalContentLength = 400;
constexpr int matchingMaxTokens = 60;

QString sourceText(const ExtractedLegalParagraph &paragraph, const LegalDatabaseService &database)
{
    // Searches by the paragraph's code and takes the stored wording of the first hit, so the
    // extracted content is used only when the search finds nothing.
    const QList<FTSResult> hits = database.search(paragraph.code, {QStringLiteral("HU")}, 1);
    return hits.isEmpty() ? paragraph.content : hits.first().paragraph.content;
}

QString hitCode(const FTSResult &hit)
{
    // Without a paragraph number the joined text ends in a space, which the trimming removes.
    return text::trimmedSpacesAndTabs(hit.paragraph.legalCodeCode + QLatin1Char(' ')
                                      + hit.paragraph.paragraphNumber.value_or(QString()));
}

QString modeText(LegalPositionMode mode)
{
    return mode == LegalPositionMode::pro ? QStringLiteral("amely ALÁTÁMASZTJA, MEGERŐSÍTI a következő jogszabályt")
                                          : QStringLiteral("amely ELLENTMOND, CÁFOLJA a következő jogszabályt");
}

QList<FTSResult> candidates(const QString &source, LegalJurisdiction target, const LegalDatabaseService &database)
{
    // A blank source yields no candidates, so the caller moves on to the next target without
    // asking the model.
    if (text::trimmedSpacesAndTabs(source).isEmpty())
        return {};
    const QString expression = LegalDatabaseService::buildFTSQuery(source);
    return database.read([&](Database &db) {
        // The first two targets have queries of their own that take no jurisdiction code; the
        // others share one paragraph query narrowed by the target's code.
        switch (target) {
        case LegalJurisdiction::ucc:
            return LegalDatabaseService::uccSearchQuery(db, expression, candidateLimit);
        case LegalJurisdiction::usa:
            return LegalDatabaseService::cfrSearchQuery(db, expression, candidateLimit);
        default:
            return LegalDatabaseService::paragraphSearchQuery(db, expression, {jurisdictionCode(target)},
                                                              candidateLimit);
        }
    });
}

JurisdictionMatch chosenMatch(const FTSResult &hit, LegalJurisdiction target, LegalPositionMode mode)
{
    JurisdictionMatch match;
    match.id = QUuid::createUuid();
    match.jurisdiction = target;
    match.code = hitCode(hit);
    match.title = hit.paragraph.title.value_or(QString());
    match.content = hit.paragraph.content;
    match.dbParagraphId = hit.paragraph.id;
    // The type is the mode that was asked for; the reply carries only an index and a relevance
    // flag.
    match.matchType = mode;
    return match;
}

}  // namespace

QString defaultParagraphEvalSystemPrompt()
{
    return QStringLiteral("Jogi paragrafus értékelő. Csak valid JSON-t adj vissza, semmi más szöveg nélkül.");
}

QString candidateListText(qsizetype position, const FTSResult &hit)
{
    // Numbering starts at 1, so position 0 is shown as "[1]" and index 0 stays free to mean that
    // nothing fits.
    return QLatin1Char('[') + QString::number(position + 1) + QStringLiteral("] ") + hit.paragraph.legalCodeCode
        + QLatin1Char(' ') + hit.paragraph.paragraphNumber.value_or(QString()) + QStringLiteral(" – ")
        + hit.paragraph.title.value_or(QString()) + QStringLiteral(": ")
        + text::prefix(hit.paragraph.content, candidateContentLength);
}

JurisdictionMatch internationalMatchFromHit(const ExtractedLegalParagraph &paragraph, const FTSResult &hit)
{
    JurisdictionMatch match;
    match.id = QUuid::createUuid();
    match.jurisdiction = LegalJurisdiction::international;
    match.code = hitCode(hit);
    // Falls back to the name of the legal code when the row has no title, whereas a match chosen
    // by the model keeps an empty title.
    match.title = hit.paragraph.title.value_or(hit.paragraph.legalCodeName);
    match.content = text::prefix(hit.paragraph.content, internationalContentLength);
    match.dbParagraphId = hit.paragraph.id;
    match.matchType = paragraph.mode;
    return match;
}

QString matchingUserMessage(const ExtractedLegalParagraph &paragraph, const QString &sourceText,
                            LegalJurisdiction target, LegalPositionMode mode, const QString &candidates)
{
    // The two JSON keys requested here are the ones chosenCandidate reads, so they must change
    // together.
    return QStringLiteral("Forrás jogszabály (") + flagLabel(paragraph.jurisdiction) + QStringLiteral("):\n")
        + paragraph.code + QStringLiteral(": ") + paragraph.title + QLatin1Char('\n') + sourceText
        + QStringLiteral("\n\nKeress ") + flagLabel(target) + QStringLiteral(" jogrendben olyan paragrafust ")
        + modeText(mode) + QStringLiteral(".\n\nTalálatok:\n") + candidates
        + QStringLiteral("\n\nVálaszolj KIZÁRÓLAG valid JSON-ban:\n"
                         "{ \"best_index\": 1, \"is_relevant\": true }\n"
                         "Ha egyik sem releváns: { \"best_index\": 0, \"is_relevant\": false }");
}

std::optional<qsizetype> chosenCandidate(const QString &reply, qsizetype listed)
{
    const QJsonDocument document = QJsonDocument::fromJson(cutJSONBraces(reply).toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue index = object.value(QStringLiteral("best_index"));
    const QJsonValue relevant = object.value(QStringLiteral("is_relevant"));
    // An integer only: a number with a fraction or beyond the integer range is no index.
    if (!index.isDouble() || !relevant.isBool())
        return std::nullopt;
    const double number = index.toDouble();
    // The range is checked on the double, before the conversion to an integer. With 3 listed, 3 is
    // accepted, while 0, 4 and 2.5 give no choice, as does any index marked not relevant.
    if (std::floor(number) != number || !relevant.toBool() || number < 1 || number > double(listed))
        return std::nullopt;
    return qsizetype(number);
}

// The paragraph and targets are held by value across the suspensions, but prompts and database are
// references and must outlive the task. An exception from a model request leaves the task, and the
// matches already gathered are lost with it.
QCoro::Task<JurisdictionMatches> matchAcrossJurisdictions(ExtractedLegalParagraph paragraph,
                                                          QList<LegalJurisdiction> targets, LegalPositionMode mode,
                                                          const PromptManager &prompts,
                                                          const LegalDatabaseService &database,
                                                          std::chrono::milliseconds pause)
{
    const QString source = sourceText(paragraph, database);
    JurisdictionMatches result;
    for (const LegalJurisdiction target : std::as_const(targets)) {
        if (target == paragraph.jurisdiction)
            continue;
        const QList<FTSResult> found = candidates(source, target, database);
        if (found.isEmpty())
            continue;
        // The smaller of the two counts keeps the slice within the list: 3 hits give 3 entries, 10
        // give 5.
        const QList<FTSResult> listed = found.first(std::min(found.size(), listedCandidates));
        QStringList entries;
        for (qsizetype i = 0; i < listed.size(); ++i)
            entries.append(candidateListText(i, listed[i]));
        const QString system = prompts.paragraphEvalSystemPrompt().value_or(defaultParagraphEvalSystemPrompt());
        const QString user = matchingUserMessage(paragraph, source, target, mode, entries.join(QStringLiteral("\n\n")));
        QCoro::Task<QString> request = callClaude(system, user, matchingMaxTokens);
        const QString reply = co_await std::move(request);
        // Turns the 1-based choice back into a list position. A target whose reply is rejected
        // gets no entry in the result.
        if (const std::optional<qsizetype> chosen = chosenCandidate(reply, listed.size()))
            result.insert(jurisdictionCode(target), {chosenMatch(listed[*chosen - 1], target, mode)});
        // Waits after every reply, accepted or not, and after the last one too; targets skipped
        // above cost no pause.
        QCoro::Task<> wait = QCoro::sleepFor(pause);
        co_await std::move(wait);
    }
    co_return result;
}

QList<JurisdictionMatch> internationalMatches(const ExtractedLegalParagraph &paragraph,
                                              const LegalDatabaseService &database)
{
    const QString source = sourceText(paragraph, database);
    QList<JurisdictionMatch> matches;
    // Each hit becomes a match in the order the search returns them, and no hits give an empty
    // list.
    for (const FTSResult &hit : database.search(source, {QStringLiteral("INT")}, internationalLimit))
        matches.append(internationalMatchFromHit(paragraph, hit));
    return matches;
}

}  // namespace pvx
