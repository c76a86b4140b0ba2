/*
 * Converts prompt bundles between their JSON form and RemotePromptBundle, singly or as a list.
 * Bytes go through parse and then, after a check of the top-level type, through bundleFrom, which
 * fromJson also uses for a value already parsed. A step that fails reports through the error text
 * and returns nullopt, and callers pass that straight on, so no half-read bundle gets out. Writing
 * runs the other way: toJson builds the object, and encode and encodeList turn it into compact
 * bytes.
 */
#include "prompts/RemotePromptBundle.h"

#include "prompts/BundleJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace pvx {

namespace {

// One set of key names serves both reading and writing, so the two cannot drift apart.
const QLatin1StringView kBundleVersion("bundleVersion");
const QLatin1StringView kUpdatedAt("updatedAt");
const QLatin1StringView kReleaseName("releaseName");
const QLatin1StringView kReleaseNotes("releaseNotes");
const QLatin1StringView kEngineVersion("engineVersion");
const QLatin1StringView kOutputFormat("outputFormat");
const QLatin1StringView kPrompts("prompts");
const QLatin1StringView kGlobal("global");

std::optional<QJsonDocument> parse(const QByteArray &json, QString *error)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        bundlejson::fail(
            error, {},
            QStringLiteral("not valid JSON (%1 at offset %2)").arg(parseError.errorString()).arg(parseError.offset));
        return std::nullopt;
    }
    return document;
}

// path is the prefix for error texts: empty for a single bundle, "[2]" for the third element of a
// list.
std::optional<RemotePromptBundle> bundleFrom(const QJsonValue &value, const QString &path, QString *error)
{
    using namespace bundlejson;
    if (!value.isObject()) {
        fail(error, path, QStringLiteral("expected a bundle object, found ") + describeType(value));
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    RemotePromptBundle bundle;
    // The || chain stops at the first read that fails, so error describes that one; the partly
    // filled bundle is dropped.
    if (!readRequiredInteger(object, kBundleVersion, path, bundle.bundleVersion, error)
        || !readRequiredText(object, kUpdatedAt, path, bundle.updatedAt, error)
        || !readOptionalText(object, kReleaseName, path, bundle.releaseName, error)
        || !readOptionalText(object, kReleaseNotes, path, bundle.releaseNotes, error)
        || !readOptionalInteger(object, kEngineVersion, path, bundle.engineVersion, error)
        || !readOptionalText(object, kOutputFormat, path, bundle.outputFormat, error))
        return std::nullopt;

    const QJsonValue prompts = object.value(kPrompts);
    const QString promptsPath = joinPath(path, kPrompts);
    if (prompts.isUndefined()) {
        fail(error, promptsPath, QStringLiteral("required key is missing"));
        return std::nullopt;
    }
    // A null prompts value lands here, not in the missing-key case. An empty object is accepted,
    // and validateBundle is what reports it.
    if (!prompts.isObject()) {
        fail(error, promptsPath, QStringLiteral("expected an object, found ") + describeType(prompts));
        return std::nullopt;
    }
    const QJsonObject promptsObject = prompts.toObject();
    for (auto it = promptsObject.constBegin(); it != promptsObject.constEnd(); ++it) {
        const std::optional<RemoteCasePrompt> casePrompt =
            RemoteCasePrompt::fromJson(it.value(), promptsPath + QLatin1Char('.') + it.key(), error);
        if (!casePrompt)
            return std::nullopt;
        bundle.prompts.insert(it.key(), *casePrompt);
    }

    const QJsonValue global = object.value(kGlobal);
    // Null counts as absent, but {} gives a present section without texts, which validateBundle
    // does not report as missing.
    if (!global.isUndefined() && !global.isNull()) {
        std::optional<RemoteGlobalPrompts> prompts =
            RemoteGlobalPrompts::fromJson(global, joinPath(path, kGlobal), error);
        if (!prompts)
            return std::nullopt;
        bundle.global = std::move(prompts);
    }
    return bundle;
}

}  // namespace

// Version 7 named "Spring" gives "Spring (v7)"; without a name and dated 2025-03-01 it gives "v7 —
// 2025-03-01".
QString RemotePromptBundle::displayLabel() const
{
    const QString version = QString::number(bundleVersion);
    if (releaseName)
        return *releaseName + QStringLiteral(" (v") + version + QLatin1Char(')');
    return QLatin1Char('v') + version + QStringLiteral(" \u2014 ") + updatedAt;
}

QJsonObject RemotePromptBundle::toJson() const
{
    QJsonObject object;
    object.insert(kBundleVersion, bundleVersion);
    object.insert(kUpdatedAt, updatedAt);
    if (releaseName)
        object.insert(kReleaseName, *releaseName);
    if (releaseNotes)
        object.insert(kReleaseNotes, *releaseNotes);
    if (engineVersion)
        object.insert(kEngineVersion, *engineVersion);
    if (outputFormat)
        object.insert(kOutputFormat, *outputFormat);
    // The prompts object is written even when empty, because bundleFrom rejects a bundle without
    // that key.
    QJsonObject promptsObject;
    for (auto it = prompts.constBegin(); it != prompts.constEnd(); ++it)
        promptsObject.insert(it.key(), it.value().toJson());
    object.insert(kPrompts, promptsObject);
    if (global)
        object.insert(kGlobal, global->toJson());
    return object;
}

QByteArray RemotePromptBundle::encode() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<RemotePromptBundle> RemotePromptBundle::fromJson(const QJsonValue &value, QString *error)
{
    return bundleFrom(value, {}, error);
}

std::optional<RemotePromptBundle> RemotePromptBundle::decode(const QByteArray &json, QString *error)
{
    const std::optional<QJsonDocument> document = parse(json, error);
    if (!document)
        return std::nullopt;
    // For an array, object() would return an empty object and the error would then speak of a
    // missing key, so the type is tested first.
    if (!document->isObject()) {
        bundlejson::fail(error, {}, QStringLiteral("expected a bundle object at the top level"));
        return std::nullopt;
    }
    return bundleFrom(document->object(), {}, error);
}

// An empty array gives an empty list, which differs from the nullopt of a failure. Elements keep
// their order.
std::optional<QList<RemotePromptBundle>> RemotePromptBundle::decodeList(const QByteArray &json, QString *error)
{
    const std::optional<QJsonDocument> document = parse(json, error);
    if (!document)
        return std::nullopt;
    if (!document->isArray()) {
        bundlejson::fail(error, {}, QStringLiteral("expected an array of bundles at the top level"));
        return std::nullopt;
    }
    const QJsonArray array = document->array();
    QList<RemotePromptBundle> bundles;
    bundles.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        std::optional<RemotePromptBundle> bundle = bundleFrom(array.at(i), QStringLiteral("[%1]").arg(i), error);
        if (!bundle)
            return std::nullopt;
        bundles.append(std::move(*bundle));
    }
    return bundles;
}

// An empty list becomes "[]", which decodeList reads back as an empty list.
QByteArray RemotePromptBundle::encodeList(const QList<RemotePromptBundle> &bundles)
{
    QJsonArray array;
    for (const RemotePromptBundle &bundle : bundles)
        array.append(bundle.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

}  // namespace pvx
