#pragma once

#include <QString>

class QFont;

namespace pvx {

// Whether the font, or one of the fallback fonts the system offers for it, has a glyph for the
// character. Without one, Qt draws an empty box.
bool fontDraws(const QFont &font, char32_t character);

// The text with every `character` the fonts cannot draw replaced by `standIn`. A text such as the
// deadlines hint asks for the full-width plus sign, which only CJK fonts carry; on a machine without
// them the plain plus sign reads the same, where a box would not.
QString withStandIn(const QString &text, const QFont &font, char32_t character, char32_t standIn);

}  // namespace pvx
