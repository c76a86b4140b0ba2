#include "platform/Keychain.h"

#include <QCoro/QCoroFuture>

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <functional>
#include <memory>

namespace pvx {

namespace {

Keychain::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return Keychain::Status::ok;
    case QKeychain::EntryNotFound:
        return Keychain::Status::notFound;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return Keychain::Status::denied;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Keychain::Status::unavailable;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        break;
    }
    return Keychain::Status::failed;
}

Keychain::WriteResult writeResultOf(const QKeychain::Job &job)
{
    Keychain::WriteResult result;
    result.status = statusOf(job.error());
    if (!result.ok())
        result.errorMessage = job.errorString();
    return result;
}

// The keyring's jobs run on a thread of their own. The library's calls do not block, but each of
// their steps (a message to the keyring, its answer) goes on only when the event loop of the thread
// that started them runs: on the main thread the consent read at start waited for the first window
// to be built and shown, where here it is answered meanwhile. Every job of the program runs here,
// one after the other as the library queues them, so the library never sees another thread.
class KeychainThread
{
public:
    // Started at the first job (jobs are started on the main thread); stopped with the application
    // object.
    static QObject *context()
    {
        if (!s_instance) {
            s_instance = new KeychainThread;
            qAddPostRoutine([] {
                delete s_instance;
                s_instance = nullptr;
            });
        }
        return s_instance->m_context;
    }

private:
    static inline KeychainThread *s_instance = nullptr;

    KeychainThread()
    {
        m_thread.setObjectName(QStringLiteral("keychain"));
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        // Jobs still waiting for the keyring go with it.
        QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
        m_thread.start();
    }

    ~KeychainThread()
    {
        m_thread.quit();
        m_thread.wait();
    }

    QThread m_thread;
    QObject *m_context = nullptr;
};

// Runs a job of the keyring thread and hands its outcome back to the awaiting task. The job belongs
// to that thread and deletes itself there once it has finished, also when the task has gone.
template<typename JobType, typename Result>
QCoro::Task<Result> runJob(QString service, QString account, std::function<void(JobType &)> prepare,
                           std::function<Result(const JobType &)> outcome)
{
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    QFuture<Result> finished = promise->future();
    QObject *context = KeychainThread::context();
    QMetaObject::invokeMethod(
        context,
        [context, service, account, prepare, outcome, promise] {
            auto *job = new JobType(service, context);
            job->setAutoDelete(false);
            // The library would otherwise keep secrets in a plain settings file when no keyring answers.
            job->setInsecureFallback(false);
            job->setKey(account);
            if (prepare)
                prepare(*job);
            QObject::connect(job, &QKeychain::Job::finished, job, [job, outcome, promise] {
                promise->addResult(outcome(*job));
                promise->finish();
                job->deleteLater();
            });
            job->start();
        },
        Qt::QueuedConnection);
    co_return co_await finished;
}

}  // namespace

QCoro::Task<Keychain::ReadResult> Keychain::read(QString service, QString account)
{
    return runJob<QKeychain::ReadPasswordJob, ReadResult>(
        std::move(service), std::move(account), {}, [](const QKeychain::ReadPasswordJob &job) {
            ReadResult result;
            result.status = statusOf(job.error());
            if (result.ok())
                result.data = job.binaryData();
            else
                result.errorMessage = job.errorString();
            return result;
        });
}

QCoro::Task<Keychain::WriteResult> Keychain::write(QString service, QString account, QByteArray data)
{
    return runJob<QKeychain::WritePasswordJob, WriteResult>(
        std::move(service), std::move(account),
        [data = std::move(data)](QKeychain::WritePasswordJob &job) { job.setBinaryData(data); },
        [](const QKeychain::WritePasswordJob &job) { return writeResultOf(job); });
}

QCoro::Task<Keychain::WriteResult> Keychain::remove(QString service, QString account)
{
    return runJob<QKeychain::DeletePasswordJob, WriteResult>(
        std::move(service), std::move(account), {},
        [](const QKeychain::DeletePasswordJob &job) { return writeResultOf(job); });
}

}  // namespace pvx
