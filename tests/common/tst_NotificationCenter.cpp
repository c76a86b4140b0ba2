/*
 * Exercises a notification centre through its two calls: observe() ties a callback to a name and a
 * context object, and post() runs the callbacks held for that name. Each test builds its own
 * centre, so no observers carry over from one to the next. The last test posts from a worker
 * thread and waits for the event loop to deliver.
 */
#include "common/NotificationCenter.h"
#include "support/TestMain.h"

#include <QThread>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_NotificationCenter {

using pvx::NotificationCenter;

class TestNotificationCenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void observersGetOnlyTheirName()
    {
        NotificationCenter centre;
        QObject context;
        QStringList seen;
        centre.observe(NotificationCenter::exportWorkingText, &context, [&] { seen << QStringLiteral("working"); });
        centre.observe(NotificationCenter::exportTranslation, &context, [&] { seen << QStringLiteral("translation"); });
        centre.post(NotificationCenter::exportTranslation);
        // A name without observers is posted between the two real ones and must add nothing to the
        // list.
        centre.post(QStringLiteral("PVX.somethingElse"));
        centre.post(NotificationCenter::exportWorkingText);
        QCOMPARE(seen, (QStringList{QStringLiteral("translation"), QStringLiteral("working")}));
    }

    void observerEndsWithItsContext()
    {
        NotificationCenter centre;
        int calls = 0;
        auto context = std::make_unique<QObject>();
        centre.observe(NotificationCenter::openUCCWindow, context.get(), [&] { ++calls; });
        centre.post(NotificationCenter::openUCCWindow);
        // Destroying the context is the only unsubscribing done here, so the second post must
        // leave the count at 1.
        context.reset();
        centre.post(NotificationCenter::openUCCWindow);
        QCOMPARE(calls, 1);
    }

    // The menus post on the main thread; a post from elsewhere still runs its observers there.
    void postFromAnotherThreadIsDeliveredOnTheMainThread()
    {
        NotificationCenter centre;
        QObject context;
        QThread *observedOn = nullptr;
        centre.observe(NotificationCenter::openUCCWindow, &context, [&] { observedOn = QThread::currentThread(); });
        std::unique_ptr<QThread> worker(QThread::create([&] { centre.post(NotificationCenter::openUCCWindow); }));
        worker->start();
        QVERIFY(worker->wait(5000));
        // Polls while processing events, so that a delivery queued to this thread can still run
        // after the worker has ended.
        QTRY_COMPARE(observedOn, QThread::currentThread());
    }
};

PVX_GUI_TEST_MAIN(TestNotificationCenter)

} // namespace tst_NotificationCenter

#include "tst_NotificationCenter.moc"
