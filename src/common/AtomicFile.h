#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QJsonDocument>
#include <QString>

#include <functional>

#include <sys/stat.h>

namespace pvx {

// Whole-file writes that either replace the target completely or leave it as it was: the data goes
// to a temporary file beside the target, which is renamed over it only after everything was written.
class AtomicFile
{
public:
    enum class Access {
        normal,     // the usual permissions for the user's files
        ownerOnly,  // 0600: document text, caches of user content, secrets
    };

    // The writer returns false to abandon the write; the old file then stays untouched. `written`,
    // when given, receives the status of the file this call put in place, taken from its own
    // descriptor after the rename: what the path holds later is this file only while that matches.
    static bool write(const QString &path, const std::function<bool(QIODevice &)> &writer,
                      Access access = Access::normal, QString *errorString = nullptr, struct stat *written = nullptr);

    static bool writeBytes(const QString &path, const QByteArray &bytes, Access access = Access::normal,
                           QString *errorString = nullptr, struct stat *written = nullptr);
    static bool writeText(const QString &path, const QString &text, Access access = Access::normal,
                          QString *errorString = nullptr);
    static bool writeJson(const QString &path, const QJsonDocument &document, Access access = Access::normal,
                          QString *errorString = nullptr);
};

}  // namespace pvx
