#pragma once

#include "deadlines/DeadlineCategory.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace pvx {

// A deadline found in a document that waits for the user to accept it; the store turns it into a
// Deadline then. No stored form and no identity of its own.
struct ExtractedDeadline
{
    QString name;
    QDateTime dueDate;
    DeadlineCategory category = DeadlineCategory::nemRutin;

    friend bool operator==(const ExtractedDeadline &, const ExtractedDeadline &) = default;
};

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::ExtractedDeadline)
