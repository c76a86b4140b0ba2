#pragma once

#include "common/AppearanceMode.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "localization/AppLanguage.h"

#include <QString>

#include <optional>

namespace pvx {

class Clock;
class UserDefaults;

// The values the settings sheet reads when it opens: the application version, the installed legal
// database's record and the selected appearance.
class SettingsValues
{
public:
    // The version as the badge shows it after its "v": the text unchanged, or "—" when empty.
    static QString applicationVersionText(const QString &version);
    // The same for QCoreApplication::applicationVersion().
    static QString applicationVersionText();

    // The record in the meta file at `path`; when the file is missing, unreadable, a folder, not
    // JSON, or lacks a key or has one of the wrong type (an "installedAt" without its zone too):
    // "1.0.0", the clock's now, "bundle". Nothing is reported.
    static LegalDBLocalMeta legalDatabaseMeta(const QString &path, const Clock &clock);
    // The same for Application Support/legal_db_meta.json and the system clock.
    static LegalDBLocalMeta legalDatabaseMeta();

    // The appearance whose segment shows selected: the stored "kw_appearanceMode" when it is exactly
    // one of the three values, dark when the key is absent, none for any other stored text.
    static std::optional<AppearanceMode> selectedAppearance(const UserDefaults &defaults);

    // The line that says a setting changed on the sheet could not be written, with the system's
    // reason, in the interface language.
    static QString writeFailedText(const QString &reason, AppLanguage language);
};

}  // namespace pvx
