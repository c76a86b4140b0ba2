#pragma once

#include "localization/AppLanguage.h"

#include <QColor>
#include <QString>

namespace pvx {

// A glossary category code as the browser, the entry detail and the term finder show it. The
// eleven known codes are compared exactly (case-sensitive); any other code is shown as itself, in
// the secondary colour. `language` is the window's text language (UCCCrossRefViewState::textLanguage).
QColor glossaryCategoryColor(const QString &code);
QString glossaryCategoryDisplayName(const QString &code, AppLanguage language);
// The short label of an entry row's badge; an unknown code gives its first six characters in upper
// case.
QString glossaryCategoryAbbreviation(const QString &code, AppLanguage language);

}  // namespace pvx
