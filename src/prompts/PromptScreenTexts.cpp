#include "prompts/PromptScreenTexts.h"

#include "common/Settings.h"

namespace pvx {

namespace {

struct Row
{
    PromptScreenTexts::Key key;
    const char *hu, *en, *de, *pl;
};

using K = PromptScreenTexts::Key;

// In the order of the keys, which the lookup checks once.
constexpr Row rows[] = {
    {K::previewTitle, "Prompt import előnézet", "Prompt import preview", "Prompt-Import Vorschau",
     "Podgląd importu promptu"},
    {K::badgeErrors, "⚠ Hibák", "⚠ Errors", "⚠ Fehler", "⚠ Błędy"},
    {K::badgeValidated, "✓ Validált", "✓ Validated", "✓ Validiert", "✓ Zwalidowany"},
    {K::validationTitle, "Validáció", "Validation", "Validierung", "Walidacja"},
    {K::infoTitle, "Csomag információk", "Bundle info", "Paket-Info", "Informacje o pakiecie"},
    {K::captionVersion, "Verzió", "Version", "Version", "Wersja"},
    {K::captionActiveVersion, "Jelenleg aktív", "Currently active", "Aktuell aktiv", "Aktualnie aktywny"},
    {K::builtInVersion, "Beépített", "Built-in", "Integriert", "Wbudowany"},
    {K::captionDate, "Készült", "Updated", "Aktualisiert", "Zaktualizowano"},
    {K::captionEngineVersion, "Motor-verzió", "Engine version", "Motor-Version", "Wersja silnika"},
    {K::captionOutputFormat, "Output formátum", "Output format", "Ausgabeformat", "Format wyjściowy"},
    {K::captionReleaseName, "Kiadás neve", "Release name", "Release-Name", "Nazwa wydania"},
    {K::notSpecified, "nincs megadva", "not specified", "nicht angegeben", "nie podano"},
    {K::summaryTitle, "Változások összefoglalója", "Changes summary", "Änderungsübersicht", "Podsumowanie zmian"},
    {K::rejectButton, "Elutasítás", "Reject", "Ablehnen", "Odrzuć"},
    {K::invalidNotice, "Érvénytelen — nem importálható", "Invalid — cannot import", "Ungültig — Import nicht möglich",
     "Nieprawidłowy — nie można importować"},
    {K::importButton, "Import és alkalmazás", "Import & apply", "Importieren & anwenden", "Importuj i zastosuj"},
    {K::importButtonBlocked, "Hibák javítása szükséges", "Fix errors first", "Fehler beheben", "Napraw błędy"},
    {K::chipNewModule, "Új modul", "New module", "Neues Modul", "Nowy moduł"},
    {K::chipUpdatedModule, "Frissített modul", "Updated module", "Aktualisiertes Modul", "Zaktualizowany moduł"},
    {K::chipGlobalPrompt, "Globális prompt", "Global prompt", "Globaler Prompt", "Prompt globalny"},
    {K::moduleListTitle, "Modul-specifikus promptok", "Module-specific prompts", "Modulspez. Prompts",
     "Prompty modułów"},
    {K::newBadge, "ÚJ", "NEW", "NEU", "NOWY"},
    {K::changedBadge, "MÓDOSULT", "CHANGED", "GEÄNDERT", "ZMIENIONY"},
    {K::charactersUnit, "karakter", "chars", "Zeichen", "znaków"},
    {K::panelTitle, "AI Promptok", "AI Prompts", "KI-Prompts", "Prompty AI"},
    {K::historyHeading, "Verzióhistória:", "Version history:", "Versionsverlauf:", "Historia wersji:"},
    {K::restoreButton, "Visszaállít", "Restore", "Wiederherstellen", "Przywróć"},
    {K::checkButton, "Frissítés", "Update", "Aktualisieren", "Aktualizuj"},
    {K::checkButtonFetching, "Frissítés…", "Updating…", "Aktualisiere…", "Aktualizuję…"},
    {K::resumeButton, "Auto-frissítés visszaállítása", "Resume auto-update", "Auto-Update fortsetzen",
     "Wznów auto-aktualizację"},
    // %1: the refused bundle's label.
    {K::restoreRefused, "Nem állítható vissza, hibás csomag: %1", "Cannot restore, the bundle has errors: %1",
     "Nicht wiederherstellbar, das Paket hat Fehler: %1", "Nie można przywrócić, pakiet zawiera błędy: %1"},
};

constexpr bool rowsInKeyOrder()
{
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (static_cast<std::size_t>(rows[i].key) != i)
            return false;
    }
    return static_cast<std::size_t>(K::restoreRefused) + 1 == std::size(rows);
}
static_assert(rowsInKeyOrder(), "one row per key, in the order of the keys");

}  // namespace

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

AppLanguage PromptScreenTexts::textLanguage(QStringView storedCode)
{
    return textLanguage(AppLanguage::fromCodeOrHungarian(storedCode));
}

AppLanguage PromptScreenTexts::storedTextLanguage(const UserDefaults &defaults)
{
    return textLanguage(Settings::value(defaults, Settings::uiLanguage));
}

QString PromptScreenTexts::text(Key key, AppLanguage language)
{
    const Row &row = rows[static_cast<std::size_t>(key)];
    switch (textLanguage(language).value()) {
    case AppLanguage::hu:
        return QString::fromUtf8(row.hu);
    case AppLanguage::de:
        return QString::fromUtf8(row.de);
    case AppLanguage::pl:
        return QString::fromUtf8(row.pl);
    default:
        return QString::fromUtf8(row.en);
    }
}

}  // namespace pvx
