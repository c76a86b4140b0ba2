/*
 * Fills the activity list in a fixed sequence, which becomes its row order: the pipeline's
 * operations, the proposal screen's present ones, then the updater. Activities the screen
 * announces later are appended behind these.
 */
#include "app/ActivityRegistration.h"

#include "activity/Activity.h"
#include "activity/ActivityList.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/DictaphoneActivity.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"

namespace pvx {

void registerActivities(ActivityList &activities, ReaderPipeline &pipeline, ProposalScreen &screen,
                        LegalDatabaseUpdater &updater)
{
    activities.add(pipeline.transcription().activity());
    activities.add(pipeline.translation().activity());
    activities.add(pipeline.speech().activity());
    activities.add(pipeline.player().activity());
    activities.add(pipeline.dictaphone().activity());
    for (Activity *activity : screen.activities())
        activities.add(*activity);
    // The present activities are added by the loop, later ones through this signal. The list is
    // the context object, so the connection ends with it and the captured reference cannot dangle.
    QObject::connect(&screen, &ProposalScreen::activityAdded, &activities,
                     [&activities](Activity *activity) { activities.add(*activity); });
    activities.add(updater.activity());
}

}  // namespace pvx
