#pragma once

#include "mainwindow/MediokonverzioCardState.h"

#include <QColor>
#include <QWidget>

namespace pvx {

class PillButton;
class TextToolsMenu;

// The tools row under a text box: the edit menu (the tab's accent), the spell check (green) and
// delete (red), sharing the row equally. The menu and delete are disabled while the text is empty;
// the spell check also while its check runs, when it shows "…" with an hourglass. A text of only
// spaces enables all three (the spell check then does nothing). Children: "<tab>EditMenuButton",
// "<tab>EditMenu", "<tab>SpellButton", "<tab>DeleteButton".
class TextToolsRow : public QWidget
{
    Q_OBJECT

public:
    TextToolsRow(MediokonverzioCardState &state, MediokonverzioCardState::MKTab tab, const QColor &accent,
                 QWidget *parent = nullptr);

    TextToolsMenu *menu() const { return m_menu; }

private:
    bool running() const;
    void showState();

    MediokonverzioCardState &m_state;
    MediokonverzioCardState::MKTab m_tab;
    Binding<QString> m_text;
    PillButton *m_edit = nullptr;
    PillButton *m_spell = nullptr;
    PillButton *m_delete = nullptr;
    TextToolsMenu *m_menu = nullptr;
};

}  // namespace pvx
