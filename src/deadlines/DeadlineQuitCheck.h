#pragma once

#include "common/Dialogs.h"
#include "localization/AppLanguage.h"

class QObject;

namespace pvx {

class DeadlineManager;

// Asked before the application ends. A change of the deadline book the settings file has not taken
// is written again now (the fault may have been mended meanwhile). Should that fail too, the user is
// told why and asked whether to stay, the default (the change stays in memory and the screen's retry
// can write it later), or to quit without it: the change is then given up with its events and
// reminders, so nothing outside the book reminds of a deadline the next start does not show.
// True when the application may end; the question goes through the platform's dialogs (Dialogs.h),
// in the given interface language, over `parent`.
bool deadlineBookAllowsQuit(DeadlineManager &manager, AppLanguage language, QObject *parent = nullptr);

// That question, with the save's failure reason: "stay" is the cancel button and the default,
// "quit without saving" the yes button.
Dialogs::MessageRequest unsavedBookQuitRequest(const QString &reason, AppLanguage language, QObject *parent);

}  // namespace pvx
