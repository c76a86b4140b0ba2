#include "common/ui/GlyphStandIn.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

namespace pvx {

bool fontDraws(const QFont &font, char32_t character)
{
    // Laid out, the character takes a glyph from the first font that has it; when none has it, the
    // layout keeps glyph 0, the font's "missing glyph" box.
    QTextLayout layout(QString::fromUcs4(&character, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return false;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (glyphs.isEmpty() || glyphs.contains(0))
            return false;
    }
    return true;
}

QString withStandIn(const QString &text, const QFont &font, char32_t character, char32_t standIn)
{
    const QString wanted = QString::fromUcs4(&character, 1);
    if (!text.contains(wanted) || fontDraws(font, character))
        return text;
    QString result = text;
    return result.replace(wanted, QString::fromUcs4(&standIn, 1));
}

}  // namespace pvx
