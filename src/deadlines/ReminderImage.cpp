#include "deadlines/ReminderImage.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace pvx {

QString reminderImageFolder()
{
    return AppPaths::workSubfolder(QStringLiteral("ParlavoxReminders"));
}

QString reminderImageFileName(const QString &imageName, const QString &deadlineId, int hour)
{
    return imageName + QLatin1Char('-') + deadlineId + QLatin1Char('-') + QString::number(hour) + QStringLiteral(".png");
}

bool isReminderImageFileName(const QString &fileName)
{
    static const QRegularExpression form(QStringLiteral(
        "\\Amonkey_(chill|worried|panic|fire)-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}-[0-9]{1,2}\\.png\\z"));
    return form.match(fileName).hasMatch();
}

QString writeReminderImage(const QString &imageName, const QString &fileName)
{
    const QString folder = reminderImageFolder();
    if (folder.isEmpty() || fileName.contains(QLatin1Char('/')))
        return {};
    const QImage image(AppPaths::resource(QStringLiteral("images/") + imageName + QStringLiteral(".svg")));
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    const QString path = folder + QLatin1Char('/') + fileName;
    // A whole-file write goes through a link at the name to its target; whatever is there is
    // taken away first, so the picture always lands in a file of its own.
    const QFileInfo existing(path);
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(path))
        return {};
    if (!AtomicFile::writeBytes(path, png, AtomicFile::Access::ownerOnly))
        return {};
    return path;
}

}  // namespace pvx
