#pragma once

#include "activity/Activity.h"
#include "localization/UIStr.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/letter/ExtraReferenceVerdict.h"
#include "proposal/letter/LetterPrompt.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

namespace pvx {

class LegalDatabaseService;
class PromptManager;
class ProposalState;

// Drafts the reply letter from the finished analysis: judges the user's extra references, builds
// the prompts from the whole case, asks the engine the state's switch selects, cleans the reply and
// stores it as the letter body, then shows the letter tab. A failure keeps the earlier body and the
// current tab and shows "Levél generálási hiba: " with the reason; an empty reply counts as a
// failure, so an edited letter is never replaced by a blank one.
//
// The run works on the state it was made for and ends quietly when that state is destroyed while
// it waits. It cannot be cancelled. It writes isGeneratingLetter; its activity (activity(), a
// proposal process) runs exactly while that flag is up and ends with the error text on a failure.
class LetterGenerationRun : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxTokens = 8192;
    static inline const QString openAIModel = QStringLiteral("gpt-4o");
    static inline const QString errorPrefix = UIStr::label(UIStr::LabelKey::letterErrorPrefix, AppLanguage::hu);
    static inline const QString emptyReplyText = UIStr::label(UIStr::LabelKey::letterEmptyReply, AppLanguage::hu);

    LetterGenerationRun(ProposalState &state, const PromptManager &prompts, const LegalDatabaseService &database,
                        QObject *parent = nullptr);

    Activity &activity() { return m_activity; }

    // The generate button: takes the selected paragraphs in list order and, when there is at least
    // one, sets isGeneratingLetter and starts generateLetter on the main thread. Does nothing and
    // answers false without a selection.
    bool startLetterGeneration();

    // The whole run over the given paragraphs. Never throws; every failure ends in the state's
    // error message.
    QCoro::Task<void> generateLetter(QList<ExtractedLegalParagraph> paragraphs);

    // The steps, on the state as it is now.
    QCoro::Task<ExtraReferenceVerdictList> validateExtraReferences() const;
    void applyExtraReferenceMessages(const ExtraReferenceVerdictList &verdicts) const;
    LetterPrompt buildLetterPrompt(const QList<ExtractedLegalParagraph> &paragraphs,
                                   const ExtraReferenceVerdictList &verdicts) const;
    QString postProcessLetter(const QString &reply) const;

private:
    QPointer<ProposalState> m_state;
    const PromptManager &m_prompts;
    const LegalDatabaseService &m_database;
    Activity m_activity{WatchedProcess::proposal};
};

}  // namespace pvx
