/*
 * Holds the independent conversions behind a validity row: status to look, stored time to local
 * text, address to checked link, host to help text. None of them calls another. Unusable input
 * raises no error: a time falls back to its own text and an address to no link.
 */
#include "proposal/letter/ValidityPresentation.h"

#include "common/Clock.h"
#include "localization/UIStr.h"

#include <QDateTime>
#include <QRegularExpression>

namespace pvx {

ValidityStatusLook validityStatusLook(LegalCodeValidity::ValidityStatus status)
{
    using Status = LegalCodeValidity::ValidityStatus;
    using Tone = ValidityStatusLook::Tone;
    // Only modified and revoked tint the row; a failed check has the red label of a revoked act
    // but no tint. The symbol alone does not identify a status, since unknown and notInDB share
    // one.
    switch (status) {
    case Status::unknown:
        return {QStringLiteral(u"❓"), UIStr::label(UIStr::LabelKey::validityNotChecked, AppLanguage::hu),
                Tone::secondary, std::nullopt};
    case Status::valid:
        return {QStringLiteral(u"✅"), UIStr::label(UIStr::LabelKey::validityInForce, AppLanguage::hu), Tone::green,
                std::nullopt};
    case Status::modified:
        return {QStringLiteral(u"⚠️"), UIStr::label(UIStr::LabelKey::validityAmended, AppLanguage::hu),
                Tone::orange, Tone::orange};
    case Status::revoked:
        return {QStringLiteral(u"🚫"), UIStr::label(UIStr::LabelKey::validityRepealed, AppLanguage::hu), Tone::red,
                Tone::red};
    case Status::notInDB:
        return {QStringLiteral(u"❓"), UIStr::label(UIStr::LabelKey::validityNotInDatabase, AppLanguage::hu),
                Tone::secondary, std::nullopt};
    case Status::noURL:
        return {QStringLiteral(u"🔗"), UIStr::label(UIStr::LabelKey::validityManualCheck, AppLanguage::hu),
                Tone::secondary, std::nullopt};
    case Status::error:
        return {QStringLiteral(u"❌"), UIStr::label(UIStr::LabelKey::validityCheckFailed, AppLanguage::hu), Tone::red,
                std::nullopt};
    }
    // Reached only by a value outside the enumerators: empty texts, the secondary tone and no
    // tint.
    return {};
}

QString formatLastChecked(const QString &lastChecked, const Clock &clock)
{
    // Qt's ISO reader also takes a time without a zone (as local time) or with fractions; a stored
    // time is only read as one when it carries its zone, so it means the same moment everywhere.
    static const QRegularExpression internetTime(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:?\\d{2})$"));
    if (!internetTime.match(lastChecked).hasMatch())
        return lastChecked;
    const QDateTime time = QDateTime::fromString(lastChecked, Qt::ISODate);
    // The pattern checks only the shape: "2025-13-07T08:05:00Z" passes it, but month 13 makes the
    // time invalid here.
    if (!time.isValid())
        return lastChecked;
    // In a zone one hour ahead of UTC, "2025-03-07T08:05:00Z" becomes "03.07 09:05"; the year and
    // the seconds are dropped.
    return time.toTimeZone(clock.timeZone()).toString(QStringLiteral("MM.dd HH:mm"));
}

std::optional<QUrl> validityLinkURL(const std::optional<QString> &njtURL)
{
    if (!njtURL)
        return std::nullopt;
    const QUrl url(*njtURL, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address without a scheme parses as a relative path, so it has no host either and gives no
    // link.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return url;
}

QString validityLinkHelp(const QString &host, AppLanguage language)
{
    // The host replaces the label's place marker, so the text in each language has to keep one.
    return UIStr::label(UIStr::LabelKey::validityOpenOnHost, language).arg(host);
}

}  // namespace pvx
