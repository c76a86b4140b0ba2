#pragma once

#include <QList>
#include <QString>

namespace pvx {

// One extra legal reference the user asked the letter to cite, as judged before drafting: the
// database text found for it (empty when none), whether it is relevant to the case, and why.
struct ExtraReferenceVerdict
{
    QString reference;
    QString databaseText;
    bool relevant = false;
    QString reason;

    friend bool operator==(const ExtraReferenceVerdict &, const ExtraReferenceVerdict &) = default;
};

using ExtraReferenceVerdictList = QList<ExtraReferenceVerdict>;

}  // namespace pvx
