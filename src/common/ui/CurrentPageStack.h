#pragma once

#include <QStackedWidget>

namespace pvx {

// A stack of pages as tall as the page it shows, not as the tallest of its pages: a short tab of a
// card that grows with its content leaves no empty band under it.
class CurrentPageStack : public QStackedWidget
{
    Q_OBJECT

public:
    explicit CurrentPageStack(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
};

}  // namespace pvx
