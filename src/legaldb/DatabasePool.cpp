#include "legaldb/DatabasePool.h"

#include "legaldb/DatabaseError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace pvx {

namespace {

quint32 bigEndian(const QByteArray &bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[offset + i]);
    return value;
}

// SQLite opens an empty file as a new empty database and a cut-off file without complaint, and
// only a query that happens to touch a missing page notices. A shipped or downloaded database
// must be whole, so a read-only pool looks at the header first.
void checkReadOnlyFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw DatabaseError(SQLITE_CANTOPEN, QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)));
    const QByteArray header = file.read(100);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(magic))
        throw DatabaseError(SQLITE_NOTADB, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pageCount = bigEndian(header, 28, 4);
    // The page count in the header is trusted by SQLite only while the change counter matches
    // the version-valid-for field; the same rule applies here.
    const bool countValid = bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        throw DatabaseError(SQLITE_NOTADB, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
    if (countValid && pageCount > 0 && file.size() < static_cast<qint64>(pageCount) * pageSize)
        throw DatabaseError(SQLITE_CORRUPT, QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)));
}

}  // namespace

DatabasePool::DatabasePool(QString path, Configuration configuration)
    : m_path(std::move(path)), m_configuration(configuration)
{
    m_configuration.maximumReaderCount = std::max(1, m_configuration.maximumReaderCount);
}

DatabasePool::~DatabasePool() = default;

std::shared_ptr<DatabasePool> DatabasePool::open(const QString &path, const Configuration &configuration)
{
    if (configuration.readonly)
        checkReadOnlyFile(path);
    std::shared_ptr<DatabasePool> pool(new DatabasePool(path, configuration));
    if (!configuration.readonly) {
        pool->m_writer = Database::open(path, false);
        // Readers see the last commit while the writer works.
        pool->m_writer->execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    // One reader up front proves the file is a database SQLite can read; it stays in the pool.
    std::unique_ptr<Database> first = pool->openReader();
    first->execute(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    pool->m_idleReaders.push_back(std::move(first));
    pool->m_openReaders = 1;
    return pool;
}

std::unique_ptr<Database> DatabasePool::openReader() const
{
    return Database::open(m_path, true);
}

std::unique_ptr<Database> DatabasePool::acquireReader()
{
    QMutexLocker lock(&m_readersMutex);
    for (;;) {
        if (!m_idleReaders.empty()) {
            std::unique_ptr<Database> db = std::move(m_idleReaders.back());
            m_idleReaders.pop_back();
            return db;
        }
        if (m_openReaders < m_configuration.maximumReaderCount)
            break;
        m_readerReleased.wait(&m_readersMutex);
    }
    ++m_openReaders;
    lock.unlock();
    try {
        return openReader();
    } catch (...) {
        lock.relock();
        --m_openReaders;
        m_readerReleased.wakeOne();
        throw;
    }
}

void DatabasePool::releaseReader(std::unique_ptr<Database> database)
{
    QMutexLocker lock(&m_readersMutex);
    m_idleReaders.push_back(std::move(database));
    m_readerReleased.wakeOne();
}

int DatabasePool::openReaderCount() const
{
    QMutexLocker lock(&m_readersMutex);
    return m_openReaders;
}

Database &DatabasePool::writer()
{
    if (!m_writer)
        throw DatabaseError(SQLITE_READONLY, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)));
    return *m_writer;
}

void DatabasePool::rollback(Database &db) noexcept
{
    try {
        db.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // SQLite may already have rolled back (after a disk or constraint failure); either way the
        // transaction is gone.
    }
}

}  // namespace pvx
