#pragma once

#include <QScrollArea>

class QLabel;
class QModelIndex;
class QVBoxLayout;

namespace pvx {

class CheckLogModel;
class ModelRowLayout;

// The lines of the update check's log: a box that grows with its lines up to its maximum height and
// then scrolls, following the last line whenever the number of lines changes. One label per row of
// the log model, so a new line adds one label; failure lines are red. While a check runs, a cursor
// stands under the last line.
class CheckLogView : public QScrollArea
{
    Q_OBJECT

public:
    // lineFont is the font of the lines and of the cursor.
    CheckLogView(CheckLogModel &model, const QFont &lineFont, QWidget *parent = nullptr);

    void setChecking(bool checking);

    // The box asks for the height of its lines at its width (the lines wrap), and the layout gives
    // it at most its maximum height. QScrollArea's own hint keeps the content's first size for as
    // long as the content widget is the same; this box keeps its content, so it works it out anew.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeLine(const QModelIndex &index);
    void linesChanged();
    void scrollToEnd();

    QFont m_lineFont;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_lines = nullptr;
    QLabel *m_cursor = nullptr;
    ModelRowLayout *m_rows = nullptr;
    int m_shownCount = 0;
};

}  // namespace pvx
