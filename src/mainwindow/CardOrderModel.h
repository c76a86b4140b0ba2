#pragma once

#include "common/RecordListModel.h"
#include "localization/AppLanguage.h"
#include "mainwindow/CardType.h"

namespace pvx {

// The cards of the main window's column in their order, one row per card; the arrange sheet lists
// them. The window state's card order is the contents: a drag of one card is announced as a move
// of that row. Titles are in the language set here; a new language announces the titles only.
class CardOrderModel : public RecordListModel<CardType>
{
    Q_OBJECT

public:
    enum Role {
        CardTypeRole = FirstOwnRole,  // the raw value
        TitleRole,                    // also the display text
        SymbolRole,
        AccentColorRole,
    };
    Q_ENUM(Role)

    explicit CardOrderModel(AppLanguage language, QObject *parent = nullptr);

    AppLanguage language() const { return m_language; }
    void setLanguage(AppLanguage language);

protected:
    QVariant recordData(const CardType &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;

private:
    AppLanguage m_language;
};

}  // namespace pvx
