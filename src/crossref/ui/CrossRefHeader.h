#pragma once

#include "crossref/UCCCrossRefDirection.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace pvx {

class UCCCrossRefController;
class UCCCrossRefViewState;

// The accent bar left of the window's title: a small rounded bar in the mode's accent, which
// changes colour smoothly when the mode changes.
class CrossRefAccentBar : public QWidget
{
    Q_OBJECT

public:
    CrossRefAccentBar(const QColor &colour, QWidget *parent);

    QColor colour() const { return m_colour; }
    void setTargetColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    QVariantAnimation *m_fade = nullptr;
};

// The header's error line: red, at most two lines, the rest cut off with an ellipsis (the whole text
// in its tool tip).
class CrossRefErrorLine : public QWidget
{
    Q_OBJECT

public:
    explicit CrossRefErrorLine(QWidget *parent);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    // The lines as drawn at the current width.
    QStringList displayedLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList linesFor(int width) const;

    QString m_text;
};

// One mode tab: the mode's symbol and label on a capsule; the current mode's on its accent.
class CrossRefModeTab : public QAbstractButton
{
    Q_OBJECT

public:
    CrossRefModeTab(UCCCrossRefDirection direction, QWidget *parent);

    UCCCrossRefDirection direction() const { return m_direction; }
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);
    void setLabel(const QString &label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    UCCCrossRefDirection m_direction;
    bool m_current = false;
};

// The top of the cross-reference window: the title row (accent bar, title, the mode's subtitle, the
// header's error line) and the scrolling strip of mode tabs. It follows the state; a tab runs the
// controller's mode switch.
class CrossRefHeader : public QWidget
{
    Q_OBJECT

public:
    CrossRefHeader(UCCCrossRefViewState &state, UCCCrossRefController &controller, QWidget *parent);

    CrossRefModeTab *tab(UCCCrossRefDirection direction) const;

private:
    void retranslate();
    void followDirection();
    void showError();

    UCCCrossRefViewState &m_state;
    CrossRefAccentBar *m_bar = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    CrossRefErrorLine *m_error = nullptr;
    QList<CrossRefModeTab *> m_tabs;  // in the modes' order
};

}  // namespace pvx
