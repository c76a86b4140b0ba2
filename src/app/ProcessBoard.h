#pragma once

#include "localization/UIStr.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace pvx {

class ReaderModel;

// A process the status window's board watches. The raw value is the case name.
enum class WatchedProcess { transcribe, translate, tts, player, dictaphone, proposal };

// What the board shows of the processes that run right now, derived afresh from the model each
// time: no state, no timer. The scanner is not watched here (only the status icon shows it).
class ProcessBoard
{
public:
    // Every case in declaration order.
    static const std::array<WatchedProcess, 6> &allProcesses();
    static QString toRaw(WatchedProcess process);
    static UIStr::LabelKey titleKey(WatchedProcess process);
    // The symbol name of the Icons table.
    static QString symbolName(WatchedProcess process);
    static const QColor &accent(WatchedProcess process);
    // The dictaphone's accent, shared with the dictaphone card's colour.
    static const QColor &dictaphoneAccent();

    // Whether the process runs by the model's flags.
    static bool isRunning(WatchedProcess process, const ReaderModel &model);
    // The running processes, always in declaration order.
    static QList<WatchedProcess> activeProcesses(const ReaderModel &model);
    // The accent of the first running process; the separator grey when none runs.
    static QColor boardAccentColor(const ReaderModel &model);

    // The first "<digits>%" of the line as a number. Digits other than ASCII 0 to 9, or more than
    // a 64-bit signed number holds, give none (later percentages are not tried).
    static std::optional<qint64> progressFromStatusLine(const QString &line);
    // A fraction where 1 means done, not clamped; none when unknown. Never NaN or infinite.
    static std::optional<double> processProgress(WatchedProcess process, const ReaderModel &model);
    // One line of detail, possibly empty. Times and ratios that are not finite, negative or beyond
    // what the clock shows count as 0.
    static QString processDetailText(WatchedProcess process, const ReaderModel &model);

    // "hh:mm:ss" of whole seconds; a value that is not finite, negative or too large gives 00:00:00.
    static QString clockText(double seconds);
};

}  // namespace pvx
