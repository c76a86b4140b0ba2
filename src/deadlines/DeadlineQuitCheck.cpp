/*
 * Settles whether the application may end while the deadline book has unsaved changes: one more
 * save, then a question, and a discard only after a yes.
 */
#include "deadlines/DeadlineQuitCheck.h"

#include "deadlines/DeadlineManager.h"
#include "deadlines/DeadlineTexts.h"

namespace pvx {

Dialogs::MessageRequest unsavedBookQuitRequest(const QString &reason, AppLanguage language, QObject *parent)
{
    const UnsavedBookQuestion question = unsavedBookQuestion(reason, language);
    Dialogs::MessageRequest request;
    request.icon = Dialogs::Icon::warning;
    request.title = question.title;
    request.text = question.text;
    request.informativeText = question.detail;
    request.buttons = {Dialogs::Button::yes, Dialogs::Button::cancel};
    request.buttonTexts = {{Dialogs::Button::yes, question.quit}, {Dialogs::Button::cancel, question.stay}};
    request.defaultButton = Dialogs::Button::cancel;
    request.parent = parent;
    return request;
}

bool deadlineBookAllowsQuit(DeadlineManager &manager, AppLanguage language, QObject *parent)
{
    // The save runs only when an earlier one failed; if it fails again, it has set the reason that
    // saveError() hands to the question.
    if (!manager.hasUnsavedChanges() || manager.saveDeadlines())
        return true;
    // Every answer but yes stops the quit before the discard, so the changes stay in memory.
    if (Dialogs::instance().message(unsavedBookQuitRequest(manager.saveError(), language, parent))
        != Dialogs::Button::yes)
        return false;
    manager.discardUnsavedChanges();
    return true;
}

}  // namespace pvx
