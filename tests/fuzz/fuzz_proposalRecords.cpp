// The proposal's stored records (checkpoint, presets, paragraphs and their matches), the facts an
// AI model sends back and FlexibleJSON. Any bytes: a record decodes or is refused, never crashes;
// a decoded record encodes to JSON that decodes to the same record; presets that do not decode stay
// stored exactly as they were when another preset is saved or deleted.
#include "FuzzScratch.h"
#include "common/UserDefaults.h"
#include "legalrefs/LegalCaseType.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/FlexibleJSON.h"
#include "proposal/JurisdictionMatch.h"
#include "proposal/LegalAnalysisCheckpoint.h"
#include "proposal/ProposalSchema.h"
#include "proposal/ProposalSchemaStore.h"
#include "proposal/TenyallasResult.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// fromJson(value) and, when it decodes, fromJson(toJson()) with the same JSON again.
template<typename Record>
void roundTrip(const QJsonValue &value)
{
    const std::optional<Record> record = Record::fromJson(value);
    if (!record)
        return;
    const QJsonObject json = record->toJson();
    const std::optional<Record> again = Record::fromJson(json);
    if (!again || again->toJson() != json)
        std::abort();
}

void flexible(const QJsonValue &value)
{
    const pvx::FlexibleJSON decoded = pvx::FlexibleJSON::decode(value);
    const QString text = decoded.text();
    if (value.isString() && text != value.toString())
        std::abort();
    if ((value.isNull() || value.isUndefined()) && !text.isEmpty())
        std::abort();
    if (value.isArray() && decoded.array().size() != value.toArray().size())
        std::abort();
}

void checkpoint(const QByteArray &bytes)
{
    const std::optional<pvx::LegalAnalysisCheckpoint> decoded = pvx::LegalAnalysisCheckpoint::decode(bytes);
    if (!decoded)
        return;
    // Only a checkpoint that can be resumed from reads as one.
    if (decoded->fromIndex < 0 || decoded->fromIndex > decoded->paragraphs.size())
        std::abort();
    const QByteArray encoded = QJsonDocument(decoded->toJson()).toJson(QJsonDocument::Compact);
    const std::optional<pvx::LegalAnalysisCheckpoint> again = pvx::LegalAnalysisCheckpoint::decode(encoded);
    if (!again || again->toJson() != decoded->toJson())
        std::abort();
    (void)decoded->canResume(decoded->cacheKey);
}

void facts(const QByteArray &bytes)
{
    const std::optional<pvx::TenyallasResult> decoded = pvx::TenyallasResult::decode(bytes);
    if (!decoded)
        return;
    (void)decoded->summaryText();
    const std::optional<pvx::TenyallasResult> again = pvx::TenyallasResult::fromJson(decoded->toJson());
    if (!again || *again != *decoded)
        std::abort();
}

QJsonArray storedArray(const pvx::UserDefaults &defaults)
{
    return QJsonDocument::fromJson(defaults.data(QString(pvx::ProposalSchemaStore::key))).array();
}

// The bytes as the stored preset list. Saving a new preset appends it after every stored entry,
// readable or not; deleting it again gives back the list as it was. A stored value that is not a
// JSON array is never written over.
void presets(pvx::UserDefaults &defaults, const QByteArray &bytes)
{
    const QString key(pvx::ProposalSchemaStore::key);
    defaults.setData(key, bytes);
    pvx::ProposalSchemaStore store(defaults);
    const QList<pvx::ProposalSchema> loaded = store.loadSchemas();

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const bool isArray = error.error == QJsonParseError::NoError && document.isArray();
    if (loaded.size() > (isArray ? document.array().size() : 0))
        std::abort();

    pvx::ProposalSchema schema;
    schema.name = QStringLiteral("Új séma");
    schema.jurisdictions = {pvx::LegalJurisdiction::hungary};
    if (store.saveSchema(schema) != isArray)
        std::abort();
    if (!isArray) {
        if (defaults.data(key) != bytes)
            std::abort();
        return;
    }
    const QJsonArray before = document.array();
    const QJsonArray saved = storedArray(defaults);
    if (saved.size() != before.size() + 1 || saved.last().toObject() != schema.toJson())
        std::abort();
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (saved.at(i) != before.at(i))
            std::abort();
    }
    const QList<pvx::ProposalSchema> after = store.loadSchemas();
    if (after.size() != loaded.size() + 1 || after.last().id != schema.id)
        std::abort();
    if (!store.deleteSchema(schema) || storedArray(defaults) != before)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder(pvx::fuzz::scratchTemplate());
    static pvx::UserDefaults defaults(QDir(folder.path()).filePath(QStringLiteral("defaults.conf")));

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkpoint(bytes);
    facts(bytes);
    presets(defaults, bytes);
    // The settings object posts itself an event on every change; with no event loop here they
    // would pile up from input to input (and the leak check would scan the heap after each one).
    QCoreApplication::sendPostedEvents();

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    QJsonArray values;
    if (document.isArray())
        values = document.array();
    else if (document.isObject())
        values.append(document.object());
    for (const QJsonValue value : std::as_const(values)) {
        roundTrip<pvx::ExtractedLegalParagraph>(value);
        roundTrip<pvx::JurisdictionMatch>(value);
        roundTrip<pvx::ProposalSchema>(value);
        flexible(value);
        (void)pvx::LegalCaseType::fromJson(value);
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.constBegin(); it != object.constEnd(); ++it)
                flexible(it.value());
        }
    }
    return 0;
}
