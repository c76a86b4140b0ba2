#pragma once

// Shared set-up of the backend tests: the loopback backend as the API root, no proxy, and a way to
// run a client task to its end and keep either its result or its error.

#include "backend/BackendRequest.h"
#include "common/DomainError.h"
#include "common/NetworkError.h"
#include "support/FakeBackend.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTimer>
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

// As outcomeOf(), but gives up waiting after `limit`: nothing when the task had not ended by then.
// A guard against a call that never ends, so such a fault fails the test instead of hanging it.
template<typename T>
std::optional<Outcome<T>> outcomeWithin(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    std::optional<Outcome<T>> result;
    auto runner = [&]() -> QCoro::Task<void> {
        QCoro::Task<Outcome<T>> capturing = captured(std::move(task));
        result = co_await std::move(capturing);
        loop.quit();
    };
    QCoro::Task<void> running = runner();
    if (!result) {
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return result;
}

// `count` MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each) behind a small ID3v2
// tag: what a speech reply looks like to a client that only checks the stream's framing.
inline QByteArray mp3Frames(int count)
{
    QByteArray bytes("ID3\x04\x00\x00\x00\x00\x00\x05tag..", 15);
    for (int i = 0; i < count; ++i) {
        QByteArray frame(417, char(0x55));
        frame[0] = char(0xFF);
        frame[1] = char(0xFB);
        frame[2] = char(0x90);
        frame[3] = char(0x00);
        bytes += frame;
    }
    return bytes;
}

inline void useBackend(const FakeBackend &backend)
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    qputenv("PARLAVOX_BACKEND_ROOT", backend.root().toUtf8());
}

// Records the limits the clients ask for and replaces them: by default only the time-outs, with
// `idle` and `deadline`; a size limit too when `maxBodyBytes` is given.
struct LimitsRecorder
{
    QList<BackendRequest::Limits> requested;

    void install(std::chrono::milliseconds idle, std::chrono::milliseconds deadline,
                 std::optional<qint64> maxBodyBytes = std::nullopt)
    {
        BackendRequest::setLimitsOverride([this, idle, deadline, maxBodyBytes](const BackendRequest::Limits &asked) {
            requested.append(asked);
            return BackendRequest::Limits{idle, deadline, maxBodyBytes.value_or(asked.maxBodyBytes)};
        });
    }
    // Both time-outs the same: a test of what happens when the client gives up.
    void install(std::chrono::milliseconds both) { install(both, both); }

    ~LimitsRecorder() { BackendRequest::setLimitsOverride({}); }
};

}  // namespace pvx::test
