#include "scanner/ScannerTexts.h"

namespace pvx {

namespace {

struct Texts {
    const char16_t *hu;
    const char16_t *de;
    const char16_t *pl;
    const char16_t *en;
};

QString pick(const Texts &texts, AppLanguage language)
{
    switch (language.value()) {
    case AppLanguage::hu:
        return QString::fromUtf16(texts.hu);
    case AppLanguage::de:
        return QString::fromUtf16(texts.de);
    case AppLanguage::pl:
        return QString::fromUtf16(texts.pl);
    default:
        return QString::fromUtf16(texts.en);
    }
}

constexpr Texts noScannerSelected{u"Nincs kiválasztott szkenner.", u"Kein Scanner ausgewählt.", u"Nie wybrano skanera.",
                                  u"No scanner selected."};
constexpr Texts pageTooLarge{u"A beolvasott oldal túl nagy.", u"Die gescannte Seite ist zu groß.",
                             u"Zeskanowana strona jest za duża.", u"The scanned page is too large."};
constexpr Texts noPageImage{u"A beolvasott oldalból nem készíthető kép.",
                            u"Aus der gescannten Seite lässt sich kein Bild erstellen.",
                            u"Ze zeskanowanej strony nie można utworzyć obrazu.",
                            u"The scanned page cannot be made into an image."};

}  // namespace

QString noScannerSelectedText(AppLanguage language)
{
    return pick(noScannerSelected, language);
}

QString scanProblemText(const ScannerDevices::Problem &problem, AppLanguage language)
{
    using Kind = ScannerDevices::Problem::Kind;
    switch (problem.kind) {
    case Kind::tooLarge:
        return pick(pageTooLarge, language);
    case Kind::noImage:
        return pick(noPageImage, language);
    case Kind::device:
        if (!problem.detail.isEmpty())
            return problem.detail;
        break;
    case Kind::none:
        break;
    }
    return pick(noPageImage, language);
}

}  // namespace pvx
