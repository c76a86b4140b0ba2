#pragma once

#include "deadlines/Deadline.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <functional>

namespace pvx {

class Clock;

// The stored deadline book made from two versions that both changed since a common one: this run's
// book (`ours`) and the one another run wrote into the settings file meanwhile (`stored`). Records
// are matched by id. A record only one side changed, added or deleted since `base` takes that
// side's change; one both changed keeps ours. With no `base` (the file could not be read before)
// nothing counts as deleted: every record of either side is kept. Entries that are no deadline are
// kept from both. The values are the book's stored bytes (or text); `order` puts the merged
// deadlines into the order the book keeps.
QByteArray mergeDeadlineBooks(const QVariant &base, const QVariant &stored, const QVariant &ours, const Clock &clock,
                              const std::function<void(QList<Deadline> &)> &order);

}  // namespace pvx
