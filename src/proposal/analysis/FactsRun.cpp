/*
 * Runs the facts steps of a proposal: extracting facts from the main or an added document, a
 * second pass for evidence, and merging the results of several documents. Requests go through
 * askChat, which turns exceptions into values so that the busy flags can be taken down on failure
 * too. Results, flags and errors are written to ProposalState, which the screen and m_activity can
 * follow. State, prompt manager and run object are held as QPointers, and state has to be tested
 * again after each wait before it is used. Added documents are found by id each time, because the
 * list may change while a reply is pending.
 */
#include "proposal/analysis/FactsRun.h"

#include "backend/ChatClients.h"
#include "common/Error.h"
#include "common/Text.h"
#include "localization/UIStr.h"
#include "prompts/PromptManager.h"
#include "prompts/RemotePromptBundle.h"
#include "proposal/ProposalState.h"
#include "proposal/TenyallasResult.h"
#include "proposal/analysis/FactsPrompts.h"

#include <QLoggingCategory>

#include <exception>
#include <functional>
#include <utility>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcFactsDiag, "pvx.facts.diag")

const QString kDiag = QStringLiteral("🔍 [Tényállás DIAG] ");

// The outcome of one chat request: the reply text, or the failure's description.
struct ChatOutcome
{
    QString reply;
    // Set only when the request threw, in which case reply stays empty. Callers test this first,
    // since an empty reply without a failure is a different case.
    std::optional<QString> failure;
};

// One request on the route the engine switch selects; never throws.
QCoro::Task<ChatOutcome> askChat(bool useClaude, QString system, QString user, int maxTokens, QString model)
{
    ChatOutcome outcome;
    // The catch-all covers both the call and the wait. Callers depend on that: they have no try
    // block of their own, and an escaping exception would leave their busy flag up.
    try {
        // The model name matters only on the other route; callClaude takes none.
        if (useClaude) {
            auto request = callClaude(std::move(system), std::move(user), maxTokens);
            outcome.reply = co_await std::move(request);
        } else {
            auto request = callOpenAI(std::move(system), std::move(user), maxTokens, std::move(model));
            outcome.reply = co_await std::move(request);
        }
    } catch (...) {
        outcome.failure = errorDescription(std::current_exception());
    }
    co_return outcome;
}

// The facts system prompt of the case type from the bundle, or none (no bundle, no prompt, or no
// prompt manager at all).
std::optional<QString> bundleFactsSystemPrompt(const PromptManager *prompts, LegalCaseType caseType)
{
    return prompts ? prompts->tenyallasSystemPrompt(caseType) : std::nullopt;
}

// Index of the added document with that id, or -1.
qsizetype indexOfDocument(const ProposalState &state, const QUuid &id)
{
    const auto &docs = state.additionalDocs();
    for (qsizetype i = 0; i < docs.size(); ++i) {
        if (docs.at(i).id == id)
            return i;
    }
    return -1;
}

// Changes the added document with that id, when it is still in the list.
void updateDocument(ProposalState &state, const QUuid &id, const std::function<void(UploadedDoc &)> &change)
{
    // The id is looked up anew on each change, as an index from before a wait could point to
    // another document. A document removed in the meantime makes this a silent no-op.
    const qsizetype index = indexOfDocument(state, id);
    if (index < 0)
        return;
    // The list is copied, changed and given back through the setter, so references into the old
    // list must not be used after this call.
    auto docs = state.additionalDocs();
    change(docs[index]);
    state.setAdditionalDocs(docs);
}

QString lengthOrNil(const std::optional<QString> &value)
{
    return value ? QStringLiteral("%1 char").arg(text::length(*value)) : QStringLiteral("NIL");
}

