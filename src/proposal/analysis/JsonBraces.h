#pragma once

#include <QString>

namespace pvx {

// Cuts an AI reply down to its JSON object: the part from the first "{" through the last "}",
// both included. Text without either brace, or whose last "}" stands before its first "{", comes
// back unchanged, so a reply cut off before its closing brace simply fails to parse later. Nothing
// else is removed: whatever stands between two objects stays.
QString cutJSONBraces(const QString &text);

}  // namespace pvx
