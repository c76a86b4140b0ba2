#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace pvx {

// One crash report as it waits on disk. The file is plain text because most of it is written from
// inside a signal handler, where only raw write() calls are allowed:
//
//   Parlavox crash report 1
//   appVersion: 0.1.0
//   os: Debian GNU/Linux 12 (bookworm); linux 6.1.0-18-amd64; x86_64
//   qtVersion: 6.4.2
//   startTime: 1714557600          <- up to here prepared at start (header())
//   signal: 11                     <- from here on written by the handler
//   signalName: SIGSEGV
//   time: 1714557723
//   message: ...                   <- only when a qFatal message preceded the abort
//   frames:
//   /usr/lib/x86_64-linux-gnu/libc.so.6(+0x3c510)[0x7f...]
//   ...                            <- one backtrace_symbols_fd line per frame, to the end
//
// Times are seconds since the epoch. A report without a usable signal line is one whose handler
// never got that far (or is not a report at all) and is not worth sending.
struct CrashReport
{
    QString kind = QStringLiteral("crash");
    int signal = 0;
    QString signalName;
    qint64 time = 0;
    qint64 startTime = 0;
    QString appVersion;
    QString os;
    QString qtVersion;
    QString message;
    QStringList frames;

    // The first line of every report file.
    static constexpr const char firstLine[] = "Parlavox crash report 1";

    // The part of a report that is known when the reporter starts. Line breaks inside the values
    // are flattened so they cannot break the line format.
    static QByteArray header(const QString &appVersion, const QString &os, const QString &qtVersion, qint64 startTime);

    // Reads a report file's text. Lenient about truncation and unknown lines (a handler may die
    // halfway); nullopt when the text is not a report or lacks its signal.
    static std::optional<CrashReport> parse(const QByteArray &text);

    // The body fields sent to the ingest address; times as UTC ISO 8601, empty fields left out.
    QJsonObject toJson() const;
};

}  // namespace pvx
