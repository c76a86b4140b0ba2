#pragma once

#include "reader/PipelineSchema.h"
#include "reader/PipelineSchemaListModel.h"

#include <QJsonValue>
#include <QList>
#include <QObject>

#include <optional>

namespace pvx {

class UserDefaults;

// The saved pipeline presets, kept under the user default "pvx.pipelineSchemas.v1" as one JSON
// array in list order. Main thread only.
//
// The array is read entry by entry: a preset that does not decode (a missing key, a wrong type) is
// left out of `schemas` but kept, unchanged and in its place, in every later save, so one damaged
// entry neither empties the list nor gets erased. A stored value that is not a JSON array at all is
// never overwritten: save then stores nothing and answers false.
class PipelineSchemaStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<pvx::PipelineSchema> schemas READ schemas NOTIFY schemasChanged)

public:
    static inline const QString key = QStringLiteral("pvx.pipelineSchemas.v1");

    // The application's store on the shared user defaults, made and loaded on first use.
    static PipelineSchemaStore &shared();

    // A store on the given defaults; loads at once.
    explicit PipelineSchemaStore(UserDefaults &defaults, QObject *parent = nullptr);

    // The readable presets in stored order.
    const QList<PipelineSchema> &schemas() const { return m_schemas; }
    // The same presets as an item model; a saved change announces only the rows it touched.
    PipelineSchemaListModel &model() { return m_model; }

    // Reads the stored list. Nothing stored, or a value that is not a JSON array, leaves the list
    // as it was.
    void load();
    // Writes the list, unreadable stored entries included. False when nothing was written.
    bool save();
    // Trims the name; a blank name changes nothing. Replaces the first preset whose name matches
    // case-insensitively (id included) in its place, else appends; then saves.
    void upsert(const PipelineSchema &schema);
    // Removes every preset with the schema's id, then saves.
    void remove(const PipelineSchema &schema);

Q_SIGNALS:
    void schemasChanged();

private:
    // One stored element: decoded, or kept raw when it does not decode.
    struct Entry
    {
        std::optional<PipelineSchema> schema;
        QJsonValue raw;
    };

    void publish();

    UserDefaults &m_defaults;
    QList<Entry> m_entries;
    QList<PipelineSchema> m_schemas;
    PipelineSchemaListModel m_model;
};

}  // namespace pvx
