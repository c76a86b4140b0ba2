#pragma once

// What passes between LanguageRecognizer and the language module (modules/Cld2Language.cpp). The
// program opens the module at the first text it recognises, so cld2 and its tables are not loaded
// at start. A plain C function with C types: the module needs nothing of the program, nor the
// program anything of cld2.

namespace pvx::languagemodule {

// The module's one function, exported as extern "C" under dominantLanguageSymbol: the dominant
// language of `size` bytes of UTF-8 text in cld2's spelling ("hu", "iw", "zh-Hant"), or null when
// the text is too short, mixed or otherwise unreliable to call. The code is a constant text of
// the module, valid for the rest of the run. Safe on any thread.
using DominantLanguage = const char *(const char *utf8, int size);
inline constexpr char dominantLanguageSymbol[] = "pvx_language_dominant";

}  // namespace pvx::languagemodule
