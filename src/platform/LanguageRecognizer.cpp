#include "platform/LanguageRecognizer.h"

#include <QByteArray>
#include <QList>

// The cld2 header uses FILE and std::vector without including their headers.
#include <cstdio>
#include <vector>

#include <cld2/public/compact_lang_det.h>

#include <limits>
#include <utility>

namespace pvx {

std::optional<QString> LanguageRecognizer::codeFromCld2(const QString &cld2Code)
{
    // "un" is cld2's unknown; "xx-Xxxx" codes name only a script, not a language.
    if (cld2Code.isEmpty() || cld2Code == QLatin1String("un") || cld2Code.startsWith(QLatin1String("xx-")))
        return std::nullopt;
    static const QList<std::pair<QLatin1String, QLatin1String>> renamed{
        {QLatin1String("iw"), QLatin1String("he")},    {QLatin1String("no"), QLatin1String("nb")},
        {QLatin1String("jw"), QLatin1String("jv")},    {QLatin1String("zh"), QLatin1String("zh-Hans")},
        {QLatin1String("sr-ME"), QLatin1String("sr")},
    };
    for (const auto &[from, to] : renamed) {
        if (cld2Code == from)
            return QString(to);
    }
    return cld2Code;
}

std::optional<QString> LanguageRecognizer::dominantLanguage(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty() || utf8.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    CLD2::Language top3[3];
    int percent3[3];
    int textBytes = 0;
    bool reliable = false;
    // The extended call answers "unknown" for too little text instead of guessing English.
    const CLD2::Language language =
        CLD2::ExtDetectLanguageSummary(utf8.constData(), int(utf8.size()), true, top3, percent3, &textBytes, &reliable);
    if (!reliable || language == CLD2::UNKNOWN_LANGUAGE)
        return std::nullopt;
    return codeFromCld2(QString::fromLatin1(CLD2::LanguageCode(language)));
}

}  // namespace pvx
