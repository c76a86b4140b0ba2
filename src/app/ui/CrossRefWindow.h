#pragma once

#include <QWidget>

namespace pvx {

class InterfaceLanguage;
class LegalDatabaseService;
class UCCCrossRefView;
class UserDefaults;

// The cross-reference window ("ucc-crossref"): made on first request, 1100 × 700. Closing it only
// hides it.
class CrossRefWindow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("ucc-crossref");
    static constexpr QSize defaultSize{1100, 700};

    CrossRefWindow(UserDefaults &defaults, InterfaceLanguage &language, const LegalDatabaseService &database,
                   QWidget *parent = nullptr);

    UCCCrossRefView *view() const { return m_view; }

private:
    UCCCrossRefView *m_view = nullptr;
};

}  // namespace pvx
