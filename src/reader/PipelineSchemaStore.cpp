/*
 * Keeps the saved pipeline presets in user defaults and publishes the readable ones. m_entries
 * mirrors the stored array, unreadable elements included, while m_schemas and the list model hold
 * only what parsed. Edits change m_entries, then call publish and save.
 */
#include "reader/PipelineSchemaStore.h"

#include "common/JsonFields.h"
#include "common/Text.h"
#include "common/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace pvx {

PipelineSchemaStore &PipelineSchemaStore::shared()
{
    static PipelineSchemaStore store(UserDefaults::shared());
    return store;
}

PipelineSchemaStore::PipelineSchemaStore(UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults)
{
    load();
}

void PipelineSchemaStore::load()
{
    if (!m_defaults.contains(key))
        return;
    const std::optional<QJsonArray> array = json::storedArray(m_defaults, key);
    if (!array)
        return;
    QList<Entry> entries;
    entries.reserve(array->size());
    // An element that does not parse keeps its raw value, so save can write it back in its old
    // place.
    for (const QJsonValue value : *array)
        entries.append(Entry{PipelineSchema::fromJson(value), value});
    m_entries = std::move(entries);
    publish();
}

bool PipelineSchemaStore::save()
{
    // Stored data that cannot be read as an array is not overwritten.
    if (!json::storedArray(m_defaults, key))
        return false;
    QJsonArray array;
    for (const Entry &entry : std::as_const(m_entries))
        array.append(entry.schema ? QJsonValue(entry.schema->toJson()) : entry.raw);
    m_defaults.setData(key, QJsonDocument(array).toJson(QJsonDocument::Compact));
    return true;
}

// Names identify presets here, ignoring case and outer spaces: saving " Court " replaces "court"
// in place, and the entry takes the new id and spelling. A blank name changes nothing.
void PipelineSchemaStore::upsert(const PipelineSchema &schema)
{
    const QString name = text::trimmed(schema.name);
    if (name.isEmpty())
        return;
    PipelineSchema copy = schema;
    copy.name = name;
    const QString folded = name.toLower();
    bool replaced = false;
    for (Entry &entry : m_entries) {
        if (entry.schema && entry.schema->name.toLower() == folded) {
            entry.schema = copy;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_entries.append(Entry{copy, QJsonValue()});
    publish();
    save();
}

void PipelineSchemaStore::remove(const PipelineSchema &schema)
{
    const QUuid id = schema.id;  // the argument may be an element of schemas()
    // Unreadable entries have no id to match and therefore stay.
    m_entries.removeIf([&](const Entry &entry) { return entry.schema && entry.schema->id == id; });
    publish();
    save();
}

void PipelineSchemaStore::publish()
{
    QList<PipelineSchema> schemas;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.schema)
            schemas.append(*entry.schema);
    }
    // An unchanged list causes no model reset and no signal.
    if (schemas == m_schemas)
        return;
    m_schemas = std::move(schemas);
    // The model is updated before the signal, so listeners find both in step.
    m_model.setItems(m_schemas);
    Q_EMIT schemasChanged();
}

}  // namespace pvx

#include "moc_PipelineSchemaStore.cpp"
