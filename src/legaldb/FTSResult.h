#pragma once

#include "legaldb/LegalParagraph.h"

#include <QString>
#include <QTypeInfo>

namespace pvx {

// One full-text hit: the paragraph, its snippet (matches between <b> and </b>, cuts marked with
// "…"; empty when the database gives none) and its FTS5 rank (smaller is better; 0 when none).
struct FTSResult
{
    LegalParagraph paragraph;
    QString snippet;
    double rank = 0;
};

}  // namespace pvx

// Plain values of Qt strings and integers: safe to move in memory, which lets a growing result
// list relocate its rows instead of moving them one by one.
Q_DECLARE_TYPEINFO(pvx::FTSResult, Q_RELOCATABLE_TYPE);
