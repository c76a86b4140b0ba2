#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace pvx {

// The seam between logic and the platform's file panels and message boxes. The application installs
// the widget implementation at start; tests install a scripted one that answers without blocking.
class Dialogs
{
public:
    struct OpenRequest
    {
        QString title;
        QStringList nameFilters;  // "PDF (*.pdf)", ...
        QString directory;
        bool multiple = false;
        bool directoriesOnly = false;
        QObject *parent = nullptr;  // the window the panel belongs to
    };

    struct SaveRequest
    {
        QString title;
        QStringList nameFilters;
        QString suggestedName;  // file name offered in the panel
        QString directory;
        QObject *parent = nullptr;
        QString confirmLabel;  // text of the confirm button; the panel's own when empty
        QString message;       // a line shown above the file list; none when empty
    };

    enum class Icon { information, warning, critical, question };
    enum class Button { ok, cancel, yes, no };

    struct MessageRequest
    {
        Icon icon = Icon::information;
        QString title;
        QString text;
        QString informativeText;
        QList<Button> buttons{Button::ok};
        QObject *parent = nullptr;
        // Texts that replace the platform's own for some buttons (a confirmation that names its act).
        QMap<Button, QString> buttonTexts;
        // The button Enter presses; the platform's choice when unset. A question whose act cannot be
        // undone names its safe answer here.
        std::optional<Button> defaultButton;
    };

    struct TextRequest
    {
        QString title;
        QString label;
        QString text;  // initial value
        QObject *parent = nullptr;
    };

    virtual ~Dialogs() = default;

    // Chosen paths; empty when cancelled.
    virtual QStringList openFiles(const OpenRequest &request) = 0;
    // Chosen path; empty when cancelled.
    virtual QString saveFile(const SaveRequest &request) = 0;
    virtual Button message(const MessageRequest &request) = 0;
    // Entered text; no value when cancelled.
    virtual std::optional<QString> askText(const TextRequest &request) = 0;

    // The installed implementation. Without one, every panel answers "cancelled".
    static Dialogs &instance();
    // Installs an implementation (not owned); nullptr restores the cancelling default.
    static void setInstance(Dialogs *dialogs);
};

}  // namespace pvx
