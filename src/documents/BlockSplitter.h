#pragma once

#include <QString>
#include <QStringList>

namespace pvx {

// Cuts text into blocks of at most `maximum` user-perceived characters for translation and
// speech, preferring to break after the last line feed, else the last space, found in the final
// 260 characters of each window, else cutting hard at the maximum. Blocks are trimmed; blank ones
// are dropped. A text no longer than the maximum comes back unchanged as the only block.
//
// With a positive `overlap` every block after the first starts that many characters before the
// end of the previous one, so context carries over, but never further back than half of the
// previous block: each step moves on by at least half a block, so every maximum and overlap ends
// and the blocks together hold at most about twice the text. Callers' settings (1400 with 240,
// 1800 with 0) are far inside that bound and unaffected. A maximum below 1 counts as 1, a
// negative overlap as 0.
QStringList splitIntoBlocks(const QString &text, qsizetype maximum, qsizetype overlap);

}  // namespace pvx
