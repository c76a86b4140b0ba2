#include "settings/AboutTexts.h"

#include "legaldb/LegalDBLocalMeta.h"
#include "localization/UIStr.h"
#include "settings/MakerInfo.h"

namespace pvx {

namespace {

QString pick(AppLanguage language, const char16_t *hu, const char16_t *de, const char16_t *pl, const char16_t *other)
{
    // Russian and every other language read the English text.
    return UIStr::pickText(language, hu, other, de, pl, other);
}

}  // namespace

AboutTexts AboutTexts::forLanguage(AppLanguage l)
{
    return AboutTexts{
        pick(l, u"NÉVJEGY", u"ÜBER", u"O APLIKACJI", u"ABOUT"),
        pick(l, u"Verzió", u"Version", u"Wersja", u"Version"),
        pick(l, u"Jogi adatbázis", u"Rechtsdatenbank", u"Baza prawna", u"Legal database"),
        pick(l, u"beépített", u"integriert", u"wbudowana", u"built-in"),
        pick(l, u"letöltött", u"heruntergeladen", u"pobrana", u"downloaded"),
        pick(l, u"Fejlesztő", u"Entwickler", u"Deweloper", u"Developer"),
        pick(l, u"Weboldal", u"Website", u"Strona", u"Website"),
        pick(l, u"Kapcsolat", u"Kontakt", u"Kontakt", u"Contact"),
        pick(l, u"Adatvédelmi nyilatkozat", u"Datenschutz", u"Polityka prywatności", u"Privacy Policy"),
        pick(l, u"Minden jog fenntartva.", u"Alle Rechte vorbehalten.", u"Wszelkie prawa zastrzeżone.",
             u"All rights reserved."),
    };
}

QString AboutTexts::originText(const QString &source) const
{
    return source == LegalDBLocalMeta::bundleSource ? originBuiltIn : originDownloaded;
}

QString AboutTexts::copyright(const MakerInfo &maker) const
{
    return maker.copyrightNotice + QLatin1Char(' ') + rightsReserved;
}

}  // namespace pvx
