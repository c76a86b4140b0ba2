/*
 * Builds a QTextDocument from the facts by sending one labelled line after another through a
 * single StyledTextWriter, in reading order. factsStyle gives each line its font, colour and
 * spacing, and the bullet lists share one loop driven by a table. Each line carries its own
 * closing newline, which is what separates the paragraphs.
 */
#include "proposal/letter/TenyallasStyledText.h"

#include "proposal/TenyallasResult.h"
#include "proposal/letter/PaperColors.h"
#include "proposal/letter/StyledTextWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <array>

// The text layout scales fixed distances (line spacing, paragraph margins) by the paint device's
// resolution over this one.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace pvx {

namespace {

// A distance in points as the text layout reads it.
qreal layoutDistance(qreal points)
{
    // At 96 dpi, 2 points become 2 * 96 / 72 = 2.67 units, which the layout scales again for the
    // device it paints on.
    return points * qt_defaultDpiY() / 72.0;
}

TextStyle factsStyle(qreal size, bool bold, const QColor &color, qreal spaceBefore)
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(size);
    font.setBold(bold);
    TextStyle style;
    style.character.setFont(font);
    style.character.setForeground(color);
    // LineDistanceHeight adds to the natural line height, so each font size keeps its own height
    // and gains the same gap.
    style.paragraph.setLineHeight(layoutDistance(2), QTextBlockFormat::LineDistanceHeight);
    style.paragraph.setTopMargin(layoutDistance(spaceBefore));
    return style;
}

struct Section
{
    const char16_t *title;
    QColor color;
    // A pointer to member: the table names the list, and the loop below reads it from the facts it
    // was given.
    QStringList TenyallasResult::*items;
};

}  // namespace

std::unique_ptr<QTextDocument> tenyallasAttributedText(const TenyallasResult &facts)
{
    const QColor label = paperColor(PaperColor::label);
    const QColor secondary = paperColor(PaperColor::secondaryLabel);
    const QString newline = QStringLiteral("\n");
    // The blank separator lines take this empty style, so they have no extra line distance or top
    // margin.
    const TextStyle unstyled;

    auto document = std::make_unique<QTextDocument>();
    StyledTextWriter writer(*document);
    writer.append(QStringLiteral("REKONSTRUÁLT TÉNYÁLLÁS\n"), factsStyle(16, true, label, 0));
    if (!facts.forras.isEmpty())
        writer.append(QStringLiteral("Forrás: ") + facts.forras + newline, factsStyle(10, false, secondary, 0));
    writer.append(newline, unstyled);
    if (!facts.felek.isEmpty())
        writer.append(QStringLiteral("Felek: ") + facts.felek + newline, factsStyle(11, false, label, 4));
    if (!facts.idozites.isEmpty())
        writer.append(QStringLiteral("Időrend: ") + facts.idozites + newline, factsStyle(11, false, secondary, 2));
    if (!facts.kereselem.isEmpty())
        writer.append(QStringLiteral("Kérelem: ") + facts.kereselem + newline, factsStyle(11, false, label, 2));

    const std::array<Section, 6> sections{{
        {u"Vitathatatlan tények", paperColor(PaperColor::blue), &TenyallasResult::tenyallasPontok},
        {u"Felperesi álláspontok", paperColor(PaperColor::green), &TenyallasResult::felperesiAllaspot},
        {u"Alperesi álláspontok", paperColor(PaperColor::orange), &TenyallasResult::alperesiAllaspot},
        {u"Bizonyítékok", paperColor(PaperColor::purple), &TenyallasResult::bizonyitekok},
        {u"Hivatkozott jogszabályok / ítéletek", QColor::fromRgbF(0.35f, 0.34f, 0.84f, 1.0f),
         &TenyallasResult::hivatkozott},
        {u"Vitás kérdések", paperColor(PaperColor::red), &TenyallasResult::vitasKerdesek},
    }};
    for (const Section &section : sections) {
        const QStringList &items = facts.*section.items;
        // Tested before the separator is written, so an empty list leaves neither a title nor a
        // stray blank line.
        if (items.isEmpty())
            continue;
        writer.append(newline, unstyled);
        writer.append(QString::fromUtf16(section.title) + newline, factsStyle(12, true, section.color, 6));
        const TextStyle bullet = factsStyle(11, false, section.color, 0);
        const TextStyle item = factsStyle(11, false, label, 0);
        for (const QString &text : items) {
            // The bullet opens the paragraph, so its paragraph format is the one used; the item's
            // has the same spacing and only the colour differs. An item with a line feed inside
            // continues in a new paragraph without a bullet.
            writer.append(QStringLiteral("• "), bullet);
            writer.append(text + newline, item);
        }
    }

    if (!facts.eredmeny.isEmpty()) {
        // Written inside the condition for the same reason as in the sections: no outcome, no
        // blank line.
        writer.append(newline, unstyled);
        writer.append(QStringLiteral("Eredmény: ") + facts.eredmeny + newline,
                      factsStyle(11, true, paperColor(PaperColor::blue), 4));
    }
    return document;
}

}  // namespace pvx
