/*
 * Runs SQL on one SQLite connection and hands the result rows to a callback. Queries pass through
 * forEachRow, which gets a compiled statement from prepare, binds the arguments, steps it and
 * lends the callback a Row; execute and fetchOptionalInt64 are thin layers over it. Compiled
 * statements are cached by SQL text and shared, and their busy flag keeps a nested run of the same
 * text from disturbing the outer one. A Row is just a view of the statement's current position, so
 * what it reads changes with the next step.
 */
#include "legaldb/Database.h"

#include "legaldb/DatabaseError.h"

#include <QFile>

#include <sqlite3.h>

#include <cstring>

namespace pvx {

namespace detail {

struct PreparedStatement
{
    PreparedStatement() = default;
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;
    ~PreparedStatement() { sqlite3_finalize(statement); }

    sqlite3_stmt *statement = nullptr;
    // Set while its rows are being read; a query run from inside that loop gets its own statement.
    bool busy = false;
    QVarLengthArray<QByteArray, 16> columnNames;
    // Column lookups remembered by the address of the name; call sites pass literals, so after
    // the first row a lookup is a pointer comparison.
    QVarLengthArray<std::pair<const char *, int>, 16> lookups;

    // The first lookup from a given address compares the text with the column names and stores the
    // answer, including -1 for a miss. The key is the pointer, not the text, so the characters
    // behind it must stay the same while the statement lives: a buffer refilled with another name
    // would get the old index. When two columns share a name, the leftmost wins.
    int indexOf(const char *name)
    {
        for (const auto &[key, index] : lookups) {
            if (key == name)
                return index;
        }
        int found = -1;
        for (int i = 0; i < columnNames.size(); ++i) {
            if (std::strcmp(columnNames[i].constData(), name) == 0) {
                found = i;
                break;
            }
        }
        lookups.append({name, found});
        return found;
    }
};

}  // namespace detail

namespace {

// Enough for every statement of the application; a caller that builds many different texts (one
// IN list per number of codes) cannot grow the cache without bound.
constexpr int statementCacheLimit = 48;

QString textAt(sqlite3_stmt *statement, int index)
{
    // The text call must come before the byte count: it may convert the value to UTF-8, and the
    // count then refers to that converted form. Passing the length explicitly also keeps embedded
    // zero characters.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
    const int bytes = sqlite3_column_bytes(statement, index);
    return QString::fromUtf8(data, bytes);
}

}  // namespace

int Row::columnIndex(const char *name) const
{
    return m_statement->indexOf(name);
}

bool Row::isNull(const char *name) const
{
    const int index = columnIndex(name);
    // The index test comes first so that -1 never reaches SQLite as a column number.
    return index < 0 || sqlite3_column_type(m_statement->statement, index) == SQLITE_NULL;
}

QString Row::text(const char *name) const
{
    const int index = columnIndex(name);
    if (index < 0 || sqlite3_column_type(m_statement->statement, index) == SQLITE_NULL)
        return {};
    return textAt(m_statement->statement, index);
}

qint64 Row::int64(const char *name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        return 0;
    // No NULL test is needed, since SQLite itself converts NULL to 0 here.
    return sqlite3_column_int64(m_statement->statement, index);
}

std::optional<QString> Row::optionalText(const char *name) const
{
    // Unlike text(), this keeps NULL apart from a stored empty string, which comes back as a
    // value.
    const int index = columnIndex(name);
    if (index < 0 || sqlite3_column_type(m_statement->statement, index) == SQLITE_NULL)
        return std::nullopt;
    return textAt(m_statement->statement, index);
}

std::optional<qint64> Row::optionalInt64(const char *name) const
{
    const int index = columnIndex(name);
    if (index < 0 || sqlite3_column_type(m_statement->statement, index) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(m_statement->statement, index);
}

std::optional<double> Row::optionalDouble(const char *name) const
{
    const int index = columnIndex(name);
    if (index < 0 || sqlite3_column_type(m_statement->statement, index) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(m_statement->statement, index);
}

std::unique_ptr<Database> Database::open(const QString &path, bool readonly)
{
    sqlite3 *db = nullptr;
    // NOMUTEX: a pool gives each connection to one thread at a time, so SQLite's own per-call
    // locking would only cost time.
    const int flags = (readonly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite normally supplies a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close; without a handle (out of memory) the generic
        // text for the code is used.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DatabaseError(rc, message);
    }
    sqlite3_extended_result_codes(db, 1);
    // A locked database is retried for up to 5000 ms before the call fails with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    return std::unique_ptr<Database>(new Database(db));
}

Database::~Database()
{
    // Drops the cached statements while the connection is still there. With unfinalized
    // statements, sqlite3_close_v2 would merely mark the connection for closing and leave it open
    // until the last of them went.
    m_statements.clear();
    sqlite3_close_v2(m_db);
}

void Database::fail(int resultCode) const
{
    throw DatabaseError(resultCode, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

// Returns the cached statement for this text unless it is busy; then a second one is compiled that
// stays out of the cache and is finalized when its caller lets go. The cache is emptied as a
// whole, not entry by entry: with 48 texts stored, a 49th clears them and becomes the sole entry.
std::shared_ptr<detail::PreparedStatement> Database::prepare(const QString &sql)
{
    const std::shared_ptr<detail::PreparedStatement> cached = m_statements.value(sql);
    if (cached && !cached->busy)
        return cached;
    // Statements in use stay alive through their callers' references.
    if (!cached && m_statements.size() >= statementCacheLimit)
        m_statements.clear();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!statement)  // only white space or a comment
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("empty statement"));
    // One statement per call: a second one would silently never run.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        // No PreparedStatement owns the handle yet, so it has to be finalized by hand before
        // throwing. White space alone may follow the first statement; even a trailing comment
        // after the semicolon is rejected.
        sqlite3_finalize(statement);
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("more than one statement"));
    }
    auto prepared = std::make_shared<detail::PreparedStatement>();
    prepared->statement = statement;
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i)
        prepared->columnNames.append(QByteArray(sqlite3_column_name(statement, i)));
    if (!cached)
        m_statements.insert(sql, prepared);
    return prepared;
}

