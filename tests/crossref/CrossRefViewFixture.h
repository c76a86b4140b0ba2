#pragma once

#include "CrossRefFixture.h"

#include "crossref/ui/UCCCrossRefView.h"

#include <QTemporaryDir>

#include <memory>

namespace pvx::test {

// The sources of the window tests: the shared ones, and an article "UCC-3" named with a colon whose
// sections cover the cases the panes show differently: a section listed in the Geneva table whose
// title finds Hungarian paragraphs, one without a number or title, one with an empty title, and one
// whose text is 60 000 characters long.
LegalSources windowSources();

// The length of the long section's text.
constexpr int longContentLength = 60000;
QString longContent();

// The whole cross-reference content over a database, shown offscreen at a size, with its own
// defaults and language setting.
class ShownCrossRefView
{
public:
    ShownCrossRefView(const QString &database, const QString &languageCode = QStringLiteral("hu"),
                      QSize size = QSize(1100, 700));
    ~ShownCrossRefView();

    UCCCrossRefView &view() { return *m_view; }
    UCCCrossRefViewState &state();
    UserDefaults &defaults() { return *m_defaults; }
    // Sets "kw_uiLanguage" as the glossary's menu would.
    void setLanguage(const QString &code);
    // Waits for every read the window started.
    bool settle();
    // Chooses an article in the picker as the user does and waits for its sections.
    bool pickArticle(const QString &code);
    // Clicks the row of a section (by number) or of a hit (by row), and waits for the targets.
    bool clickSection(const QString &number);
    bool clickHit(int row);

    template<typename T>
    T *find(const QString &name)
    {
        return m_view->findChild<T *>(name);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<InterfaceLanguage> m_language;
    std::unique_ptr<LegalDatabaseService> m_database;
    std::unique_ptr<UCCCrossRefView> m_view;
};

}  // namespace pvx::test
