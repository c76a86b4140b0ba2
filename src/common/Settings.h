#pragma once

#include "common/UserDefaults.h"

#include <QByteArray>
#include <QString>

#include <type_traits>

namespace pvx {

// One stored setting: its key in the user defaults and the value read while nothing is stored.
template<typename T>
struct Setting
{
    QString key;
    T defaultValue{};
};

// Every user default the application reads or writes in more than one place, declared once with
// its default, as a generated settings class does. Readers go through value() and write through
// setValue(), so a key's spelling and default live only here. Stores that keep a JSON document of
// their own (schemas, card order, prompt pin) declare their key here too.
namespace Settings {

// The interface language's code; an unknown or missing code reads as Hungarian.
inline const Setting<QString> uiLanguage{QStringLiteral("kw_uiLanguage"), QStringLiteral("hu")};
// "dark", "automatic" or "light".
inline const Setting<QString> appearanceMode{QStringLiteral("kw_appearanceMode"), QStringLiteral("dark")};
// The app lock's switch.
inline const Setting<bool> biometricEnabled{QStringLiteral("pvx.biometricEnabled"), false};
// The proposal screen's engine switch: the Claude route when on.
inline const Setting<bool> useClaudeAI{QStringLiteral("proposalAIMotor"), false};
// A mode the cross-reference window takes the next time it comes on screen.
inline const Setting<QString> uccLaunchDirection{QStringLiteral("ucc_launch_direction"), QString()};
// The main window's card order, a JSON array of card names.
inline const Setting<QByteArray> cardOrder{QStringLiteral("pvx.mac.cardOrderV2"), QByteArray()};
// The dictaphone: the linear input gain of the filter pass (set by the calibration sheet) and the
// card's collapse flag.
inline const Setting<double> dictaphoneInputGain{QStringLiteral("dictaphoneInputGain"), 1.0};
inline const Setting<bool> dictaphoneCollapsed{QStringLiteral("cc_mac_dictaphone"), false};

// The stored value, or the setting's default when nothing (or nothing readable) is stored.
template<typename T>
T value(const UserDefaults &defaults, const Setting<T> &setting)
{
    if constexpr (std::is_same_v<T, QString>)
        return defaults.string(setting.key, setting.defaultValue);
    else if constexpr (std::is_same_v<T, bool>)
        return defaults.boolean(setting.key, setting.defaultValue);
    else if constexpr (std::is_same_v<T, double>)
        return defaults.number(setting.key, setting.defaultValue);
    else if constexpr (std::is_same_v<T, QByteArray>)
        return defaults.contains(setting.key) ? defaults.data(setting.key) : setting.defaultValue;
    else
        static_assert(!sizeof(T), "no reader for this setting's type");
}

// Whether the file took it (UserDefaults::setValue).
template<typename T>
bool setValue(UserDefaults &defaults, const Setting<T> &setting, const T &value)
{
    if constexpr (std::is_same_v<T, QByteArray>)
        return defaults.setData(setting.key, value);
    else
        return defaults.setValue(setting.key, value);
}

template<typename T>
void remove(UserDefaults &defaults, const Setting<T> &setting)
{
    defaults.remove(setting.key);
}

template<typename T>
bool isStored(const UserDefaults &defaults, const Setting<T> &setting)
{
    return defaults.contains(setting.key);
}

}  // namespace Settings

}  // namespace pvx
