#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVariantAnimation;

namespace pvx {

class ProposalScreen;

// The reply-type chooser laid over the whole proposal screen: a black layer at half opacity (a
// click on it closes the chooser) and, centred on it, the panel with the suggested types or all
// fifteen, the list switch and Accept. The panel fades in and out while growing from 0.95 of its
// size; with animations off it appears and goes at once.
class ResponseChooser : public QWidget
{
    Q_OBJECT

public:
    explicit ResponseChooser(ProposalScreen &screen, QWidget *parent = nullptr);

    static constexpr int maxPanelWidth = 480;
    static constexpr int animationMs = 250;

    QFrame *panel() const { return m_panel; }
    QList<QPushButton *> typeButtons() const { return m_typeButtons; }
    QPushButton *switchButton() const { return m_switch; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *closeButton() const { return m_close; }
    // The panel's scale in the animation (1 at rest).
    double panelScale() const { return m_scale; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *buildHeader();
    QHBoxLayout *buildFooter();
    void setUpAnimation();
    void follow();
    void rebuildBody();
    void refresh();
    void placePanel();

    ProposalScreen &m_screen;
    QFrame *m_panel;
    QPointer<QGraphicsOpacityEffect> m_fade;
    QVariantAnimation *m_animation;
    QLabel *m_title;
    QLabel *m_subtitle;
    QPushButton *m_close;
    QScrollArea *m_body;
    QList<QPushButton *> m_typeButtons;
    QPushButton *m_switch;
    QPushButton *m_confirm;
    double m_progress = 0;  // 0 hidden, 1 shown
    double m_scale = 1;
};

}  // namespace pvx
