#include "legalrefs/SearchFold.h"

namespace pvx::legalrefs {

std::string searchFold(QStringView text)
{
    const auto size = static_cast<size_t>(text.size());
    std::string image(size, '\0');
    const char16_t *units = text.utf16();
    char *out = image.data();
    // Without a branch per character, so that the compiler turns the loop into vector
    // instructions: the ASCII letters and the dot, and then the few characters beyond ASCII.
    for (size_t i = 0; i < size; ++i) {
        const char16_t c = units[i];
        const auto lower = static_cast<char16_t>(c | 0x20);
        char result = static_cast<char16_t>(lower - u'a') < 26 ? static_cast<char>(lower) : '\0';
        result = c == u'.' ? '.' : result;
        result = c == u'\u212A' ? 'k' : result;  // Kelvin sign
        result = c == u'\u017F' ? 's' : result;  // long s
        result = (c == u'г' || c == u'Г') ? cyrillicGe : result;
        result = (c == u'к' || c == u'К') ? cyrillicKa : result;
        result = c == u'§' ? sectionSign : result;
        out[i] = result;
    }
    return image;
}

}  // namespace pvx::legalrefs
