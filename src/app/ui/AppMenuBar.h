#pragma once

#include <QHash>
#include <QMenuBar>

class QAction;

namespace pvx {

class AppMenuCommands;

// The main window's menu bar, built from the menu commands: one QAction per command (objectName
// "action-" plus the command's key), enabling states and check marks refreshed on every change
// the commands announce. It only observes the commands and triggers them.
class AppMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit AppMenuBar(AppMenuCommands &commands, QWidget *parent = nullptr);

    QAction *action(const QString &key) const { return m_actions.value(key); }

private:
    void refresh();

    AppMenuCommands &m_commands;
    QHash<QString, QAction *> m_actions;
};

}  // namespace pvx
