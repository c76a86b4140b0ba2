#pragma once

#include "common/ui/PVXPillButtonStyle.h"

#include <QPushButton>

namespace pvx {

// A push button drawn in the pill style: label (and icon) side by side on one line, at least 36
// points high, as wide as its container allows.
class PillButton : public QPushButton
{
    Q_OBJECT

public:
    PillButton(const QString &text, const PVXPillButtonStyle &style, QWidget *parent = nullptr);
    PillButton(const QIcon &icon, const QString &text, const PVXPillButtonStyle &style, QWidget *parent = nullptr);

    const PVXPillButtonStyle &pillStyle() const { return m_style; }
    void setPillStyle(const PVXPillButtonStyle &style);

    // The label's pixel size and text as drawn at the current width: the full size while it fits,
    // smaller down to three quarters, then shortened with an ellipsis.
    double fittedPixelSize() const;
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont(double pixelSize) const;
    int iconExtent() const;
    int availableTextWidth() const;

    PVXPillButtonStyle m_style;
};

}  // namespace pvx