void writeDiagnostics(const PromptManager *prompts, LegalCaseType caseType, const QString &systemPrompt,
                      qsizetype lengthBefore, qsizetype lengthSent)
{
    // Written before the request goes out, to show which prompt sources were in effect. Of the
    // document only the two lengths are logged, while the system prompt appears with its first 150
    // characters.
    const bool hasTemplate = prompts && prompts->tenyallasUserTemplate().has_value();
    const auto *bundle = prompts && prompts->activeBundle() ? &*prompts->activeBundle() : nullptr;
    const auto baseSystem = prompts ? prompts->tenyallasBaseSystem() : std::nullopt;
    const auto layer = prompts ? prompts->caseTypeLayer(caseType) : std::nullopt;

    qCInfo(lcFactsDiag).noquote() << kDiag + QStringLiteral("USER prompt forrása: ")
            + (hasTemplate ? QStringLiteral("REMOTE sablon") : QStringLiteral("beépített hardkódolt"));
    qCInfo(lcFactsDiag).noquote() << kDiag + QStringLiteral("activeBundle verzió: ")
            + (bundle ? QString::number(bundle->bundleVersion) : QStringLiteral("NIL — nincs betöltött bundle!"));
    qCInfo(lcFactsDiag).noquote() << kDiag + QStringLiteral("tenyallasBaseSystem: ") + lengthOrNil(baseSystem);
    qCInfo(lcFactsDiag).noquote() << kDiag + QStringLiteral("caseTypeLayer (") + PromptManager::caseTypeKey(caseType)
            + QStringLiteral("): ") + lengthOrNil(layer);
    qCInfo(lcFactsDiag).noquote() << kDiag
            + QStringLiteral("systemPrompt TELJES: %1 char | Első 150: ").arg(text::length(systemPrompt))
            + text::prefix(systemPrompt, 150);
    qCInfo(lcFactsDiag).noquote() << kDiag
            + QStringLiteral("Dokumentum: %1 → truncated: %2 char").arg(lengthBefore).arg(lengthSent);
}

// The evidence pass; the state and prompt manager are read when it starts.
QCoro::Task<std::optional<QStringList>> runEvidence(QPointer<ProposalState> state, QPointer<PromptManager> prompts,
                                                    QString text, QString sourceName)
{
    if (!state)
        co_return std::nullopt;
    const auto userTemplate = prompts ? prompts->bizonyitekokUserTemplate() : std::nullopt;
    // An empty template counts as none and gives way to the built-in request. The system prompt
    // below is treated differently: value_or replaces it only when it is absent, so an empty one
    // is sent.
    const QString user = userTemplate && !userTemplate->isEmpty() ? facts::fillTemplate(*userTemplate, sourceName, text)
                                                                  : facts::evidencePrompt() + text;
    // A bundle prompt for the case type serves both the extraction and this pass; only the
    // built-in fallback texts differ.
    const QString system =
        bundleFactsSystemPrompt(prompts, state->selectedCaseType()).value_or(facts::builtInEvidenceSystemPrompt());
    auto asking = askChat(state->useClaudeAI(), system, user, facts::evidenceMaxTokens, facts::extractionModel());
    const ChatOutcome outcome = co_await std::move(asking);
    if (outcome.failure)
        co_return std::nullopt;
    const auto decoded = TenyallasResult::decode(extractJSONObject(outcome.reply).toUtf8());
    // An unreadable reply and an empty evidence list both end as no result, so this pass can never
    // wipe out evidence the caller already has.
    if (!decoded || decoded->bizonyitekok.isEmpty())
        co_return std::nullopt;
    co_return decoded->bizonyitekok;
}

}  // namespace

FactsRun::FactsRun(ProposalState &state, PromptManager &prompts, QObject *parent)
    : QObject(parent), m_state(&state), m_prompts(&prompts)
{
    // The two flags share one indicator: the predicate is true while either is set and turns false
    // once the state is gone.
    m_activity.followBusy(
        &state, [this] { return m_state && (m_state->isExtractingTenyallas() || m_state->isMergingTenyallas()); },
        {&ProposalState::isExtractingTenyallasChanged, &ProposalState::isMergingTenyallasChanged});
}

QString FactsRun::emptyReplyReason()
{
    // The language is fixed to Hungarian because the reason is appended to Hungarian prefixes such
    // as the one from extractionErrorPrefix.
    return UIStr::label(UIStr::LabelKey::factsEmptyReply, AppLanguage::hu);
}

QString FactsRun::cutOffReplyReason()
{
    return UIStr::label(UIStr::LabelKey::factsCutOffReply, AppLanguage::hu);
}

