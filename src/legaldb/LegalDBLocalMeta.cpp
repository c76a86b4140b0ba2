/*
 * Turns the installation record into compact JSON and back, and keeps it in one file. Reading goes
 * from read through decode and fromJson to parseInstant, and a failure at any of these steps comes
 * back as an empty optional without a reason. Writing goes from write through encode to toJson. A
 * record made by defaultRecord compares equal after a round trip.
 */
#include "legaldb/LegalDBLocalMeta.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/Clock.h"
#include "common/JsonFields.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace pvx {

namespace {

QDateTime wholeSecondsUtc(const QDateTime &moment)
{
    // Fractions are cut because the stored text has none: a kept 10:15:30.250 would not equal the
    // 10:15:30 read back.
    return QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch(), Qt::UTC);
}

std::optional<QDateTime> parseInstant(const QString &text)
{
    // The internet date-time form only: a date, a time to the second and a zone.
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    // Qt's ISO parser alone would also take a bare date or a time without a zone, so the pattern
    // comes first. The pattern checks digits, not ranges: month 13 passes it and is caught by
    // isValid.
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    // 11:15:30+01:00 becomes 10:15:30 UTC.
    return parsed.toUTC();
}

}  // namespace

QString LegalDBLocalMeta::filePath()
{
    return AppPaths::applicationSupport() + QLatin1Char('/') + fileName;
}

LegalDBLocalMeta LegalDBLocalMeta::defaultRecord(const Clock &clock)
{
    return LegalDBLocalMeta{bundleVersion, wholeSecondsUtc(clock.now()), bundleSource};
}

QJsonObject LegalDBLocalMeta::toJson() const
{
    // The Z in the time format is a literal character, so installedAt has to be converted to UTC
    // before it is formatted.
    return QJsonObject{
        {QStringLiteral("version"), version},
        {QStringLiteral("installedAt"),
         wholeSecondsUtc(installedAt).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"))},
        {QStringLiteral("source"), source},
    };
}

QByteArray LegalDBLocalMeta::encode() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<LegalDBLocalMeta> LegalDBLocalMeta::fromJson(const QJsonObject &object)
{
    const auto version = json::string(object, QLatin1StringView("version"));
    const auto installedAt = json::string(object, QLatin1StringView("installedAt"));
    const auto source = json::string(object, QLatin1StringView("source"));
    if (!version || !installedAt || !source)
        return std::nullopt;
    const std::optional<QDateTime> instant = parseInstant(*installedAt);
    if (!instant)
        return std::nullopt;
    return LegalDBLocalMeta{*version, *instant, *source};
}

std::optional<LegalDBLocalMeta> LegalDBLocalMeta::decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

std::optional<LegalDBLocalMeta> LegalDBLocalMeta::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

bool LegalDBLocalMeta::write(const QString &path) const
{
    return AtomicFile::writeBytes(path, encode());
}

}  // namespace pvx
