#pragma once

#include "crossref/UCCCrossRefViewState.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

namespace pvx {

class LegalDatabaseService;
class PromptManager;

// The glossary browser's AI analysis: sends a pasted legal text to the backend's "legal" chat route,
// which names the Latin terms that apply, and looks each term up in the glossary. Writes the
// analysis fields of the window's state; main thread only.
//
// A run is a request of the state (Request::analysis): Clear and the window's mode switch drop it,
// so a run that ends afterwards writes neither its terms, results and error nor the selection into
// the emptied pane. It still turns isAnalyzing off, which keeps the Analyze button disabled until
// the exchange under way has ended.
class LatinTermFinder : public QObject
{
    Q_OBJECT

public:
    static inline const QString errorDomain = QStringLiteral("CorpusIuris");
    static constexpr int requestFailedCode = 0;
    static constexpr int invalidReplyCode = 1;
    static inline const QString model = QStringLiteral("gpt-4o");
    static constexpr int maxTokens = 300;
    static constexpr int entriesPerTerm = 2;
    static inline const QString backendPath = QStringLiteral("legal");
    static constexpr std::chrono::milliseconds defaultTimeout{60'000};

    // `prompts` may be null (no bundle: the built-in prompt is sent).
    LatinTermFinder(UCCCrossRefViewState &state, const LegalDatabaseService &database, const PromptManager *prompts,
                    QObject *parent = nullptr);

    // Tests shorten the wait for the reply.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // Whether the Analyze button may start a run: a non-blank input and no run under way.
    static bool canStart(const UCCCrossRefViewState &state);
    void startLatinAnalysis();
    void clearLatinAnalysis();
    QCoro::Task<void> analyzeLatinTerms(QString text);

    static QString builtInSystemPrompt();
    // The request body: {"model", "max_tokens", "messages": [system, user]}, compact.
    static QByteArray requestBody(const QString &systemPrompt, const QString &text);
    // The reply's content cut at every ",", each piece trimmed, empty pieces dropped.
    static QStringList splitTerms(const QString &content);
    // User-perceived characters, nothing trimmed.
    static int characterCount(const QString &text);
    // Blanks, tabs and line breaks off both ends.
    static QString trimmedInput(const QString &text);

private:
    // The analysis as the run `run` of Request::analysis, which it ends.
    QCoro::Task<void> analyze(QString text, quint64 run);
    // The AI's terms for `text` (throws the backend's errors or a CorpusIuris error).
    QCoro::Task<QStringList> askForTerms(QString text) const;

    UCCCrossRefViewState &m_state;
    const LegalDatabaseService &m_database;
    const PromptManager *m_prompts;
    std::chrono::milliseconds m_timeout = defaultTimeout;
};

}  // namespace pvx
