#pragma once

#include <QString>
#include <QUuid>

namespace pvx {

// The standard 36-character text without braces, upper-case as the platform writes UUIDs; every
// stored or shown identifier uses this form.
inline QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace pvx
