#pragma once

#include <QPointer>
#include <QWidget>

namespace pvx {

class InterfaceLanguage;
class LegalDatabaseService;
class PromptManager;
class UCCCrossRefView;
class UserDefaults;

// The cross-reference window ("ucc-crossref"): made on first request, 1100 × 700. Closing it only
// hides it; the next opening shows new content, which starts from nothing and reads the launch mode
// again. Bringing an open (or minimised) window forward keeps what it shows.
class CrossRefWindow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("ucc-crossref");
    static constexpr QSize defaultSize{1100, 700};

    CrossRefWindow(UserDefaults &defaults, InterfaceLanguage &language, const LegalDatabaseService &database,
                   const PromptManager *prompts = nullptr, QWidget *parent = nullptr);

    // The current content; a new one after each close.
    UCCCrossRefView *view() const { return m_view; }

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void renewContent();

    UserDefaults &m_defaults;
    InterfaceLanguage &m_language;
    const LegalDatabaseService &m_database;
    const PromptManager *m_prompts;
    UCCCrossRefView *m_view = nullptr;
    bool m_closed = false;
};

}  // namespace pvx
