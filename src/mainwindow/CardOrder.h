#pragma once

#include "mainwindow/CardType.h"

#include <QList>
#include <QString>

namespace pvx {

class UserDefaults;

inline const QString cardOrderKey = QStringLiteral("pvx.mac.cardOrderV2");

// The card order to show, from the JSON array of raw values stored under cardOrderKey. Nothing
// stored, or anything that is not such an array (one unknown name, letter case included, discards
// the whole list), gives every card in declaration order. A name stored twice keeps its first
// place only, so no card shows twice; the cards the list lacks follow in declaration order.
QList<CardType> loadCardOrder(UserDefaults &defaults);
QList<CardType> loadCardOrder();

// Stores the order as a JSON array of raw values under cardOrderKey, replacing the earlier value.
void saveCardOrder(const QList<CardType> &order, UserDefaults &defaults);
void saveCardOrder(const QList<CardType> &order);

// The standard move of a list: the rows at the offsets keep their relative order and land before
// the row that was at destination (the end when destination is the count). Offsets out of range
// are ignored.
QList<CardType> movedCards(const QList<CardType> &order, const QList<int> &offsets, int destination);

}  // namespace pvx
