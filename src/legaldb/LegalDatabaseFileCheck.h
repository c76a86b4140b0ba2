#pragma once

#include <QString>
#include <QStringList>

namespace pvx {

// The tables the application reads from a legal database.
const QStringList &legalDatabaseTables();

// Checks that the file at path can serve as the legal database before it is put in place: it is
// in rollback-journal mode (a read-only connection cannot use a write-ahead log), it opens as the
// service opens it (read-only, whole), SQLite's quick check answers "ok" and every table of
// legalDatabaseTables() is there. Throws DatabaseError naming the first problem found. Blocks
// while the quick check reads the whole file, so it belongs off the main thread.
void checkLegalDatabaseFile(const QString &path);

}  // namespace pvx
