#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

#include <algorithm>

namespace pvx {

// A list model over a QList of plain records, for the lists that state objects publish as one
// whole-value property. The owner hands every new value of the list to setItems(); the model works
// out what changed against what it holds and announces only that: the rows whose record differs
// (dataChanged, one signal per run of neighbouring rows), rows inserted or removed where the list
// grew or shrank, and a single row taken out and put back elsewhere as a move. A view that follows
// the row signals therefore redraws one card when one paragraph's matches arrive, not the list.
//
// Subclasses give the role names and the data of one record (recordData()); the
// record itself is always available under RecordRole. T needs == (the comparison is what makes
// the announcements fine-grained) and must be usable in a QVariant.
template<typename T>
class RecordListModel : public QAbstractListModel
{
public:
    // The whole record, as QVariant::fromValue(T).
    static constexpr int RecordRole = Qt::UserRole;
    // The first role a subclass may number its own roles from.
    static constexpr int FirstOwnRole = Qt::UserRole + 1;

    explicit RecordListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    const QList<T> &items() const { return m_items; }
    const T &at(int row) const { return m_items.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_items.size());
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const T &item = m_items.at(index.row());
        if (role == RecordRole)
            return QVariant::fromValue(item);
        return recordData(item, index.row(), role);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names = QAbstractListModel::roleNames();
        names.insert(RecordRole, QByteArrayLiteral("record"));
        names.insert(ownRoleNames());
        return names;
    }

    // Takes the new contents of the list and announces the difference (see the class comment).
    // Handing over the list the model already holds announces nothing.
    void setItems(const QList<T> &items)
    {
        const qsizetype oldCount = m_items.size();
        const qsizetype newCount = items.size();
        qsizetype head = 0;
        while (head < oldCount && head < newCount && m_items.at(head) == items.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < oldCount - head && tail < newCount - head
               && m_items.at(oldCount - 1 - tail) == items.at(newCount - 1 - tail))
            ++tail;
        const qsizetype oldMiddle = oldCount - head - tail;
        const qsizetype newMiddle = newCount - head - tail;
        if (oldMiddle == 0 && newMiddle == 0)
            return;
        if (oldMiddle == newMiddle && oldMiddle >= 2 && moveOneRow(items, head, oldMiddle))
            return;

        // The overlap of the two middles changes in place; the rest is inserted or removed after it.
        const qsizetype common = std::min(oldMiddle, newMiddle);
        qsizetype runStart = -1;
        for (qsizetype row = head; row <= head + common; ++row) {
            const bool differs = row < head + common && !(m_items.at(row) == items.at(row));
            if (differs) {
                m_items[row] = items.at(row);
                if (runStart < 0)
                    runStart = row;
            } else if (runStart >= 0) {
                announceChanged(static_cast<int>(runStart), static_cast<int>(row - 1));
                runStart = -1;
            }
        }
        const qsizetype first = head + common;
        if (newMiddle > oldMiddle) {
            beginInsertRows(QModelIndex(), static_cast<int>(first), static_cast<int>(head + newMiddle - 1));
            for (qsizetype row = first; row < head + newMiddle; ++row)
                m_items.insert(row, items.at(row));
            endInsertRows();
        } else if (oldMiddle > newMiddle) {
            beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(head + oldMiddle - 1));
            m_items.remove(first, oldMiddle - common);
            endRemoveRows();
        }
    }

    // Replaces one row's record; announces that row only when the record differs.
    void setItem(int row, const T &item)
    {
        if (row < 0 || row >= m_items.size() || m_items.at(row) == item)
            return;
        m_items[row] = item;
        announceChanged(row, row);
    }

protected:
    // The data of a record under one of the standard roles or of the subclass's own roles; an
    // invalid QVariant for roles it does not serve.
    virtual QVariant recordData(const T &item, int row, int role) const = 0;
    // The names of the subclass's own roles (from FirstOwnRole on).
    virtual QHash<int, QByteArray> ownRoleNames() const { return {}; }

    // Announces a change of every row's data under the given roles (all roles when empty), for
    // values the rows derive from something outside the records (a language, a current row).
    void announceAllChanged(const QList<int> &roles = {})
    {
        if (!m_items.isEmpty())
            Q_EMIT dataChanged(index(0), index(static_cast<int>(m_items.size()) - 1), roles);
    }
    void announceChanged(int first, int last, const QList<int> &roles = {})
    {
        Q_EMIT dataChanged(index(first), index(last), roles);
    }

private:
    // The middle stretch [head, head + count) of the new list is the old one with one row taken
    // out and put back at the other end of the stretch (a drag of one row). Announced as a move.
    bool moveOneRow(const QList<T> &items, qsizetype head, qsizetype count)
    {
        const auto same = [&](qsizetype oldRow, qsizetype newRow) { return m_items.at(oldRow) == items.at(newRow); };
        const qsizetype last = head + count - 1;
        bool down = same(head, last);
        for (qsizetype row = head; down && row < last; ++row)
            down = same(row + 1, row);
        if (down) {
            beginMoveRows(QModelIndex(), static_cast<int>(head), static_cast<int>(head), QModelIndex(),
                          static_cast<int>(last + 1));
            m_items.move(head, last);
            endMoveRows();
            return true;
        }
        bool up = same(last, head);
        for (qsizetype row = head; up && row < last; ++row)
            up = same(row, row + 1);
        if (up) {
            beginMoveRows(QModelIndex(), static_cast<int>(last), static_cast<int>(last), QModelIndex(),
                          static_cast<int>(head));
            m_items.move(last, head);
            endMoveRows();
            return true;
        }
        return false;
    }

    QList<T> m_items;
};

}  // namespace pvx
