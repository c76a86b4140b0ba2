/*
 * Reads and rewrites the preset array held in the user defaults. Saving and deleting share
 * rewrite, which filters the stored array by id and writes it back whole; nothing is cached
 * between calls.
 */
#include "proposal/ProposalSchemaStore.h"

#include "common/JsonFields.h"
#include "common/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace pvx {

ProposalSchemaStore::ProposalSchemaStore(UserDefaults &defaults) : m_defaults(defaults) {}

QList<ProposalSchema> ProposalSchemaStore::loadSchemas() const
{
    QList<ProposalSchema> schemas;
    const std::optional<QJsonArray> entries = json::storedArray(m_defaults, QString(key));
    if (!entries)
        return schemas;
    for (const QJsonValue entry : *entries) {
        if (std::optional<ProposalSchema> schema = ProposalSchema::fromJson(entry))
            schemas.append(std::move(*schema));
    }
    return schemas;
}

bool ProposalSchemaStore::saveSchema(const ProposalSchema &schema)
{
    // Saving an existing preset moves it to the end: saving B over A, B, C stores A, C, B.
    return rewrite(schema, true);
}

bool ProposalSchemaStore::deleteSchema(const ProposalSchema &schema)
{
    return rewrite(schema, false);
}

bool ProposalSchemaStore::rewrite(const ProposalSchema &schema, bool append)
{
    const std::optional<QJsonArray> entries = json::storedArray(m_defaults, QString(key));
    // Stops before the write, so a stored value that is not an array survives.
    if (!entries)
        return false;
    QJsonArray kept;
    for (const QJsonValue entry : *entries) {
        // Unreadable entries are carried over untouched: they may be readable to another version.
        const std::optional<ProposalSchema> stored = ProposalSchema::fromJson(entry);
        // An entry that does not decode has no id to compare and therefore never matches.
        if (stored && stored->id == schema.id)
            continue;
        kept.append(entry);
    }
    if (append)
        kept.append(schema.toJson());
    m_defaults.setData(QString(key), QJsonDocument(kept).toJson(QJsonDocument::Compact));
    // Also true when no entry had the id; a delete then writes the same entries back.
    return true;
}

}  // namespace pvx
