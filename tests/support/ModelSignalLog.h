#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <utility>

namespace pvx::test {

// Writes down what a model announces, one short line per signal, so a test can say exactly which
// rows a change touched: "changed 2-2", "inserted 3-4", "removed 0-0", "moved 1-1 to 4", "reset",
// "layout". Only signals of top-level rows are expected from the list models.
class ModelSignalLog : public QObject
{
public:
    explicit ModelSignalLog(QAbstractItemModel &model) : QObject(&model)
    {
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &first, const QModelIndex &last) {
                    lines << QStringLiteral("changed %1-%2").arg(first.row()).arg(last.row());
                });
        connect(&model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
            lines << QStringLiteral("inserted %1-%2").arg(first).arg(last);
        });
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
            lines << QStringLiteral("removed %1-%2").arg(first).arg(last);
        });
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int last, const QModelIndex &, int destination) {
                    lines << QStringLiteral("moved %1-%2 to %3").arg(first).arg(last).arg(destination);
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { lines << QStringLiteral("reset"); });
        connect(&model, &QAbstractItemModel::layoutChanged, this, [this] { lines << QStringLiteral("layout"); });
    }

    // Returns what was written down and starts afresh.
    QStringList take() { return std::exchange(lines, {}); }

    QStringList lines;
};

}  // namespace pvx::test
