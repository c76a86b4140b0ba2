#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace pvx {

class ContentViewState;

// The sheet in which the user puts the cards in order: one row per card, reordered by dragging,
// and a button back to the default order. Every change goes to the window's card order at once
// (and so is stored and shown behind the sheet); Done only closes the sheet.
class ArrangeCardsSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 340;

    explicit ArrangeCardsSheet(ContentViewState &state, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }

private:
    void fillRows();
    void takeOrderFromRows();

    ContentViewState &m_state;
    QListWidget *m_list = nullptr;
    bool m_filling = false;
};

}  // namespace pvx
