/*
 * Mirrors the prompt manager's stored bundles as list rows for a view. The three manager signals
 * and the constructor all lead to follow, which rebuilds the entries from the manager's current
 * state and passes them to setItems; recordData then answers each role from an entry. The manager
 * is held by reference, so it must outlive the model.
 */
#include "prompts/PromptVersionHistoryModel.h"

#include "prompts/PromptManager.h"

namespace pvx {

PromptVersionHistoryModel::PromptVersionHistoryModel(const PromptManager &manager, QObject *parent)
    : RecordListModel(parent), m_manager(manager)
{
    for (auto signal : {&PromptManager::activeBundleChanged, &PromptManager::versionHistoryChanged,
                        &PromptManager::pinnedVersionChanged})
        connect(&manager, signal, this, &PromptVersionHistoryModel::follow);
    follow();
}

void PromptVersionHistoryModel::follow()
{
    const auto &active = m_manager.activeBundle();
    const bool pinned = m_manager.pinnedVersion().has_value();
    QList<PromptHistoryEntry> entries;
    for (const RemotePromptBundle &bundle : m_manager.versionHistory()) {
        // The version alone decides: a stored copy may differ from the bundle in force elsewhere.
        const bool isActive = active && active->bundleVersion == bundle.bundleVersion;
        // The pin belongs to the bundle in force, so only an active row can carry it: with
        // versions 7, 5 and 3 stored and 5 active and pinned, the row of 5 alone has both marks.
        entries.append({bundle.bundleVersion, bundle.displayLabel(), isActive, isActive && pinned});
    }
    setItems(entries);
}

QVariant PromptVersionHistoryModel::recordData(const PromptHistoryEntry &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return item.label;
    case BundleVersionRole:
        return item.bundleVersion;
    case IsActiveRole:
        return item.isActive;
    case IsPinnedRole:
        return item.isPinned;
    default:
        return {};
    }
}

QHash<int, QByteArray> PromptVersionHistoryModel::ownRoleNames() const
{
    return {{BundleVersionRole, "bundleVersion"},
            {LabelRole, "label"},
            {IsActiveRole, "isActive"},
            {IsPinnedRole, "isPinned"}};
}

}  // namespace pvx

#include "moc_PromptVersionHistoryModel.cpp"
