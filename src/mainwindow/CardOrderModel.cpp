#include "mainwindow/CardOrderModel.h"

#include <QColor>

namespace pvx {

CardOrderModel::CardOrderModel(AppLanguage language, QObject *parent) : RecordListModel(parent), m_language(language) {}

void CardOrderModel::setLanguage(AppLanguage language)
{
    if (language == m_language)
        return;
    m_language = language;
    announceAllChanged({Qt::DisplayRole, TitleRole});
}

QVariant CardOrderModel::recordData(const CardType &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return title(item, m_language);
    case CardTypeRole:
        return toRaw(item);
    case SymbolRole:
        return symbol(item);
    case AccentColorRole:
        return accentColor(item);
    default:
        return {};
    }
}

QHash<int, QByteArray> CardOrderModel::ownRoleNames() const
{
    return {{CardTypeRole, "cardType"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {AccentColorRole, "accentColor"}};
}

}  // namespace pvx
