#pragma once

#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;

namespace pvx {

class ElidedLabel;
class UCCCrossRefViewState;

// The middle pane of the cross-reference window: the chosen source paragraph in full under a label
// naming its language, and in the Geneva mode the section's Geneva articles (or that it has none).
// Without a source it asks for one. The paragraph's text can be selected and copied.
class CrossRefTextPane : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumPaneWidth = 260;
    static constexpr int idealPaneWidth = 360;

    CrossRefTextPane(UCCCrossRefViewState &state, QWidget *parent);

private:
    QHBoxLayout *buildHeader();
    QScrollArea *buildTextScroll();
    void refresh();
    void showSourceFromTop();

    UCCCrossRefViewState &m_state;
    QLabel *m_languageLabel = nullptr;
    ElidedLabel *m_codeName = nullptr;
    QStackedLayout *m_body = nullptr;
    QLabel *m_prompt = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_number = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_content = nullptr;
    QFrame *m_genevaDivider = nullptr;
    QLabel *m_genevaLine = nullptr;
    QLabel *m_noMapping = nullptr;
};

}  // namespace pvx
