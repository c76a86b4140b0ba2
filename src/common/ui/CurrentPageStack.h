#pragma once

#include <QWidget>

class QStackedLayout;

namespace pvx {

// A stack of pages as tall as the page it shows, not as the tallest of its pages: a short tab of a
// card that grows with its content leaves no empty band under it, and going back from a long tab
// gives the room back. QStackedWidget cannot do this: the layout it owns answers the height for a
// width with the tallest page, hidden or not, and a parent layout asks that layout rather than the
// widget. This stack owns a layout that answers for the current page only; it offers the stacked
// widget's calls its users need.
class CurrentPageStack : public QWidget
{
    Q_OBJECT

public:
    explicit CurrentPageStack(QWidget *parent = nullptr);

    int addWidget(QWidget *page);
    int insertWidget(int index, QWidget *page);
    void removeWidget(QWidget *page);
    int count() const;
    QWidget *widget(int index) const;
    int indexOf(const QWidget *page) const;
    int currentIndex() const;
    QWidget *currentWidget() const;

public Q_SLOTS:
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget *page);

Q_SIGNALS:
    void currentChanged(int index);

private:
    QStackedLayout *m_layout;
};

}  // namespace pvx
