/*
 * Tests crash reporting from both ends: child processes that really crash and leave report files,
 * and hand-written report files that CrashReportSender posts to a FakeBackend on the loopback
 * interface. The two halves meet in the report folder, where modification time sets the order of
 * the queue. Child runs get a home of their own below the test's temporary folder, while the
 * sender tests fill m_folder with putReport() and then call send(). cleanup() empties both places,
 * so a test can rely on finding only the files it put there itself.
 */
#include "platform/CrashReport.h"
#include "platform/CrashReportSender.h"
#include "platform/CrashReporter.h"

#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include <QCoro/QCoroTask>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <vector>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CrashReporter {

using pvx::CrashReport;
using pvx::CrashReportSender;
using pvx::test::FakeBackend;

namespace {

// How a child run ended.
struct ChildEnd
{
    // Stays false when the child could not be started or ran into the timeout; signal and exitCode
    // then keep their defaults and mean nothing.
    bool finished = false;
    int signal = 0;     // set when a signal killed it
    int exitCode = -1;  // set when it exited
    QByteArray output;  // its stdout and stderr, for failure messages
};

// A child with a home of its own (HOME and XDG folders in a temporary folder), started with
// posix_spawn so the test sees the exact wait status: QProcess does not report which signal it was.
class Child
{
public:
    // Makes the folders that the XDG variables set in start() will name. The CrashReports folder
    // is not among them, so finding it later shows that the child or putReport() created it.
    explicit Child(const QString &home) : m_home(home)
    {
        for (const char *dir : {"data", "config", "cache"})
            QDir().mkpath(m_home + QLatin1Char('/') + QLatin1String(dir));
    }

    // Spelled out here rather than asked of the child, so it has to match the path the child
    // derives from XDG_DATA_HOME.
    QString reportsFolder() const { return m_home + QStringLiteral("/data/Parlavox/CrashReports"); }

    // Returns as soon as the child is spawned. Each successful start needs a wait() before the
    // next one, since m_pid and the output file are reused; the home stays, which lets a second
    // run find what the first one left.
    bool start(const QStringList &arguments)
    {
        // Starts from this process's environment so that the child keeps settings such as library
        // paths; only the variables that locate its home are replaced.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/cache"));

        // The first entry serves both as argv[0] and as the program to spawn. posix_spawn does not
        // search PATH, so PVX_CRASH_CHILD has to be a usable path.
        std::vector<QByteArray> argStore{QByteArrayLiteral(PVX_CRASH_CHILD)};
        for (const QString &argument : arguments)
            argStore.push_back(argument.toLocal8Bit());
        std::vector<QByteArray> envStore;
        for (const QString &entry : env.toStringList())
            envStore.push_back(entry.toLocal8Bit());
        // posix_spawn wants arrays of writable char pointers. They are taken only after both
        // stores are full and point into those stores, which must stay alive and unchanged until
        // the spawn call returns.
        std::vector<char *> argv, envp;
        for (QByteArray &a : argStore)
            argv.push_back(a.data());
        // The null entry is how posix_spawn finds the end of the array; there is no count to pass.
        // The same holds for envp below.
        argv.push_back(nullptr);
        for (QByteArray &e : envStore)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        m_outputPath = QFile::encodeName(m_home + QStringLiteral("/child-output.txt"));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // File actions run in the order they were added: stdout is opened on the file first, then
        // stderr is made a copy of it. The other way round, stderr would go to the stdout
        // inherited from the test. O_TRUNC makes a second run replace the output of the first.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_outputPath.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        // posix_spawn returns the error number itself instead of setting errno, so zero is the
        // success value.
        const int error = posix_spawn(&m_pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return error == 0;
    }

    // Spins the event loop while waiting, so a loopback server in this process can answer the child.
    ChildEnd wait(int timeoutMs = 30'000)
    {
        ChildEnd end;
        QDeadlineTimer deadline(timeoutMs);
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child is still running and its process id once
        // it has ended, which also reaps it.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            // The second waitpid blocks, which is fine after SIGKILL, and keeps a zombie from
            // staying behind.
            if (deadline.hasExpired()) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                // The SIGKILL sent here is not recorded in end.signal, so a timeout cannot be
                // mistaken for a crash of the child's own.
                end.output = readOutput();
                return end;
            }
            QTest::qWait(10);
        }
        end.finished = true;
        // Just one of the two fields is set. A death by SIGSEGV gives signal 11 and exitCode -1; a
        // normal return of 3 gives signal 0 and exitCode 3.
        if (WIFSIGNALED(status))
            end.signal = WTERMSIG(status);
        else if (WIFEXITED(status))
            end.exitCode = WEXITSTATUS(status);
        end.output = readOutput();
        return end;
    }

