#pragma once

#include "common/Dialogs.h"

#include <QList>
#include <QQueue>

namespace pvx::test {

// Answers file panels and message boxes from scripted queues, without blocking, and remembers what
// was asked. Installs itself for its lifetime. An empty queue answers "cancelled".
class ScriptedDialogs final : public Dialogs
{
public:
    ScriptedDialogs() { Dialogs::setInstance(this); }
    ~ScriptedDialogs() override { Dialogs::setInstance(nullptr); }

    QStringList openFiles(const OpenRequest &request) override;
    QString saveFile(const SaveRequest &request) override;
    Button message(const MessageRequest &request) override;
    std::optional<QString> askText(const TextRequest &request) override;

    QQueue<QStringList> openAnswers;
    QQueue<QString> saveAnswers;
    QQueue<Button> messageAnswers;
    QQueue<std::optional<QString>> textAnswers;

    QList<OpenRequest> openRequests;
    QList<SaveRequest> saveRequests;
    QList<MessageRequest> messageRequests;
    QList<TextRequest> textRequests;
};

}  // namespace pvx::test
