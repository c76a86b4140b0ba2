// splitIntoBlocks must end for every text, maximum and overlap, with blocks that are non-empty,
// trimmed, within the maximum and found in the text in order, and no more than about twice the
// text in all.
#include "common/Text.h"
#include "documents/BlockSplitter.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    int16_t rawMaximum;
    int16_t rawOverlap;
    std::memcpy(&rawMaximum, data, 2);
    std::memcpy(&rawOverlap, data + 2, 2);
    // Mostly small maximums, where the interesting cases are; now and then negative ones.
    const qsizetype maximum = rawMaximum % 600;
    const qsizetype overlap = rawOverlap % 1200;

    // The rest as UTF-16, unpaired surrogates and all, with the ASCII range made likely so that
    // spaces, line feeds and CR LF pairs turn up.
    QString text;
    for (size_t i = 4; i + 1 < size; i += 2) {
        const uint16_t unit = uint16_t(data[i] | (data[i + 1] << 8));
        text += QChar(char16_t((unit & 0x8000) ? unit : (unit & 0x7F)));
    }

    const QStringList blocks = pvx::splitIntoBlocks(text, maximum, overlap);
    const qsizetype effectiveMaximum = std::max<qsizetype>(maximum, 1);
    const qsizetype length = pvx::text::length(text);
    if (effectiveMaximum >= length) {
        if (blocks.size() != 1 || blocks.first() != text)
            std::abort();
        return 0;
    }
    qsizetype total = 0;
    qsizetype from = 0;
    for (const QString &block : blocks) {
        const qsizetype blockLength = pvx::text::length(block);
        if (block.isEmpty() || blockLength > effectiveMaximum || pvx::text::trimmed(block) != block)
            std::abort();
        total += blockLength;
        // Blocks overlap, and trimming can move two starts onto the same place, so each is
        // searched from where the previous one was found.
        const qsizetype at = text.indexOf(block, from);
        if (at < 0)
            std::abort();
        from = at;
    }
    if (total > 2 * length + effectiveMaximum)
        std::abort();
    // Only a text of white space alone gives no block at all.
    if (blocks.isEmpty() && !pvx::text::trimmed(text).isEmpty())
        std::abort();
    return 0;
}
