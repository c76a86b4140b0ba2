#include "documents/BlockSplitter.h"

#include "common/Text.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace pvx {

namespace {

// UTF-16 offsets of every character boundary, the text's start and end included. ICU's character
// break iterator, like pvx::text, so "characters" mean the same here as everywhere else.
std::vector<qsizetype> characterBoundaries(const QString &text)
{
    std::vector<qsizetype> boundaries;
    boundaries.reserve(size_t(text.size()) + 1);
    boundaries.push_back(0);
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(created) : nullptr;
    }();
    UErrorCode status = U_ZERO_ERROR;
    UText utext = UTEXT_INITIALIZER;
    if (iterator && text.size() <= INT32_MAX) {
        utext_openUChars(&utext, reinterpret_cast<const UChar *>(text.utf16()), text.size(), &status);
        iterator->setText(&utext, status);
    }
    if (iterator && U_SUCCESS(status) && text.size() <= INT32_MAX) {
        for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next())
            boundaries.push_back(at);
        // Detach so the iterator never points at a text that is gone.
        UText empty = UTEXT_INITIALIZER;
        utext_openUChars(&empty, nullptr, 0, &status);
        iterator->setText(&empty, status);
        utext_close(&empty);
    } else {
        // No ICU: whole code points, CR LF kept together.
        for (qsizetype i = 0; i < text.size();) {
            qsizetype step = 1;
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                step = 2;
            else if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                step = 2;
            i += step;
            boundaries.push_back(i);
        }
    }
    utext_close(&utext);
    if (boundaries.back() != text.size())
        boundaries.push_back(text.size());
    return boundaries;
}

}  // namespace

QStringList splitIntoBlocks(const QString &text, qsizetype maximum, qsizetype overlap)
{
    maximum = std::max<qsizetype>(maximum, 1);
    overlap = std::max<qsizetype>(overlap, 0);

    const std::vector<qsizetype> bounds = characterBoundaries(text);
    const qsizetype count = qsizetype(bounds.size()) - 1;
    if (maximum >= count)
        return {text};

    // The single character at index i, compared as UTF-16: a CR LF pair is one character and
    // neither a line feed nor a space.
    const auto isCharacter = [&](qsizetype i, char16_t c) {
        return bounds[size_t(i) + 1] - bounds[size_t(i)] == 1 && text.at(bounds[size_t(i)]) == c;
    };

    QStringList blocks;
    qsizetype start = 0;
    for (;;) {
        const qsizetype windowEnd = start + maximum;
        qsizetype end;
        if (windowEnd >= count) {
            end = count;
        } else {
            const qsizetype partStart = maximum > 260 ? start + (maximum - 260) : start;
            end = windowEnd;
            qsizetype space = -1;
            for (qsizetype i = windowEnd - 1; i >= partStart; --i) {
                if (isCharacter(i, u'\n')) {
                    end = i + 1;
                    space = -1;
                    break;
                }
                if (space < 0 && isCharacter(i, u' '))
                    space = i;
            }
            if (space >= 0)
                end = space + 1;
        }

        const qsizetype from = bounds[size_t(start)];
        const QString block = text::trimmed(text.sliced(from, bounds[size_t(end)] - from));
        if (!block.isEmpty())
            blocks.append(block);
        if (end >= count)
            break;

        qsizetype next = end;
        if (overlap > 0 && !blocks.isEmpty()) {
            // Never back by more than half the block just cut: every step gains ground.
            const qsizetype back = std::min(overlap, (end - start) / 2);
            next = std::max<qsizetype>(end - back, 0);
        }
        start = next;
    }
    return blocks;
}

}  // namespace pvx
