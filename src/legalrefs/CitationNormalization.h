#pragma once

#include <QString>

namespace pvx {

// The form under which equal citations are grouped (LegalReferenceEngine::normalizeCitation):
// trimmed, inner white space collapsed to one space, "§ " joined to "§", and the code names UCC,
// BGB, Ptk., Art., GDPR, GK, GPK and APK spelt one way.
QString normalizedCitation(const QString &text);

}  // namespace pvx
