#pragma once

#include <QObject>

#include <type_traits>

// Stored Qt properties declared in one line. Inside a QObject class,
//
//     PVX_PROPERTY(QString, statusLine, setStatusLine, QStringLiteral("Kész."));
//
// declares the property statusLine for moc, the getter `const QString &statusLine() const`, the
// setter `void setStatusLine(const QString &)`, the change signal `statusLineChanged()` and the
// member `m_statusLine` with the initial value given after the setter's name (none: value
// initialised). Small trivially copyable types are returned and passed by value, others by const
// reference.
//
// The setter stores and notifies only on a real change when the type has ==; a type without ==
// (records that have no equality) notifies on every assignment.
//
// Variants:
//   PVX_PROPERTY_ON_CHANGE(Type, name, setName, onChange, ...)  the setter then calls the member
//       function onChange(), after the signal and only on a real change (derived values).
//   PVX_PROPERTY_OWN_SETTER(Type, name, setName, ...)  the setter is only declared; the class defines
//       it (values coupled to others or to a store). pvx::property::assign does the compare-and-store.
//   PVX_READONLY_PROPERTY(Type, name, setName, ...)  no WRITE; the setter is private.
//
// moc expands these macros because it reads this header through the target's include path (a
// header it cannot find would leave the signals undefined, so the link fails rather than a
// property going missing). A type with a comma needs an alias. Each macro ends in the private
// section of the class and wants a semicolon after it.

namespace pvx::property {

// How a property's value is returned and passed.
template<typename T>
using Arg = std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= 2 * sizeof(void *), T, const T &>;

// Stores value into member unless the type can be compared and the two are equal. True when the
// member was written, so the caller notifies.
template<typename T>
bool assign(T &member, const T &value)
{
    if constexpr (requires { member == value; }) {
        if (member == value)
            return false;
    }
    member = value;
    return true;
}

}  // namespace pvx::property

// The parts every variant shares. Internal to this header.
// clang-format off
#define PVX_PROPERTY_GETTER_AND_SIGNAL_(Type, name)                                                  \
public:                                                                                              \
    ::pvx::property::Arg<Type> name() const { return m_##name; }                                     \
    Q_SIGNAL void name##Changed();

#define PVX_PROPERTY_SETTER_(Type, name, setName, afterChange)                                       \
    void setName(::pvx::property::Arg<Type> value)                                                   \
    {                                                                                                \
        if (!::pvx::property::assign(m_##name, value))                                               \
            return;                                                                                  \
        Q_EMIT name##Changed();                                                                      \
        afterChange                                                                                  \
    }

#define PVX_PROPERTY_MEMBER_(Type, name, ...)                                                        \
private:                                                                                             \
    Type m_##name{__VA_ARGS__}

#define PVX_PROPERTY(Type, name, setName, ...)                                                       \
    Q_PROPERTY(Type name READ name WRITE setName NOTIFY name##Changed)                               \
    PVX_PROPERTY_GETTER_AND_SIGNAL_(Type, name)                                                      \
    PVX_PROPERTY_SETTER_(Type, name, setName, )                                                      \
    PVX_PROPERTY_MEMBER_(Type, name, __VA_ARGS__)

#define PVX_PROPERTY_ON_CHANGE(Type, name, setName, onChange, ...)                                   \
    Q_PROPERTY(Type name READ name WRITE setName NOTIFY name##Changed)                               \
    PVX_PROPERTY_GETTER_AND_SIGNAL_(Type, name)                                                      \
    PVX_PROPERTY_SETTER_(Type, name, setName, onChange();)                                           \
    PVX_PROPERTY_MEMBER_(Type, name, __VA_ARGS__)

#define PVX_PROPERTY_OWN_SETTER(Type, name, setName, ...)                                            \
    Q_PROPERTY(Type name READ name WRITE setName NOTIFY name##Changed)                               \
    PVX_PROPERTY_GETTER_AND_SIGNAL_(Type, name)                                                      \
    void setName(::pvx::property::Arg<Type> value);                                                  \
    PVX_PROPERTY_MEMBER_(Type, name, __VA_ARGS__)

#define PVX_READONLY_PROPERTY(Type, name, setName, ...)                                              \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed)                                             \
    PVX_PROPERTY_GETTER_AND_SIGNAL_(Type, name)                                                      \
private:                                                                                             \
    PVX_PROPERTY_SETTER_(Type, name, setName, )                                                      \
    PVX_PROPERTY_MEMBER_(Type, name, __VA_ARGS__)
// clang-format on
