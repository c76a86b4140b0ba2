#pragma once

#include <QScrollArea>

namespace pvx {

// A scroll area placed inside a page that scrolls already: it asks its layout for the whole height
// of its content and never scrolls vertically itself, so the user scrolls one thing, the page, and
// no inner box cuts its content off. It still scrolls sideways where the content is wider.
class ContentHeightScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit ContentHeightScrollArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    int contentHeight(int width) const;
    int laidOutWidth() const;
    void followContent();
};

}  // namespace pvx
