#pragma once

#include <QColor>
#include <QLabel>

namespace pvx {

// A short text in a capsule: the text in one colour on a background colour, padded around, drawn
// by hand for the same reason as PromptSurface.
class PromptCapsule : public QLabel
{
public:
    PromptCapsule(const QString &text, int horizontalPadding, int verticalPadding, QWidget *parent = nullptr);

    void setColors(const QColor &text, const QColor &background);
    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
};

}  // namespace pvx
