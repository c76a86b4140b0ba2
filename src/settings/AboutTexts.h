#pragma once

#include "localization/AppLanguage.h"

#include <QString>

namespace pvx {

struct MakerInfo;

// The texts of the settings sheet's About card in the reader's interface language: Hungarian,
// German and Polish have their own, every other language (English, Russian, "auto", ...) English.
struct AboutTexts
{
    QString title;
    QString versionLabel;
    QString legalDatabaseLabel;
    QString originBuiltIn;
    QString originDownloaded;
    QString developerLabel;
    QString websiteLabel;
    QString contactLabel;
    QString privacyLabel;
    QString rightsReserved;  // the sentence after the maker's copyright notice

    static AboutTexts forLanguage(AppLanguage language);

    // The built-in text for the source "bundle" exactly, the downloaded text for any other source.
    QString originText(const QString &source) const;
    // The maker's notice followed by the rights sentence.
    QString copyright(const MakerInfo &maker) const;
};

}  // namespace pvx
