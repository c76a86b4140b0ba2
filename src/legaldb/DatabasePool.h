#pragma once

#include "legaldb/Database.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <memory>
#include <type_traits>
#include <vector>

namespace pvx {

// A pool of SQLite connections on one file: one writer and up to maximumReaderCount readers, each
// reader used by one thread at a time. read() runs a function synchronously on the calling thread
// with a free reader (waiting while all are busy); write() runs one inside a transaction on the
// single writer. Safe to use from any thread. The pool is destroyed, and its connections closed,
// when the last shared_ptr to it goes: a read holds one for as long as it runs.
class DatabasePool
{
public:
    struct Configuration
    {
        bool readonly = false;
        int maximumReaderCount = 5;
    };

    // Opens the file and checks that it is an intact SQLite database (a read-only pool needs an
    // existing, non-empty file whose size matches its header). Throws DatabaseError.
    static std::shared_ptr<DatabasePool> open(const QString &path, const Configuration &configuration);
    static std::shared_ptr<DatabasePool> open(const QString &path) { return open(path, Configuration{}); }
    ~DatabasePool();
    DatabasePool(const DatabasePool &) = delete;
    DatabasePool &operator=(const DatabasePool &) = delete;

    const QString &path() const { return m_path; }
    const Configuration &configuration() const { return m_configuration; }

    template<class F>
    auto read(F &&function) -> std::invoke_result_t<F, Database &>
    {
        ReaderLease lease(this);
        return function(lease.database());
    }

    // Commits when the function returns, rolls back and rethrows when it throws. A read-only pool
    // throws DatabaseError (SQLITE_READONLY) without running the function.
    template<class F>
    auto write(F &&function) -> std::invoke_result_t<F, Database &>
    {
        QMutexLocker lock(&m_writerMutex);
        Database &db = writer();
        db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<F, Database &>>) {
                function(db);
                db.execute(QStringLiteral("COMMIT"));
            } else {
                auto result = function(db);
                db.execute(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            rollback(db);
            throw;
        }
    }

    // Readers opened so far (for tests of the pool's bound).
    int openReaderCount() const;

private:
    DatabasePool(QString path, Configuration configuration);

    class ReaderLease
    {
    public:
        explicit ReaderLease(DatabasePool *pool) : m_pool(pool), m_database(pool->acquireReader()) {}
        ~ReaderLease() { m_pool->releaseReader(std::move(m_database)); }
        ReaderLease(const ReaderLease &) = delete;
        ReaderLease &operator=(const ReaderLease &) = delete;
        Database &database() { return *m_database; }

    private:
        DatabasePool *m_pool;
        std::unique_ptr<Database> m_database;
    };

    std::unique_ptr<Database> acquireReader();
    void releaseReader(std::unique_ptr<Database> database);
    std::unique_ptr<Database> openReader() const;
    Database &writer();
    static void rollback(Database &db) noexcept;

    QString m_path;
    Configuration m_configuration;

    mutable QMutex m_readersMutex;
    QWaitCondition m_readerReleased;
    std::vector<std::unique_ptr<Database>> m_idleReaders;
    int m_openReaders = 0;

    QMutex m_writerMutex;
    std::unique_ptr<Database> m_writer;
};

}  // namespace pvx
