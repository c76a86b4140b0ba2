#pragma once

#include "common/Binding.h"
#include "localization/AppLanguage.h"
#include "mainwindow/TextTools.h"

#include <QMenu>

namespace pvx {

// The edit menu of a text box: the eleven text tools in their order with dividers after the
// third, the sixth and the tenth; the last (clearing the text) is marked destructive (property
// "destructive" on its action) and drawn in red. Each item runs its tool on the bound text at the
// moment of the click.
class TextToolsMenu : public QMenu
{
    Q_OBJECT

public:
    static constexpr const char *destructiveProperty = "destructive";

    TextToolsMenu(Binding<QString> text, AppLanguage language, QWidget *parent = nullptr);

    // The tool of an item of this menu; nothing for the dividers.
    static std::optional<TextTools::Tool> toolOf(const QAction *action);

protected:
    void paintEvent(QPaintEvent *event) override;
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};

}  // namespace pvx
