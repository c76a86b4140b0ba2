#pragma once

#include "common/RawEnum.h"
#include "localization/AppLanguage.h"

#include <QColor>
#include <QString>

#include <optional>

namespace pvx {

// The nine work cards of the main window. The raw value is the case name; it identifies a card in
// the column and in the stored card order.
enum class CardType {
    pipeline,
    mediaImport,
    mediokonverzio,
    player,
    dictaphone,
    proposal,
    corpusIuris,
    scanner,
    deadlines
};

QString toRaw(CardType type);

// Exact, case-sensitive match only.
template<>
std::optional<CardType> fromRaw<CardType>(QStringView raw);

// Declaration order: the default card order.
template<>
const QList<CardType> &allCases<CardType>();

// The card's name in the arrange sheet: Hungarian, English, German and Polish texts; every other
// language gets the Hungarian one.
QString title(CardType type, AppLanguage language);

// The colour of the card's icon in the arrange sheet.
QColor accentColor(CardType type);

// The accent of the card's frame in the main column. It is not always the icon colour: the player's
// frame is the system brown, the dictaphone's its own accent and the scanner's teal.
QColor frameAccentColor(CardType type);

// The symbol of the card's icon (see Icons).
QString symbol(CardType type);

}  // namespace pvx
