#pragma once

namespace pvx {

class ActivityList;
class LegalDatabaseUpdater;
class ProposalScreen;
class ReaderPipeline;

// Puts the activities of the application's long operations into the one list the status window,
// the status icon and the menus observe: the reading pipeline's transcription, translation, speech
// and player, the dictaphone, every operation of the proposal screen (also those its tabs make
// later, as the screen announces them) and the legal database update. Called once, where these
// objects are made.
void registerActivities(ActivityList &activities, ReaderPipeline &pipeline, ProposalScreen &screen,
                        LegalDatabaseUpdater &updater);

}  // namespace pvx
