#include "common/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pvx {

bool AtomicFile::write(const QString &path, const std::function<bool(QIODevice &)> &writer, Access access,
                       QString *errorString)
{
    auto fail = [errorString](const QString &message) {
        if (errorString)
            *errorString = message;
        return false;
    };

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Restrict the temporary file before any content reaches it, so private text is never readable
    // by others, not even for a moment.
    if (access == Access::ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return fail(file.errorString());
    }
    if (!writer(file)) {
        file.cancelWriting();
        return fail(QStringLiteral("write abandoned"));
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool AtomicFile::writeBytes(const QString &path, const QByteArray &bytes, Access access, QString *errorString)
{
    return write(
        path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, access, errorString);
}

bool AtomicFile::writeText(const QString &path, const QString &text, Access access, QString *errorString)
{
    return writeBytes(path, text.toUtf8(), access, errorString);
}

bool AtomicFile::writeJson(const QString &path, const QJsonDocument &document, Access access, QString *errorString)
{
    return writeBytes(path, document.toJson(QJsonDocument::Indented), access, errorString);
}

}  // namespace pvx