void Database::forEachRow(const QString &sql, const DatabaseValues &args, const std::function<void(const Row &)> &onRow)
{
    // This reference keeps the statement alive if a query run from onRow clears the cache.
    const std::shared_ptr<detail::PreparedStatement> prepared = prepare(sql);
    sqlite3_stmt *statement = prepared->statement;
    // Leaves the statement reset and unbound however we leave, so its cached form holds no
    // reader lock and no stale values.
    struct Reset
    {
        detail::PreparedStatement *prepared;
        // Runs before the shared pointer above is released, so the raw pointer is still valid.
        // Resetting does not drop bindings, hence the separate call. An error from stepping has
        // already been copied into the exception by then.
        ~Reset()
        {
            sqlite3_reset(prepared->statement);
            sqlite3_clear_bindings(prepared->statement);
            prepared->busy = false;
        }
    } reset{prepared.get()};
    prepared->busy = true;

    const int parameters = sqlite3_bind_parameter_count(statement);
    // SQLite treats an unbound '?' as NULL, so a missing argument would quietly change the result.
    // Two '?' with one argument throw "1 given, 2 expected".
    if (parameters != args.size()) {
        throw DatabaseError(
            SQLITE_RANGE,
            QStringLiteral("wrong number of arguments: %1 given, %2 expected").arg(args.size()).arg(parameters));
    }
    for (int i = 0; i < args.size(); ++i) {
        // SQLite numbers parameters from 1, so args[0] goes to position 1.
        const int position = i + 1;
        int rc = SQLITE_OK;
        const DatabaseValue &value = args[i];
        if (std::holds_alternative<std::nullptr_t>(value)) {
            rc = sqlite3_bind_null(statement, position);
        } else if (const auto *integer = std::get_if<qint64>(&value)) {
            rc = sqlite3_bind_int64(statement, position, *integer);
        } else if (const auto *real = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(statement, position, *real);
        } else {
            const QByteArray utf8 = std::get<QString>(value).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone
            // before the first step. A null QString is bound as empty text; NULL takes a nullptr
            // value.
            rc = sqlite3_bind_text64(statement, position, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }

    const Row row(prepared.get());
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            break;
        // Rows delivered before a failure have already reached onRow and are not taken back.
        if (rc != SQLITE_ROW)
            fail(rc);
        onRow(row);
    }
}

void Database::execute(const QString &sql, const DatabaseValues &args)
{
    forEachRow(sql, args, [](const Row &) {});
}

std::optional<qint64> Database::fetchOptionalInt64(const QString &sql, const DatabaseValues &args)
{
    std::optional<qint64> result;
    // Kept apart from result because a NULL in the first row also leaves result empty: for the
    // rows NULL, 7 the answer is no value, not 7. Later rows are still stepped through but
    // ignored.
    bool first = true;
    forEachRow(sql, args, [&](const Row &row) {
        if (!first)
            return;
        first = false;
        sqlite3_stmt *statement = row.m_statement->statement;
        if (sqlite3_column_count(statement) > 0 && sqlite3_column_type(statement, 0) != SQLITE_NULL)
            result = sqlite3_column_int64(statement, 0);
    });
    return result;
}

}  // namespace pvx
