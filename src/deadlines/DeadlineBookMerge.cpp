/*
 * Performs a three-way merge of stored deadline books, so that two runs' changes can be combined.
 * All versions are decoded and indexed by id, our records are settled first, then those found only
 * on the other side, and the result is sorted and encoded again.
 */
#include "deadlines/DeadlineBookMerge.h"

#include "deadlines/StoredDeadlineBook.h"

#include <QHash>
#include <QSet>

namespace pvx {

namespace {

QByteArray bookBytes(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
}

// The pointers refer into the given list, which must outlive the hash and stay unmodified. If an
// id occurs twice, the later record is the one found.
QHash<QUuid, const Deadline *> byId(const QList<Deadline> &deadlines)
{
    QHash<QUuid, const Deadline *> out;
    out.reserve(deadlines.size());
    for (const Deadline &deadline : deadlines)
        out.insert(deadline.id, &deadline);
    return out;
}

}  // namespace

QByteArray mergeDeadlineBooks(const QVariant &base, const QVariant &stored, const QVariant &ours, const Clock &clock,
                              const std::function<void(QList<Deadline> &)> &order)
{
    const StoredDeadlineBook before =
        base.isValid() ? StoredDeadlineBook::read(bookBytes(base), clock) : StoredDeadlineBook{};
    const StoredDeadlineBook theirs = StoredDeadlineBook::read(bookBytes(stored), clock);
    const StoredDeadlineBook mine = StoredDeadlineBook::read(bookBytes(ours), clock);
    const QHash<QUuid, const Deadline *> beforeById = byId(before.deadlines);
    const QHash<QUuid, const Deadline *> theirsById = byId(theirs.deadlines);
    const QHash<QUuid, const Deadline *> mineById = byId(mine.deadlines);
    // Whether a side left the record as the common version had it.
    auto unchanged = [&beforeById](const Deadline &deadline) {
        const auto known = beforeById.constFind(deadline.id);
        return known != beforeById.cend() && **known == deadline;
    };

    // Example: base holds A and B, ours A' and C, stored A, B and D. The first loop keeps A' and
    // C; the second drops B, which we deleted and they left alone, and adds D.
    QList<Deadline> merged;
    merged.reserve(mine.deadlines.size() + theirs.deadlines.size());
    for (const Deadline &deadline : mine.deadlines) {
        const auto other = theirsById.constFind(deadline.id);
        if (other != theirsById.cend())
            merged.append(unchanged(deadline) ? **other : deadline);
        else if (!unchanged(deadline))
            merged.append(deadline);  // ours, or changed here while deleted there
    }
    for (const Deadline &deadline : theirs.deadlines) {
        if (!mineById.contains(deadline.id) && !unchanged(deadline))
            merged.append(deadline);  // theirs, or changed there while deleted here
    }

    if (order)
        order(merged);

    QList<QByteArray> unreadable = mine.unreadableEntries;
    // Holds our entries only and isn't extended in the loop, so an entry that appears twice in
    // theirs alone is kept twice.
    const QSet<QByteArray> known(unreadable.cbegin(), unreadable.cend());
    for (const QByteArray &entry : theirs.unreadableEntries) {
        if (!known.contains(entry))
            unreadable.append(entry);
    }
    return StoredDeadlineBook::write(merged, unreadable);
}

}  // namespace pvx
