#pragma once

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

namespace pvx {

// The on/off switch of the settings screens: a rounded track, filled with the tint colour while on
// and grey while off, with a white knob that slides to the trailing end when on. It has no visible
// label; the row beside it names it, and that name is given to it as its accessible name. A
// disabled switch is drawn faded and cannot be changed.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int trackWidth = 40;
    static constexpr int trackHeight = 24;
    static constexpr int knobMargin = 2;
    static constexpr int slideDurationMs = 150;

    explicit ToggleSwitch(const QColor &tint, QWidget *parent = nullptr);

    const QColor &tint() const { return m_tint; }
    void setTint(const QColor &tint);

    // Sets the state without emitting toggled/clicked: for following a model that changed.
    void setCheckedSilently(bool checked);

    // The knob's position from 0 (off end) to 1 (on end); between the two while sliding.
    qreal knobPosition() const { return m_knobPosition; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void slideTo(bool checked);

    QColor m_tint;
    qreal m_knobPosition = 0;
    QVariantAnimation *m_slide = nullptr;
};

}  // namespace pvx
