#pragma once

#include <QWidget>

namespace pvx {

// A one-line label that shortens a text too wide for it with an ellipsis (in the middle by default)
// instead of wrapping or widening its container.
class ElidedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);

    void setElideMode(Qt::TextElideMode mode);
    void setAlignment(Qt::Alignment alignment);

    // The text as it is drawn at the label's current width.
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    Qt::TextElideMode m_mode = Qt::ElideMiddle;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace pvx
