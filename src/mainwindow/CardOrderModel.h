#pragma once

#include "common/RecordListModel.h"
#include "localization/AppLanguage.h"
#include "mainwindow/CardType.h"

#include <QList>
#include <QStringList>

#include <functional>

class QMimeData;

namespace pvx {

// The cards of the main window's column in their order, one row per card; the arrange sheet lists
// them. The window state's card order is the contents: a drag of one card is announced as a move
// of that row. Titles are in the language set here; a new language announces the titles only.
//
// The rows can be dragged: a view's move (moveRows, or a drop of the model's own drag data) is
// handed to the owner's move handler, which changes the card order; the new order then comes back
// through setItems() and is announced from there. Without a handler the rows do not move.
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

    // Applies the standard move of a list to the card order: the rows at the offsets keep their
    // relative order and land before the row that was at destination.
    using MoveHandler = std::function<void(const QList<int> &offsets, int destination)>;

    // The type of the drag data: the dragged rows.
    static inline const QString rowsMimeType = QStringLiteral("application/x-parlavox-card-rows");

    explicit CardOrderModel(AppLanguage language, QObject *parent = nullptr);

    AppLanguage language() const { return m_language; }
    void setLanguage(AppLanguage language);

    void setMoveHandler(MoveHandler handler) { m_moveHandler = std::move(handler); }

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

protected:
    QVariant recordData(const CardType &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;

private:
    // The rows a drag carries, each in range; empty for data that is not ours.
    QList<int> draggedRows(const QMimeData *data) const;
    bool move(const QList<int> &offsets, int destination);

    AppLanguage m_language;
    MoveHandler m_moveHandler;
};

}  // namespace pvx
