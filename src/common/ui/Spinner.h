#pragma once

#include <QColor>
#include <QWidget>

namespace pvx {

// A small turning arc in a colour that marks work under way, in a square frame of `side` pixels;
// still when animations are off.
class Spinner : public QWidget
{
    Q_OBJECT

public:
    Spinner(const QColor &colour, int side, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    int m_angle = 0;
};

}  // namespace pvx
