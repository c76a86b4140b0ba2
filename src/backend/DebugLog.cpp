#include "backend/DebugLog.h"

#include "common/AppPaths.h"
#include "common/Clock.h"

#include <QFile>
#include <QMutex>

namespace pvx {

namespace {

QMutex logMutex;

}  // namespace

QString debugLogURL()
{
    const QString documents = AppPaths::documents();
    if (documents.isEmpty())
        return {};
    return documents + QStringLiteral("/pvx_debug.log");
}

void appendDebugLog(const QString &message)
{
    appendDebugLog(message, Clock::system());
}

void appendDebugLog(const QString &message, const Clock &clock)
{
    const QByteArray line =
        (clock.now().toUTC().toString(Qt::ISODate) + QLatin1Char(' ') + message + QLatin1Char('\n')).toUtf8();
    const QString path = debugLogURL();
    if (path.isEmpty())
        return;
    // Opening in append mode creates the file when it is missing and puts every write at the end
    // even when another process appends too; the lock keeps this process's entries whole.
    QMutexLocker locker(&logMutex);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line);
    file.close();
}

}  // namespace pvx
