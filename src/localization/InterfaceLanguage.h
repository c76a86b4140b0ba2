#pragma once

#include "localization/AppLanguage.h"

#include <QObject>

namespace pvx {

class UserDefaults;

// The interface language that views and texts follow: the stored "kw_uiLanguage" code read as a
// language (Hungarian when none or an unknown code is stored), with a signal when it changes,
// whoever wrote the setting. Setting a language stores its code. Main thread only.
class InterfaceLanguage : public QObject
{
    Q_OBJECT

public:
    explicit InterfaceLanguage(UserDefaults &defaults, QObject *parent = nullptr);

    AppLanguage language() const { return m_language; }
    QString code() const { return m_language.code(); }
    // Stores the language's code; the change signal follows from the store.
    void setLanguage(AppLanguage language);

Q_SIGNALS:
    void languageChanged(pvx::AppLanguage language);

private:
    void reload();

    UserDefaults &m_defaults;
    AppLanguage m_language;
};

}  // namespace pvx
