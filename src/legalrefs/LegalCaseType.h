#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pvx {

// The case type the user picks for a legal request. Its raw value is the Hungarian display name,
// and that text is also what stored presets, checkpoints and deadlines hold, so a raw value must
// never change. The case's own name (administrative, ...) is what a prompt bundle is keyed by.
//
// A value type around a plain enumeration, like AppLanguage: cases read
// LegalCaseType::administrative and switch works on a value.
class LegalCaseType
{
public:
    enum Value : std::uint8_t {
        administrative,
        misdemeanor,
        civilLitigation,
        inheritance,
        criminal,
        labor,
        consumerProtection,
        dataProtection,
        realEstate,
        enforcement,
        education,
        commercial,
        vaccination,
    };
    static constexpr std::size_t count = 13;

    // administrative, the case the proposal screen starts with; needed for QVariant and containers.
    constexpr LegalCaseType() = default;
    constexpr LegalCaseType(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }

    // The raw-value initialiser: the whole text must equal a raw value exactly. Nothing is trimmed,
    // folded or normalised, so "polgári per" or " Polgári per" give nothing.
    static std::optional<LegalCaseType> fromRaw(QStringView raw);
    QString toRaw() const;
    // The same text as the raw value; views show it.
    QString displayName() const { return toRaw(); }
    // Identity for lists: the raw value.
    QString id() const { return toRaw(); }
    // Symbol name for the common icon map (Icons::icon).
    QString iconName() const;

    // All cases in declaration order, the order of every picker.
    static const std::array<LegalCaseType, count> &allCases();

    // Stored form: the raw value as a JSON string. Anything else (another type, an unknown text)
    // gives nothing, and the record that holds it must then fail as a whole.
    QJsonValue toJson() const { return toRaw(); }
    static std::optional<LegalCaseType> fromJson(const QJsonValue &value);

private:
    Value m_value = administrative;
};

inline size_t qHash(LegalCaseType type, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(type.value()), seed);
}

}  // namespace pvx

template<>
struct std::hash<pvx::LegalCaseType>
{
    std::size_t operator()(pvx::LegalCaseType type) const noexcept { return type.value(); }
};

Q_DECLARE_METATYPE(pvx::LegalCaseType)
