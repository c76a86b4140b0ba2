#pragma once

#include <QByteArray>
#include <QString>

namespace pvx {

// Copies of a damaged original kept as files of their own, named by setAsideName (SetAsideName.h):
// "<first>", "<first>-2", "<first>-3", ... so no copy ever replaces another.
namespace SetAsideFile {

// Whether anything is at the path, a dangling link included.
bool taken(const QString &path);

// Whether the file at the path holds exactly these bytes.
bool holds(const QString &path, const QByteArray &bytes);

// Keeps the bytes in an owner-only (0600) file under the first name of the sequence that is free, or
// that already holds these very bytes (the same damage seen again is not kept twice). The copy counts
// as kept only once it was written whole and read back equal. Its path; empty, with the reason in
// `error`, when no copy could be made (nothing is left behind under the name then). A folder made
// for it is owner-only (0700).
QString keep(const QString &first, const QByteArray &bytes, QString *error = nullptr);

}  // namespace SetAsideFile

}  // namespace pvx
