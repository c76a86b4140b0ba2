#pragma once

#include <QAbstractButton>

namespace pvx {

// A button whose face is the row of labels laid out inside it (a section header): it draws only a
// focus frame of its own, and takes the size its layout asks for.
class PromptRowButton : public QAbstractButton
{
public:
    explicit PromptRowButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace pvx
