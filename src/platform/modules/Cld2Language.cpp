// The language module: LanguageModule.h's function, answered by cld2. The program opens this
// module at the first text it recognises, so cld2 is not loaded at start.

#include "platform/LanguageModule.h"

// The cld2 header uses FILE and std::vector without including their headers.
#include <cstdio>
#include <vector>

#include <cld2/public/compact_lang_det.h>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) const char *pvx_language_dominant(const char *utf8, int size)
{
    if (!utf8 || size <= 0)
        return nullptr;
    CLD2::Language top3[3];
    int percent3[3];
    int textBytes = 0;
    bool reliable = false;
    // The extended call answers "unknown" for too little text instead of guessing English.
    const CLD2::Language language =
        CLD2::ExtDetectLanguageSummary(utf8, size, true, top3, percent3, &textBytes, &reliable);
    if (!reliable || language == CLD2::UNKNOWN_LANGUAGE)
        return nullptr;
    return CLD2::LanguageCode(language);
}

static_assert(std::is_same_v<decltype(pvx_language_dominant), pvx::languagemodule::DominantLanguage>);
