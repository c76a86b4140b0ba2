#include "proposal/letter/ValidityPresentation.h"

#include "common/Clock.h"

#include <QDateTime>
#include <QRegularExpression>

namespace pvx {

ValidityStatusLook validityStatusLook(LegalCodeValidity::ValidityStatus status)
{
    using Status = LegalCodeValidity::ValidityStatus;
    using Tone = ValidityStatusLook::Tone;
    switch (status) {
    case Status::unknown:
        return {QStringLiteral(u"❓"), QStringLiteral(u"Nem ellenőrzött"), Tone::secondary, std::nullopt};
    case Status::valid:
        return {QStringLiteral(u"✅"), QStringLiteral(u"Hatályos"), Tone::green, std::nullopt};
    case Status::modified:
        return {QStringLiteral(u"⚠️"), QStringLiteral(u"Módosult – ellenőrizd!"), Tone::orange, Tone::orange};
    case Status::revoked:
        return {QStringLiteral(u"🚫"), QStringLiteral(u"Hatályon kívül!"), Tone::red, Tone::red};
    case Status::notInDB:
        return {QStringLiteral(u"❓"), QStringLiteral(u"Nincs az adatbázisban"), Tone::secondary, std::nullopt};
    case Status::noURL:
        return {QStringLiteral(u"🔗"), QStringLiteral(u"Manuális ellenőrzés"), Tone::secondary, std::nullopt};
    case Status::error:
        return {QStringLiteral(u"❌"), QStringLiteral(u"Ellenőrzés sikertelen"), Tone::red, std::nullopt};
    }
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
    if (!time.isValid())
        return lastChecked;
    return time.toTimeZone(clock.timeZone()).toString(QStringLiteral("MM.dd HH:mm"));
}

std::optional<QUrl> validityLinkURL(const std::optional<QString> &njtURL)
{
    if (!njtURL)
        return std::nullopt;
    const QUrl url(*njtURL, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return url;
}

QString validityLinkHelp(const QString &host, AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Megnyitás ") + host + QStringLiteral("-n");
    case AppLanguage::de:
        return QStringLiteral("Auf ") + host + QStringLiteral(u" öffnen");
    case AppLanguage::pl:
        return QStringLiteral("Otwórz na ") + host;
    default:
        return QStringLiteral("Open on ") + host;
    }
}

}  // namespace pvx
