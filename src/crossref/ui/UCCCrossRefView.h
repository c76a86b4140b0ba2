#pragma once

#include "common/Settings.h"
#include "crossref/UCCCrossRefDirection.h"

#include <QString>
#include <QWidget>

class QSplitter;
class QStackedLayout;

namespace pvx {

class CrossRefHeader;
class CrossRefSourcePane;
class CrossRefTargetPane;
class CrossRefTextPane;
class GlossaryBrowser;
class GlossaryCopy;
class GlossaryQueries;
class InterfaceLanguage;
class LegalDatabaseService;
class LatinTermFinder;
class PromptManager;
class UCCCrossRefController;
class UCCCrossRefSearch;
class UCCCrossRefSelection;
class UCCCrossRefSources;
class UCCCrossRefViewState;

// The content of the cross-reference window: the header with the mode tabs, and below a divider
// either the glossary browser's frame or the three panes (source, text, targets) side by side. It
// owns the window's state and the operations on it; each time it comes on screen, and each time an
// open window is brought forward for a launch request, it applies the mode the main window left
// under "ucc_launch_direction".
class UCCCrossRefView : public QWidget
{
    Q_OBJECT

public:
    using Direction = UCCCrossRefDirection;

    static inline const QString &launchDirectionKey = Settings::uccLaunchDirection.key;
    static constexpr QSize minimumContentSize{820, 500};

    // The launch mode is read from `defaults`; the window's texts follow `language`; the database
    // must outlive the view, and so must `prompts` (the term finder's system prompt; null: the
    // built-in one).
    UCCCrossRefView(UserDefaults &defaults, InterfaceLanguage &language, const LegalDatabaseService &database,
                    const PromptManager *prompts = nullptr, QWidget *parent = nullptr);
    ~UCCCrossRefView() override;

    UCCCrossRefViewState &state() const { return *m_state; }
    UCCCrossRefController &controller() const { return *m_controller; }
    UCCCrossRefSources &sources() const { return *m_sources; }
    UCCCrossRefSearch &search() const { return *m_search; }
    UCCCrossRefSelection &selection() const { return *m_selection; }
    GlossaryQueries &glossary() const { return *m_glossary; }
    GlossaryCopy &glossaryCopy() const { return *m_glossaryCopy; }
    LatinTermFinder &latinTermFinder() const { return *m_latinTermFinder; }

    CrossRefHeader *header() const { return m_header; }
    CrossRefSourcePane *sourcePane() const { return m_sourcePane; }
    CrossRefTextPane *textPane() const { return m_textPane; }
    CrossRefTargetPane *targetPane() const { return m_targetPane; }
    GlossaryBrowser *glossaryBrowser() const { return m_glossaryBrowser; }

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
    void followDirection();

    UCCCrossRefViewState *m_state = nullptr;
    UCCCrossRefSources *m_sources = nullptr;
    UCCCrossRefSearch *m_search = nullptr;
    UCCCrossRefSelection *m_selection = nullptr;
    GlossaryQueries *m_glossary = nullptr;
    GlossaryCopy *m_glossaryCopy = nullptr;
    LatinTermFinder *m_latinTermFinder = nullptr;
    UCCCrossRefController *m_controller = nullptr;

    CrossRefHeader *m_header = nullptr;
    QStackedLayout *m_content = nullptr;
    QWidget *m_glossaryFrame = nullptr;
    GlossaryBrowser *m_glossaryBrowser = nullptr;
    QSplitter *m_splitter = nullptr;
    CrossRefSourcePane *m_sourcePane = nullptr;
    CrossRefTextPane *m_textPane = nullptr;
    CrossRefTargetPane *m_targetPane = nullptr;
};

}  // namespace pvx
