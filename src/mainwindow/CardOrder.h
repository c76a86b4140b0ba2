#pragma once

#include "common/Settings.h"
#include "mainwindow/CardType.h"

#include <QList>
#include <QString>

namespace pvx {

class UserDefaults;

// The key of the stored order (declared with the other settings).
inline const QString &cardOrderKey = Settings::cardOrder.key;

// The card order to show, from the JSON array of raw values stored under the card-order setting. Nothing
// stored, or anything that is not such an array (one unknown name, letter case included, discards
// the whole list), gives every card in declaration order. A name stored twice keeps its first
// place only, so no card shows twice; the cards the list lacks follow in declaration order.
QList<CardType> loadCardOrder(UserDefaults &defaults);

// Stores the order as a JSON array of raw values under the card-order setting, replacing the earlier value.
void saveCardOrder(const QList<CardType> &order, UserDefaults &defaults);

// The standard move of a list: the rows at the offsets keep their relative order and land before
// the row that was at destination (the end when destination is the count). Offsets out of range
// are ignored.
QList<CardType> movedCards(const QList<CardType> &order, const QList<int> &offsets, int destination);

}  // namespace pvx
