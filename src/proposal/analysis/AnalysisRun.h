#pragma once

#include "activity/Activity.h"
#include "legalrefs/LegalCaseType.h"
#include "legalrefs/LegalJurisdiction.h"
#include "localization/UIStr.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/LegalAnalysisCheckpoint.h"
#include "proposal/LegalPositionMode.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace pvx {

class LegalDatabaseService;
class PromptManager;
class ProposalState;

// The legal analysis of the proposal screen's document: classification and parties, paragraph
// discovery, then for every paragraph its equivalents in the selected jurisdictions and its
// international rows, with a checkpoint after each paragraph so that a failed run can be resumed
// by the next start with the same input. The finished result is cached on the state under the
// input's key. Every status and error text is Hungarian.
//
// The run works on the case type and jurisdictions of the key it was started with, so a selection
// changed during the run never ends up cached or checkpointed under the old key. The position is
// read before every paragraph; when it no longer matches the key at the end, the result is shown
// but not cached.
//
// Its activity (activity(), a proposal process) runs exactly while isAnalyzing is up; an error
// shown on the screen ends it as a failure with that text. The run cannot be cancelled.
//
// Every outcome clears isAnalyzing; errors never escape the task. A destroyed state ends the task
// quietly. Main thread only; the services must outlive the run (the shared ones live for the whole
// program).
class AnalysisRun : public QObject
{
    Q_OBJECT

public:
    static inline const QString noTextMessage = UIStr::label(UIStr::LabelKey::analysisNoText, AppLanguage::hu);
    static inline const QString noJurisdictionMessage =
        UIStr::label(UIStr::LabelKey::analysisNoJurisdiction, AppLanguage::hu);
    static inline const QString noParagraphsMessage =
        UIStr::label(UIStr::LabelKey::analysisNoParagraphs, AppLanguage::hu);
    static inline const QString errorPrefix = UIStr::label(UIStr::LabelKey::analysisErrorPrefix, AppLanguage::hu);
    static inline const QString finishedStatus = UIStr::label(UIStr::LabelKey::analysisFinished, AppLanguage::hu);
    // How long the progress bar animates each step, and the run waits after it.
    static constexpr int progressAnimationMs = 300;

    AnalysisRun(ProposalState &state, const PromptManager &prompts, const LegalDatabaseService &database,
                QObject *parent = nullptr);

    // The pause after each AI reply of the matching (50 ms unless set).
    void setMatchingPause(std::chrono::milliseconds pause) { m_matchingPause = pause; }

    Activity &activity() { return m_activity; }

    // The analyse action: checks the text and the selection, answers from the cache when it can,
    // otherwise decides whether the checkpoint file continues this input and starts the run
    // without waiting for it. Ignored while a run is going on.
    void startAnalysis();

    // The input the key was built from, as it stood at the press.
    struct KeyInput
    {
        LegalCaseType caseType;
        LegalPositionMode position = LegalPositionMode::pro;
        QSet<LegalJurisdiction> jurisdictions;
    };

    // The run itself; started only by startAnalysis.
    QCoro::Task<void> runLegalAnalysis(bool resume, std::optional<LegalAnalysisCheckpoint> checkpoint, QString text,
                                       QString cacheKey, KeyInput input);

    // Sets the progress, then the status, and waits for the bar's animation.
    QCoro::Task<void> updateAnalysisProgress(QString status, double progress);
    // Clears the results of an earlier run and the extra references (the letter's jurisdiction and the
    // case history stay).
    void resetAnalysisState();
    // Publishes the result; cached under the key only when `cache` is true.
    void finishAnalysis(const QList<ExtractedLegalParagraph> &paragraphs, const QString &cacheKey, bool cache = true);
    void reportAnalysisError(const QString &description);

    // The selected jurisdictions in declaration order: the order of the status text and of the
    // matching, so of two targets sharing a database code the later one keeps its match.
    static QList<LegalJurisdiction> orderedJurisdictions(const QSet<LegalJurisdiction> &jurisdictions);

Q_SIGNALS:
    // A run started by startAnalysis has ended, whatever its outcome.
    void analysisEnded();

private:
    QPointer<ProposalState> m_state;
    const PromptManager &m_prompts;
    const LegalDatabaseService &m_database;
    std::chrono::milliseconds m_matchingPause;
    Activity m_activity{WatchedProcess::proposal};
};

}  // namespace pvx
