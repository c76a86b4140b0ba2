#pragma once

#include "common/Dialogs.h"

#include <memory>

class QFileDialog;
class QMessageBox;

namespace pvx {

// The real file panels and message boxes, installed by the application at start.
class WidgetDialogs final : public Dialogs
{
public:
    QStringList openFiles(const OpenRequest &request) override;
    QString saveFile(const SaveRequest &request) override;
    Button message(const MessageRequest &request) override;
    std::optional<QString> askText(const TextRequest &request) override;

    // The open panel as openFiles shows it, not yet shown (the screenshots render it).
    static std::unique_ptr<QFileDialog> makeOpenPanel(const OpenRequest &request);
    // The message box as message shows it, not yet shown.
    static std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest &request);
};

}  // namespace pvx
