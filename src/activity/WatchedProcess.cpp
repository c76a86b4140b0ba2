/*
 * Holds everything fixed about each process in one constant table, and the functions below look up
 * a row by enum value or raw text and return one column. A new case therefore needs its row here,
 * placed in declaration order, because allCases() takes its order from the table.
 */
#include "activity/WatchedProcess.h"

#include "common/SystemColors.h"

#include <array>

namespace pvx {

namespace {

struct Row
{
    WatchedProcess value;
    QStringView raw;
    UIStr::LabelKey titleKey;
    QStringView symbol;
    // A function, not a colour, so that building the table creates no QColor; the colour is made
    // when first asked for.
    const QColor &(*accent)();
};

// Each maker function gets its own instantiation and thus its own static, which is what lets
// accent() return a reference that outlives the call.
template<QColor (*make)()>
const QColor &keep()
{
    static const QColor colour = make();
    return colour;
}

// Declaration order.
const std::array<Row, 6> table{{
    {WatchedProcess::transcribe, u"transcribe", UIStr::LabelKey::transcribeTitle, u"mic.fill",
     keep<SystemColors::yellow>},
    {WatchedProcess::translate, u"translate", UIStr::LabelKey::translateTitle, u"globe", keep<SystemColors::green>},
    {WatchedProcess::tts, u"tts", UIStr::LabelKey::ttsTitle, u"speaker.wave.2.fill", keep<SystemColors::blue>},
    {WatchedProcess::player, u"player", UIStr::LabelKey::playerTitle, u"play.fill", keep<SystemColors::brown>},
    {WatchedProcess::dictaphone, u"dictaphone", UIStr::LabelKey::dictaphoneTitle, u"recordingtape",
     keep<SystemColors::dictaphone>},
    {WatchedProcess::proposal, u"proposal", UIStr::LabelKey::proposalTitle, u"doc.text.fill",
     keep<SystemColors::purple>},
}};

}  // namespace

QString toRaw(WatchedProcess process)
{
    return rawenum::rowOf(table, process).raw.toString();
}

template<>
std::optional<WatchedProcess> fromRaw<WatchedProcess>(QStringView raw)
{
    return rawenum::fromRaw(table, raw);
}

template<>
const QList<WatchedProcess> &allCases<WatchedProcess>()
{
    // Built once at the first call; callers share the same list by reference.
    static const QList<WatchedProcess> cases = rawenum::allCases(table);
    return cases;
}

UIStr::LabelKey titleKey(WatchedProcess process)
{
    return rawenum::rowOf(table, process).titleKey;
}

QString symbolName(WatchedProcess process)
{
    return rawenum::rowOf(table, process).symbol.toString();
}

const QColor &accent(WatchedProcess process)
{
    return rawenum::rowOf(table, process).accent();
}

}  // namespace pvx
