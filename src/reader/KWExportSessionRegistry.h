#pragma once

#include "reader/KWExportSession.h"

#include <QMutex>
#include <QString>

#include <map>
#include <memory>

namespace pvx {

// Keeps running export sessions reachable by a key, so an export's completion (on a worker thread)
// carries only the key and takes its session back from here. Every change holds the lock, so exports
// running at the same time never disturb the map.
class KWExportSessionRegistry
{
public:
    static KWExportSessionRegistry &shared();

    // Stores the session under a new key (a UUID's text) and returns the key.
    QString registerSession(std::shared_ptr<KWExportSession> session);
    // Removes and returns the session stored under key; nothing when the key is unknown.
    std::shared_ptr<KWExportSession> take(const QString &key);
    // How many sessions are stored now.
    int count() const;

private:
    KWExportSessionRegistry() = default;

    mutable QMutex lock;
    std::map<QString, std::shared_ptr<KWExportSession>> storage;
};

}  // namespace pvx
