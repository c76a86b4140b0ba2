#include "support/TestMain.h"
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_StartupTrace {

// Runs the real application the way a start-up benchmark does: offscreen, in a home of its own,
// with the trace asked for on standard error.
class TestStartupTrace : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode = -1;
        QProcess::ExitStatus exitStatus = QProcess::CrashExit;
        bool finished = false;
        QList<std::pair<QString, qint64>> phases;
        QString errors;
    };

    static qint64 monotonicNow()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    }

    Run start(const QString &mode, int timeoutMs)
    {
        QTemporaryDir home;
        for (const char *folder : {"config", "data", "cache", "Documents", "tmp", "runtime"})
            QDir(home.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home.path() + QStringLiteral("/Documents"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("TMPDIR"), home.path() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The application is ended by the trace or killed by the test: what it leaks on the way
        // out is not this test's subject.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        if (mode.isEmpty())
            env.remove(QStringLiteral("PARLAVOX_STARTUP_TRACE"));
        else
            env.insert(QStringLiteral("PARLAVOX_STARTUP_TRACE"), mode);

        Run run;
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        const qint64 started = monotonicNow();
        process.start(QStringLiteral(PVX_APP_EXECUTABLE), {});
        if (!process.waitForStarted(30000))
            return run;
        run.finished = process.waitForFinished(timeoutMs);
        if (!run.finished) {
            process.kill();
            process.waitForFinished(30000);
        }
        run.exitCode = process.exitCode();
        run.exitStatus = process.exitStatus();
        run.errors = QString::fromUtf8(process.readAllStandardError());
        static const QRegularExpression line(QStringLiteral("^parlavox-startup (\\S+) (\\d+)$"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(run.errors); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            run.phases.append({match.captured(1), match.captured(2).toLongLong()});
        }
        // The clock is the one the test reads: every phase lies after the start of the process.
        for (const auto &[phase, ns] : std::as_const(run.phases)) {
            if (ns < started)
                run.phases.clear();
        }
        return run;
    }

private Q_SLOTS:
    void exitModePrintsThePhasesInOrderAndQuits()
    {
        const Run run = start(QStringLiteral("exit"), 240000);
        QVERIFY2(run.finished, qPrintable(run.errors));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QStringList names;
        for (const auto &phase : run.phases)
            names << phase.first;
        // The window may paint once before the keychain has answered, or only with its page on it;
        // the first window is always last.
        QCOMPARE(names.mid(0, 4), (QStringList{"main-entered", "qapplication", "services", "window-built"}));
        QStringList between = names.mid(4, 2);
        between.sort();
        QCOMPARE(between, (QStringList{"first-paint", "page-shown"}));
        QCOMPARE(names.mid(6), QStringList{"first-window"});
        for (qsizetype i = 1; i < run.phases.size(); ++i)
            QVERIFY(run.phases[i].second >= run.phases[i - 1].second);
    }

    void withoutTheVariableNothingIsPrinted()
    {
        // Without the trace the application keeps running: it is stopped after a moment.
        const Run run = start(QString(), 3000);
        QVERIFY(run.phases.isEmpty());
        QVERIFY(!run.errors.contains(QStringLiteral("parlavox-startup")));
    }
};

PVX_GUILESS_TEST_MAIN(TestStartupTrace)

} // namespace tst_StartupTrace

#include "tst_StartupTrace.moc"
