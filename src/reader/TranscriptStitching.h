#pragma once

#include <QString>

namespace pvx {

// Joining the texts of consecutive audio chunks into one transcript. Chunks are cut back to back, so
// the service often repeats the last words of one chunk at the start of the next.
//
// Words are the pieces between white-space and line-break characters; empty pieces are dropped.

// The part of `newText` to append after `previousText`: when the last k words of the previous text
// equal the first k words of the new one (3 <= k <= min(window, both word counts), compared after a
// locale-free full lower-casing, punctuation kept as part of the word), the new text's words after
// the first k joined by single spaces, for the largest such k (empty when the new text is only the
// overlap). Without such an overlap the new text unchanged, with its own spacing.
QString stitchTranscript(const QString &newText, const QString &previousText, int window);

// The last n words of a text (all of them when there are fewer) joined by single spaces.
QString lastWords(const QString &text, int n);

}  // namespace pvx
