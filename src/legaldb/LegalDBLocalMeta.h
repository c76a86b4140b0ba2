#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace pvx {

class Clock;

// The installation record of the legal database, legal_db_meta.json directly in Application
// Support: which version is installed, since when, and whether it is the application's own copy
// ("bundle") or a download ("downloaded"). The settings sheet reads the same file.
struct LegalDBLocalMeta
{
    QString version;
    QDateTime installedAt;  // UTC, whole seconds
    QString source;

    friend bool operator==(const LegalDBLocalMeta &, const LegalDBLocalMeta &) = default;

    static inline const QString fileName = QStringLiteral("legal_db_meta.json");
    static inline const QString bundleSource = QStringLiteral("bundle");
    static inline const QString downloadedSource = QStringLiteral("downloaded");
    static inline const QString bundleVersion = QStringLiteral("1.0.0");

    // Application Support/legal_db_meta.json.
    static QString filePath();

    // "1.0.0", now, "bundle": what applies when there is no readable record.
    static LegalDBLocalMeta defaultRecord(const Clock &clock);

    // The three keys; "installedAt" as ISO 8601 in UTC with a "Z" and whole seconds
    // (2025-03-04T10:15:30Z).
    QJsonObject toJson() const;
    // Compact UTF-8 JSON of toJson().
    QByteArray encode() const;
    // Strict: three texts, "installedAt" a full ISO 8601 date and time with its zone ("Z" or an
    // offset). Extra keys are ignored.
    static std::optional<LegalDBLocalMeta> fromJson(const QJsonObject &object);
    static std::optional<LegalDBLocalMeta> decode(const QByteArray &bytes);

    // The record in the file, or nothing when it cannot be read or decoded.
    static std::optional<LegalDBLocalMeta> read(const QString &path);
    // Creates the folder when needed and replaces the file in one step. False when that failed.
    bool write(const QString &path) const;
};

}  // namespace pvx
