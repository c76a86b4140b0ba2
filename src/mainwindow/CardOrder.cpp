/*
 * Reads, writes and rearranges the order of the main window's cards. Loading either accepts the
 * whole stored list or drops it for the default order, then fills an accepted list up so that it
 * names every card once. The move is a pure calculation on its arguments: storing the result is
 * left to the caller.
 */
#include "mainwindow/CardOrder.h"

#include "common/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace pvx {

QList<CardType> loadCardOrder(UserDefaults &defaults)
{
    const QList<CardType> &all = allCases<CardType>();
    if (!Settings::isStored(defaults, Settings::cardOrder))
        return all;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(Settings::value(defaults, Settings::cardOrder), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return all;

    QList<CardType> order;
    for (const QJsonValue &entry : document.array()) {
        const std::optional<CardType> type = enumFromJson<CardType>(entry);
        if (!type)
            return all;
        // A name stored twice would show its card twice; its first place wins.
        if (!order.contains(*type))
            order.append(*type);
    }
    for (CardType type : all) {
        if (!order.contains(type))
            order.append(type);
    }
    return order;
}

void saveCardOrder(const QList<CardType> &order, UserDefaults &defaults)
{
    QJsonArray array;
    for (CardType type : order)
        array.append(enumToJson(type));
    Settings::setValue(defaults, Settings::cardOrder, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<CardType> movedCards(const QList<CardType> &order, const QList<int> &offsets, int destination)
{
    QList<int> moving;
    for (int offset : offsets) {
        if (offset >= 0 && offset < order.size() && !moving.contains(offset))
            moving.append(offset);
    }
    std::sort(moving.begin(), moving.end());
    destination = std::clamp(destination, 0, int(order.size()));

    QList<CardType> moved;
    QList<CardType> rest;
    // Counts the staying rows in front of destination, because taking the moved rows out shifts
    // the target. With A B C D, offsets {0, 2} and destination 3, A and C are lifted out, B alone
    // counts, insertAt is 1 and the result is B A C D.
    int insertAt = 0;
    for (int i = 0; i < order.size(); ++i) {
        if (moving.contains(i)) {
            moved.append(order[i]);
        } else {
            if (i < destination)
                ++insertAt;
            rest.append(order[i]);
        }
    }
    for (int i = 0; i < moved.size(); ++i)
        rest.insert(insertAt + i, moved[i]);
    return rest;
}

}  // namespace pvx
