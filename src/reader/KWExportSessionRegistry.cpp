/*
 * Holds sessions in a map under generated keys, with one mutex around each access. take() also
 * erases the entry, so a key yields its session once and later calls get null.
 */
#include "reader/KWExportSessionRegistry.h"

#include "common/Uuid.h"

#include <QMutexLocker>
#include <QUuid>

namespace pvx {

KWExportSessionRegistry &KWExportSessionRegistry::shared()
{
    // C++ initialises a local static once, even when several threads make the first call together.
    static KWExportSessionRegistry registry;
    return registry;
}

QString KWExportSessionRegistry::registerSession(std::shared_ptr<KWExportSession> session)
{
    const QString key = uuidText(QUuid::createUuid());
    QMutexLocker locker(&lock);
    storage[key] = std::move(session);
    return key;
}

std::shared_ptr<KWExportSession> KWExportSessionRegistry::take(const QString &key)
{
    QMutexLocker locker(&lock);
    const auto found = storage.find(key);
    if (found == storage.end())
        return nullptr;
    // Moved out before the erase, which destroys the map's element.
    std::shared_ptr<KWExportSession> session = std::move(found->second);
    storage.erase(found);
    return session;
}

int KWExportSessionRegistry::count() const
{
    QMutexLocker locker(&lock);
    return int(storage.size());
}

}  // namespace pvx
