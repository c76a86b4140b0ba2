/*
 * Checks when, where and for how long a coroutine given to startTask runs. Bodies start later from
 * the main thread's event loop, so each test starts a task and then waits with a QTRY macro, which
 * keeps that loop turning.
 */
#include "common/DomainError.h"
#include "common/StartTask.h"
#include "support/TestMain.h"

#include <QCoro/QCoroTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_StartTask {

using namespace std::chrono_literals;

class TestStartTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bodyRunsAfterTheCurrentWork()
    {
        bool ran = false;
        pvx::startTask([&ran]() -> QCoro::Task<void> {
            ran = true;
            co_return;
        });
        QVERIFY(!ran);  // never inside the caller
        QTRY_VERIFY(ran);
    }

    void capturesLiveAcrossSuspension()
    {
        // The body is a lambda whose captures must outlive the caller's scope and every co_await.
        auto result = std::make_shared<QString>();
        {
            const QString text = QStringLiteral("tényállás");
            // A coroutine lambda reaches its captures through the lambda object, so startTask must
            // keep that object alive until the body ends, well after this scope has closed.
            pvx::startTask([text, result]() -> QCoro::Task<void> {
                QTimer timer;
                timer.setSingleShot(true);
                timer.start(20ms);
                co_await timer;
                *result = text + QStringLiteral(" kész");
            });
        }
        QTRY_COMPARE(*result, QStringLiteral("tényállás kész"));
    }

    void escapedErrorIsLoggedNotFatal()
    {
        bool after = false;
        // The test fails if this warning never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot read TXT")));
        pvx::startTask([]() -> QCoro::Task<void> {
            // The unreachable co_return below is what makes this lambda a coroutine.
            throw pvx::DomainError(pvx::DomainError::appDomain, -12, QStringLiteral("Cannot read TXT."));
            co_return;
        });
        pvx::startTask([&after]() -> QCoro::Task<void> {
            after = true;
            co_return;
        });
        QTRY_VERIFY(after);
    }

    void startedFromAnotherThreadRunsOnTheMainThread()
    {
        // Atomic because one thread may write while another reads.
        std::atomic<QThread *> ranOn{nullptr};
        std::unique_ptr<QThread> worker(QThread::create([&ranOn] {
            pvx::startTask([&ranOn]() -> QCoro::Task<void> {
                ranOn = QThread::currentThread();
                co_return;
            });
        }));
        worker->start();
        // This blocks the main thread, so startTask must return in the worker without waiting for
        // the body.
        QVERIFY(worker->wait(5000));
        QTRY_VERIFY(ranOn.load() != nullptr);
        QCOMPARE(ranOn.load(), QCoreApplication::instance()->thread());
    }
};

PVX_GUILESS_TEST_MAIN(TestStartTask)

} // namespace tst_StartTask

#include "tst_StartTask.moc"