QCoro::Task<void> FactsRun::extractTenyallas(std::optional<QUuid> documentId)
{
    // Only these locals are used from here on: the run object may be gone after a wait.
    const QPointer<ProposalState> state = m_state;
    const QPointer<PromptManager> prompts = m_prompts;
    const QPointer<FactsRun> self(this);
    if (!state)
        co_return;

    QString documentText;
    QString sourceName;
    if (!documentId) {
        // The main document is sent trimmed, whereas an added document is trimmed only for the
        // emptiness test and sent as stored. In both branches the busy flag goes up after the
        // early returns, so a run that never starts leaves no flag behind.
        documentText = text::trimmed(state->documentText());
        if (documentText.isEmpty())
            co_return;
        state->setIsExtractingTenyallas(true);
        const QUrl url = state->uploadedFileURL();
        sourceName = url.isEmpty() ? facts::mainDocumentSourceName() : url.fileName();
    } else {
        const qsizetype index = indexOfDocument(*state, *documentId);
        if (index < 0)
            co_return;
        const UploadedDoc &doc = state->additionalDocs().at(index);
        if (text::trimmed(doc.text).isEmpty())
            co_return;
        // Text and name are copied out before updateDocument replaces the list, since doc refers
        // to an element of the old one.
        documentText = doc.text;
        sourceName = doc.filename;
        updateDocument(*state, *documentId, [](UploadedDoc &entry) { entry.isExtracting = true; });
    }

    const qsizetype lengthBefore = text::length(documentText);
    // A text of exactly 300000 characters goes out whole; one of 300001 is cut to 300000 and gets
    // the note, so the sent text can be slightly longer than the limit.
    const QString sent =
        lengthBefore > facts::cutLimit ? text::prefix(documentText, facts::cutLimit) + facts::cutNote() : documentText;

    const auto userTemplate = prompts ? prompts->tenyallasUserTemplate() : std::nullopt;
    const QString user = userTemplate && !userTemplate->isEmpty() ? facts::fillTemplate(*userTemplate, sourceName, sent)
                                                                  : facts::builtInExtractionPrompt(sourceName, sent);
    const LegalCaseType caseType = state->selectedCaseType();
    const QString system = bundleFactsSystemPrompt(prompts, caseType).value_or(facts::builtInExtractionSystemPrompt());

    writeDiagnostics(prompts, caseType, system, lengthBefore, text::length(sent));

    // Ends the run without a result: the main document gets the error text, an added document
    // only loses its busy flag.
    const auto fail = [&state, &self, &documentId](const QString &reason) {
        // Dereferences state without a test, so the caller must have checked it after its last
        // wait. The run object may already be gone and is tested here. The failure is reported to
        // m_activity before the busy flag it follows goes down; mergeTenyallas keeps the same
        // order.
        if (!documentId) {
            const QString error = facts::extractionErrorPrefix() + reason;
            if (self)
                self->m_activity.fail(error);
            state->setIsExtractingTenyallas(false);
            state->setErrorMessage(error);
        } else {
            updateDocument(*state, *documentId, [](UploadedDoc &entry) { entry.isExtracting = false; });
        }
    };
    const auto store = [&state, &documentId](const TenyallasResult &result, bool clearMerged) {
        // Removing the merged text applies to a main document whose reply was decoded, because
        // that text was built from the previous result. The fallback record passes false and
        // leaves it standing.
        if (!documentId) {
            state->setTenyallasResult(result);
            state->setIsExtractingTenyallas(false);
            if (clearMerged)
                state->setMergedTenyallas(QString());
        } else {
            updateDocument(*state, *documentId, [&result](UploadedDoc &entry) {
                entry.tenyallas = result;
                entry.isExtracting = false;
            });
        }
    };

    // The engine switch is read here and again when the evidence pass starts, so changing it in
    // between sends the two requests on different routes.
    auto asking = askChat(state->useClaudeAI(), system, user, facts::extractionMaxTokens, facts::extractionModel());
    const ChatOutcome outcome = co_await std::move(asking);
    if (!state)
        co_return;
    if (outcome.failure) {
        fail(*outcome.failure);
        co_return;
    }
    // A reply of nothing but blanks is stopped here; otherwise it would fail to decode, not start
    // with a brace and be stored as a fallback record.
    if (text::trimmed(outcome.reply).isEmpty()) {
        fail(emptyReplyReason());
        co_return;
    }

    const QString cleaned = extractJSONObject(outcome.reply);
    std::optional<TenyallasResult> decoded = TenyallasResult::decode(cleaned.toUtf8());
    if (!decoded) {
        // Text that opens an object but cannot be decoded is reported as a cut-off reply. Anything
        // else is taken as plain prose, whose first 800 characters become the single fact point,
        // so the answer is not lost.
        if (cleaned.startsWith(QLatin1Char('{'))) {
            fail(cutOffReplyReason());
            co_return;
        }
        TenyallasResult fallback;
        fallback.tenyallasPontok = QStringList{text::prefix(outcome.reply, facts::fallbackExcerptLength)};
        fallback.forras = sourceName;
        // This path ends without an evidence pass; the result is stored at once and the busy flag
        // drops.
        store(fallback, false);
        co_return;
    }

    // The busy flag stays up during this second request and the decoded facts are not stored yet.
    // The pass gets the same cut text as the first one.
    auto evidencePass = runEvidence(state, prompts, sent, sourceName);
    const std::optional<QStringList> evidence = co_await std::move(evidencePass);
    if (!state)
        co_return;
    // The second list replaces the first instead of adding to it. With two items from the
    // extraction and five from this pass, five are stored; if the pass fails or finds none, the
    // two remain.
    if (evidence)
        decoded->bizonyitekok = *evidence;
    store(*decoded, true);
}

