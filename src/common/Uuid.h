#pragma once

#include <QString>
#include <QUuid>

namespace pvx {

// The standard 36-character text without braces, in upper case. Every stored or shown identifier
// uses this one form, so the same identifier always reads and compares as the same text.
inline QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace pvx
