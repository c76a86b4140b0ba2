#pragma once

#include <QColor>
#include <QFrame>

namespace pvx {

// A rounded surface of one colour (white or a named colour at some opacity), optionally with a
// one-pixel rim, drawn by hand: the prompt lists hold many of them, and style sheets make every
// such widget slow to create.
class PromptSurface : public QFrame
{
public:
    PromptSurface(const QColor &color, int radius, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void setBorder(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QColor m_border;
    int m_radius;
};

}  // namespace pvx
