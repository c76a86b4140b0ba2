#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace pvx {

// UCC section number ("3-104") to the articles of the 1965 Geneva uniform law on bills of exchange
// that correspond to it, in the order they are listed.
using UCCGenfiMap = QHash<QString, QList<int>>;

// The built-in table: 68 sections, each with a non-empty list of distinct article numbers.
// Rows in the order the table lists them, for whoever needs to walk it in order.
const QList<std::pair<QString, QList<int>>> &uccGenfiRows();
// The same rows as a map, built once.
const UCCGenfiMap &uccGenfiTable();

}  // namespace pvx
