/*
 * Finds the Latin terms that apply to a legal text by asking a chat backend for a comma-separated
 * list and looking each term up in the glossary. A run clears the old analysis fields, takes a
 * request number, waits for the reply, publishes the raw terms, reads the database off the main
 * thread and then publishes the entries. Each of these writes needs the number to be the latest
 * still, which is how a dropped run stays silent. Failures from either stage end up as one error
 * text in the state.
 */
#include "crossref/LatinTermFinder.h"

#include "backend/ChatClients.h"
#include "backend/PostBackendJSON.h"
#include "common/DomainError.h"
#include "common/Error.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "prompts/PromptManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>

#include <exception>

namespace pvx {

namespace {

using Request = UCCCrossRefViewState::Request;

// Shared by the two ways a reply can be unusable: it does not decode, or it decodes without a
// choice.
DomainError invalidReply()
{
    return DomainError(LatinTermFinder::errorDomain, LatinTermFinder::invalidReplyCode,
                       QStringLiteral("Érvénytelen AI válasz"));
}

// The entries of every term, best first per term, each entry once at its first place. One read
// block for all terms; a term whose lookup fails adds nothing and the others are still looked up.
QList<LegalGlossaryEntry> lookUpTerms(const LegalDatabaseService &database, const QStringList &terms)
{
    QList<LegalGlossaryEntry> results;
    // Ids already listed, across all terms: if the first term finds entries 1 and 2 and the second
    // finds 2 and 3, the result is 1, 2, 3.
    QSet<qint64> seen;
    database.read([&](Database &db) {
        for (const QString &term : terms) {
            QList<LegalGlossaryEntry> entries;
            try {
                // The AI's text reaches SQLite only as a bound FTS expression of quoted phrases.
                entries = LegalDatabaseService::glossarySearchQuery(db, LegalDatabaseService::buildFTSQuery(term),
                                                                    std::nullopt, LatinTermFinder::entriesPerTerm);
            } catch (...) {
                continue;
            }
            for (const LegalGlossaryEntry &entry : std::as_const(entries)) {
                if (!seen.contains(entry.id)) {
                    seen.insert(entry.id);
                    results.append(entry);
                }
            }
        }
        // The entries leave through the captured list, so the returned value carries nothing and
        // is ignored.
        return 0;
    });
    return results;
}

}  // namespace

LatinTermFinder::LatinTermFinder(UCCCrossRefViewState &state, const LegalDatabaseService &database,
                                 const PromptManager *prompts, QObject *parent)
    : QObject(parent), m_state(state), m_database(database), m_prompts(prompts)
{}

QString LatinTermFinder::builtInSystemPrompt()
{
    // The reply format asked for here is what splitTerms relies on: it knows no separator but the
    // comma, so numbering or explanations would end up inside the terms.
    return QStringLiteral(
        "You are a Latin legal terminology expert. Analyze the provided legal text and identify which Latin legal "
        "maxims, phrases, and principles are applicable or relevant in this legal context.\n"
        "Return ONLY a comma-separated list of Latin terms (for example: \"nunc pro tunc, res judicata, lex "
        "posterior\"). No explanations, no numbering, no other text — just the comma-separated Latin terms.");
}

QByteArray LatinTermFinder::requestBody(const QString &systemPrompt, const QString &text)
{
    // The instructions go in the system message and the pasted text in the user message, so the
    // text is not mixed into the prompt. Serialising through QJsonDocument escapes quotes and line
    // breaks in it.
    const QJsonObject body{
        {QStringLiteral("model"), model},
        {QStringLiteral("max_tokens"), maxTokens},
        {QStringLiteral("messages"),
         QJsonArray{
             QJsonObject{{QStringLiteral("role"), QStringLiteral("system")}, {QStringLiteral("content"), systemPrompt}},
             QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                         {QStringLiteral("content"), QStringLiteral("Legal text:\n") + text}},
         }},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QStringList LatinTermFinder::splitTerms(const QString &content)
{
    QStringList terms;
    for (const QString &piece : content.split(QLatin1Char(','))) {
        // Line breaks are trimmed as well, so "res judicata,\nlex posterior," gives two terms; the
        // empty piece after the last comma is dropped.
        const QString term = trimmedInput(piece);
        if (!term.isEmpty())
            terms.append(term);
    }
    return terms;
}

int LatinTermFinder::characterCount(const QString &text)
{
    return static_cast<int>(text::length(text));
}

QString LatinTermFinder::trimmedInput(const QString &text)
{
    return text::trimmed(text);
}

bool LatinTermFinder::canStart(const UCCCrossRefViewState &state)
{
    // startLatinAnalysis repeats only the test for blank input, so a caller that must not overlap
    // runs has to ask here first.
    return !state.isAnalyzing() && !trimmedInput(state.analysisInput()).isEmpty();
}

void LatinTermFinder::startLatinAnalysis()
{
    const QString text = trimmedInput(m_state.analysisInput());
    // Returns before any field is written, so blank input leaves the previous results on show.
    if (text.isEmpty())
        return;
    // Set before the task starts, so canStart already refuses a second run when this call returns.
    m_state.setIsAnalyzing(true);
    m_state.setAnalysisResults({});
    m_state.setAnalysisRawTerms({});
    m_state.setAnalysisError(std::nullopt);
    m_state.setSelectedGlossaryEntry(std::nullopt);
    // Taken now, so Clear or a mode switch right after the click already drops this run.
    const quint64 run = m_state.beginRequest(Request::analysis);
    startTask([self = QPointer<LatinTermFinder>(this), text, run]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> analysing = self->analyze(text, run);
        co_await std::move(analysing);
    });
}

void LatinTermFinder::clearLatinAnalysis()
{
    // Dropped so that a run still waiting for its reply or its read cannot refill the fields
    // emptied below.
    m_state.dropRequests(Request::analysis);
    m_state.setAnalysisInput(QString());
    m_state.setAnalysisResults({});
    m_state.setAnalysisRawTerms({});
    m_state.setAnalysisError(std::nullopt);
}

QCoro::Task<QStringList> LatinTermFinder::askForTerms(QString text) const
{
    // The built-in prompt is used both without a prompt manager and when the manager has no prompt
    // to give.
    std::optional<QString> systemPrompt = m_prompts ? m_prompts->corpusIurisSystemPrompt() : std::nullopt;
    const QByteArray body = requestBody(systemPrompt.value_or(builtInSystemPrompt()), text);
    if (body.isEmpty())
        throw DomainError(errorDomain, requestFailedCode, QStringLiteral("Kérés összeállítása sikertelen"));
    // Members are read only up to this point. What follows the await uses the reply and static
    // functions, so this coroutine needs no check that the object still exists.
    QCoro::Task<QByteArray> posting = postBackendJSON(backendPath, body, m_timeout);
    const QByteArray reply = co_await std::move(posting);
    OAIResponse response;
    try {
        response = OAIResponse::decode(reply);
    } catch (const DomainError &error) {
        // Only a decoding failure becomes the invalid-reply error; errors of other domains pass
        // through with their own description.
        if (error.domain() != replyDecodingDomain)
            throw;
        throw invalidReply();
    }
    // Tested before first() is called below, which requires a non-empty list.
    if (response.choices.isEmpty())
        throw invalidReply();
    co_return splitTerms(response.choices.first().message.content);
}

QCoro::Task<void> LatinTermFinder::analyzeLatinTerms(QString text)
{
    // Takes its own request number, which overtakes a run under way. Unlike startLatinAnalysis it
    // neither clears the earlier fields nor turns isAnalyzing on.
    QCoro::Task<void> analysing = analyze(std::move(text), m_state.beginRequest(Request::analysis));
    co_await std::move(analysing);
}

QCoro::Task<void> LatinTermFinder::analyze(QString text, quint64 run)
{
    const QPointer<LatinTermFinder> self(this);
    std::optional<QString> failure;
    try {
        QCoro::Task<QStringList> asking = askForTerms(text);
        const QStringList terms = co_await std::move(asking);
        if (!self)
            co_return;
        // Published before the glossary lookup, so the terms are in the state while the read is
        // running, and they remain there if it finds nothing or fails.
        if (m_state.isLatest(Request::analysis, run))
            m_state.setAnalysisRawTerms(terms);
        // The worker gets its own copy of the terms and the database's address, nothing of this
        // object; the database must outlive the read.
        auto reading = offThread([database = &m_database, terms] { return lookUpTerms(*database, terms); });
        const QList<LegalGlossaryEntry> results = co_await std::move(reading);
        if (!self)
            co_return;
        if (m_state.isLatest(Request::analysis, run)) {
            m_state.setAnalysisResults(results);
            // The first result is the best hit of the earliest term that found one. Without
            // results the selection is left alone.
            if (!results.isEmpty())
                m_state.setSelectedGlossaryEntry(results.first());
        }
    } catch (...) {
        // Only recorded here: the exception may arrive after the object was destroyed, so the
        // state must not be written before the check below.
        failure = errorDescription(std::current_exception());
    }
    if (!self)
        co_return;
    if (failure && m_state.isLatest(Request::analysis, run))
        m_state.setAnalysisError(*failure);
    // Not tied to the request number: a dropped run must also release the flag, or canStart would
    // keep refusing.
    m_state.setIsAnalyzing(false);
    m_state.endRequest(Request::analysis, run);
}

}  // namespace pvx

#include "moc_LatinTermFinder.cpp"
