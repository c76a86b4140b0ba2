#pragma once

#include "common/Settings.h"
#include "crossref/UCCCrossRefDirection.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace pvx {

// The content of the cross-reference window. Each time the window comes on screen, and each time
// an open window is brought forward for a launch request, it applies the mode the main window
// left under "ucc_launch_direction".
class UCCCrossRefView : public QWidget
{
    Q_OBJECT

public:
    using Direction = UCCCrossRefDirection;

    static inline const QString &launchDirectionKey = Settings::uccLaunchDirection.key;

    // The launch mode is read from `defaults`.
    explicit UCCCrossRefView(UserDefaults &defaults, QWidget *parent = nullptr);

    // The mode shown; the first one until a launch request changes it.
    Direction direction() const { return m_direction; }
    void setDirection(Direction direction);

    // Reads the stored launch mode: the raw value of a mode switches to it and is removed; an
    // unknown text is ignored and left in place; without a stored text the mode stays as it was.
    void applyLaunchDirection();

Q_SIGNALS:
    void directionChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    UserDefaults &m_defaults;
    Direction m_direction = Direction::uccToHU;
    QLabel *m_title = nullptr;
    QLabel *m_mode = nullptr;
};

}  // namespace pvx
