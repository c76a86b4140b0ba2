/*
 * Builds one action per text tool and keeps the tool's number and its destructive mark on the
 * action as dynamic properties. toolOf() and initStyleOption() read them back, so an action
 * carries all they need. Painting leaves the items to the style and then adds divider lines on
 * top.
 */
#include "mainwindow/ui/TextToolsMenu.h"

#include "common/SystemColors.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace pvx {

namespace {

constexpr const char *toolProperty = "textTool";

}  // namespace

TextToolsMenu::TextToolsMenu(Binding<QString> text, AppLanguage language, QWidget *parent) : QMenu(parent)
{
    for (const TextTools::MenuItem &item : TextTools::menuItems(language)) {
        QAction *action = addAction(item.text);
        action->setProperty(toolProperty, int(item.tool));
        action->setProperty(destructiveProperty, item.destructive);
        // The tool is captured by value because item refers into a list that is gone after the
        // loop.
        connect(action, &QAction::triggered, this, [text, tool = item.tool] { TextTools::apply(tool, text); });
        if (item.dividerAfter)
            addSeparator();
    }
}

std::optional<TextTools::Tool> TextToolsMenu::toolOf(const QAction *action)
{
    // A null action and a divider both end as an invalid QVariant; testing validity, not the
    // number, keeps a tool numbered 0 apart from no tool.
    const QVariant tool = action ? action->property(toolProperty) : QVariant();
    if (!tool.isValid())
        return std::nullopt;
    return static_cast<TextTools::Tool>(tool.toInt());
}

void TextToolsMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    // The style draws dividers a shade off the menu's background, which hides them on the dark
    // palette; the groups of tools should stand apart.
    QPainter painter(this);
    QColor line = palette().color(QPalette::WindowText);
    line.setAlphaF(0.18f);
    painter.setPen(QPen(line, 1));
    for (QAction *action : actions()) {
        if (!action->isSeparator())
            continue;
        // An area from x = 0 to 199 gets a line from 8 to 191.
        const QRect area = actionGeometry(action);
        const int y = area.center().y();
        painter.drawLine(area.left() + 8, y, area.right() - 8, y);
    }
}

void TextToolsMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    // A missing property reads as false, so dividers keep their colours.
    if (action && action->property(destructiveProperty).toBool()) {
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            option->palette.setColor(role, SystemColors::red());
    }
}

}  // namespace pvx

#include "moc_TextToolsMenu.cpp"
