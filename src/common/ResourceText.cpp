/*
 * Loads the file whole, then decodes it in one step.
 */
#include "common/ResourceText.h"

#include <QFile>

namespace pvx {

QString readResourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Removes one only: "a\n\n" becomes "a\n".
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

}  // namespace pvx
