/*
 * Writes, reads and converts crash reports kept as plain text: a fixed first line, "key: value"
 * lines, then "frames:" with one frame per line. header() produces the opening part, parse() turns
 * a whole text into a report, and toJson() gives the form with readable times. Reading is lenient,
 * since only the first line and a valid signal number are required.
 */
#include "platform/CrashReport.h"

#include <QDateTime>
#include <QJsonArray>

namespace pvx {

namespace {

// Garbage after a valid start must not turn into an unbounded body.
constexpr int maxReportFrames = 256;
constexpr int maxLineLength = 2000;

// Keeps a value on one line; otherwise "x\nsignal: 11" would be read back by parse() as a separate
// signal line.
QByteArray flattened(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace('\r', ' ');
    bytes.replace('\n', ' ');
    return bytes;
}

QString decoded(const QByteArray &bytes)
{
    // The limit counts UTF-8 bytes and is applied before decoding and trimming.
    return QString::fromUtf8(bytes.left(maxLineLength)).trimmed();
}

QString isoTime(qint64 secondsSinceEpoch)
{
    // UTC in ISO form: 86400 gives "1970-01-02T00:00:00Z".
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC).toString(Qt::ISODate);
}

}  // namespace

QByteArray CrashReport::header(const QString &appVersion, const QString &os, const QString &qtVersion, qint64 startTime)
{
    QByteArray text = QByteArray(firstLine) + '\n';
    text += "appVersion: " + flattened(appVersion) + '\n';
    text += "os: " + flattened(os) + '\n';
    text += "qtVersion: " + flattened(qtVersion) + '\n';
    text += "startTime: " + QByteArray::number(startTime) + '\n';
    // The text ends with a newline, so further lines can be appended directly.
    return text;
}

std::optional<CrashReport> CrashReport::parse(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != firstLine)
        return std::nullopt;

    CrashReport report;
    bool inFrames = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        // Nothing after "frames:" is read as a field, even if it looks like one. Blank lines are
        // dropped, as are frames beyond the limit.
        if (inFrames) {
            const QString frame = decoded(line);
            if (!frame.isEmpty() && report.frames.size() < maxReportFrames)
                report.frames.append(frame);
            continue;
        }
        if (line.trimmed() == "frames:") {
            inFrames = true;
            continue;
        }
        // Splits at the first separator only: "message: a: b" has it at 7, so the value is "a: b".
        // Lines without one, or with an empty key, are skipped.
        const qsizetype colon = line.indexOf(": ");
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 2);
        bool ok = false;
        if (key == "signal") {
            const int number = value.trimmed().toInt(&ok);
            // Linux signal numbers; anything else means the line is not what the handler wrote.
            if (ok && number > 0 && number < 65)
                report.signal = number;
        } else if (key == "signalName") {
            report.signalName = decoded(value);
        } else if (key == "time") {
            const qint64 seconds = value.trimmed().toLongLong(&ok);
            if (ok && seconds > 0)
                report.time = seconds;
        } else if (key == "startTime") {
            const qint64 seconds = value.trimmed().toLongLong(&ok);
            if (ok && seconds > 0)
                report.startTime = seconds;
        } else if (key == "appVersion") {
            report.appVersion = decoded(value);
        } else if (key == "os") {
            report.os = decoded(value);
        } else if (key == "qtVersion") {
            report.qtVersion = decoded(value);
        } else if (key == "message") {
            report.message = decoded(value);
        }
    }
    // Other fields may be missing or malformed without the report being rejected.
    if (report.signal == 0)
        return std::nullopt;
    return report;
}

QJsonObject CrashReport::toJson() const
{
    QJsonObject json{
        {QStringLiteral("kind"), kind},
        {QStringLiteral("signal"), signal},
        {QStringLiteral("signalName"), signalName},
        {QStringLiteral("appVersion"), appVersion},
        {QStringLiteral("os"), os},
        {QStringLiteral("qtVersion"), qtVersion},
        {QStringLiteral("frames"), QJsonArray::fromStringList(frames)},
    };
    // A time that is not positive counts as unknown, and its key is left out rather than written
    // as 1970.
    if (time > 0)
        json.insert(QStringLiteral("time"), isoTime(time));
    if (startTime > 0)
        json.insert(QStringLiteral("startTime"), isoTime(startTime));
    if (!message.isEmpty())
        json.insert(QStringLiteral("message"), message);
    return json;
}

}  // namespace pvx
