#pragma once

#include "proposal/ProposalSchema.h"

#include <QList>

namespace pvx {

class UserDefaults;

// The saved presets, kept under the user default "proposalSchemas" as one JSON array.
//
// The list is read entry by entry: a preset that does not decode is left out of what loadSchemas
// gives, but stays stored exactly as it was, in its place; saving and deleting rewrite only the
// entries they are about. A stored value that is not a JSON array at all is never overwritten:
// saving and deleting then store nothing and answer false.
class ProposalSchemaStore
{
public:
    static constexpr QLatin1StringView key{"proposalSchemas"};

    explicit ProposalSchemaStore(UserDefaults &defaults);

    // The readable presets in stored order; empty when nothing is stored. Never fails.
    QList<ProposalSchema> loadSchemas() const;
    // Replaces every stored preset with the same id by this one, appended at the end. Presets with
    // the same name are kept.
    bool saveSchema(const ProposalSchema &schema);
    // Removes every stored preset with the schema's id.
    bool deleteSchema(const ProposalSchema &schema);

private:
    bool rewrite(const ProposalSchema &schema, bool append);

    UserDefaults &m_defaults;
};

}  // namespace pvx
