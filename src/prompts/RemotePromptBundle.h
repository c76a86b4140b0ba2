#pragma once

#include "prompts/RemoteCasePrompt.h"
#include "prompts/RemoteGlobalPrompts.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <optional>

namespace pvx {

// One prompt bundle: replacement texts for the AI prompts of the legal workflow, versioned by a
// whole number. The same JSON form is the remote file, the cache of the active bundle and each
// element of the history file.
//
// Decoding is all or nothing: a wrong JSON type anywhere, a missing or null required key, or a
// version that is not an integral 64-bit number rejects the whole bundle. Unknown keys are ignored
// at every level; null and a missing optional key both mean absent. Encoding writes only present
// values, so a bundle read with nulls is written back without those keys.
struct RemotePromptBundle
{
    qint64 bundleVersion = 0;  // also the bundle's identity
    QString updatedAt;         // release date as free text, shown unchanged
    std::optional<QString> releaseName;
    std::optional<QString> releaseNotes;
    std::optional<qint64> engineVersion;
    std::optional<QString> outputFormat;
    // Keyed by case key; keys that name no case type are kept but read by no consumer.
    QMap<QString, RemoteCasePrompt> prompts;
    std::optional<RemoteGlobalPrompts> global;

    qint64 id() const { return bundleVersion; }

    // "<releaseName> (v<version>)" when a name is present (an empty one too), else
    // "v<version> — <updatedAt>".
    QString displayLabel() const;

    QJsonObject toJson() const;
    // Compact JSON of one bundle.
    QByteArray encode() const;
    static std::optional<RemotePromptBundle> fromJson(const QJsonValue &value, QString *error = nullptr);
    // One bundle object; error (when given) says what was wrong.
    static std::optional<RemotePromptBundle> decode(const QByteArray &json, QString *error = nullptr);

    // A JSON array of bundles, newest first as the history keeps them. One element that fails
    // fails the whole list.
    static std::optional<QList<RemotePromptBundle>> decodeList(const QByteArray &json, QString *error = nullptr);
    static QByteArray encodeList(const QList<RemotePromptBundle> &bundles);

    bool operator==(const RemotePromptBundle &) const = default;
};

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::RemotePromptBundle)
