/*
 * Answers every dialog at once as if the user had cancelled, until an implementation is installed.
 */
#include "common/Dialogs.h"

#include <optional>

namespace pvx {

namespace {

class CancellingDialogs final : public Dialogs
{
public:
    QStringList openFiles(const OpenRequest &) override { return {}; }
    QString saveFile(const SaveRequest &) override { return {}; }
    Button message(const MessageRequest &request) override
    {
        // Picks the least committing button offered: {yes, no} gives no and {ok, cancel} gives
        // cancel. With neither cancel nor no in the list, even an empty one, the answer is ok.
        return request.buttons.contains(Button::cancel) ? Button::cancel
            : request.buttons.contains(Button::no)      ? Button::no
                                                        : Button::ok;
    }
    std::optional<QString> askText(const TextRequest &) override { return std::nullopt; }
};

CancellingDialogs cancellingDialogs;
Dialogs *installedDialogs = nullptr;

}  // namespace

Dialogs &Dialogs::instance()
{
    return installedDialogs ? *installedDialogs : cancellingDialogs;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    installedDialogs = dialogs;
}

}  // namespace pvx
