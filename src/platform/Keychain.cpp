#include "platform/Keychain.h"

#include <QCoro/QCoroSignal>

#include <qt6keychain/keychain.h>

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

// The jobs delete themselves only when told; ours are owned here so a job that never finishes (the
// task was dropped) is still cleaned up with its coroutine.
struct JobDeleter
{
    void operator()(QKeychain::Job *job) const
    {
        if (job)
            job->deleteLater();
    }
};

template<typename JobType>
std::unique_ptr<JobType, JobDeleter> makeJob(const QString &service, const QString &account)
{
    std::unique_ptr<JobType, JobDeleter> job(new JobType(service));
    job->setAutoDelete(false);
    // The library would otherwise keep secrets in a plain settings file when no keyring answers.
    job->setInsecureFallback(false);
    job->setKey(account);
    return job;
}

// Job::start() only queues the job, so finished() cannot fire before we wait for it.
QCoro::Task<void> run(QKeychain::Job *job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

Keychain::WriteResult writeResultOf(const QKeychain::Job &job)
{
    Keychain::WriteResult result;
    result.status = statusOf(job.error());
    if (!result.ok())
        result.errorMessage = job.errorString();
    return result;
}

}  // namespace

QCoro::Task<Keychain::ReadResult> Keychain::read(QString service, QString account)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(service, account);
    co_await run(job.get());
    ReadResult result;
    result.status = statusOf(job->error());
    if (result.ok())
        result.data = job->binaryData();
    else
        result.errorMessage = job->errorString();
    co_return result;
}

QCoro::Task<Keychain::WriteResult> Keychain::write(QString service, QString account, QByteArray data)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(service, account);
    job->setBinaryData(data);
    co_await run(job.get());
    co_return writeResultOf(*job);
}

QCoro::Task<Keychain::WriteResult> Keychain::remove(QString service, QString account)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(service, account);
    co_await run(job.get());
    co_return writeResultOf(*job);
}

}  // namespace pvx
