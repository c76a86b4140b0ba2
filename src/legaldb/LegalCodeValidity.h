#pragma once

#include <QString>

#include <optional>

namespace pvx {

// One Hungarian act or decree cited in a letter, with the result of checking whether it is still
// in force. Identified in lists by its code.
struct LegalCodeValidity
{
    enum class ValidityStatus { unknown, valid, modified, revoked, notInDB, noURL, error };

    QString code;
    QString name;
    std::optional<int> year;
    std::optional<QString> njtURL;       // the act's page on the national legal repository
    std::optional<QString> lastChecked;  // ISO 8601 time of the last check
    std::optional<QString> njtModified;  // the repository's note on a modification, as given
    ValidityStatus status = ValidityStatus::unknown;

    friend bool operator==(const LegalCodeValidity &, const LegalCodeValidity &) = default;

    // "unknown", "valid", "modified", "revoked", "notInDB", "noURL", "error".
    static QString toRaw(ValidityStatus status);
    static std::optional<ValidityStatus> statusFromRaw(QStringView raw);
};

}  // namespace pvx
