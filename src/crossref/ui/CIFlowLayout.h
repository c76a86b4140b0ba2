#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLayout>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pvx {

// One chip of a CIFlowLayout: a capsule with its text (wrapped inside the chip when the line is too
// narrow for it) and, when it can be tapped, an arrow. A chip without a tap action only draws.
class CIFlowChip : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 9;
    static constexpr int verticalPadding = 4;
    static constexpr int arrowSize = 8;
    static constexpr int arrowSpacing = 3;

    CIFlowChip(const QString &text, const QColor &accent, bool tappable, QWidget *parent);

    bool isTappable() const { return m_tappable; }
    QColor accent() const { return m_accent; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The room the text has in a chip `width` pixels wide.
    int textWidth(int width) const;
    // The height of the text wrapped to `width` pixels.
    int textHeight(int width) const;
    int chromeWidth() const;

    QColor m_accent;
    bool m_tappable;
};

// Chips that fill a line from the left and wrap onto further lines: 6 pixels between chips and
// between lines. A chip opens a new line when it would end beyond the right edge (one that ends
// exactly there still fits); a chip wider than the whole width is narrowed to it and its text
// wraps inside. The layout's height is that of its lines, and each line starts below the tallest
// chip of the line above, so a wrapped chip is never overdrawn by the next line.
class CIFlowLayout : public QLayout
{
    Q_OBJECT

public:
    static constexpr int chipSpacing = 6;
    static constexpr int lineSpacing = 6;

    explicit CIFlowLayout(QWidget *parent = nullptr);
    ~CIFlowLayout() override;

    // Replaces the chips: one per text, tinted with `accent`; with `onTap` a click on a chip calls it
    // with the chip's text as it was given. The old chips are deleted once control returns to the
    // event loop, so a chip may replace the chips from its own tap.
    void setChips(const QStringList &items, const QColor &accent, std::function<void(const QString &)> onTap);
    QList<CIFlowChip *> chips() const;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in `rect` (only measures unless `apply`) and gives the height used.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
};

}  // namespace pvx
