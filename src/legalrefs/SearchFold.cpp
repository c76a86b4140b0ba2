#include "legalrefs/SearchFold.h"

namespace pvx::legalrefs {

std::string searchFold(QStringView text)
{
    std::string image(static_cast<size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char folded = '\0';
        if (c < 0x80) {
            if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
                folded = static_cast<char>(c | 0x20);
            else if (c == '.')
                folded = '.';
        } else {
            switch (c) {
            case u'\u212A':  // Kelvin sign
                folded = 'k';
                break;
            case u'\u017F':  // long s
                folded = 's';
                break;
            case u'г':
            case u'Г':
                folded = cyrillicGe;
                break;
            case u'к':
            case u'К':
                folded = cyrillicKa;
                break;
            case u'§':
                folded = sectionSign;
                break;
            default:
                break;
            }
        }
        image[static_cast<size_t>(i)] = folded;
    }
    return image;
}

}  // namespace pvx::legalrefs
