/*
 * Supplies the settings sheet with values that are ready to show, with a fallback for what is
 * missing. The overloads without arguments pass the application's real version, file path and
 * clock to the ones that take them, so the rules live in one place. Nothing is cached here: each
 * call asks its source again.
 */
#include "settings/SettingsValues.h"

#include "common/Clock.h"
#include "common/UserDefaults.h"

#include <QCoreApplication>

namespace pvx {

QString SettingsValues::applicationVersionText(const QString &version)
{
    return version.isEmpty() ? QStringLiteral("\u2014") : version;
}

QString SettingsValues::applicationVersionText()
{
    return applicationVersionText(QCoreApplication::applicationVersion());
}

LegalDBLocalMeta SettingsValues::legalDatabaseMeta(const QString &path, const Clock &clock)
{
    // The argument of value_or is evaluated before the call, so the default record is built even
    // when the file was read.
    return LegalDBLocalMeta::read(path).value_or(LegalDBLocalMeta::defaultRecord(clock));
}

LegalDBLocalMeta SettingsValues::legalDatabaseMeta()
{
    return legalDatabaseMeta(LegalDBLocalMeta::filePath(), Clock::system());
}

std::optional<AppearanceMode> SettingsValues::selectedAppearance(const UserDefaults &defaults)
{
    // An absent key has to be told apart from an unknown text: the first means dark, the second
    // selects no segment.
    if (!defaults.contains(appearanceModeKey))
        return AppearanceMode::dark;
    return fromRaw<AppearanceMode>(defaults.string(appearanceModeKey));
}

QString SettingsValues::writeFailedText(const QString &reason, AppLanguage language)
{
    QString text;
    if (language == AppLanguage::hu)
        text = QStringLiteral("A beállítás mentése nem sikerült (%1). A változás most érvényes, és a következő sikeres "
                              "mentéssel a fájlba kerül.");
    else if (language == AppLanguage::de)
        text = QStringLiteral("Die Einstellung konnte nicht gespeichert werden (%1). Sie gilt jetzt und wird beim "
                              "nächsten erfolgreichen Speichern geschrieben.");
    else if (language == AppLanguage::pl)
        text = QStringLiteral("Nie udało się zapisać ustawienia (%1). Obowiązuje teraz i zostanie zapisane przy "
                              "następnym udanym zapisie.");
    else
        text = QStringLiteral("The setting could not be saved (%1). It applies now and will be written with the next "
                              "save that succeeds.");
    // One arg() call fills %1, so a percent sequence inside the reason itself is left as it
    // stands.
    return text.arg(reason);
}

}  // namespace pvx
