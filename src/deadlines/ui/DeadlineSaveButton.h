#pragma once

#include <QPushButton>
#include <QString>
#include <QTimer>

namespace pvx {

// The save button of the deadline sheets: a symbol and the save text, white on the accent
// gradient while the form has a name, dimmed without one, and a turning progress mark while the
// save runs. Its look follows the name alone; whether it takes clicks is set apart.
class DeadlineSaveButton : public QPushButton
{
    Q_OBJECT

public:
    DeadlineSaveButton(const QString &symbol, const QString &text, QWidget *parent = nullptr);

    // The gradient look (a name is there) or the dimmed one.
    void setActiveLook(bool active);
    bool hasActiveLook() const { return m_active; }
    // The progress mark in place of the label.
    void setSaving(bool saving);
    bool isShowingProgress() const { return m_saving; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    bool m_active = false;
    bool m_saving = false;
    int m_angle = 0;
    QTimer m_turn;
};

}  // namespace pvx
