/*
 * Turns a facts result into a flat list of display items, with no widgets involved. items() walks
 * the result's fields in a fixed order, skips the empty ones and builds the rest through labelItem
 * and sectionItem; the latter cuts its list with shownItems, so the view receives the part to draw
 * and the number left over. The compact form stops after the undisputed facts and adds the row
 * from countsRow, while the full form goes on with the remaining lists, the request and the
 * outcome.
 */
#include "proposal/facts/TenyallasDetail.h"

#include "common/SystemColors.h"
#include "localization/UIStr.h"
#include "proposal/TenyallasResult.h"

namespace pvx {

namespace {

// The default colour is an invalid QColor, so a label whose tone is colour has to pass one.
TenyallasDetail::Item labelItem(const QString &field, const QString &text, const QString &symbol,
                                TenyallasDetail::Tone tone, const QColor &color = {}, bool medium = false)
{
    TenyallasDetail::Item item;
    item.kind = TenyallasDetail::Kind::label;
    item.field = field;
    item.title = text;
    item.symbol = symbol;
    item.tone = tone;
    item.color = color;
    item.medium = medium;
    return item;
}

TenyallasDetail::Item sectionItem(const QString &field, const QString &title, const QString &symbol,
                                  const QColor &color, const QStringList &items, int limit)
{
    TenyallasDetail::Item item;
    item.kind = TenyallasDetail::Kind::section;
    item.field = field;
    item.title = title;
    item.symbol = symbol;
    item.color = color;
    item.tone = TenyallasDetail::Tone::colour;
    item.list = TenyallasDetail::shownItems(items, limit);
    return item;
}

}  // namespace

TenyallasDetail::ShownList TenyallasDetail::shownItems(const QStringList &items, int limit)
{
    // The limit is clamped to the range from 0 to the list's size. With 120 items and limit 99 it
    // shows 99 and leaves 21; with 2 items and limit 3 it shows 2 and leaves 0; a negative limit
    // shows none and leaves them all.
    const qsizetype shown = std::min<qsizetype>(items.size(), std::max(limit, 0));
    return ShownList{items.mid(0, shown), items.size() - shown};
}

QString TenyallasDetail::overflowText(AppLanguage language, qsizetype count)
{
    return UIStr::label(UIStr::LabelKey::tenyallasOverflow, language).arg(count);
}

QList<TenyallasDetail::Count> TenyallasDetail::countsRow(const TenyallasResult &result)
{
    // The order is fixed and zero counts are left out: 2 claimant positions, no defendant ones and
    // 4 references give two entries, 2 and then 4.
    QList<Count> counts;
    if (!result.felperesiAllaspot.isEmpty())
        counts.append(Count{result.felperesiAllaspot.size(),
                            UIStr::label(UIStr::LabelKey::tenyallasClaimantCount, AppLanguage::hu),
                            QStringLiteral("arrow.right.circle"), SystemColors::green()});
    if (!result.alperesiAllaspot.isEmpty())
        counts.append(Count{result.alperesiAllaspot.size(),
                            UIStr::label(UIStr::LabelKey::tenyallasDefendantCount, AppLanguage::hu),
                            QStringLiteral("arrow.left.circle"), SystemColors::orange()});
    if (!result.hivatkozott.isEmpty())
        counts.append(Count{result.hivatkozott.size(),
                            UIStr::label(UIStr::LabelKey::tenyallasReferenceCount, AppLanguage::hu),
                            QStringLiteral("books.vertical"), SystemColors::indigo()});
    return counts;
}

QList<TenyallasDetail::Item> TenyallasDetail::items(const TenyallasResult &result, bool showAll)
{
    QList<Item> items;
    if (!result.felek.isEmpty())
        items.append(labelItem(QStringLiteral("felek"), result.felek, QStringLiteral("person.2"), Tone::primary));
    if (!result.idozites.isEmpty())
        items.append(
            labelItem(QStringLiteral("idozites"), result.idozites, QStringLiteral("calendar"), Tone::secondary));
    // Both forms have this section and differ only in the limit: five facts are all drawn in the
    // full form, but three with an overflow of 2 in the compact one.
    if (!result.tenyallasPontok.isEmpty())
        items.append(sectionItem(QStringLiteral("tenyallasPontok"),
                                 UIStr::label(UIStr::LabelKey::tenyallasUndisputedFacts, AppLanguage::hu),
                                 QStringLiteral("checkmark.circle"), SystemColors::blue(), result.tenyallasPontok,
                                 showAll ? fullLimit : compactLimit));
    // The compact form ends here, so evidence, disputed questions, request and outcome do not
    // appear in it; the positions and references appear only as counts.
    if (!showAll) {
        Item counts;
        counts.kind = Kind::counts;
        counts.field = QStringLiteral("counts");
        counts.counts = countsRow(result);
        items.append(counts);
        return items;
    }
    // Row order here is display order. The list member is a reference into result, so the table
    // copies no list and must not outlive the call.
    const struct
    {
        const char *field;
        UIStr::LabelKey title;
        const char *symbol;
        QColor color;
        const QStringList &list;
    } sections[] = {
        {"felperesiAllaspot", UIStr::LabelKey::tenyallasClaimantPositions, "arrow.right.circle", SystemColors::green(),
         result.felperesiAllaspot},
        {"alperesiAllaspot", UIStr::LabelKey::tenyallasDefendantPositions, "arrow.left.circle", SystemColors::orange(),
         result.alperesiAllaspot},
        {"bizonyitekok", UIStr::LabelKey::tenyallasEvidence, "doc.text.magnifyingglass", SystemColors::purple(),
         result.bizonyitekok},
        {"hivatkozott", UIStr::LabelKey::tenyallasReferences, "books.vertical", SystemColors::indigo(),
         result.hivatkozott},
        {"vitasKerdesek", UIStr::LabelKey::tenyallasDisputedQuestions, "exclamationmark.triangle", SystemColors::red(),
         result.vitasKerdesek},
    };
    for (const auto &section : sections) {
        if (!section.list.isEmpty())
            items.append(sectionItem(QString::fromLatin1(section.field), UIStr::label(section.title, AppLanguage::hu),
                                     QString::fromLatin1(section.symbol), section.color, section.list, fullLimit));
    }
    // The test is on the field itself, before the prefix is added, so an empty request leaves no
    // bare prefix behind.
    if (!result.kereselem.isEmpty())
        items.append(labelItem(QStringLiteral("kereselem"),
                               UIStr::label(UIStr::LabelKey::tenyallasRequestLine, AppLanguage::hu) + result.kereselem,
                               QStringLiteral("hand.raised"), Tone::primary));
    // The only label drawn in its own colour and in medium weight.
    if (!result.eredmeny.isEmpty())
        items.append(labelItem(QStringLiteral("eredmeny"),
                               UIStr::label(UIStr::LabelKey::tenyallasOutcomeLine, AppLanguage::hu) + result.eredmeny,
                               QStringLiteral("flag.checkered"), Tone::colour, SystemColors::blue(), true));
    return items;
}

}  // namespace pvx
