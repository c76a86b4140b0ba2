#pragma once

#include <QHashFunctions>
#include <QString>
#include <QTypeInfo>

#include <functional>
#include <optional>

namespace pvx {

// One act, code, regulation or convention with its jurisdiction (a row of legal_codes joined with
// jurisdictions). Identified by id; equal when all five fields are equal.
struct LegalCode
{
    qint64 id = 0;
    QString jurisdictionCode;
    QString code;
    QString name;
    std::optional<qint64> year;

    friend bool operator==(const LegalCode &, const LegalCode &) = default;
};

// Covers the five fields in declaration order, so codes can be set members and map keys.
size_t qHash(const LegalCode &code, size_t seed = 0) noexcept;

}  // namespace pvx

template<>
struct std::hash<pvx::LegalCode>
{
    size_t operator()(const pvx::LegalCode &code) const noexcept { return pvx::qHash(code, 0); }
};

// Plain values of Qt strings and integers: safe to move in memory, which lets a growing result
// list relocate its rows instead of moving them one by one.
Q_DECLARE_TYPEINFO(pvx::LegalCode, Q_RELOCATABLE_TYPE);
