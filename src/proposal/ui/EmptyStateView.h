#pragma once

#include <QWidget>

class QLabel;

namespace pvx {

// What a tab of the proposal screen shows while it has nothing yet: a large dimmed symbol over a
// title and a subtitle, centred in the space it is given, 10 px between the lines and 30 px of margin.
class EmptyStateView : public QWidget
{
    Q_OBJECT
public:
    EmptyStateView(const QString &symbol, const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subtitle);
    void setSymbol(const QString &symbol);

    QString symbol() const { return m_symbol; }
    QString title() const;
    QString subtitle() const;

private:
    QString m_symbol;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
};

}  // namespace pvx
