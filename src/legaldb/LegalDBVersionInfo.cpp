/*
 * Converts the backend's version reply between JSON and a struct, rejecting the whole reply at the
 * first problem found. decode checks that the body is a JSON object and passes it to fromJson,
 * which tests the required keys, then their types, then the statistics list. Every rejection goes
 * through fail, which picks up one of two fixed descriptions: missing data or wrong format. The
 * result is returned only after the last list element has been accepted, so callers never see a
 * partly filled one.
 */
#include "legaldb/LegalDBVersionInfo.h"

#include "common/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace pvx {

namespace {

// Returns the empty optional so that a caller can report and leave in one statement. The
// description is written only here, so after a success the caller's string still holds whatever it
// held before.
std::optional<LegalDBVersionInfo> fail(QString *errorDescription, const QString &description)
{
    if (errorDescription)
        *errorDescription = description;
    return std::nullopt;
}

}  // namespace

QString LegalDBVersionInfo::missingDataDescription()
{
    return QStringLiteral("The data couldn’t be read because it is missing.");
}

QString LegalDBVersionInfo::wrongFormatDescription()
{
    return QStringLiteral("The data couldn’t be read because it isn’t in the correct format.");
}

QJsonObject LegalDBVersionInfo::toJson() const
{
    // An empty list is written as an empty array, which fromJson reads back as the same empty
    // list.
    QJsonArray list;
    for (const JurisdictionStat &stat : jurisdictions)
        list.append(stat.toJson());
    return QJsonObject{
        {QStringLiteral("version"), version},     {QStringLiteral("downloadUrl"), downloadUrl},
        {QStringLiteral("sizeBytes"), sizeBytes}, {QStringLiteral("releaseNotes"), releaseNotes},
        {QStringLiteral("jurisdictions"), list},
    };
}

std::optional<LegalDBVersionInfo> LegalDBVersionInfo::fromJson(const QJsonObject &object, QString *errorDescription)
{
    // A key that is missing or null is missing data; any other value of the wrong kind is a
    // format error.
    for (const char *key : {"version", "downloadUrl", "sizeBytes", "releaseNotes"}) {
        // value() gives Undefined for an absent key, which keeps it distinct from an explicit
        // null. This loop ends before any type is checked, so a reply with a numeric "version" and
        // no "sizeBytes" is reported as missing data, not as a wrong format.
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (value.isUndefined() || value.isNull())
            return fail(errorDescription, missingDataDescription());
    }
    LegalDBVersionInfo info;
    const auto version = json::string(object, QLatin1StringView("version"));
    const auto downloadUrl = json::string(object, QLatin1StringView("downloadUrl"));
    const auto sizeBytes = json::int64(object, QLatin1StringView("sizeBytes"));
    const auto releaseNotes = json::string(object, QLatin1StringView("releaseNotes"));
    if (!version || !downloadUrl || !sizeBytes || !releaseNotes)
        return fail(errorDescription, wrongFormatDescription());
    info.version = *version;
    info.downloadUrl = *downloadUrl;
    info.sizeBytes = *sizeBytes;
    info.releaseNotes = *releaseNotes;

    const QJsonValue list = object.value(QLatin1StringView("jurisdictions"));
    // Leaves with the four required fields set and the list empty.
    if (list.isUndefined() || list.isNull())
        return info;
    if (!list.isArray())
        return fail(errorDescription, wrongFormatDescription());
    for (const QJsonValue element : list.toArray()) {
        if (!element.isObject())
            return fail(errorDescription, wrongFormatDescription());
        const QJsonObject stat = element.toObject();
        // The presence test runs before JurisdictionStat::fromJson because that returns just an
        // empty optional, which could not tell a missing key from a wrong type. Elements are
        // handled one at a time, so a wrong type in the first is reported before a missing key in
        // the second.
        for (const char *key : {"code", "name", "flag", "laws", "paragraphs", "source"}) {
            const QJsonValue value = stat.value(QLatin1StringView(key));
            if (value.isUndefined() || value.isNull())
                return fail(errorDescription, missingDataDescription());
        }
        std::optional<JurisdictionStat> decoded = JurisdictionStat::fromJson(stat);
        if (!decoded)
            return fail(errorDescription, wrongFormatDescription());
        info.jurisdictions.append(std::move(*decoded));
    }
    return info;
}

std::optional<LegalDBVersionInfo> LegalDBVersionInfo::decode(const QByteArray &body, QString *errorDescription)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // A body that is valid JSON but has an array at the top, such as [], is a format error as
    // well.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return fail(errorDescription, wrongFormatDescription());
    return fromJson(document.object(), errorDescription);
}

}  // namespace pvx
