/*
 * Runs the legal analysis of the state's document as a coroutine and writes progress and results
 * into the shared ProposalState. startAnalysis checks the input, answers from the cache if it can,
 * and otherwise starts runLegalAnalysis. That either resumes from a checkpoint or classifies the
 * document, reads its metadata and collects paragraphs, then matches them one by one and saves a
 * checkpoint after each. It ends in finishAnalysis, in reportAnalysisError or in an early exit.
 * Run and state can both be destroyed while it is suspended, so it calls gone() after each
 * co_await.
 */
#include "proposal/analysis/AnalysisRun.h"

#include "common/Animations.h"
#include "common/Error.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "localization/UIStr.h"
#include "prompts/PromptManager.h"
#include "proposal/AnalysisCacheKey.h"
#include "proposal/JurisdictionTexts.h"
#include "proposal/ProposalState.h"
#include "proposal/ResponseSuggestions.h"
#include "proposal/analysis/CrossJurisdictionMatching.h"
#include "proposal/analysis/DocumentClassification.h"
#include "proposal/analysis/DocumentMetadata.h"
#include "proposal/analysis/ParagraphDiscovery.h"

#include <QCoro/QCoroTimer>

#include <exception>
#include <utility>

namespace pvx {

namespace {

// Progress of the paragraph loop: 0.3 before the first paragraph up to 0.95 after the last.
double loopProgress(qsizetype done, qsizetype count)
{
    // With 2 of 4 paragraphs done this gives 0.3 + 0.65 * 0.5 = 0.625. A count of 0 is replaced by
    // 1 to avoid dividing by zero.
    return 0.3 + 0.65 * double(done) / double(count == 0 ? 1 : count);
}

QString searchStatus(qsizetype index, qsizetype count, const QList<LegalJurisdiction> &jurisdictions)
{
    QStringList codes;
    for (const LegalJurisdiction jurisdiction : jurisdictions)
        codes.append(jurisdictionCode(jurisdiction));
    // The index counts from 0 and is shown from 1. The three texts go in with a single arg call,
    // so a percent sign in one of them is not taken for a placeholder.
    return UIStr::label(UIStr::LabelKey::analysisSearchProgress, AppLanguage::hu)
        .arg(QString::number(index + 1), QString::number(count), codes.join(QStringLiteral(", ")));
}

}  // namespace

AnalysisRun::AnalysisRun(ProposalState &state, const PromptManager &prompts, const LegalDatabaseService &database,
                         QObject *parent)
    : QObject(parent), m_state(&state), m_prompts(prompts), m_database(database), m_matchingPause(matchingPause)
{
    // The callback can be asked after the state is gone, hence the test of m_state before the
    // call.
    m_activity.followBusy(&state, [this] { return m_state && m_state->isAnalyzing(); },
                          {&ProposalState::isAnalyzingChanged});
}

// A QSet has no stable iteration order. Walking all cases and keeping the selected ones gives the
// same order on each run, for the matching as well as for the status text.
QList<LegalJurisdiction> AnalysisRun::orderedJurisdictions(const QSet<LegalJurisdiction> &jurisdictions)
{
    QList<LegalJurisdiction> ordered;
    for (const LegalJurisdiction jurisdiction : allCases<LegalJurisdiction>())
        if (jurisdictions.contains(jurisdiction))
            ordered.append(jurisdiction);
    return ordered;
}

// Checks and cache lookup run synchronously; only the real analysis becomes a task. A cache hit
// sets the paragraphs and the complete flag at once, without setting isAnalyzing or emitting
// analysisEnded.
void AnalysisRun::startAnalysis()
{
    // One run at a time: a second one would write the same paragraphs and checkpoint file.
    if (!m_state || m_state->isAnalyzing())
        return;
    ProposalState &state = *m_state;
    const QString text = text::trimmed(state.documentText());
    if (text.isEmpty()) {
        state.setErrorMessage(noTextMessage);
        return;
    }
    if (state.selectedJurisdictions().isEmpty()) {
        state.setErrorMessage(noJurisdictionMessage);
        return;
    }
    // A snapshot of the input. The cache key is made from it, and the run takes case type and
    // target jurisdictions from it, so changing the selection meanwhile does not alter what is
    // searched.
    const KeyInput input{state.selectedCaseType(), state.positionMode(), state.selectedJurisdictions()};
    const QString key = analysisCacheKey(text, input.caseType, input.position, input.jurisdictions);
    const auto cached = state.analysisCache().constFind(key);
    if (cached != state.analysisCache().constEnd()) {
        state.setExtractedParagraphs(*cached);
        state.setAnalysisComplete(true);
        return;
    }
    std::optional<LegalAnalysisCheckpoint> checkpoint = LegalAnalysisCheckpoint::read(state.checkpointPath());
    // A checkpoint counts only if it accepts the current key; otherwise the run starts afresh.
    const bool resume = checkpoint && checkpoint->canResume(key);
    // Set before the task is started, so a second call returns at the check above.
    state.setIsAnalyzing(true);
    state.setAnalysisProgress(0);
    state.setErrorMessage(std::nullopt);
    if (!resume)
        state.setExtractedParagraphs({});
    // The task can outlive this object, so it holds a QPointer and tests it both before the run
    // and before emitting. Checkpoint, text, key and input are captured by value because the
    // locals here end with this function.
    startTask([self = QPointer<AnalysisRun>(this), resume, checkpoint = std::move(checkpoint), text, key,
               input]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> running = self->runLegalAnalysis(resume, checkpoint, text, key, input);
        co_await std::move(running);
        if (self)
            Q_EMIT self->analysisEnded();
    });
}

