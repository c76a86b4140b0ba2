#include "localization/InterfaceLanguage.h"

#include "common/Settings.h"

namespace pvx {

InterfaceLanguage::InterfaceLanguage(UserDefaults &defaults, QObject *parent) : QObject(parent), m_defaults(defaults)
{
    m_language = AppLanguage::fromCodeOrHungarian(Settings::value(m_defaults, Settings::uiLanguage));
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == Settings::uiLanguage.key)
            reload();
    });
}

void InterfaceLanguage::setLanguage(AppLanguage language)
{
    if (Settings::value(m_defaults, Settings::uiLanguage) != language.code())
        Settings::setValue(m_defaults, Settings::uiLanguage, language.code());
    // An unknown stored code reads as Hungarian; choosing Hungarian then changes nothing stored
    // that the signal would report, so apply it here too.
    if (m_language != language) {
        m_language = language;
        Q_EMIT languageChanged(language);
    }
}

void InterfaceLanguage::reload()
{
    const AppLanguage language = AppLanguage::fromCodeOrHungarian(Settings::value(m_defaults, Settings::uiLanguage));
    if (language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged(language);
}

}  // namespace pvx

#include "moc_InterfaceLanguage.cpp"
