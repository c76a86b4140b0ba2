#include "common/SortStrings.h"

#include "common/Text.h"

#include <QList>

#include <algorithm>
#include <numeric>

namespace pvx {

void sortStringsInPlace(QStringList &texts)
{
    // Each text is normalised once; the list keeps the texts as they were written.
    QStringList keys;
    keys.reserve(texts.size());
    for (const QString &text : std::as_const(texts))
        keys.append(text.normalized(QString::NormalizationForm_C));
    QList<qsizetype> order(texts.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return text::codePointLess(keys.at(a), keys.at(b)); });
    QStringList sorted;
    sorted.reserve(texts.size());
    for (qsizetype index : std::as_const(order))
        sorted.append(texts.at(index));
    texts = std::move(sorted);
}

}  // namespace pvx
