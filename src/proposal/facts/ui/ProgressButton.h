#pragma once

#include <QColor>
#include <QPushButton>

class QLabel;
class QProgressBar;

namespace pvx {

// A full-width button of the facts and paragraphs views: a symbol and a text centred on a rounded
// fill, or, while its task runs, a small progress indicator beside the text. Its fill is given
// with its opacity, so a running or unavailable button is drawn paler.
class ProgressButton : public QPushButton
{
    Q_OBJECT

public:
    ProgressButton(const QString &objectName, int radius, int padding, double fontSize, QFont::Weight weight,
                   QWidget *parent = nullptr);

    // The idle content: a symbol and the text.
    void setContent(const QString &symbol, const QString &text);
    // While busy, the indicator takes the symbol's place.
    void setBusy(bool busy);
    void setFill(const QColor &color, double opacity);

    bool isBusy() const { return m_busy; }
    QString labelText() const;
    double fillOpacity() const { return m_opacity; }
    QString symbol() const { return m_symbol; }

private:
    QLabel *m_icon;
    QLabel *m_text;
    QProgressBar *m_spinner;
    QString m_symbol;
    int m_radius;
    double m_opacity = 1;
    bool m_busy = false;
};

}  // namespace pvx
