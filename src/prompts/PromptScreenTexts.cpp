/*
 * Finds a screen text in two steps: the numeric value of a Key picks an entry of the labels table,
 * and UIStr resolves that entry in one of four languages. Every language passes through
 * textLanguage first, so callers may hand text() any interface language. Nothing is stored here,
 * so each call stands alone.
 */
#include "prompts/PromptScreenTexts.h"

#include "common/Settings.h"
#include "localization/UIStr.h"

namespace pvx {

namespace {

using K = PromptScreenTexts::Key;

// In the order of the keys. The last one holds "%1": the refused bundle's label.
constexpr UIStr::LabelKey labels[] = {
    UIStr::LabelKey::promptScreenPreviewTitle,
    UIStr::LabelKey::promptScreenBadgeErrors,
    UIStr::LabelKey::promptScreenBadgeValidated,
    UIStr::LabelKey::promptScreenValidationTitle,
    UIStr::LabelKey::promptScreenInfoTitle,
    UIStr::LabelKey::promptScreenCaptionVersion,
    UIStr::LabelKey::promptScreenCaptionActiveVersion,
    UIStr::LabelKey::promptScreenBuiltInVersion,
    UIStr::LabelKey::promptScreenCaptionDate,
    UIStr::LabelKey::promptScreenCaptionEngineVersion,
    UIStr::LabelKey::promptScreenCaptionOutputFormat,
    UIStr::LabelKey::promptScreenCaptionReleaseName,
    UIStr::LabelKey::promptScreenNotSpecified,
    UIStr::LabelKey::promptScreenSummaryTitle,
    UIStr::LabelKey::promptScreenRejectButton,
    UIStr::LabelKey::promptScreenInvalidNotice,
    UIStr::LabelKey::promptScreenImportButton,
    UIStr::LabelKey::promptScreenImportButtonBlocked,
    UIStr::LabelKey::promptScreenChipNewModule,
    UIStr::LabelKey::promptScreenChipUpdatedModule,
    UIStr::LabelKey::promptScreenChipGlobalPrompt,
    UIStr::LabelKey::promptScreenModuleListTitle,
    UIStr::LabelKey::promptScreenNewBadge,
    UIStr::LabelKey::promptScreenChangedBadge,
    UIStr::LabelKey::promptScreenCharactersUnit,
    UIStr::LabelKey::promptScreenPanelTitle,
    UIStr::LabelKey::promptScreenHistoryHeading,
    UIStr::LabelKey::promptScreenRestoreButton,
    UIStr::LabelKey::promptScreenCheckButton,
    UIStr::LabelKey::promptScreenCheckButtonFetching,
    UIStr::LabelKey::promptScreenResumeButton,
    UIStr::LabelKey::promptScreenRestoreRefused,
};

// Compares the last key's index plus one with the table's length, here 31 + 1 = 32. It catches a
// missing or surplus label as long as restoreRefused stays the last key, but two swapped labels
// still compile and show each other's text.
static_assert(static_cast<std::size_t>(K::restoreRefused) + 1 == std::size(labels),
              "one label per key, in the order of the keys");

}  // namespace

// Applying this twice changes nothing, because each result maps to itself.
AppLanguage PromptScreenTexts::textLanguage(AppLanguage language)
{
    switch (language.value()) {
    case AppLanguage::hu:
    case AppLanguage::de:
    case AppLanguage::pl:
        return language;
    default:
        return AppLanguage::en;
    }
}

// Two fallbacks act in turn: an unrecognised code becomes Hungarian first, so only a recognised
// language can reach the English default.
AppLanguage PromptScreenTexts::textLanguage(QStringView storedCode)
{
    return textLanguage(AppLanguage::fromCodeOrHungarian(storedCode));
}

AppLanguage PromptScreenTexts::storedTextLanguage(const UserDefaults &defaults)
{
    return textLanguage(Settings::value(defaults, Settings::uiLanguage));
}

// The key indexes the table directly and must be a declared enumerator. For restoreRefused no
// argument is filled in here.
QString PromptScreenTexts::text(Key key, AppLanguage language)
{
    return UIStr::label(labels[static_cast<std::size_t>(key)], textLanguage(language));
}

}  // namespace pvx
