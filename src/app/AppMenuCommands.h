#pragma once

#include "reader/ReaderPipeline.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QWindow;

namespace pvx {

class UserDefaults;

// The commands of the menu bar: "Fájl" (imports, exports, quit), "Folyamat", "Jogi asszisztens"
// and "Nézet". They act on the reading pipeline of the focused main window, or post a notification
// that the main window handles. Commands that need a model are disabled while no main window has
// the focus; enabling states and check marks are recomputed on every change of that model, of the
// stored appearance and of the focused window (`changed`). Holds no state but the focus.
class AppMenuCommands : public QObject
{
    Q_OBJECT

public:
    // One entry of a menu: a command (by key), a divider or a submenu of commands.
    struct Item
    {
        QString key;  // "menuImportAudio", "appearance.dark", "uiLanguage.hu", ...; empty for a divider
        QString title;
        QKeySequence shortcut;
        QString symbol;        // of the Icons table; empty for none
        QList<Item> children;  // a submenu's entries
        bool isDivider() const { return key.isEmpty(); }
        bool isSubmenu() const { return !children.isEmpty(); }
    };

    struct Menu
    {
        QString key;
        QString title;
        QList<Item> items;
    };

    static inline const QString quitKey = QStringLiteral("menuQuit");

    // The menus in menu-bar order; titles are Hungarian.
    static const QList<Menu> &menus();
    // Every command key of the menus (submenus and their entries included).
    static QStringList commandKeys();

    explicit AppMenuCommands(UserDefaults &defaults, QObject *parent = nullptr);

    // The focused main window's pipeline; nullptr when no main window has the focus.
    ReaderPipeline *focusedPipeline() const { return m_pipeline; }
    void setFocusedPipeline(ReaderPipeline *pipeline);
    // Follows the application's focused window from now on: `resolve` names the pipeline of a
    // main window and gives nullptr for any other window. Popups (an open menu) and the moment
    // without any focused window keep the last answer, so a global menu keeps its states.
    void followFocusedWindow(std::function<ReaderPipeline *(QWindow *)> resolve);
    void focusWindowChanged(QWindow *window);

    // What "Megnyitás" and the status window's open button do; set by the application.
    void setShowMainWindow(std::function<void()> show) { m_showMainWindow = std::move(show); }
    void setQuit(std::function<void()> quit) { m_quit = std::move(quit); }

    bool isEnabled(const QString &key) const;
    bool isChecked(const QString &key) const;
    // Runs the command; a disabled or unknown one does nothing.
    void trigger(const QString &key);

    // The stored appearance ("dark", "automatic" or "light"; "dark" when absent).
    QString appearanceModeRaw() const;

    // The two file panels. The chosen file goes to the pipeline's intake when one is given and is
    // dropped otherwise; returns the chosen file (empty when cancelled).
    static QUrl openAudioPanel(ReaderPipeline *pipeline);
    static QUrl openDocumentPanel(ReaderPipeline *pipeline);
    void showMainWindow();
    static void postMenuNotification(const QString &name);

Q_SIGNALS:
    void changed();

private:
    UserDefaults &m_defaults;
    QPointer<ReaderPipeline> m_pipeline;
    QList<QMetaObject::Connection> m_modelConnections;
    std::function<ReaderPipeline *(QWindow *)> m_resolve;
    std::function<void()> m_showMainWindow;
    std::function<void()> m_quit;
};

}  // namespace pvx
