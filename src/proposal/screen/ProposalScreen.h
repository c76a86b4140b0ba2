#pragma once

#include "activity/Activity.h"
#include "legalrefs/LegalJurisdiction.h"
#include "proposal/DocumentResponseType.h"
#include "proposal/LegalPositionMode.h"
#include "proposal/ProposalSchema.h"
#include "proposal/ProposalState.h"
#include "reader/ReaderModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

class QMimeData;

namespace pvx {

class AnalysisRun;
class LegalDatabaseService;
class LetterJurisdictionKeeper;
class PromptManager;
class ProposalIntake;

// The actions of the proposal screen and the links between its state and the main window's model.
// The widgets of the screen observe the state and call these functions; nothing here draws.
//
// - The activities: every operation made for the screen (its intake and analysis, and those its
//   tabs make: facts, letter, validity check, spell check) announces its activity here, so the
//   application can list them; the model's isProposalRunning is derived from those activities by
//   the application, not written here. An operation that goes takes its activity with it.
// - The analysis cache holds results of the current document text only: when the trimmed text
//   changes, the entries of other texts go, so a cache hit never puts one document's paragraphs
//   beside another document's kind, suggestions and letter parties.
// - A non-empty text the reading side hands over to the legal assistant (a scanned page, stored as
//   the model's proposalOriginalText) becomes the document's text, as pasted text does, at every
//   hand-over.
// - The document input (the open panel, drops), the detected-document card and its chooser, the
//   position and jurisdiction choice, the case notes and the presets.
// - The letter's jurisdiction stays among the selected ones while the letter editor is up
//   (LetterJurisdictionKeeper), whether or not a letter tab has been built.
//
// Main thread only. The state and the model must outlive the screen; tasks started here hold
// QPointers and stop when the state is gone.
class ProposalScreen : public QObject
{
    Q_OBJECT

public:
    ProposalScreen(ReaderModel &model, ProposalState &state, PromptManager &prompts,
                   const LegalDatabaseService &database, QObject *parent = nullptr);
    ~ProposalScreen() override;

    ProposalState &state() const { return *m_state; }
    // The services the screen's operations use; the views' own actions use the same.
    PromptManager &prompts() const { return m_prompts; }
    const LegalDatabaseService &database() const { return m_database; }
    ReaderModel &model() const { return *m_model; }
    ProposalIntake &intake() const { return *m_intake; }
    AnalysisRun &analysis() const { return *m_analysis; }

    // --- Activities -----------------------------------------------------------------------

    // The activities of the operations made for this screen that still exist, in the order they
    // were announced.
    QList<Activity *> activities() const;
    // An operation made for this screen announces its activity; one already known is ignored.
    void addActivity(Activity &activity);

    // --- Document tab ---------------------------------------------------------------------

    // The analyse button and the resume banner.
    void startAnalysis();
    // A drop on the document tab; false for a drop without items.
    bool handleDocumentDrop(const QMimeData *drop);

    // --- Case input form --------------------------------------------------------------------

    // The upload area: asks for one PDF, image or Word file and loads it. The file becomes the
    // document's file only once text was obtained from it (after recognition for scans and
    // images); a cancelled panel changes nothing.
    QCoro::Task<void> openDocumentPanel();
    void selectPosition(LegalPositionMode position);
    void toggleJurisdiction(LegalJurisdiction jurisdiction);
    // A drop on the case-history box; always taken.
    bool handleCaseBackgroundDrop(const QMimeData *drop);

    // The file kinds the open panel offers.
    static QStringList documentNameFilters();

    // --- Detected-document card and chooser --------------------------------------------------

    void closeSuggestionCard();
    void pickRecommendedResponse(DocumentResponseType type);
    void acceptSuggestion();
    void openResponseChooser();
    void closeResponseChooser();
    void pickResponseInChooser(DocumentResponseType type);
    void toggleChooserList();
    void confirmResponseChooser();

    // --- Case notes and presets ---------------------------------------------------------------

    void openCaseContext();
    void clearCaseContext();
    void finishCaseContext();
    void openSchemas();
    void openSaveSchema();
    void saveSchema();
    void cancelSaveSchema();
    void applySchema(const ProposalSchema &schema);
    void deleteSchema(const ProposalSchema &schema);
    void closeSchemas();
    // The count on the schema-list button: the stored presets, or none while the screen's copy of
    // the list is empty.
    int shownSchemaCount() const;

Q_SIGNALS:
    // A newly announced activity.
    void activityAdded(pvx::Activity *activity);

private:
    void pruneCache();

    PromptManager &m_prompts;
    const LegalDatabaseService &m_database;
    QPointer<ReaderModel> m_model;
    QPointer<ProposalState> m_state;
    std::unique_ptr<ProposalIntake> m_intake;
    std::unique_ptr<AnalysisRun> m_analysis;
    std::unique_ptr<LetterJurisdictionKeeper> m_letterJurisdiction;
    QString m_cachedTextHash;
    QList<QPointer<Activity>> m_activities;
};

}  // namespace pvx