    // For a child that needs nothing between start and end. A failed start gives a default
    // ChildEnd, so callers see finished == false with empty output.
    ChildEnd run(const QStringList &arguments)
    {
        if (!start(arguments))
            return {};
        return wait();
    }

private:
    // An output file that cannot be opened reads as empty; that costs only detail in a failure
    // message, as no check depends on the text.
    QByteArray readOutput() const
    {
        QFile file(QFile::decodeName(m_outputPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_home;
    // Held in the file system's encoding because the spawn call takes raw bytes; readOutput()
    // turns it back into a QString.
    QByteArray m_outputPath;
    // Valid only after a successful start(). To waitpid, -1 means any child process, so wait()
    // must not be called before that.
    pid_t m_pid = -1;
};

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type: a regular
// file with st_mode 0100600 gives 0600. If stat fails, the zeroed struct gives 0, which matches
// none of the modes expected here.
mode_t modeOf(const QString &path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// A report as the reporter leaves it on disk, spelled out here so the tests pin the file format.
QByteArray reportText(int signal, const QByteArray &name, qint64 time, const QStringList &frames,
                      const QString &message = {})
{
    // The start time is 2024-05-01T10:00:00Z. The JSON test compares these header values
    // literally, so a change here has to be repeated there.
    QByteArray text = "Parlavox crash report 1\n"
                      "appVersion: 1.2.3\n"
                      "os: Debian GNU/Linux 12 (bookworm); linux 6.1.0-18-amd64; x86_64\n"
                      "qtVersion: 6.4.2\n"
                      "startTime: 1714557600\n";
    text += "signal: " + QByteArray::number(signal) + "\nsignalName: " + name + "\ntime: " + QByteArray::number(time)
        + '\n';
    // Without a message the line is left out altogether rather than written empty, and the JSON is
    // expected to lack the field in the same way.
    if (!message.isEmpty())
        text += "message: " + message.toUtf8() + '\n';
    // Frames come last, one per line with no end marker, so a file cut short here still holds a
    // usable beginning.
    text += "frames:\n";
    for (const QString &frame : frames)
        text += frame.toUtf8() + '\n';
    return text;
}

// The default time is 123 seconds after the fixed start time, which makes it 2024-05-01T10:02:03Z.
QByteArray segvReport(qint64 time = 1714557723)
{
    return reportText(SIGSEGV, "SIGSEGV", time,
                      {QStringLiteral("/usr/lib/x86_64-linux-gnu/libc.so.6(+0x3c510)[0x7f0a1c23c510]"),
                       QStringLiteral("/usr/bin/parlavox(+0x1a2b)[0x55d0c0a01a2b]")});
}

// Writes a report file; `age` seconds back in modification time sets its place in the queue.
QString putReport(const QString &folder, const QString &name, const QByteArray &content, int age = 0)
{
    // The result is the path of the file, or an empty string if it could not be opened for
    // writing.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(content);
    file.flush();  // a later flush on close would move the time again
    // Needs the file still open. Files written within one test would otherwise have nearly equal
    // times, so callers give distinct ages: one with age 100 is queued before one with age 50.
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age), QFileDevice::FileModificationTime);
    return path;
}

// Runs the sender's coroutine to its end. waitFor() spins an event loop meanwhile, so network
// traffic goes on although the call looks synchronous to the test.
CrashReportSender::Summary send(const QString &folder, const QString &address, bool personalData = false)
{
    CrashReportSender::Options options;
    options.address = address;
    options.sendPersonalData = personalData;
    return QCoro::waitFor(CrashReportSender::sendWaiting(folder, options));
}

QString addressWithKey(const FakeBackend &backend, const QString &key = QStringLiteral("reporter-key-7"))
{
    return QStringLiteral("http://%1@127.0.0.1:%2/ingest").arg(key).arg(backend.port());
}

// Listening on port 0 lets the system pick a free port. Once the server is closed, a connection to
// that port is refused at once instead of running into a timeout.
int unusedLoopbackPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();  // closed again when server goes
}

}  // namespace

// Slots ending in _data supply the rows for the slot of the same name. Qt Test runs init() and
// cleanup() around every row, not just around every test function.
class TestCrashReporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only sets the path; the folder itself comes into being with the first putReport().
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.path() + QStringLiteral("/CrashReports");
    }

    // m_dir outlives the single test, and names such as a.report are used again and again, so
    // leftovers would enter the next test's queue and counts. Removing a folder that was never
    // made does no harm.
    void cleanup()
    {
        QDir(m_folder).removeRecursively();
        QDir(m_dir.path() + QStringLiteral("/child")).removeRecursively();
    }

    // --- Real crashes in a child process ---

    void crashLeavesOneReport_data()
    {
        // The mode is passed to the child as its only argument; the signal is the one that must
        // end the process and also stand in the report.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("message");

        QTest::newRow("raised SIGSEGV") << "raise-segv" << SIGSEGV << QString();
        QTest::newRow("write to an unmapped address") << "low-address-write" << SIGSEGV << QString();
        // With the normal stack used up, a signal handler can run only on an alternate stack, so
        // this row depends on one being set up.
        QTest::newRow("stack overflow") << "stack-overflow" << SIGSEGV << QString();
        QTest::newRow("SIGSEGV in another thread") << "thread-segv" << SIGSEGV << QString();
        // The page is mapped but has no file data behind it, which raises SIGBUS rather than
        // SIGSEGV.
        QTest::newRow("read past a mapped file") << "bus-error" << SIGBUS << QString();
        QTest::newRow("trap instruction") << "trap" << SIGILL << QString();
        QTest::newRow("raised SIGFPE") << "raise-fpe" << SIGFPE << QString();
        QTest::newRow("abort") << "abort" << SIGABRT << QString();
        // qFatal() ends in abort(), so the signal is the same as in the row above and only the
        // message tells the two apart.
        QTest::newRow("qFatal") << "qfatal" << SIGABRT << "deliberate fatal error: line one line two";
    }

    void crashLeavesOneReport()
    {
        QFETCH(QString, mode);
        QFETCH(int, signal);
        QFETCH(QString, message);

        // Taken before the child starts, as the lower bound for the start time in the report.
        const qint64 before = std::time(nullptr);
        Child child(m_dir.path() + QStringLiteral("/child"));
        const ChildEnd end = child.run({mode});
        QVERIFY2(end.finished, end.output.constData());
        // The child has to die of the original signal. A handler that wrote its report and then
        // exited normally would fail here, even with a perfect report on disk.
        QVERIFY2(end.signal == signal,
                 qPrintable(QStringLiteral("died with signal %1, exit code %2:\n%3")
                                .arg(end.signal)
                                .arg(end.exitCode)
                                .arg(QString::fromLocal8Bit(end.output))));

        const QStringList reports = CrashReportSender::waitingReports(child.reportsFolder());
        QCOMPARE(reports.size(), 1);
        // A report can hold paths and message text, so folder and file must be accessible to their
        // owner only.
        QCOMPARE(modeOf(child.reportsFolder()), mode_t(0700));
        QCOMPARE(modeOf(reports.first()), mode_t(0600));

        QFile file(reports.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const std::optional<CrashReport> report = CrashReport::parse(text);
        QVERIFY2(report, text.constData());
        QCOMPARE(report->signal, signal);
        // sigabbrev_np() gives the name without its prefix, for example SEGV, so SIG is put in
        // front to get SIGSEGV.
        QCOMPARE(report->signalName, QString::fromLatin1(sigabbrev_np(signal)).prepend(QStringLiteral("SIG")));
        QCOMPARE(report->appVersion, QStringLiteral("9.8.7-test"));
        QCOMPARE(report->qtVersion, QString::fromLatin1(qVersion()));
        QVERIFY(!report->os.isEmpty());
        // Together the three checks demand before <= startTime <= time <= now. The values are
        // whole seconds, so a child that starts and crashes within one second gives equal ones,
        // and the comparisons must allow that.
        QVERIFY(report->startTime >= before);
        QVERIFY(report->time >= report->startTime);
        QVERIFY(report->time <= std::time(nullptr));
        QCOMPARE(report->message, message);
        // The handler's own frames alone are a few; a real unwind through main reaches the binary.
        QVERIFY2(report->frames.size() >= 4, text.constData());
        // A backtrace that stayed inside system libraries could have enough frames too; the
        // program's own name shows that it got as far as the child's code.
        QVERIFY2(text.contains("tst_CrashReporter_child"), text.constData());
    }

    void noReportWhenCrashHandlingIsOff_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("crash handling off") << "no-handling";
        // The first start had crash handling off; a second start with it on must change nothing.
        QTest::newRow("second start ignored") << "second-start-ignored";
    }

    void noReportWhenCrashHandlingIsOff()
    {
        QFETCH(QString, mode);
        Child child(m_dir.path() + QStringLiteral("/child"));
        const ChildEnd end = child.run({mode});
        QVERIFY2(end.finished, end.output.constData());
        // Without our handler the sanitizer's (in sanitizer builds) or the default action takes it;
        // either way it is not a clean exit and leaves no report of ours.
        QVERIFY2(end.signal != 0 || end.exitCode != 0, end.output.constData());
        // The report folder may not exist at all in this case; the list has to be empty either
        // way.
        QVERIFY(CrashReportSender::waitingReports(child.reportsFolder()).isEmpty());
    }

    // Covers the whole way with real processes: the first run crashes, and the second, with the
    // same home, finds the report and posts it to the backend in this process.
    void crashIsSentAtTheNextStart()
    {
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.setReply(QStringLiteral("/ingest"), FakeBackend::Reply::json(QJsonObject{}, 200));

        Child child(m_dir.path() + QStringLiteral("/child"));
        const ChildEnd crashed = child.run({QStringLiteral("raise-segv")});
        QCOMPARE(crashed.signal, SIGSEGV);
        QCOMPARE(CrashReportSender::waitingReports(child.reportsFolder()).size(), 1);

        // The child returns 3 if the report was already gone when start() returned, 4 if it was
        // still there after 20 seconds, 0 once it was sent and removed.
        QVERIFY(child.start({QStringLiteral("send"), addressWithKey(backend)}));
        // The default limit of 30 seconds is longer than the child's own 20, so a report that is
        // not sent shows up as exit code 4 and not as a killed child.
        const ChildEnd sender = child.wait();
        QVERIFY2(sender.finished && sender.exitCode == 0,
                 qPrintable(QStringLiteral("exit %1, signal %2:\n%3")
                                .arg(sender.exitCode)
                                .arg(sender.signal)
                                .arg(QString::fromLocal8Bit(sender.output))));

        const QList<FakeBackend::Request> requests = backend.requests(QStringLiteral("/ingest"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().header("X-Reporter-Key"), QByteArray("reporter-key-7"));
        const QJsonObject body = requests.first().json();
        QCOMPARE(body.value(QStringLiteral("signal")).toInt(), SIGSEGV);
        QCOMPARE(body.value(QStringLiteral("signalName")).toString(), QStringLiteral("SIGSEGV"));
        QCOMPARE(body.value(QStringLiteral("appVersion")).toString(), QStringLiteral("9.8.7-test"));
        QVERIFY(body.value(QStringLiteral("frames")).toArray().size() >= 4);
        // The os text describes the system, but the name of the machine must not leave with it.
        const QByteArray hostName = QSysInfo::machineHostName().toUtf8();
        if (hostName.size() >= 4)  // shorter names could turn up inside any hex address
            QVERIFY(!requests.first().body.contains(hostName));
        QVERIFY(CrashReportSender::waitingReports(child.reportsFolder()).isEmpty());
    }

    // 23 good reports aged 100 down to 78 seconds and an unreadable one aged 1 make 24 files. The
    // cap of 20 removes r0 to r3, leaving r4 to r22 and z.report. The unreadable file counts
    // towards the cap but is not discarded, since nothing is parsed for sending here.
    void startWithoutAddressOnlyCapsReports()
    {
        Child child(m_dir.path() + QStringLiteral("/child"));
        QStringList paths;
        for (int i = 0; i < 23; ++i)
            paths.append(
                putReport(child.reportsFolder(), QStringLiteral("r%1.report").arg(i), segvReport(1000 + i), 100 - i));
        putReport(child.reportsFolder(), QStringLiteral("z.report"), QByteArrayLiteral("not a report"), 1);
        paths.append(child.reportsFolder() + QStringLiteral("/z.report"));

        const ChildEnd end = child.run({QStringLiteral("idle")});
        QVERIFY2(end.finished && end.exitCode == 0, end.output.constData());
        // The four oldest went; the rest, unreadable or not, waits for a start that sends.
        QCOMPARE(CrashReportSender::waitingReports(child.reportsFolder()), paths.mid(4));
    }

    // --- Sending the waiting reports ---

    void reportsArePostedAsJsonWithoutKeyInUrl()
    {
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.setReply(QStringLiteral("/ingest"), FakeBackend::Reply::json(QJsonObject{}, 200));

        // The real home folder is needed because that is the text the sender is expected to
        // replace with a tilde.
        const QString home = QDir::homePath();
        putReport(m_folder, QStringLiteral("a.report"), segvReport(), 100);
        putReport(m_folder, QStringLiteral("b.report"),
                  reportText(SIGABRT, "SIGABRT", 1714557800,
                             {home + QStringLiteral("/parlavox/build/parlavox(+0x4d2)[0x55d0c0a004d2]")},
                             QStringLiteral("cannot open %1/Documents/brief.pdf").arg(home)),
                  50);

        const CrashReportSender::Summary summary = send(m_folder, addressWithKey(backend));
        QCOMPARE(summary.sent, 2);
        QCOMPARE(summary.kept, 0);

        const QList<FakeBackend::Request> requests = backend.requests(QStringLiteral("/ingest"));
        QCOMPARE(requests.size(), 2);
        // The key may appear in its own header and nowhere else: not in the query, not as Basic
        // credentials, not in the body.
        for (const FakeBackend::Request &request : requests) {
            QCOMPARE(request.method, QByteArray("POST"));
            QVERIFY(request.query.isEmpty());
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(request.header("X-Reporter-Key"), QByteArray("reporter-key-7"));
            QVERIFY(!request.hasHeader("Authorization"));
            QVERIFY(!request.body.contains("reporter-key-7"));
            QVERIFY(!request.body.contains(home.toUtf8()));
        }

        // Oldest first.
        const QJsonObject first = requests.at(0).json();
        // The kind, like traceSampleRate below, is not in the report file; the sender adds it.
        QCOMPARE(first.value(QStringLiteral("kind")).toString(), QStringLiteral("crash"));
        QCOMPARE(first.value(QStringLiteral("signal")).toInt(), SIGSEGV);
        QCOMPARE(first.value(QStringLiteral("signalName")).toString(), QStringLiteral("SIGSEGV"));
        // The file holds seconds since the epoch, the JSON an ISO date in UTC: 1714557723 becomes
        // 10:02:03Z, 123 seconds after the start time.
        QCOMPARE(first.value(QStringLiteral("time")).toString(), QStringLiteral("2024-05-01T10:02:03Z"));
        QCOMPARE(first.value(QStringLiteral("startTime")).toString(), QStringLiteral("2024-05-01T10:00:00Z"));
        QCOMPARE(first.value(QStringLiteral("appVersion")).toString(), QStringLiteral("1.2.3"));
        QCOMPARE(first.value(QStringLiteral("os")).toString(),
                 QStringLiteral("Debian GNU/Linux 12 (bookworm); linux 6.1.0-18-amd64; x86_64"));
        QCOMPARE(first.value(QStringLiteral("qtVersion")).toString(), QStringLiteral("6.4.2"));
        QCOMPARE(first.value(QStringLiteral("traceSampleRate")).toDouble(), 0.2);
        QCOMPARE(first.value(QStringLiteral("frames")).toArray(),
                 QJsonArray({QStringLiteral("/usr/lib/x86_64-linux-gnu/libc.so.6(+0x3c510)[0x7f0a1c23c510]"),
                             QStringLiteral("/usr/bin/parlavox(+0x1a2b)[0x55d0c0a01a2b]")}));
        QVERIFY(!first.contains(QStringLiteral("message")));

        const QJsonObject second = requests.at(1).json();
        QCOMPARE(second.value(QStringLiteral("signalName")).toString(), QStringLiteral("SIGABRT"));
        // The home folder is shortened inside free message text as well, not only at the beginning
        // of a frame.
        QCOMPARE(second.value(QStringLiteral("message")).toString(),
                 QStringLiteral("cannot open ~/Documents/brief.pdf"));

        QVERIFY(CrashReportSender::waitingReports(m_folder).isEmpty());
    }

    void homeFolderLeavesOnlyWithPersonalData_data()
    {
        QTest::addColumn<bool>("personalData");
        QTest::addColumn<QString>("expectedFrame");
        // Both rows put the same frame on disk; only the part in front of this tail differs in
        // what is sent.
        const QString frame = QStringLiteral("/parlavox/build/parlavox(+0x4d2)[0x55d0c0a004d2]");
        QTest::newRow("personal data off") << false << QStringLiteral("~") + frame;
        QTest::newRow("personal data on") << true << QDir::homePath() + frame;
    }

    void homeFolderLeavesOnlyWithPersonalData()
    {
        QFETCH(bool, personalData);
        QFETCH(QString, expectedFrame);

        FakeBackend backend;
        QVERIFY(backend.start());
        backend.setReply(QStringLiteral("/ingest"), FakeBackend::Reply::json(QJsonObject{}, 200));
        const QString home = QDir::homePath();
        putReport(m_folder, QStringLiteral("a.report"),
                  reportText(SIGSEGV, "SIGSEGV", 1714557723,
                             {home + QStringLiteral("/parlavox/build/parlavox(+0x4d2)[0x55d0c0a004d2]"),
                              // A sibling whose name starts like the home folder is someone else's.
                              home + QStringLiteral("2/lib/libx.so(+0x10)[0x7f0000000010]")}));

        QCOMPARE(send(m_folder, addressWithKey(backend), personalData).sent, 1);
        const QJsonArray frames = backend.lastRequest().json().value(QStringLiteral("frames")).toArray();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames.at(0).toString(), expectedFrame);
        // Unchanged in both rows, since the match has to end at a folder boundary. With a home of
        // /home/u, a plain prefix replacement would turn /home/u2/lib/libx.so into ~2/lib/libx.so.
        QCOMPARE(frames.at(1).toString(), home + QStringLiteral("2/lib/libx.so(+0x10)[0x7f0000000010]"));
    }

    // Only 2xx answers count as delivered. After a redirect, a client error or a server error the
    // file stays for a later attempt.
    void answerDecidesWhetherReportStays_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("removed");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("302") << 302 << false;
        QTest::newRow("400") << 400 << false;
        QTest::newRow("401") << 401 << false;
        QTest::newRow("429") << 429 << false;
        QTest::newRow("500") << 500 << false;
        QTest::newRow("503") << 503 << false;
    }

    void answerDecidesWhetherReportStays()
    {
        QFETCH(int, status);
        QFETCH(bool, removed);

        FakeBackend backend;
        QVERIFY(backend.start());
        FakeBackend::Reply reply = FakeBackend::Reply::text(QByteArray(), status);
        if (status == 302)  // must not be followed: the key header would travel along
            reply.headers.append(
                {QByteArrayLiteral("Location"), backend.url(QStringLiteral("/elsewhere")).toEncoded()});
        if (status == 401)  // a client still holding the key as URL credentials would answer this
            reply.headers.append({QByteArrayLiteral("WWW-Authenticate"), QByteArrayLiteral("Basic realm=\"ingest\"")});
        backend.setReply(QStringLiteral("/ingest"), reply);
        // The redirect target would answer with success, so a client that followed it would be
        // noticed both by the request count and by the removed file.
        backend.setReply(QStringLiteral("/elsewhere"), FakeBackend::Reply::json(QJsonObject{}, 200));
        const QString path = putReport(m_folder, QStringLiteral("a.report"), segvReport());

        const CrashReportSender::Summary summary = send(m_folder, addressWithKey(backend));
        // Exactly one request, whatever the status: no retry within a run, and no second attempt
        // with credentials after the 401.
        QCOMPARE(backend.requestCount(QStringLiteral("/ingest")), 1);
        QCOMPARE(backend.requestCount(QStringLiteral("/elsewhere")), 0);
        QVERIFY(!backend.lastRequest().hasHeader("Authorization"));
        QCOMPARE(QFileInfo::exists(path), !removed);
        QCOMPARE(summary.sent, removed ? 1 : 0);
        QCOMPARE(summary.kept, removed ? 0 : 1);
    }

    // The rows fail at different points: the first five offer no address that can be used over
    // HTTP, while the last is well formed and fails only when connecting.
    void nothingSentWithoutUsableAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral("   ");
        QTest::newRow("not an address") << QStringLiteral("reporter key 7");
        QTest::newRow("not http") << QStringLiteral("ftp://key@127.0.0.1/ingest");
        QTest::newRow("no host") << QStringLiteral("http:///ingest");
        QTest::newRow("nobody listening") << QStringLiteral("http://key@127.0.0.1:%1/ingest").arg(unusedLoopbackPort());
    }

    void nothingSentWithoutUsableAddress()
    {
        QFETCH(QString, address);
        const QString older = putReport(m_folder, QStringLiteral("a.report"), segvReport(), 20);
        const QString newer = putReport(m_folder, QStringLiteral("b.report"), segvReport(), 10);

        const CrashReportSender::Summary summary = send(m_folder, address);
        QCOMPARE(summary.sent, 0);
        QCOMPARE(summary.kept, 2);
        // Beyond being kept, the files must keep their place in the queue, which would change if a
        // failed attempt rewrote them.
        QCOMPARE(CrashReportSender::waitingReports(m_folder), QStringList({older, newer}));
    }

    void atMostTwentyReportsWait_data()
    {
        QTest::addColumn<bool>("withAddress");
        QTest::newRow("sending off") << false;
        QTest::newRow("sending on") << true;
    }

    // The cap applies whether or not sending is on, and before sending starts: of 25 reports the 5
    // oldest are dropped, and the backend sees just the other 20.
    void atMostTwentyReportsWait()
    {
        QFETCH(bool, withAddress);
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.setReply(QStringLiteral("/ingest"), FakeBackend::Reply::json(QJsonObject{}, 200));

        // Report i crashed at time 1000 + i; the higher i, the newer the file.
        QStringList paths;
        for (int i = 0; i < 25; ++i)
            paths.append(putReport(m_folder, QStringLiteral("r%1.report").arg(i), segvReport(1000 + i), 100 - i));

        const CrashReportSender::Summary summary = send(m_folder, withAddress ? addressWithKey(backend) : QString());
        QCOMPARE(summary.pruned, 5);
        if (withAddress) {
            QCOMPARE(summary.sent, 20);
            QStringList times;
            for (const FakeBackend::Request &request : backend.requests(QStringLiteral("/ingest")))
                times.append(request.json().value(QStringLiteral("time")).toString());
            QStringList expected;
            // The crash time identifies each report in the requests. For i = 5 it is 1005 seconds,
            // or 1970-01-01T00:16:45Z, and the list runs from oldest to newest as the requests
            // must.
            for (int i = 5; i < 25; ++i)
                expected.append(QDateTime::fromSecsSinceEpoch(1000 + i, Qt::UTC).toString(Qt::ISODate));
            QCOMPARE(times, expected);
            QVERIFY(CrashReportSender::waitingReports(m_folder).isEmpty());
        } else {
            QCOMPARE(backend.requestCount(), 0);
            QCOMPARE(CrashReportSender::waitingReports(m_folder), paths.mid(5));
        }
    }

    // The second column says whether enough of the file is readable to be worth sending; a file
    // that is not gets discarded.
    void badFilesDoNotStopSending_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("sent");

        // Since 131 is odd, each run of 256 steps goes through every byte value once, so the 4096
        // bytes include zeros and line breaks. They begin 7, 138, 13.
        QByteArray garbage;
        for (int i = 0; i < 4096; ++i)
            garbage.append(char((i * 131 + 7) % 256));
        QTest::newRow("binary garbage") << garbage << false;
        QTest::newRow("large garbage") << QByteArray(3 * 1024 * 1024, 'x') << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("other first line")
            << segvReport().replace("Parlavox crash report 1", "Some other report") << false;
        // Ends after the startTime line. Without a signal there is no crash to report, however
        // sound the header is.
        QTest::newRow("header only") << segvReport().left(segvReport().indexOf("signal:")) << false;
        QTest::newRow("signal not a number") << segvReport().replace("signal: 11", "signal: eleven") << false;
        // Taking 20 bytes off the end leaves the last frame as /usr/bin/parlavox(+0x1a. A report
        // damaged like this is still sent, as signal, time and the first frame are intact.
        QTest::newRow("cut inside the frames") << segvReport().left(segvReport().size() - 20) << true;
        QTest::newRow("cut before the frames") << segvReport().left(segvReport().indexOf("frames:")) << true;
    }

    void badFilesDoNotStopSending()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, sent);

        FakeBackend backend;
        QVERIFY(backend.start());
        backend.setReply(QStringLiteral("/ingest"), FakeBackend::Reply::json(QJsonObject{}, 200));
        // The bad file is the older one, so it is handled first; only then does the good one show
        // that the run went on.
        putReport(m_folder, QStringLiteral("bad.report"), content, 20);
        putReport(m_folder, QStringLiteral("good.report"), segvReport(), 10);

        const CrashReportSender::Summary summary = send(m_folder, addressWithKey(backend));
        QCOMPARE(summary.sent, sent ? 2 : 1);
        // Discarded files are deleted and counted apart from kept ones. That is why the folder
        // ends up empty in every row, whereas a failed post leaves its file in place.
        QCOMPARE(summary.discarded, sent ? 0 : 1);
        QCOMPARE(backend.requestCount(QStringLiteral("/ingest")), sent ? 2 : 1);
        if (sent) {
            // The first request belongs to bad.report because it is the older file; its signal
            // must have survived the cut.
            const QJsonObject body = backend.requests(QStringLiteral("/ingest")).first().json();
            QCOMPARE(body.value(QStringLiteral("signal")).toInt(), SIGSEGV);
        }
        QVERIFY(CrashReportSender::waitingReports(m_folder).isEmpty());
    }

private:
    // One folder for all tests of the class, deleted with the object. It holds m_folder and, next
    // to it, the home of the child processes.
    QTemporaryDir m_dir;
    QString m_folder;
};

PVX_GUILESS_TEST_MAIN(TestCrashReporter)

} // namespace tst_CrashReporter

#include "tst_CrashReporter.moc"
