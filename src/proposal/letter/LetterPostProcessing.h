#pragma once

#include <QString>

namespace pvx {

class Clock;

// Cleans the engine's reply before it becomes the letter body: drops the reasoning before the
// first separator line and the separator lines themselves, cuts off the model's own closing, gives
// Hungarian court filings the dated signature and witnesses block, removes short bold stubs,
// "&nbsp;" and runs of asterisks, and adds the good-faith statement. `senderName` signs court
// filings (a blank rule when empty); the date comes from the clock, in its time zone. Never fails.
QString postProcessLetter(const QString &reply, const QString &senderName, const Clock &clock);

// The good-faith statement added to every letter, with its two leading line breaks.
QString goodFaithStatement();

}  // namespace pvx
