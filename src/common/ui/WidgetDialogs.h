#pragma once

#include "common/Dialogs.h"

namespace pvx {

// The real file panels and message boxes, installed by the application at start.
class WidgetDialogs final : public Dialogs
{
public:
    QStringList openFiles(const OpenRequest &request) override;
    QString saveFile(const SaveRequest &request) override;
    Button message(const MessageRequest &request) override;
    std::optional<QString> askText(const TextRequest &request) override;
};

}  // namespace pvx
