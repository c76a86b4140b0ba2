#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace pvx {

// The row a card shows while a drag hovers over it: a symbol and a short text in the card's accent
// on a faint accent fill, inside a dashed accent outline with rounded corners.
class DropHintRow : public QWidget
{
    Q_OBJECT

public:
    DropHintRow(const QString &symbol, const QColor &accent, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_accent;
    QLabel *m_text = nullptr;
};

}  // namespace pvx
