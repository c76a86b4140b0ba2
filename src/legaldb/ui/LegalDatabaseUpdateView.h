#pragma once

#include "localization/AppLanguage.h"

#include <QWidget>

class QLabel;

namespace pvx {

class LegalDatabaseUpdater;

// The legal-database update screen. For now it shows the installed version and the updater's
// status line, following the updater; its language is the stored interface language
// ("kw_uiLanguage", Hungarian when none is stored), followed when it changes.
class LegalDatabaseUpdateView : public QWidget
{
    Q_OBJECT

public:
    // On the run's shared updater.
    explicit LegalDatabaseUpdateView(QWidget *parent = nullptr);
    explicit LegalDatabaseUpdateView(LegalDatabaseUpdater &updater, QWidget *parent = nullptr);

    AppLanguage language() const;
    QString versionText() const;
    QString statusText() const;

private:
    void refresh();

    LegalDatabaseUpdater &m_updater;
    QLabel *m_version = nullptr;
    QLabel *m_status = nullptr;
};

}  // namespace pvx
