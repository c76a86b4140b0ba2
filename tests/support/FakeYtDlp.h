#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pvx::test {

// A stand-in for yt-dlp (a small shell script) and ffmpeg in folders of their own, for the tests of
// the video-page downloads. The script records every call's arguments, answers "-J" with a scripted
// page description, and otherwise writes a scripted output file (or none), error lines and exit
// status. install() points the tool lookup at its folders: yt-dlp's first, then ffmpeg's.
class FakeYtDlp
{
public:
    enum class Tools { ytDlpAndFfmpeg, ytDlpOnly, none };

    explicit FakeYtDlp(Tools tools = Tools::ytDlpAndFfmpeg);

    QString ytDlpFolder() const;
    QString ffmpegFolder() const;
    // Sets PARLAVOX_TOOL_FOLDERS to "<yt-dlp folder>:<ffmpeg folder>".
    void install() const;

    // The answer to "-J": standard output, exit status and standard error.
    void setPage(const QByteArray &json, int status = 0, const QByteArray &errorOutput = {});
    // The answer to a download: a copy of `output` at the "-o" path (no file when empty), the exit
    // status and standard error.
    void setDownload(const QString &output, int status = 0, const QByteArray &errorOutput = {});

    // The arguments of every call so far, in order.
    QList<QStringList> calls() const;
    void clearCalls();

    static void writeTool(const QString &path, const QByteArray &content);

private:
    QTemporaryDir m_dir;
};

}  // namespace pvx::test
