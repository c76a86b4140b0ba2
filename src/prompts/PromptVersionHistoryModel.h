#pragma once

#include "common/RecordListModel.h"

#include <QString>

namespace pvx {

class PromptManager;

// One stored bundle as the version history lists it.
struct PromptHistoryEntry
{
    qint64 bundleVersion = 0;
    QString label;          // the bundle's display label
    bool isActive = false;  // the bundle in force has this version
    bool isPinned = false;  // active and pinned by the user

    bool operator==(const PromptHistoryEntry &) const = default;
};

// The manager's stored bundles, newest first, each marked active and pinned as the manager has it.
// It follows the manager: a restore announces the two rows whose mark moved, a new bundle one
// inserted row, the end of a pin the active row alone.
class PromptVersionHistoryModel : public RecordListModel<PromptHistoryEntry>
{
    Q_OBJECT

public:
    enum Role {
        BundleVersionRole = FirstOwnRole,
        LabelRole,  // also the display text
        IsActiveRole,
        IsPinnedRole,
    };
    Q_ENUM(Role)

    explicit PromptVersionHistoryModel(const PromptManager &manager, QObject *parent = nullptr);

protected:
    QVariant recordData(const PromptHistoryEntry &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;

private:
    void follow();

    const PromptManager &m_manager;
};

}  // namespace pvx
