/*
 * Filters refusals out of a model's output and judges whether a translation can be accepted. The
 * filter works line by line, while the validator looks at the whole text and stops at the first
 * reason to reject it. Neither calls the other, and the filter knows more refusal phrases than the
 * validator. The two language tests come last and apply only from a minimum length.
 */
#include "backend/TranslationValidation.h"

#include "common/Text.h"
#include "platform/LanguageRecognizer.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace pvx {

namespace {

constexpr qsizetype languageTestMinimum = 40;
constexpr qsizetype englishTestMinimum = 80;
constexpr int englishMarkerMinimum = 3;

const std::array<QLatin1String, 5> refusalPhrases{
    QLatin1String("i can't assist with that"),
    QLatin1String("i cannot assist with that"),
    QLatin1String("sorry, i can't"),
    QLatin1String("sorry, i cannot"),
    QLatin1String("i'm unable to"),
};

// The spaces on both sides keep " to " from matching inside "tomorrow".
const std::array<QLatin1String, 7> englishMarkers{
    QLatin1String(" the "), QLatin1String(" and "), QLatin1String(" or "),  QLatin1String(" to "),
    QLatin1String(" of "),  QLatin1String(" in "),  QLatin1String(" for "),
};

// Expects a line already trimmed and in lower case: the phrases are lower case, and the "sorry"
// test looks at the very start.
bool isRefusalLine(const QString &lowered)
{
    const bool phrase = std::any_of(refusalPhrases.begin(), refusalPhrases.end(),
                                    [&lowered](QLatin1String refusal) { return lowered.contains(refusal); });
    return phrase || (lowered.contains(QLatin1String("as an ai")) && lowered.contains(QLatin1String("cannot")))
        || (lowered.startsWith(QLatin1String("sorry")) && lowered.contains(QLatin1String("assist")));
}

}  // namespace

QString stripRefusalLines(const QString &text)
{
    QString normalized = text;
    // Without this, each line of a CRLF text would keep a carriage return after the split.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList kept;
    for (const QString &line : normalized.split(QLatin1Char('\n'))) {
        const QString trimmed = text::trimmed(line);
        // Blank lines stay, so paragraph breaks survive, and the untrimmed line is kept with its
        // indentation.
        if (trimmed.isEmpty() || !isRefusalLine(trimmed.toLower()))
            kept.append(line);
    }
    // A text made only of refusal lines ends up empty here, which validateTranslation reports as
    // "Empty output".
    return text::trimmed(kept.join(QLatin1Char('\n')));
}

std::optional<QString> dominantLanguage(const QString &text)
{
    return LanguageRecognizer::dominantLanguage(text);
}

std::optional<QString> expectedNLLanguage(AppLanguage target)
{
    const QString code = target.code().toLower();
    if (code == QLatin1String("en") || code == QLatin1String("hu") || code == QLatin1String("de")
        || code == QLatin1String("pl"))
        return code;
    return std::nullopt;
}

std::optional<QString> validateTranslation(const QString &text, AppLanguage target)
{
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty())
        return QStringLiteral("Empty output");
    const QString lowered = trimmed.toLower();
    if (lowered.contains(QLatin1String("i can't assist with that"))
        || lowered.contains(QLatin1String("i cannot assist with that")))
        return QStringLiteral("Refusal text present");
    if (lowered.contains(QLatin1String("as an ai"))
        && (lowered.contains(QLatin1String("cannot")) || lowered.contains(QLatin1String("can't"))))
        return QStringLiteral("Meta/assistant disclaimer present");

    const qsizetype characters = text::length(trimmed);
    const std::optional<QString> detected = dominantLanguage(trimmed);
    const std::optional<QString> expected = expectedNLLanguage(target);
    // A missing code on either side skips the test, so an undetermined text passes. With both
    // known and different, 39 characters still pass and 40 are rejected.
    if (detected && expected && *detected != *expected && characters >= languageTestMinimum) {
        return QStringLiteral("Output language mismatch (detected %1, expected %2)").arg(*detected, *expected);
    }

    if (target.code().toLower() != QLatin1String("en")) {
        // Counts how many different markers occur, not how often: " the " found ten times is one,
        // while " the ", " of " and " in " make three and reach the minimum.
        const auto markers = std::count_if(englishMarkers.begin(), englishMarkers.end(),
                                           [&lowered](QLatin1String marker) { return lowered.contains(marker); });
        if (markers >= englishMarkerMinimum && characters >= englishTestMinimum)
            return QStringLiteral("English leakage detected");
    }
    return std::nullopt;
}

}  // namespace pvx
