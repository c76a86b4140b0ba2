#pragma once

#include "deadlines/Deadline.h"

#include <QByteArray>
#include <QList>

namespace pvx {

class Clock;

// What the stored value of the deadline book reads as. Damage costs only what it touches: a byte
// that is no UTF-8 is read as U+FFFD, a stretch that is no JSON costs the entries it spans, and the
// rest of the book is read. Identities are made unique again, so every store operation finds one
// record by its id.
struct StoredDeadlineBook
{
    // The deadlines read, in stored order, every id once.
    QList<Deadline> deadlines;
    // Entries that are JSON but no deadline (a record without a due date, a number), each as its
    // compact JSON text, in stored order; they are written back after the deadlines at every save.
    QList<QByteArray> unreadableEntries;
    // The value was no clean JSON array: something of it could only be read by repair, or not at
    // all. The original bytes must be kept before anything is saved over them.
    bool damaged = false;
    // Some records repeated an id seen before them and were given a new one.
    bool idsRenewed = false;

    static StoredDeadlineBook read(const QByteArray &stored, const Clock &clock);

    // The stored value of a book: the deadlines in list order, then the unreadable entries.
    static QByteArray write(const QList<Deadline> &deadlines, const QList<QByteArray> &unreadableEntries);
};

}  // namespace pvx
