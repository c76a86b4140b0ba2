#pragma once

#include "localization/AppLanguage.h"

#include <QString>

namespace pvx {

// The texts of the legal database update: the lines of the check log, the status lines of the
// download, unpacking and installation, and the update notification. Hungarian, English, German,
// Polish and Russian have texts of their own and every other language gets the English one; for the
// unpacking texts and the notification Russian has none and gets English too.
//
// Values are put into the texts as they are: a "%" inside an inserted text is never read as a
// placeholder.
class LegalDBUpdateTexts
{
public:
    // The update's name where running work is listed ("Jogi adatbázis", "Legal database", ...).
    static QString activityTitle(AppLanguage language);

    // --- Check ----------------------------------------------------------------------------------
    static QString upToDateMark(AppLanguage language);
    static QString verifiedMark(AppLanguage language);
    static QString moreParagraphs(AppLanguage language, qint64 difference);
    static QString connectionFailure(AppLanguage language, const QString &description);
    // The check log's red line for a reply status other than 200.
    static QString serverFailure(AppLanguage language, int status);
    static QString statusUpToDate(AppLanguage language, const QString &version);
    static QString logUpToDate(AppLanguage language, const QString &version);
    static QString statusUpdateAvailable(AppLanguage language, const QString &version);
    static QString logUpdateAvailable(AppLanguage language, const QString &version);
    // The same text in every language.
    static QString databaseFileMissing();
    // 29 box-drawing lines.
    static QString separator();

    // --- Download, unpacking, installation ------------------------------------------------------
    static QString progress(AppLanguage language, qint64 writtenMegabytes, qint64 totalMegabytes);
    static QString failure(AppLanguage language, const QString &description);
    static QString unpacking(AppLanguage language);
    static QString unpackingFailed(AppLanguage language, const QString &description);
    static QString installed(AppLanguage language, const QString &version);
    static QString notificationTitle(AppLanguage language);
    static QString notificationBody(AppLanguage language, const QString &version);
    // Description of a download that the server answered with a status other than 200: the
    // server-failure text of the check without its mark.
    static QString downloadStatusFailure(AppLanguage language, int status);

    // Replaces each "%@" and "%d" of pattern, left to right, with the next value.
    static QString format(const QString &pattern, const QStringList &values);
};

}  // namespace pvx
