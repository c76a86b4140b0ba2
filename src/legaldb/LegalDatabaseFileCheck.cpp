#include "legaldb/LegalDatabaseFileCheck.h"

#include "legaldb/DatabaseError.h"
#include "legaldb/LegalDatabaseService.h"

#include <QFile>
#include <QSet>

#include <sqlite3.h>

namespace pvx {

namespace {

// Bytes 18 and 19 of the header are the file format's write and read versions: 1 for a rollback
// journal, 2 for a write-ahead log. Checked before SQLite opens the file, since opening a database
// in WAL mode could leave -wal and -shm files beside it.
void checkJournalMode(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;  // the open below reports it
    const QByteArray header = file.read(100);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 20 || !header.startsWith(magic))
        return;
    if (header.at(18) != 1 || header.at(19) != 1)
        throw DatabaseError(SQLITE_CANTOPEN, QStringLiteral("the database is not in rollback-journal mode"));
}

}  // namespace

const QStringList &legalDatabaseTables()
{
    static const QStringList tables{
        QStringLiteral("jurisdictions"),  QStringLiteral("legal_codes"),    QStringLiteral("paragraphs"),
        QStringLiteral("paragraphs_fts"), QStringLiteral("legal_glossary"), QStringLiteral("legal_glossary_fts"),
        QStringLiteral("case_patterns"),
    };
    return tables;
}

void checkLegalDatabaseFile(const QString &path)
{
    checkJournalMode(path);
    const std::shared_ptr<DatabasePool> pool = LegalDatabaseService::openReadOnly(path);
    pool->read([](Database &db) {
        QString verdict;
        db.forEachRow(QStringLiteral("PRAGMA quick_check"), {}, [&](const Row &row) {
            if (verdict.isEmpty())
                verdict = row.text("quick_check");
        });
        if (verdict != QLatin1String("ok"))
            throw DatabaseError(SQLITE_CORRUPT,
                                verdict.isEmpty() ? QStringLiteral("quick check gave no answer") : verdict);

        QSet<QString> present;
        db.forEachRow(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"), {},
                      [&](const Row &row) { present.insert(row.text("name")); });
        for (const QString &table : legalDatabaseTables()) {
            if (!present.contains(table))
                throw DatabaseError(SQLITE_ERROR, QStringLiteral("no such table: ") + table);
        }
    });
}

}  // namespace pvx
