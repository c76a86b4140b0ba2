#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Fixtures of the legal database update tests: databases made by the real builder, and their
// gzip and zlib forms made here with zlib.
namespace pvx::test {

enum class Wrapper { gzip, zlib };

// The whole of data deflated with a gzip or a zlib header and trailer.
QByteArray compressed(const QByteArray &data, Wrapper wrapper);

QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);

// Runs the legal database builder on the schema and the folders; the empty string when it failed
// (the reason goes to the test log).
QString buildDatabase(const QStringList &sourceFolders, const QString &output);

// Runs one SQL text on a database file with the plain C API; false (with a warning) on failure.
bool runSql(const QString &path, const char *sql);

}  // namespace pvx::test
