#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace pvx {

// A count in bold 15 px in its colour with its caption at 11 px in the secondary colour beside it,
// 4 px apart. The badge around it (fill, padding, corners) is the caller's.
class CountStat : public QWidget
{
    Q_OBJECT
public:
    CountStat(int count, const QColor &color, const QString &caption, QWidget *parent = nullptr);

    void setCount(int count);
    void setCaption(const QString &caption);

    int count() const { return m_count; }
    QString countText() const;
    QString caption() const;
    QColor color() const { return m_color; }

private:
    int m_count = 0;
    QColor m_color;
    QLabel *m_number = nullptr;
    QLabel *m_caption = nullptr;
};

}  // namespace pvx
