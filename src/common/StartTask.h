#pragma once

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace pvx {

Q_DECLARE_LOGGING_CATEGORY(lcTask)

namespace detail {

void reportEscapedError(const std::exception_ptr &error);

// Owns the body (and so every capture of a lambda body) for as long as its coroutine runs; a
// coroutine lambda's captures live in the lambda object, not in the coroutine frame.
template<typename Body>
QCoro::Task<void> runDetached(std::shared_ptr<Body> body)
{
    try {
        co_await (*body)();
    } catch (...) {
        reportEscapedError(std::current_exception());
    }
}

}  // namespace detail

// Starts one unstructured task on the main thread. The body (a callable returning a
// QCoro::Task<void>) runs after the current main-thread work, never inside the caller; nobody
// awaits it, and an error that escapes it is logged and dropped. Callable from any thread.
template<typename Body>
void startTask(Body &&body)
{
    static_assert(std::is_invocable_v<std::decay_t<Body> &>, "startTask takes a callable");
    auto holder = std::make_shared<std::decay_t<Body>>(std::forward<Body>(body));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [holder]() mutable { detail::runDetached(std::move(holder)); },
        Qt::QueuedConnection);
}

}  // namespace pvx
