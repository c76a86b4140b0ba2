#pragma once

#include "common/RecordListModel.h"
#include "crossref/UCCCrossRefViewState.h"
#include "legaldb/LegalParagraph.h"

namespace pvx {

// One of the cross-reference window's paragraph lists (the sections of the chosen article, the
// Hungarian hits or the targets) as the views show it: it follows the state's list, and its rows say
// how they are drawn (chosen as the source, on the keyboard position, shaded, Geneva check mark).
class UCCParagraphListModel : public RecordListModel<LegalParagraph>
{
    Q_OBJECT

public:
    enum class List { sections, hits, targets };

    enum Role {
        NumberRole = FirstOwnRole,  // the paragraph number, empty when absent
        TitleRole,                  // the title, empty when absent
        CodeRole,                   // the legal code ("UCC-A3")
        CodeNameRole,               // the legal code's name
        ContentRole,
        SelectedRole,    // the row is the chosen source (section and hit lists)
        KeyboardRole,    // the list has the keyboard focus and the row is its keyboard position
        ShadedRole,      // every second row of the target list
        GenevaMarkRole,  // a section with a Geneva counterpart, in the Geneva mode
    };

    UCCParagraphListModel(UCCCrossRefViewState &state, List list, QObject *parent = nullptr);

    List list() const { return m_list; }

protected:
    QVariant recordData(const LegalParagraph &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;

private:
    void reload();
    bool hasKeyboardFocus() const;
    int keyboardIndex() const;

    UCCCrossRefViewState &m_state;
    List m_list;
};

}  // namespace pvx
