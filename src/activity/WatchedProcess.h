#pragma once

#include "common/RawEnum.h"
#include "localization/UIStr.h"

#include <QColor>
#include <QString>

namespace pvx {

// A process the status window's board watches. The raw value is the case name. Each case has one
// row in the table of WatchedProcess.cpp: raw value, title, symbol and accent.
enum class WatchedProcess { transcribe, translate, tts, player, dictaphone, proposal };

QString toRaw(WatchedProcess process);

// Exact, case-sensitive match only.
template<>
std::optional<WatchedProcess> fromRaw<WatchedProcess>(QStringView raw);

// Declaration order: the order of the board's cards.
template<>
const QList<WatchedProcess> &allCases<WatchedProcess>();

// The title of the process's card, a key of the label table.
UIStr::LabelKey titleKey(WatchedProcess process);
// The symbol name of the Icons table.
QString symbolName(WatchedProcess process);
// The colour of the process's card, badge and bar (the dictaphone's is the dictaphone card's).
const QColor &accent(WatchedProcess process);

}  // namespace pvx
