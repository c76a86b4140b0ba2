/*
 * Builds the menus once from the command descriptions and then only keeps their state current. The
 * constructor walks the described menus, turns each entry into an action and files it under its
 * key; refresh later goes through that table and asks the commands for each action's state. A
 * triggered action passes its key to the commands, so no command logic lives here.
 */
#include "app/ui/AppMenuBar.h"

#include "app/AppMenuCommands.h"
#include "common/Icons.h"

#include <QAction>
#include <QMenu>

namespace pvx {

AppMenuBar::AppMenuBar(AppMenuCommands &commands, QWidget *parent) : QMenuBar(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("appMenuBar"));
    // A std::function because it calls itself for submenus; it captures by reference, so it must
    // not outlive the constructor.
    std::function<void(QMenu *, const QList<AppMenuCommands::Item> &, bool)> fill =
        [&](QMenu *menu, const QList<AppMenuCommands::Item> &items, bool checkable) {
            for (const AppMenuCommands::Item &item : items) {
                if (item.isDivider()) {
                    menu->addSeparator();
                    continue;
                }
                QAction *action = nullptr;
                if (item.isSubmenu()) {
                    QMenu *submenu = menu->addMenu(item.title);
                    submenu->setObjectName(QStringLiteral("menu-") + item.key);
                    action = submenu->menuAction();
                    // Only entries inside a submenu are checkable; the top level is filled with
                    // false.
                    fill(submenu, item.children, true);
                } else {
                    action = menu->addAction(item.title);
                    action->setShortcut(item.shortcut);
                    action->setCheckable(checkable);
                    // Copied for the lambda, which outlives the item it comes from.
                    const QString key = item.key;
                    connect(action, &QAction::triggered, this, [this, key] {
                        m_commands.trigger(key);
                        // A checkable item toggles itself; the commands decide its mark.
                        refresh();
                    });
                }
                if (!item.symbol.isEmpty())
                    action->setIcon(Icons::icon(item.symbol));
                action->setObjectName(QStringLiteral("action-") + item.key);
                // Keys must be unique across all menus: a second insert under the same key would
                // replace the first, and refresh would no longer reach the earlier action.
                m_actions.insert(item.key, action);
            }
        };
    for (const AppMenuCommands::Menu &menuEntry : AppMenuCommands::menus()) {
        QMenu *menu = addMenu(menuEntry.title);
        menu->setObjectName(QStringLiteral("menu-") + menuEntry.key);
        fill(menu, menuEntry.items, false);
    }
    connect(&commands, &AppMenuCommands::changed, this, &AppMenuBar::refresh);
    refresh();
}

void AppMenuBar::refresh()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        it.value()->setEnabled(m_commands.isEnabled(it.key()));
        // setChecked emits toggled, not triggered, so setting a mark here never runs the command
        // again.
        if (it.value()->isCheckable())
            it.value()->setChecked(m_commands.isChecked(it.key()));
    }
}

}  // namespace pvx

#include "moc_AppMenuBar.cpp"
