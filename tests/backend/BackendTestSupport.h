#pragma once

// Shared set-up of the backend tests: the loopback backend as the API root, no proxy, and a way to
// run a client task to its end and keep either its result or its error.

#include "backend/BackendRequest.h"
#include "common/DomainError.h"
#include "common/NetworkError.h"
#include "support/FakeBackend.h"

#include <QNetworkProxy>
#include <QtTest>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <optional>

namespace pvx::test {

template<typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;

    // The error as `E`, or nothing when the task succeeded or failed otherwise.
    template<typename E>
    std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }
};

template<typename T>
QCoro::Task<Outcome<T>> captured(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

// QCoro::waitFor never returns when the task throws, so the error is caught inside the task.
template<typename T>
Outcome<T> outcomeOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(captured(std::move(task)));
}

inline void useBackend(const FakeBackend &backend)
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    qputenv("PARLAVOX_BACKEND_ROOT", backend.root().toUtf8());
}

// Records the time-outs the clients ask for and replaces them with `actual`.
struct TimeoutRecorder
{
    QList<std::chrono::milliseconds> requested;

    void install(std::chrono::milliseconds actual)
    {
        BackendRequest::setTimeoutOverride([this, actual](std::chrono::milliseconds asked) {
            requested.append(asked);
            return actual;
        });
    }
    ~TimeoutRecorder() { BackendRequest::setTimeoutOverride({}); }
};

}  // namespace pvx::test
