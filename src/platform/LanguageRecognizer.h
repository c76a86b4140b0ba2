#pragma once

#include <QString>

#include <optional>

namespace pvx {

// Names the dominant language of a text (cld2 underneath). Codes are ISO 639-1 where one exists;
// the few languages cld2 spells with old or general codes get the current, specific ones ("he", "nb",
// "jv") and Chinese its script-tagged forms ("zh-Hans", "zh-Hant"). Pure and thread-safe.
// cld2 is in a module of ours (LanguageModule.h) loaded at the first text to recognise; should it
// not load, every text is undetermined.
class LanguageRecognizer
{
public:
    // The dominant language's code, or nothing when the text is too short, mixed or otherwise
    // unreliable to call ("undetermined").
    static std::optional<QString> dominantLanguage(const QString &text);

    // A cld2 code in this class's spelling; nothing for cld2's "unknown" and script-only codes.
    static std::optional<QString> codeFromCld2(const QString &cld2Code);
};

}  // namespace pvx
