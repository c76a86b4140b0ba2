#pragma once

#include <QString>

namespace pvx {

class Clock;

// A plain-text trace of the translation steps in the user's documents folder: one line per entry,
// the UTC time in ISO 8601 ("2026-12-15T04:21:47Z"), a space and the message. Only appended, never
// read by the program; it holds counts, codes and reasons, never the texts being translated.

// The log's path: "pvx_debug.log" directly in the documents folder; empty when there is none.
QString debugLogURL();

// Appends one entry. Never fails: a file that cannot be opened or written loses the entry and the
// caller goes on. Any thread; entries of one process never interleave within a line.
void appendDebugLog(const QString &message);
void appendDebugLog(const QString &message, const Clock &clock);

}  // namespace pvx
