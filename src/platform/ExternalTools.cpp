/*
 * Locates command-line tools by path, runs one as a child process and turns its end into a value
 * or a DomainError. The folders from toolSearchFolders() suit findToolPath(), the path it finds
 * suits run(), and the Run that comes back is what ytDlpExitError() reads. run() is driven by the
 * process's signals, so it needs a running event loop; nothing is kept between calls.
 */
#include "platform/ExternalTools.h"

#include "common/BuildSettings.h"
#include "localization/UIStr.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QProcess>
#include <QPromise>
#include <QStringDecoder>

#include <memory>

namespace pvx {

QStringList ExternalTools::toolSearchFolders()
{
    QStringList folders;
    // Empty parts are dropped because findToolPath() would turn an empty folder into a path at the
    // root, "/" plus the name.
    const QStringList entries =
        BuildSettings::value(BuildSettings::Key::toolFolders).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString folder : entries) {
        // Only the tilde is cut off, so with the home folder /home/u "~/.local/bin" becomes
        // "/home/u/.local/bin", while "~other/bin" is left as it stands.
        if (folder == u"~" || folder.startsWith(QStringLiteral("~/")))
            folder = QDir::homePath() + folder.mid(1);
        folders.append(folder);
    }
    return folders;
}

std::optional<QString> ExternalTools::findToolPath(const QString &name, const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString candidate = folder + QLatin1Char('/') + name;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return std::nullopt;
}

DomainError ExternalTools::ytDlpMissingError()
{
    return DomainError(errorDomain, ytDlpMissing, UIStr::label(UIStr::LabelKey::ytDlpMissing, AppLanguage::hu));
}

DomainError ExternalTools::ffmpegMissingError()
{
    return DomainError(errorDomain, ffmpegMissing, UIStr::label(UIStr::LabelKey::ffmpegMissing, AppLanguage::hu));
}

DomainError ExternalTools::ytDlpExitError(const Run &run)
{
    QString line;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(run.standardError);
    if (!decoder.hasError()) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Searched from the end, since output that closes with a newline splits into a last empty
        // part: "a\nb\n" gives "a", "b" and "", and "b" is chosen.
        for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
            if (!it->isEmpty()) {
                line = *it;
                break;
            }
        }
    }
    if (line.isEmpty())
        line = QStringLiteral("Ismeretlen hiba (yt-dlp)");
    return DomainError(ytDlpDomain, run.exitStatus, line);
}

QCoro::Task<ExternalTools::Run> ExternalTools::run(QString program, QStringList arguments)
{
    // The process deletes itself once its end (or its failure to start) has been reported, even
    // when the awaiting task has gone by then.
    auto *process = new QProcess;
    // QPromise can be moved but not copied, and both end handlers need it, so they share one.
    auto promise = std::make_shared<QPromise<Run>>();
    auto result = std::make_shared<Run>();
    promise->start();
    QFuture<Run> ended = promise->future();

    // Both streams are taken as they come, so neither pipe fills up and blocks the tool.
    QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                     [process, result] { result->standardOutput += process->readAllStandardOutput(); });
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [process, result] { result->standardError += process->readAllStandardError(); });
    QObject::connect(process, &QProcess::finished, process,
                     [process, promise, result](int exitCode, QProcess::ExitStatus status) {
                         result->standardOutput += process->readAllStandardOutput();
                         result->standardError += process->readAllStandardError();
                         result->crashed = status == QProcess::CrashExit;
                         // The exit code has no meaning after a crash, so it is not passed on.
                         result->exitStatus = result->crashed ? -1 : exitCode;
                         promise->addResult(*result);
                         promise->finish();
                         // Deleted later, because the process is still emitting the signal that
                         // runs this handler.
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, promise](QProcess::ProcessError error) {
        // Every other error is followed by finished().
        if (error != QProcess::FailedToStart)
            return;
        promise->setException(
            std::make_exception_ptr(DomainError(QStringLiteral("Process"), int(error), process->errorString())));
        promise->finish();
        process->deleteLater();
    });
    process->setProgram(program);
    process->setArguments(arguments);
    // A tool that asks for input meets the end of the file at once instead of waiting for an
    // answer.
    process->setStandardInputFile(QProcess::nullDevice());
    // Started only after the handlers are connected, so a failure reported from within start() is
    // not missed.
    process->start(QIODevice::ReadOnly);

    // Rethrows the DomainError that the errorOccurred handler stored.
    const Run done = co_await ended;
    co_return done;
}

}  // namespace pvx
