/*
 * Holds the maker's values as plain literals and translates them on each call of standard(), so a
 * MakerInfo made earlier keeps its texts when the translation changes.
 */
#include "settings/MakerInfo.h"

#include <QCoreApplication>

namespace pvx {

namespace {

// The one place of the maker's values.
struct RawMakerInfo
{
    const char *developer;
    const char *website;
    const char *websiteDisplay;
    const char *contactEmail;
    const char *privacyPolicy;
    const char *copyrightNotice;
};

// QT_TRANSLATE_NOOP only marks a literal for extraction; the lookup happens in translated(), whose
// context must stay the same as here.
constexpr RawMakerInfo maker{
    QT_TRANSLATE_NOOP("pvx::MakerInfo", "Parlavox Kft."),
    QT_TRANSLATE_NOOP("pvx::MakerInfo", "https://parlavox.hu"),
    QT_TRANSLATE_NOOP("pvx::MakerInfo", "parlavox.hu"),
    QT_TRANSLATE_NOOP("pvx::MakerInfo", "info@parlavox.hu"),
    QT_TRANSLATE_NOOP("pvx::MakerInfo", "https://parlavox.hu/adatvedelem"),
    QT_TRANSLATE_NOOP("pvx::MakerInfo", "© 2026 Parlavox Kft."),
};

QString translated(const char *text)
{
    return QCoreApplication::translate("pvx::MakerInfo", text);
}

}  // namespace

QUrl MakerInfo::contactURL() const
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(contactEmail);
    return url;
}

MakerInfo MakerInfo::standard()
{
    // Filled by position, so the order must follow MakerInfo's fields: two swapped QString values
    // would still compile.
    return MakerInfo{
        translated(maker.developer),    QUrl(translated(maker.website)),       translated(maker.websiteDisplay),
        translated(maker.contactEmail), QUrl(translated(maker.privacyPolicy)), translated(maker.copyrightNotice),
    };
}

}  // namespace pvx
