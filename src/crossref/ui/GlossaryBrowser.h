#pragma once

#include <QWidget>

namespace pvx {

class GlossaryCopy;
class GlossaryDetail;
class GlossaryQueries;
class GlossarySidebar;
class InterfaceLanguage;
class LatinTermFinder;
class LatinTermPane;
class UCCCrossRefController;
class UCCCrossRefViewState;

// The cross-reference window's glossary mode: the sidebar (search, filters, entry list or the term
// finder) beside the entry detail, split by a hairline.
class GlossaryBrowser : public QWidget
{
    Q_OBJECT

public:
    GlossaryBrowser(UCCCrossRefViewState &state, UCCCrossRefController &controller, GlossaryQueries &glossary,
                    GlossaryCopy &copy, LatinTermFinder &finder, InterfaceLanguage &language,
                    QWidget *parent = nullptr);

    GlossarySidebar *sidebar() const { return m_sidebar; }
    GlossaryDetail *detail() const { return m_detail; }
    LatinTermPane *latinTermPane() const { return m_latinTermPane; }

private:
    GlossarySidebar *m_sidebar = nullptr;
    GlossaryDetail *m_detail = nullptr;
    LatinTermPane *m_latinTermPane = nullptr;
};

}  // namespace pvx
