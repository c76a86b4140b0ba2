/*
 * Gathers the About card's wording for one language into plain strings and derives two lines from
 * them. The strings are fixed when forLanguage() runs, so a language change needs a new object.
 */
#include "settings/AboutTexts.h"

#include "legaldb/LegalDBLocalMeta.h"
#include "localization/UIStr.h"
#include "settings/MakerInfo.h"

namespace pvx {

// The values are matched to the struct's fields by position. All are strings, so a swapped pair
// would still compile; keep both orders the same.
AboutTexts AboutTexts::forLanguage(AppLanguage l)
{
    return AboutTexts{
        UIStr::label(UIStr::LabelKey::aboutTitle, l),
        UIStr::label(UIStr::LabelKey::aboutVersionLabel, l),
        UIStr::label(UIStr::LabelKey::aboutLegalDatabaseLabel, l),
        UIStr::label(UIStr::LabelKey::aboutOriginBuiltIn, l),
        UIStr::label(UIStr::LabelKey::aboutOriginDownloaded, l),
        UIStr::label(UIStr::LabelKey::aboutDeveloperLabel, l),
        UIStr::label(UIStr::LabelKey::aboutWebsiteLabel, l),
        UIStr::label(UIStr::LabelKey::aboutContactLabel, l),
        UIStr::label(UIStr::LabelKey::aboutPrivacyLabel, l),
        UIStr::label(UIStr::LabelKey::aboutRightsReserved, l),
    };
}

// The comparison is exact and case-sensitive, so an empty source counts as downloaded.
QString AboutTexts::originText(const QString &source) const
{
    return source == LegalDBLocalMeta::bundleSource ? originBuiltIn : originDownloaded;
}

QString AboutTexts::copyright(const MakerInfo &maker) const
{
    return maker.copyrightNotice + QLatin1Char(' ') + rightsReserved;
}

}  // namespace pvx
