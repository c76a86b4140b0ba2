#include "deadlines/ReminderImage.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

namespace pvx {

namespace {

// Each drawing is rendered once per run: a deadline writes up to six pictures at once, on the main
// thread, and there are only four drawings.
QByteArray pngOf(const QString &imageName)
{
    static QHash<QString, QByteArray> rendered;
    const auto found = rendered.constFind(imageName);
    if (found != rendered.cend())
        return found.value();
    const QImage image(AppPaths::resource(QStringLiteral("images/") + imageName + QStringLiteral(".svg")));
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    rendered.insert(imageName, png);
    return png;
}

}  // namespace

QString reminderImageFolder()
{
    return AppPaths::workSubfolder(QStringLiteral("ParlavoxReminders"));
}

QString reminderImageFileName(const QString &imageName, const QString &deadlineId, int hour)
{
    return imageName + QLatin1Char('-') + deadlineId + QLatin1Char('-') + QString::number(hour)
        + QStringLiteral(".png");
}

bool isReminderImageFileName(const QString &fileName)
{
    static const QRegularExpression form(QStringLiteral("\\Amonkey_(chill|worried|panic|fire)-[0-9A-F]{8}-[0-9A-F]{4}-["
                                                        "0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}-[0-9]{1,2}\\.png\\z"));
    return form.match(fileName).hasMatch();
}

QString writeReminderImage(const QString &imageName, const QString &fileName)
{
    const QString folder = reminderImageFolder();
    if (folder.isEmpty() || fileName.contains(QLatin1Char('/')))
        return {};
    const QByteArray png = pngOf(imageName);
    if (png.isEmpty())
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
