#pragma once

#include <QDialog>

class QLabel;
class QVBoxLayout;
class QListView;
class QPushButton;

namespace pvx {

class ContentViewState;

// The sheet in which the user puts the cards in order: one row per card, reordered by dragging,
// and a button back to the default order. The list shows the window state's card-order model, so
// every change goes to the window's card order at once (and so is stored and shown behind the
// sheet); Done only closes the sheet. Its texts follow the interface language while it is shown.
class ArrangeCardsSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 340;
    static constexpr int rowHeight = 26;

    explicit ArrangeCardsSheet(ContentViewState &state, QWidget *parent = nullptr);

    QListView *list() const { return m_list; }

private:
    void buildHeader(QVBoxLayout *layout);
    void buildList(QVBoxLayout *layout);
    void buildFooter(QVBoxLayout *layout);
    void refreshTexts();

    ContentViewState &m_state;
    QLabel *m_title = nullptr;
    QPushButton *m_doneTop = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_doneBottom = nullptr;
    QListView *m_list = nullptr;
};

}  // namespace pvx
