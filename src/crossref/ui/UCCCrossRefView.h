#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace pvx {

// The content of the cross-reference window. Each time it is shown it takes the one-shot mode the
// main window left under "ucc_launch_direction" (and removes it) and switches to that mode.
class UCCCrossRefView : public QWidget
{
    Q_OBJECT

public:
    explicit UCCCrossRefView(QWidget *parent = nullptr);

    // The mode taken from the last launch request; empty when none was waiting.
    QString launchDirection() const { return m_launchDirection; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_launchDirection;
    QLabel *m_title = nullptr;
};

}  // namespace pvx
