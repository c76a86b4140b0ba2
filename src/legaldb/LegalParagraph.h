#pragma once

#include <QString>
#include <QTypeInfo>

#include <optional>

namespace pvx {

// One paragraph with its code and jurisdiction. Identified by id; equal when all nine fields are
// equal. Deliberately not hashable.
struct LegalParagraph
{
    qint64 id = 0;
    QString jurisdictionCode;
    QString legalCodeCode;
    QString legalCodeName;
    std::optional<QString> paragraphNumber;
    std::optional<QString> title;
    QString content;
    std::optional<QString> section;
    std::optional<QString> contentOriginal;

    friend bool operator==(const LegalParagraph &, const LegalParagraph &) = default;
};

}  // namespace pvx

// Plain values of Qt strings and integers: safe to move in memory, which lets a growing result
// list relocate its rows instead of moving them one by one.
Q_DECLARE_TYPEINFO(pvx::LegalParagraph, Q_RELOCATABLE_TYPE);
