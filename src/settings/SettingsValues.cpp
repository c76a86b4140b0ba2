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
    return LegalDBLocalMeta::read(path).value_or(LegalDBLocalMeta::defaultRecord(clock));
}

LegalDBLocalMeta SettingsValues::legalDatabaseMeta()
{
    return legalDatabaseMeta(LegalDBLocalMeta::filePath(), Clock::system());
}

std::optional<AppearanceMode> SettingsValues::selectedAppearance(const UserDefaults &defaults)
{
    if (!defaults.contains(appearanceModeKey))
        return AppearanceMode::dark;
    return fromRaw<AppearanceMode>(defaults.string(appearanceModeKey));
}

}  // namespace pvx
