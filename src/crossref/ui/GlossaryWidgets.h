#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QWidget>

namespace pvx {

// The glossary's own fonts: the serif of the terms and the colour font of the flags.
namespace GlossaryStyle {
QFont serif(int pixels, QFont::Weight weight = QFont::Bold);
QFont emoji(int pixels);
}  // namespace GlossaryStyle

// A pull-down menu drawn as a plain control: a leading symbol or flag, a one-line text and a chevron
// on a rounded fill with a hairline border.
class GlossaryMenuButton : public QPushButton
{
    Q_OBJECT

public:
    GlossaryMenuButton(const QString &objectName, QWidget *parent);

    void setLeadingSymbol(const QString &symbol);
    // A flag (or any short text) in the colour font, in place of a symbol.
    void setLeadingText(const QString &text);
    void setColours(const QColor &fill, const QColor &border);
    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int leadingWidth() const;

    QString m_symbol;
    QString m_leadingText;
    QColor m_fill;
    QColor m_border;
};

// One of the sidebar's two mode pills: symbol and label, the selected one on an indigo gradient.
class GlossaryModePill : public QAbstractButton
{
    Q_OBJECT

public:
    GlossaryModePill(const QString &symbol, const QString &objectName, QWidget *parent);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    bool m_selected = false;
};

// The title row's 36 × 36 tile: a white symbol on an indigo-to-purple gradient.
class GlossaryIconTile : public QWidget
{
    Q_OBJECT

public:
    explicit GlossaryIconTile(QWidget *parent);

    void setSymbol(const QString &symbol);
    QString symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
};

// A card of the entry detail: the card kit's sheen as its fill and its depth gradient as its rim;
// the header card adds an outline in the accent around it.
class GlossaryCard : public QWidget
{
    Q_OBJECT

public:
    GlossaryCard(const QString &objectName, int radius, QWidget *parent);

    // An outline in `accent` around the card (the header card's); an invalid colour for none.
    void setOutline(const QColor &accent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_radius;
    QColor m_outline;
};

// Draws a glossary entry row: category stripe, term, translation, badge; tinted when selected.
class GlossaryRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 46;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace pvx
