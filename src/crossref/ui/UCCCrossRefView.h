#pragma once

#include "common/Settings.h"
#include "crossref/UCCCrossRefDirection.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace pvx {

class GlossaryQueries;
class InterfaceLanguage;
class LegalDatabaseService;
class UCCCrossRefController;
class UCCCrossRefSearch;
class UCCCrossRefSources;
class UCCCrossRefViewState;

// The content of the cross-reference window. It owns the window's state and the operations on it;
// each time the window comes on screen, and each time an open window is brought forward for a
// launch request, it applies the mode the main window left under "ucc_launch_direction".
class UCCCrossRefView : public QWidget
{
    Q_OBJECT

public:
    using Direction = UCCCrossRefDirection;

    static inline const QString &launchDirectionKey = Settings::uccLaunchDirection.key;

    // The launch mode is read from `defaults`; the window's texts follow `language`; the database
    // must outlive the view.
    UCCCrossRefView(UserDefaults &defaults, InterfaceLanguage &language, const LegalDatabaseService &database,
                    QWidget *parent = nullptr);
    ~UCCCrossRefView() override;

    UCCCrossRefViewState &state() const { return *m_state; }
    UCCCrossRefController &controller() const { return *m_controller; }
    UCCCrossRefSources &sources() const { return *m_sources; }
    UCCCrossRefSearch &search() const { return *m_search; }
    GlossaryQueries &glossary() const { return *m_glossary; }

    // The mode shown; the first one until a launch request or a tab changes it.
    Direction direction() const;
    // A mode tab.
    void setDirection(Direction direction);

    // Reads the stored launch mode (see UCCCrossRefController) and starts the window's loads.
    void applyLaunchDirection();

Q_SIGNALS:
    void directionChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    UCCCrossRefViewState *m_state = nullptr;
    UCCCrossRefSources *m_sources = nullptr;
    UCCCrossRefSearch *m_search = nullptr;
    GlossaryQueries *m_glossary = nullptr;
    UCCCrossRefController *m_controller = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_mode = nullptr;
};

}  // namespace pvx
