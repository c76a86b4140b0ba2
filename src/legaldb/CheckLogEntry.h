#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

namespace pvx {

// One line of the update check's log; failure lines are shown in red. Identified by id, a new
// random value for every entry.
struct CheckLogEntry
{
    QUuid id;
    QString line;
    bool isError = false;

    static CheckLogEntry make(QString line, bool isError)
    {
        return CheckLogEntry{QUuid::createUuid(), std::move(line), isError};
    }

    friend bool operator==(const CheckLogEntry &, const CheckLogEntry &) = default;
};

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::CheckLogEntry)