// Publishes the status first and then pauses for the animation time. The status is taken by value
// so that it lives in the coroutine's own frame. No member is used after the pause, but the caller
// must check again that run and state still exist.
QCoro::Task<void> AnalysisRun::updateAnalysisProgress(QString status, double progress)
{
    if (m_state) {
        m_state->setAnalysisProgress(progress);
        m_state->setAnalysisStatus(status);
    }
    QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(Animations::duration(progressAnimationMs)));
    co_await std::move(pause);
}

// Clears what an earlier analysis left behind. Only a fresh run calls it; a resumed run restores
// its values from the checkpoint instead.
void AnalysisRun::resetAnalysisState()
{
    if (!m_state)
        return;
    ProposalState &state = *m_state;
    ProposalLetterDocument letter = state.letterDocument();
    letter.senderName.clear();
    letter.senderAddress.clear();
    letter.senderContact.clear();
    letter.recipientName.clear();
    letter.recipientAddress.clear();
    letter.referenceNumber.clear();
    letter.subject.clear();
    state.setLetterDocument(letter);
    state.setExtractedParagraphs({});
    letter.bodyText.clear();
    // letter is a local copy, so this writes the whole letter again, now without body text, and
    // overrides whatever happened to the state's letter since the first write.
    state.setLetterDocument(letter);
    state.setAnalysisComplete(false);
    state.setErrorMessage(std::nullopt);
    // Leaves one blank entry, not an empty list.
    state.setUserExtraReferences({QString()});
    state.setExtraRefValidationMessages({});
    // The case history is input the user gave for this very analysis (typed above the analyse
    // button or dropped with its file name); a fresh run keeps it.
}

// Publishes a successful result: paragraphs first, then the complete flag, then the reply
// suggestions that follow from the detected kind. The cache argument decides whether the result
// may answer later runs with the same key.
void AnalysisRun::finishAnalysis(const QList<ExtractedLegalParagraph> &paragraphs, const QString &cacheKey, bool cache)
{
    if (!m_state)
        return;
    ProposalState &state = *m_state;
    state.setExtractedParagraphs(paragraphs);
    if (cache) {
        // The cache is copied, extended and set back as a whole, so the change passes through the
        // state's setter.
        ProposalState::AnalysisCache entries = state.analysisCache();
        entries.insert(cacheKey, paragraphs);
        state.setAnalysisCache(entries);
    }
    state.setAnalysisComplete(true);
    state.setIsAnalyzing(false);
    state.setResumeCheckpoint(std::nullopt);
    ProposalLetterDocument letter = state.letterDocument();
    letter.jurisdiction = state.detectedJurisdiction();
    state.setLetterDocument(letter);
    const QList<DocumentResponseType> suggestions =
        suggestedResponses(state.detectedIratType(), state.selectedCaseType(), state.positionMode());
    state.setSuggestedResponses(suggestions);
    // The first suggestion becomes the selected response, but it stays unconfirmed until
    // suggestionConfirmed is set elsewhere.
    if (!suggestions.isEmpty())
        state.setSelectedResponse(suggestions.first());
    state.setShowSuggestionBanner(!suggestions.isEmpty());
    state.setSuggestionConfirmed(false);
    state.setActiveTab(ProposalState::ProposalTab::paragraphs);
}

