#pragma once

#include "localization/AppLanguage.h"

#include <QString>
#include <QStringView>

namespace pvx {

class UserDefaults;

// The texts of the prompt-bundle screens (import preview, change lists, version panel). They exist
// in Hungarian, English, German and Polish; the screens pick them by the stored interface language.
class PromptScreenTexts
{
public:
    enum class Key {
        // Import preview.
        previewTitle,
        badgeErrors,
        badgeValidated,
        validationTitle,
        infoTitle,
        captionVersion,
        captionActiveVersion,
        builtInVersion,
        captionDate,
        captionEngineVersion,
        captionOutputFormat,
        captionReleaseName,
        notSpecified,
        summaryTitle,
        rejectButton,
        invalidNotice,
        importButton,
        importButtonBlocked,
        // Change lists.
        chipNewModule,
        chipUpdatedModule,
        chipGlobalPrompt,
        moduleListTitle,
        newBadge,
        changedBadge,
        charactersUnit,
        // Version panel.
        panelTitle,
        historyHeading,
        restoreButton,
        checkButton,
        checkButtonFetching,
        resumeButton,
        restoreRefused,
    };

    // The language whose texts a stored interface-language code reads: Hungarian for "hu" and for a
    // code that names no language, German for "de", Polish for "pl", English for every other
    // language ("en", "ru" and "auto" included).
    static AppLanguage textLanguage(QStringView storedCode);
    static AppLanguage textLanguage(AppLanguage language);
    // The interface language stored in `defaults` as a text language.
    static AppLanguage storedTextLanguage(const UserDefaults &defaults);

    static QString text(Key key, AppLanguage language);

    // Texts that are the same in every language.
    static QString newVersionBadge() { return QStringLiteral("Új"); }
    static QString missingReleaseName() { return QStringLiteral("—"); }
    // The notes caption and the global list title are keys of the string tables; the application
    // has no entries for them, so the key itself is shown.
    static QString notesCaption() { return QStringLiteral("Megjegyzés"); }
    static QString globalListTitle() { return QStringLiteral("Globális promptok"); }
    static QString pinMark() { return QStringLiteral("📌"); }
};

}  // namespace pvx
