#pragma once

#include "common/DomainError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace pvx {

// The optional command-line tools the media link import uses (yt-dlp, and ffmpeg through it): where
// they are looked for, how they are run and how their failures read.
class ExternalTools
{
public:
    // Error domain of the application's own tool errors (a missing tool).
    static inline const QString errorDomain = QStringLiteral("Parlavox");
    // Error domain of a yt-dlp run that failed; the code is its exit status.
    static inline const QString ytDlpDomain = QStringLiteral("yt-dlp");
    enum ErrorCode { ytDlpMissing = 1, ffmpegMissing = 2 };

    // What a finished run left: its exit status (-1 when it crashed) and both output streams whole.
    struct Run
    {
        int exitStatus = 0;
        bool crashed = false;
        QByteArray standardOutput;
        QByteArray standardError;
    };

    // The folders the tools are looked for in, in order: the built-in setting PARLAVOX_TOOL_FOLDERS
    // (":"-separated, a leading "~/" is the home folder), by default /usr/bin, /usr/local/bin and
    // ~/.local/bin. The search path of the environment is never used.
    static QStringList toolSearchFolders();

    // The first folder's entry named `name` that exists as a file (folder + "/" + name); nothing
    // when no folder has one.
    static std::optional<QString> findToolPath(const QString &name, const QStringList &folders);

    // The install hints, Hungarian in every interface language.
    static DomainError ytDlpMissingError();
    static DomainError ffmpegMissingError();

    // The failure of a yt-dlp run that ended with a non-zero status: the last non-empty line of its
    // error output (lines are not trimmed), else "Ismeretlen hiba (yt-dlp)" (also when the output
    // is not UTF-8).
    static DomainError ytDlpExitError(const Run &run);

    // Runs `program` with `arguments` (never through a shell), the environment and working folder
    // inherited, and waits without blocking until it ends. Both output streams are read while it
    // runs, so a talkative tool never stalls on a full pipe. A program that cannot be started fails
    // with the launch error (domain "Process").
    static QCoro::Task<Run> run(QString program, QStringList arguments);
};

}  // namespace pvx