void AnalysisRun::reportAnalysisError(const QString &description)
{
    if (!m_state)
        return;
    m_state->setErrorMessage(errorPrefix + description);
    // m_activity follows isAnalyzing, so it receives the failure while the run still counts as
    // busy. The exit for no paragraphs keeps the same order.
    m_activity.fail(errorPrefix + description);
    m_state->setIsAnalyzing(false);
}

// The parameters are taken by value because the coroutine frame must own them across suspensions.
QCoro::Task<void> AnalysisRun::runLegalAnalysis(bool resume, std::optional<LegalAnalysisCheckpoint> checkpoint,
                                                QString text, QString cacheKey, KeyInput input)
{
    // Both pointers live in the coroutine frame, so they can be tested even after this object is
    // destroyed. Members such as m_prompts may be used only after gone() has returned false.
    const QPointer<AnalysisRun> self(this);
    const QPointer<ProposalState> state = m_state;
    // After every suspension: a destroyed state ends the task quietly; a destroyed run leaves the
    // state idle.
    const auto gone = [&] {
        if (self && state)
            return false;
        if (state)
            state->setIsAnalyzing(false);
        return true;
    };
    if (gone())
        co_return;

    // The handler below only stores the exception. Reporting uses members, so it waits until
    // gone() has been checked.
    std::exception_ptr failure;
    try {
        ProposalDocumentType docType = ProposalDocumentType::unknown;
        LegalJurisdiction jurisdiction = LegalJurisdiction::hungary;
        DocumentIratType kind = DocumentIratType::egyeb;
        QList<ExtractedLegalParagraph> paragraphs;
        qsizetype start = 0;

        if (resume && checkpoint) {
            // A stored raw value that matches no case falls back to unknown or egyeb, so it does
            // not stop the resume.
            docType =
                fromRaw<ProposalDocumentType>(checkpoint->detectedDocType).value_or(ProposalDocumentType::unknown);
            kind = fromRaw<DocumentIratType>(checkpoint->detectedIratType).value_or(DocumentIratType::egyeb);
            jurisdiction = checkpoint->detectedJurisdiction;
            state->restoreFromCheckpoint(docType, jurisdiction, kind, *checkpoint);
            paragraphs = checkpoint->paragraphs;
            // The index of the first paragraph not yet matched. With 10 paragraphs and fromIndex
            // 4, items 0 to 3 keep their saved matches and progress starts at 0.3 + 0.65 * 0.4 =
            // 0.56.
            start = checkpoint->fromIndex;
            QCoro::Task<void> progress = updateAnalysisProgress(
                UIStr::label(UIStr::LabelKey::analysisResuming, AppLanguage::hu).arg(start).arg(paragraphs.size()),
                loopProgress(start, paragraphs.size()));
            co_await std::move(progress);
            if (gone())
                co_return;
        } else {
            resetAnalysisState();
            QCoro::Task<void> progress =
                updateAnalysisProgress(UIStr::label(UIStr::LabelKey::analysisIdentifyingType, AppLanguage::hu), 0.1);
            co_await std::move(progress);
            if (gone())
                co_return;
            QCoro::Task<DocumentClassification> classifying = classifyDocument(text, m_prompts);
            const DocumentClassification classification = co_await std::move(classifying);
            if (gone())
                co_return;
            docType = classification.documentType;
            jurisdiction = classification.jurisdiction;
            kind = classification.kind;
            // The detected values go into the state as well as the locals: finishAnalysis reads
            // jurisdiction and kind from the state, while the checkpoints are filled from the
            // locals.
            state->setDetectedDocType(docType);
            state->setDetectedJurisdiction(jurisdiction);
            state->setDetectedIratType(kind);

            progress =
                updateAnalysisProgress(UIStr::label(UIStr::LabelKey::analysisExtractingData, AppLanguage::hu), 0.15);
            co_await std::move(progress);
            if (gone())
                co_return;
            QCoro::Task<DocumentMetadata> reading = extractDocumentMetadata(text, m_prompts);
            const DocumentMetadata metadata = co_await std::move(reading);
            if (gone())
                co_return;
            applyMetadataToLetter(*state, metadata);

            progress = updateAnalysisProgress(
                UIStr::label(UIStr::LabelKey::analysisExtractingReferences, AppLanguage::hu), 0.25);
            co_await std::move(progress);
            if (gone())
                co_return;
            QCoro::Task<QList<ExtractedLegalParagraph>> explicitSearch =
                extractExplicitParagraphs(state, text, jurisdiction, m_database);
            paragraphs = co_await std::move(explicitSearch);
            if (gone())
                co_return;
            // The search by case type is only a fallback for a document in which no explicit
            // reference was found.
            if (paragraphs.isEmpty()) {
                progress =
                    updateAnalysisProgress(UIStr::label(UIStr::LabelKey::analysisContentSearch, AppLanguage::hu), 0.35);
                co_await std::move(progress);
                if (gone())
                    co_return;
                QCoro::Task<QList<ExtractedLegalParagraph>> caseTypeSearch =
                    searchByCaseType(state, input.caseType, jurisdiction, {}, m_prompts, m_database);
                paragraphs = co_await std::move(caseTypeSearch);
                if (gone())
                    co_return;
            }
            // An ordinary end, not an exception, so the error and the idle flag must be set here.
            // No checkpoint has been saved by this run yet.
            if (paragraphs.isEmpty()) {
                state->setErrorMessage(noParagraphsMessage);
                m_activity.fail(noParagraphsMessage);
                state->setIsAnalyzing(false);
                co_return;
            }
        }

        const QList<LegalJurisdiction> targets = orderedJurisdictions(input.jurisdictions);
        const qsizetype count = paragraphs.size();
        // Once false, this stays false: switching the position for one paragraph and back again
        // still keeps the result out of the cache.
        bool positionKept = true;
        // A checkpoint saved after the last paragraph has start equal to count; the loop is then
        // skipped and the run goes straight to finishing.
        if (start < count) {
            QCoro::Task<void> progress =
                updateAnalysisProgress(searchStatus(start, count, targets), loopProgress(start, count));
            co_await std::move(progress);
            if (gone())
                co_return;
        }
        for (qsizetype i = start; i < count; ++i) {
            const LegalPositionMode position = state->positionMode();
            positionKept = positionKept && position == input.position;
            QCoro::Task<JurisdictionMatches> matching =
                matchAcrossJurisdictions(paragraphs[i], targets, position, m_prompts, m_database, m_matchingPause);
            JurisdictionMatches matches = co_await std::move(matching);
            if (gone())
                co_return;
            // This replaces the paragraph's whole map, so the "INT" entry has to be inserted
            // afterwards or it would be lost.
            paragraphs[i].matchesByJurisdiction = std::move(matches);
            const QList<JurisdictionMatch> international = internationalMatches(paragraphs[i], m_database);
            if (!international.isEmpty())
                paragraphs[i].matchesByJurisdiction.insert(QStringLiteral("INT"), international);

            LegalAnalysisCheckpoint saved;
            saved.cacheKey = cacheKey;
            saved.fromIndex = int(i + 1);
            saved.totalCount = int(count);
            // The full list is saved, including paragraphs still without matches, because a
            // resumed run does not search for them again. After i = 2 of 5 the checkpoint holds 5
            // paragraphs with fromIndex 3, while the state shows the first 3.
            saved.paragraphs = paragraphs;
            saved.detectedDocType = toRaw(docType);
            saved.detectedJurisdiction = jurisdiction;
            saved.detectedIratType = toRaw(kind);
            const ProposalLetterDocument &letter = state->letterDocument();
            saved.senderName = letter.senderName;
            saved.senderAddress = letter.senderAddress;
            saved.recipientName = letter.recipientName;
            saved.recipientAddress = letter.recipientAddress;
            saved.referenceNumber = letter.referenceNumber;
            saved.subject = letter.subject;
            saved.documentText = text;
            // A checkpoint that cannot be written only costs the resume; the run goes on.
            saved.save(state->checkpointPath());
            state->setExtractedParagraphs(paragraphs.first(i + 1));
            state->setResumeCheckpoint(saved);

            // Skipped after the last paragraph, where the status would announce number 6 of 5.
            if (i + 1 < count) {
                QCoro::Task<void> progress =
                    updateAnalysisProgress(searchStatus(i + 1, count, targets), loopProgress(i + 1, count));
                co_await std::move(progress);
                if (gone())
                    co_return;
            }
        }

        QCoro::Task<void> progress = updateAnalysisProgress(finishedStatus, 1.0);
        co_await std::move(progress);
        if (gone())
            co_return;
        // Deleted only once all paragraphs are matched and the last pause is over. A run that ends
        // earlier, by exception or destruction, leaves its last saved checkpoint for a later start
        // with the same key.
        LegalAnalysisCheckpoint::deleteCheckpointFile(state->checkpointPath());
        // The position is read per paragraph; a result made with another position than the key's
        // would answer the wrong input from the cache.
        finishAnalysis(paragraphs, cacheKey, positionKept && state->positionMode() == input.position);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (gone())
        co_return;
    reportAnalysisError(errorDescription(failure));
}

}  // namespace pvx

#include "moc_AnalysisRun.cpp"
