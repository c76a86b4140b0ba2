/*
 * Turns a temporary folder into two tool folders and talks to the yt-dlp script through files
 * beside it: setPage() and setDownload() write the answers it reads, and it appends its arguments
 * to a log that calls() takes apart. The constructor has to make the folders first, because
 * opening a file for writing does not create its folder. An answer stays in force until it is set
 * again, and a write that fails ends the test program through qFatal().
 */
#include "support/FakeYtDlp.h"

#include <QDir>
#include <QFile>

namespace pvx::test {

namespace {

// The stand-in tool. Every call appends its arguments (one a line) and "--end--" to "calls"; "-J"
// prints page.json, json.stderr and exits with json.status; any other call copies "output" to the
// path after "-o" (when there is an "output"), prints "stderr" and exits with "status".
const char *const script = "#!/bin/sh\n"
                           "dir=$(dirname \"$0\")\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$dir/calls\"; done\n"
                           "printf '%s\\n' '--end--' >> \"$dir/calls\"\n"
                           "if [ \"$1\" = \"-J\" ]; then\n"
                           "  [ -f \"$dir/page.json\" ] && cat \"$dir/page.json\"\n"
                           "  [ -f \"$dir/json.stderr\" ] && cat \"$dir/json.stderr\" >&2\n"
                           "  exit $(cat \"$dir/json.status\" 2>/dev/null || echo 0)\n"
                           "fi\n"
                           "out=''\n"
                           "prev=''\n"
                           "for a in \"$@\"; do\n"
                           "  [ \"$prev\" = '-o' ] && out=\"$a\"\n"
                           "  prev=\"$a\"\n"
                           "done\n"
                           "[ -f \"$dir/output\" ] && [ -n \"$out\" ] && cp \"$dir/output\" \"$out\"\n"
                           "[ -f \"$dir/stderr\" ] && cat \"$dir/stderr\" >&2\n"
                           "exit $(cat \"$dir/status\" 2>/dev/null || echo 0)\n";

void writeFile(const QString &path, const QByteArray &content)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

}  // namespace

FakeYtDlp::FakeYtDlp(Tools tools)
{
    // Both folders are made even with Tools::none, so the setters can still write their files
    // there.
    QDir().mkpath(ytDlpFolder());
    QDir().mkpath(ffmpegFolder());
    if (tools != Tools::none)
        writeTool(ytDlpFolder() + QStringLiteral("/yt-dlp"), script);
    if (tools == Tools::ytDlpAndFfmpeg)
        writeTool(ffmpegFolder() + QStringLiteral("/ffmpeg"), "#!/bin/sh\nexit 0\n");
}

QString FakeYtDlp::ytDlpFolder() const
{
    return m_dir.filePath(QStringLiteral("tools"));
}

QString FakeYtDlp::ffmpegFolder() const
{
    return m_dir.filePath(QStringLiteral("codecs"));
}

void FakeYtDlp::install() const
{
    // The folders vanish with m_dir, so this object must outlive every tool lookup that relies on
    // the variable.
    qputenv("PARLAVOX_TOOL_FOLDERS", (ytDlpFolder() + QLatin1Char(':') + ffmpegFolder()).toUtf8());
}

void FakeYtDlp::writeTool(const QString &path, const QByteArray &content)
{
    writeFile(path, content);
    // A newly written file has no execute bit, and without it the script could not be started as a
    // program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void FakeYtDlp::setPage(const QByteArray &json, int status, const QByteArray &errorOutput)
{
    writeFile(ytDlpFolder() + QStringLiteral("/page.json"), json);
    writeFile(ytDlpFolder() + QStringLiteral("/json.status"), QByteArray::number(status));
    writeFile(ytDlpFolder() + QStringLiteral("/json.stderr"), errorOutput);
}

void FakeYtDlp::setDownload(const QString &output, int status, const QByteArray &errorOutput)
{
    const QString target = ytDlpFolder() + QStringLiteral("/output");
    // QFile::copy() refuses to overwrite, so the earlier answer has to go first. With an empty
    // output this also leaves the script nothing to copy.
    QFile::remove(target);
    if (!output.isEmpty() && !QFile::copy(output, target))
        qFatal("cannot copy %s", qPrintable(output));
    writeFile(ytDlpFolder() + QStringLiteral("/status"), QByteArray::number(status));
    writeFile(ytDlpFolder() + QStringLiteral("/stderr"), errorOutput);
}

QList<QStringList> FakeYtDlp::calls() const
{
    QFile in(ytDlpFolder() + QStringLiteral("/calls"));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> calls;
    QStringList current;
    // The lines "-J", "x", "--end--" become one entry {"-J", "x"}. The split leaves an empty piece
    // after the last newline, which is skipped because current is empty by then; an empty argument
    // after a first one is kept.
    for (const QByteArray &line : in.readAll().split('\n')) {
        if (line == "--end--") {
            calls.append(current);
            current.clear();
        } else if (!line.isEmpty() || !current.isEmpty()) {
            current.append(QString::fromUtf8(line));
        }
    }
    return calls;
}

void FakeYtDlp::clearCalls()
{
    // The script appends with ">>", so its next call makes the log anew; until then calls() finds
    // no file and returns an empty list.
    QFile::remove(ytDlpFolder() + QStringLiteral("/calls"));
}

}  // namespace pvx::test
