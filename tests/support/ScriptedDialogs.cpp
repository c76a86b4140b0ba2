/*
 * Each dialog call first stores its request, then takes the oldest scripted answer, so requests
 * are recorded even when no answer is queued.
 */
#include "support/ScriptedDialogs.h"

namespace pvx::test {

QStringList ScriptedDialogs::openFiles(const OpenRequest &request)
{
    openRequests.append(request);
    return openAnswers.isEmpty() ? QStringList() : openAnswers.dequeue();
}

QString ScriptedDialogs::saveFile(const SaveRequest &request)
{
    saveRequests.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
}

Dialogs::Button ScriptedDialogs::message(const MessageRequest &request)
{
    messageRequests.append(request);
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    // With no cancel button to choose, ok is returned, even if the request's buttons do not
    // include it.
    return request.buttons.contains(Button::cancel) ? Button::cancel : Button::ok;
}

std::optional<QString> ScriptedDialogs::askText(const TextRequest &request)
{
    textRequests.append(request);
    return textAnswers.isEmpty() ? std::nullopt : textAnswers.dequeue();
}

}  // namespace pvx::test