QCoro::Task<void> FactsRun::mainTenyallasTask()
{
    // No document id means the main document.
    auto extracting = extractTenyallas(std::nullopt);
    co_await std::move(extracting);
}

QCoro::Task<std::optional<QStringList>> FactsRun::extractEvidence(QString text, QString sourceName)
{
    // No result means a failed request, an unreadable reply or an empty list; the caller cannot
    // tell these apart. Nothing is written to the state here.
    auto evidencePass = runEvidence(m_state, m_prompts, std::move(text), std::move(sourceName));
    co_return co_await std::move(evidencePass);
}

QCoro::Task<void> FactsRun::mergeTenyallas()
{
    const QPointer<ProposalState> state = m_state;
    const QPointer<PromptManager> prompts = m_prompts;
    const QPointer<FactsRun> self(this);
    if (!state || !state->tenyallasResult())
        co_return;
    // The main result comes first and the added ones follow in list order, which is also the order
    // of the texts in the request. Documents without a result are skipped.
    QList<TenyallasResult> results{*state->tenyallasResult()};
    for (const UploadedDoc &doc : state->additionalDocs()) {
        if (doc.tenyallas)
            results.append(*doc.tenyallas);
    }
    // With a single result there is nothing to merge. Returning before the busy flag is set leaves
    // the state untouched, including an earlier merged text.
    if (results.size() < 2)
        co_return;

    state->setIsMergingTenyallas(true);
    QStringList texts;
    // A non-empty editedSummaryOverride takes the place of the generated summary, so the merge
    // works from the overriding wording.
    for (const TenyallasResult &result : std::as_const(results))
        texts.append(result.editedSummaryOverride.isEmpty() ? result.summaryText() : result.editedSummaryOverride);
    const QString user = facts::mergeUserPromptHead() + texts.join(facts::mergeSeparator());
    const QString system =
        (prompts ? prompts->mergeTenyallasSystemPrompt() : std::nullopt).value_or(facts::builtInMergeSystemPrompt());

    auto asking = askChat(state->useClaudeAI(), system, user, facts::mergeMaxTokens, facts::mergeModel());
    const ChatOutcome outcome = co_await std::move(asking);
    if (!state)
        co_return;
    if (outcome.failure) {
        // A failure leaves the earlier merged text in place and sets only the error.
        state->setErrorMessage(facts::mergeErrorPrefix() + *outcome.failure);
        if (self)
            self->m_activity.fail(facts::mergeErrorPrefix() + *outcome.failure);
    } else {
        state->setMergedTenyallas(text::trimmed(outcome.reply));
    }
    // Reached on success and failure alike, because askChat returns errors as values.
    state->setIsMergingTenyallas(false);
}

QCoro::Task<void> FactsRun::mergeTenyallasTask()
{
    auto merging = mergeTenyallas();
    co_await std::move(merging);
}

}  // namespace pvx

#include "moc_FactsRun.cpp"
