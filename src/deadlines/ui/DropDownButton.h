#pragma once

#include <QColor>
#include <QPushButton>

class QLabel;
class QMenu;

namespace pvx {

class ElidedLabel;

// The closed look of a sheet's drop-down: a symbol (or a coloured dot), the chosen entry's text,
// and the up-down chevron, on a faint rounded field. A click opens the menu of entries.
class DropDownButton : public QPushButton
{
    Q_OBJECT

public:
    explicit DropDownButton(QWidget *parent = nullptr);

    // The symbol form: a symbol in a colour; `placeholder` dims the text as for an unset value.
    void showSymbol(const QString &symbol, const QColor &colour, const QString &text, bool placeholder = false);
    // The dot form: a filled circle in a colour.
    void showDot(const QColor &colour, const QString &text);

    // The text as shown (before shortening).
    QString shownText() const;
    // The symbol shown, empty for the dot form.
    const QString &shownSymbol() const { return m_symbol; }
    const QColor &shownColour() const { return m_colour; }
    bool isPlaceholder() const { return m_placeholder; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setTextLook(bool placeholder);

    QLabel *m_symbolLabel = nullptr;
    ElidedLabel *m_text = nullptr;
    QString m_symbol;
    QColor m_colour;
    bool m_placeholder = false;
};

}  // namespace pvx
