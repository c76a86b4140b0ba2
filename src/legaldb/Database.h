#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace pvx {

// A value bound to one '?' of a statement. Values are always bound, never spliced into SQL text.
using DatabaseValue = std::variant<std::nullptr_t, qint64, double, QString>;
using DatabaseValues = QList<DatabaseValue>;

namespace detail {
struct PreparedStatement;
}

// One row of a result, read by column name. A column that the row does not have reads as NULL.
// Valid only inside the callback that receives it.
class Row
{
public:
    // Index of the named column, or -1.
    int columnIndex(const char *name) const;
    bool hasColumn(const char *name) const { return columnIndex(name) >= 0; }
    bool isNull(const char *name) const;

    // Required columns: NULL reads as the empty text or 0.
    QString text(const char *name) const;
    qint64 int64(const char *name) const;
    // Optional columns: NULL (or a missing column) reads as no value.
    std::optional<QString> optionalText(const char *name) const;
    std::optional<qint64> optionalInt64(const char *name) const;
    std::optional<double> optionalDouble(const char *name) const;

private:
    friend class Database;
    explicit Row(detail::PreparedStatement *statement) : m_statement(statement) {}
    detail::PreparedStatement *m_statement;
};

// One SQLite connection on the sqlite3 C API. Not thread-safe: a pool hands each connection to
// one thread at a time. Prepared statements are kept and reused per SQL text.
class Database
{
public:
    // Opens path read-only or read-write (created when missing). Throws DatabaseError.
    static std::unique_ptr<Database> open(const QString &path, bool readonly);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Runs sql with args bound in the order of its '?' and calls onRow for each row. Throws
    // DatabaseError when preparing, binding or stepping fails (nothing is retried).
    void forEachRow(const QString &sql, const DatabaseValues &args, const std::function<void(const Row &)> &onRow);

    template<class T, class Map>
    QList<T> fetchAll(const QString &sql, const DatabaseValues &args, Map &&map)
    {
        QList<T> result;
        forEachRow(sql, args, [&](const Row &row) { result.emplaceBack(map(row)); });
        return result;
    }

    // Runs a statement that returns no rows of interest.
    void execute(const QString &sql, const DatabaseValues &args = {});
    // The first column of the first row as an integer; no value without a row or for NULL.
    std::optional<qint64> fetchOptionalInt64(const QString &sql, const DatabaseValues &args = {});

    sqlite3 *handle() const { return m_db; }

private:
    explicit Database(sqlite3 *db) : m_db(db) {}
    std::shared_ptr<detail::PreparedStatement> prepare(const QString &sql);
    [[noreturn]] void fail(int resultCode) const;

    sqlite3 *m_db;
    QHash<QString, std::shared_ptr<detail::PreparedStatement>> m_statements;
};

}  // namespace pvx
