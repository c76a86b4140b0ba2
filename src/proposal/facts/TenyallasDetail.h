#pragma once

#include "localization/AppLanguage.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace pvx {

struct TenyallasResult;

// What the field-by-field view of a facts result shows, worked out apart from the widgets: which
// labels, list sections and counts appear, in which order, and how many items of each list are
// drawn. The full form sits under the main document's result; the compact form in an added
// document's card. Section titles, label prefixes and count suffixes are Hungarian in every
// language; only the overflow line follows the interface language.
class TenyallasDetail
{
public:
    // Items drawn of one list section: at most 99 in the full form, 3 for the undisputed facts in
    // the compact form, so a very long reply cannot make the view arbitrarily long.
    static constexpr int fullLimit = 99;
    static constexpr int compactLimit = 3;

    struct ShownList
    {
        QStringList shown;
        qsizetype overflow = 0;  // items beyond the limit; no overflow line when 0
    };

    enum class Kind { label, section, counts };
    // The colour of a label's text: the primary or secondary text colour, or the item's colour.
    enum class Tone { primary, secondary, colour };

    struct Count
    {
        qsizetype count = 0;
        QString suffix;  // " felp. érv", " alp. érv", " hiv."
        QString symbol;
        QColor color;

        QString text() const { return QString::number(count) + suffix; }
    };

    struct Item
    {
        Kind kind = Kind::label;
        QString field;  // the result's field ("felek", "tenyallasPontok", ...); "counts" for the counts row
        QString title;  // section title, or a label's whole text
        QString symbol;
        QColor color;
        Tone tone = Tone::primary;
        bool medium = false;  // a label in medium weight
        ShownList list;
        QList<Count> counts;
    };

    // The first `limit` items and the number left over.
    static ShownList shownItems(const QStringList &items, int limit);
    // "… +N more" in the interface language (Hungarian, German and Polish have their own).
    static QString overflowText(AppLanguage language, qsizetype count);
    // The compact form's counts of plaintiff's and defendant's positions and citations, each only
    // when above zero.
    static QList<Count> countsRow(const TenyallasResult &result);
    // Every item of the view in display order. A text counts when it has at least one character
    // (nothing is trimmed); a list when it has at least one element. The compact form always has
    // its counts row, which may be empty.
    static QList<Item> items(const TenyallasResult &result, bool showAll);
};

}  // namespace pvx
