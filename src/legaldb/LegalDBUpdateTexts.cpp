/*
 * Builds the user-visible lines of the update by looking up a label for the language and, where
 * the line carries values, passing it through format. Numbers are turned into text first, so
 * format handles strings alone. The class keeps no state, and the methods can be called in any
 * order. Values are matched to placeholders by position, so the order of the list given to format
 * must fit the order of the placeholders in each language's label.
 */
#include "legaldb/LegalDBUpdateTexts.h"

#include "localization/UIStr.h"

namespace pvx {

QString LegalDBUpdateTexts::activityTitle(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::legalDBActivityTitle, language);
}

// Makes a single pass over the pattern and appends to a separate result, so inserted text is never
// scanned again. For example, "%@: %d" with the values "50%d" and "7" gives "50%d: 7". Surplus
// values are ignored, and placeholders left when the values run out stay in the text as written.
QString LegalDBUpdateTexts::format(const QString &pattern, const QStringList &values)
{
    QString result;
    // The 16 is only spare room for the values; longer ones make the string grow.
    result.reserve(pattern.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // The length test comes before the look at the following character, so a "%" at the very
        // end is copied as plain text. A "%" before anything but "@" or "d" is copied too, which
        // means that "%%" stays two characters.
        if (c == QLatin1Char('%') && i + 1 < pattern.size()
            && (pattern.at(i + 1) == QLatin1Char('@') || pattern.at(i + 1) == QLatin1Char('d'))
            && next < values.size()) {
            result += values.at(next++);
            // Skips the "@" or "d"; the loop's own step then moves past it.
            ++i;
            continue;
        }
        result += c;
    }
    return result;
}

QString LegalDBUpdateTexts::upToDateMark(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::legalDBUpToDateMark, language);
}

QString LegalDBUpdateTexts::verifiedMark(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::legalDBVerifiedMark, language);
}

QString LegalDBUpdateTexts::moreParagraphs(AppLanguage language, qint64 difference)
{
    // QString::number ignores the locale, so 12345 appears without a group separator in every
    // language.
    return format(UIStr::label(UIStr::LabelKey::legalDBMoreParagraphs, language), {QString::number(difference)});
}

QString LegalDBUpdateTexts::connectionFailure(AppLanguage language, const QString &description)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBConnectionFailure, language), {description});
}

QString LegalDBUpdateTexts::downloadStatusFailure(AppLanguage language, int status)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBServerStatusError, language), {QString::number(status)});
}

QString LegalDBUpdateTexts::serverFailure(AppLanguage language, int status)
{
    // The mark is added here and not in the label because the download shows the same text without
    // it. A change to that label therefore alters both places.
    return QStringLiteral("❌ ") + downloadStatusFailure(language, status);
}

QString LegalDBUpdateTexts::statusUpToDate(AppLanguage language, const QString &version)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBStatusUpToDate, language), {version});
}

QString LegalDBUpdateTexts::logUpToDate(AppLanguage language, const QString &version)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBLogUpToDate, language), {version});
}

QString LegalDBUpdateTexts::statusUpdateAvailable(AppLanguage language, const QString &version)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBStatusUpdateAvailable, language), {version});
}

QString LegalDBUpdateTexts::logUpdateAvailable(AppLanguage language, const QString &version)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBLogUpdateAvailable, language), {version});
}

QString LegalDBUpdateTexts::databaseFileMissing()
{
    // The language is fixed here, which is why the method takes none.
    return UIStr::label(UIStr::LabelKey::legalDBFileMissing, AppLanguage::hu);
}

QString LegalDBUpdateTexts::separator()
{
    return QString(29, QChar(0x2500));
}

QString LegalDBUpdateTexts::progress(AppLanguage language, qint64 writtenMegabytes, qint64 totalMegabytes)
{
    // Written comes before total, so a label that names the total first would show the two numbers
    // swapped.
    return format(UIStr::label(UIStr::LabelKey::legalDBDownloadProgress, language),
                  {QString::number(writtenMegabytes), QString::number(totalMegabytes)});
}

QString LegalDBUpdateTexts::failure(AppLanguage language, const QString &description)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBFailure, language), {description});
}

QString LegalDBUpdateTexts::unpacking(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::legalDBUnpacking, language);
}

QString LegalDBUpdateTexts::unpackingFailed(AppLanguage language, const QString &description)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBUnpackingFailed, language), {description});
}

QString LegalDBUpdateTexts::installed(AppLanguage language, const QString &version)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBInstalled, language), {version});
}

QString LegalDBUpdateTexts::notificationTitle(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::legalDBNotificationTitle, language);
}

QString LegalDBUpdateTexts::notificationBody(AppLanguage language, const QString &version)
{
    return format(UIStr::label(UIStr::LabelKey::legalDBNotificationBody, language), {version});
}

}  // namespace pvx
