#pragma once

#include <QFrame>
#include <QList>

class QAbstractButton;
class QVBoxLayout;

namespace pvx {

class ContentViewState;
class ModelRowLayout;
class ReaderModel;

// The player's track list, opened over the track button: the heading "Sávlista" and one row per
// track of the queue with its number on the right, the current track highlighted. A row plays its
// track through the view state; clicking outside closes the list. Either way the view state's flag
// goes back to false.
class TrackPickerPopup : public QFrame
{
    Q_OBJECT

public:
    static constexpr int minimumListWidth = 280;
    static constexpr int maximumListHeight = 320;
    // Wider names are shortened rather than widening the list past this.
    static constexpr int maximumListWidth = 440;

    explicit TrackPickerPopup(ContentViewState &state, QWidget *parent = nullptr);

    // Places the list above `anchor`, its bottom edge on the anchor's top edge.
    void showAbove(QWidget *anchor);

    // The rows in queue order.
    QList<QAbstractButton *> rows() const;

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makeRow(const QModelIndex &index);
    void rowsChanged();

    ContentViewState &m_state;
    ReaderModel &m_model;
    QVBoxLayout *m_list = nullptr;
    ModelRowLayout *m_rows = nullptr;
};

}  // namespace pvx
