#pragma once

#include <QString>
#include <QTypeInfo>

#include <optional>

namespace pvx {

// One glossary term (a row of legal_glossary). Identified by id; defines no equality.
struct LegalGlossaryEntry
{
    qint64 id = 0;
    QString term;
    QString category;
    std::optional<QString> translationHU;
    std::optional<QString> translationEN;
    std::optional<QString> translationDE;
    std::optional<QString> translationPL;
    std::optional<QString> descriptionHU;
    std::optional<QString> descriptionEN;
    std::optional<QString> descriptionDE;
    std::optional<QString> descriptionPL;
    // Related terms as stored, separated by commas; not split here.
    std::optional<QString> relatedTerms;
    std::optional<QString> jurisdictions;
    std::optional<QString> legalSystems;
};

}  // namespace pvx

// Plain values of Qt strings and integers: safe to move in memory, which lets a growing result
// list relocate its rows instead of moving them one by one.
Q_DECLARE_TYPEINFO(pvx::LegalGlossaryEntry, Q_RELOCATABLE_TYPE);
