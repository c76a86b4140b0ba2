#pragma once

#include "activity/Activity.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <optional>

namespace pvx {

class PromptManager;
class ProposalState;

// The facts steps of the proposal screen: the reconstruction of a case's facts from the main
// document or from one added document (with the evidence pass that refines the evidence list),
// and the merge of the results of several documents into one text. Each step writes its outcome
// into the state and never throws.
//
// The tasks hold the state and the prompt manager by QPointer and check them after every wait: a
// state destroyed during a request ends the task without a trace. An added document is looked up
// by its id again after every wait; when it was removed meanwhile, the outcome is dropped. The run
// object itself may go away while its tasks wait.
//
// A facts reply that is empty, or that looks like a JSON object but does not decode (a reply cut
// off at the token limit), ends the run as a failure instead of being stored: the main document
// keeps its earlier result and merged text and gets the error text, an added document keeps its
// result and only loses its busy flag. A reply in prose is stored as a record whose one
// undisputed fact is the first 800 characters of the reply.
//
// Its activity (activity(), a proposal process) runs while the main document's facts are extracted
// or merged; the error text of either ends it as a failure. It cannot be cancelled.
//
// Every facts extraction writes six "🔍 [Tényállás DIAG] " lines to the pvx.facts.diag logging
// category. Main thread.
class FactsRun : public QObject
{
    Q_OBJECT

public:
    FactsRun(ProposalState &state, PromptManager &prompts, QObject *parent = nullptr);

    Activity &activity() { return m_activity; }

    // The facts of one document: the main document without an id, else the entry of additionalDocs
    // with that id. Nothing happens when the document's text is blank or the entry is missing.
    QCoro::Task<void> extractTenyallas(std::optional<QUuid> documentId = std::nullopt);
    // The body of the facts run button's task: the main document's extraction.
    QCoro::Task<void> mainTenyallasTask();

    // The evidence pass over the text as the facts request sent it: the evidence lines of the
    // reply, or none when the request failed, the reply is not an object or its list is empty.
    QCoro::Task<std::optional<QStringList>> extractEvidence(QString text, QString sourceName);

    // Joins the main document's facts and those of every added document that has some into one
    // text (mergedTenyallas). Nothing happens without a main result or without any added result.
    QCoro::Task<void> mergeTenyallas();
    // The body of the merge button's task.
    QCoro::Task<void> mergeTenyallasTask();

    // The two texts of a failed extraction that the request itself did not fail (after the
    // error prefix).
    static QString emptyReplyReason();
    static QString cutOffReplyReason();

private:
    QPointer<ProposalState> m_state;
    QPointer<PromptManager> m_prompts;
    Activity m_activity{WatchedProcess::proposal};
};

}  // namespace pvx
