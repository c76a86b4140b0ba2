/*
 * Makes and changes the files the update tests work on: bytes are compressed in memory with zlib,
 * files are read and written whole, an external builder makes databases, and SQL runs on them
 * through SQLite. A failure comes back as an empty value or false, so a test has to check what it
 * gets. Nothing is kept between calls.
 */
#include "UpdateFixtures.h"

#include <QDebug>
#include <QFile>
#include <QProcess>

#include <sqlite3.h>
#include <zlib.h>

namespace pvx::test {

QByteArray compressed(const QByteArray &data, Wrapper wrapper)
{
    z_stream stream{};
    // 15 + 16 asks deflate for a gzip wrapper, plain 15 for a zlib one.
    const int windowBits = wrapper == Wrapper::gzip ? 31 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // A single deflate call has to finish the stream, so the buffer gets zlib's upper bound for
    // this stream plus 64 spare bytes.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const qsizetype produced = static_cast<qsizetype>(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return {};
    out.truncate(produced);
    return out;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file look the same to the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString buildDatabase(const QStringList &sourceFolders, const QString &output)
{
    QStringList arguments{QStringLiteral("--schema"), QStringLiteral(PVX_LEGALDB_SCHEMA), QStringLiteral("--output"),
                          output};
    for (const QString &folder : sourceFolders)
        arguments << QStringLiteral("--source") << folder;
    QProcess builder;
    builder.start(QStringLiteral(PVX_LEGALDB_BUILDER), arguments);
    // A builder that does not start or runs over 60 seconds fails the first check; the exit code
    // means something only after a normal exit.
    if (!builder.waitForFinished(60000) || builder.exitStatus() != QProcess::NormalExit || builder.exitCode() != 0) {
        qWarning().noquote() << "builder failed:" << builder.readAllStandardError();
        return {};
    }
    return output;
}

bool runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    // SQLite usually hands out a handle even when opening fails, so it is closed on this path too.
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        qWarning() << "SQL failed:" << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

}  // namespace pvx::test
