#pragma once

#include "deadlines/Deadline.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUuid>

namespace pvx {

class Clock;

// What the stored value of the deadline book reads as. Damage costs only what it touches: a byte
// that is no UTF-8 is read as U+FFFD, a stretch that is no JSON costs the entries it spans, and the
// rest of the book is read: after a slip in the JSON (a quote, backslash, brace, bracket or comma
// lost or added) reading takes its bearings again at the next record start, so the slip costs the
// damaged record and at most its neighbours. Identities are made unique again, so every store
// operation finds one record by its id.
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
    // Records of a damaged value that could not be read at all (no JSON left to keep), one for
    // each damaged stretch between two record starts, or for each "id" key its remains hold. Only
    // the set-aside original still has them.
    int lostRecords = 0;

    // The stored entries that are not among `deadlines`: lost ones and unreadable ones.
    qsizetype unreadableCount() const { return lostRecords + unreadableEntries.size(); }

    static StoredDeadlineBook read(const QByteArray &stored, const Clock &clock);

    // The JSON text of records already written, by id, kept from one save to the next: a save
    // encodes only the records that changed since the last one.
    using EncodedRecords = QHash<QUuid, QPair<Deadline, QByteArray>>;

    // The stored value of a book: the deadlines in list order, then the unreadable entries. With a
    // cache, unchanged records are taken from it and it is left holding the records written now.
    static QByteArray write(const QList<Deadline> &deadlines, const QList<QByteArray> &unreadableEntries,
                            EncodedRecords *cache = nullptr);
};

// What became of a damaged stored book at the load that repaired it, for the one notice of that run.
struct DamagedBookReport
{
    // Deadlines read and shown.
    int loaded = 0;
    // Stored entries that could not be read (lost with the damage, or kept unread), not shown.
    int unreadable = 0;
    // The file that holds the damaged original: a copy of its own, or, when that could not be
    // written, the settings file (where the original stays under a set-aside key).
    QString keptIn;
    // Why no copy of its own could be written; empty when `keptIn` is that copy.
    QString copyError;

    friend bool operator==(const DamagedBookReport &, const DamagedBookReport &) = default;
};

}  // namespace pvx
