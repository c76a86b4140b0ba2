#pragma once

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <type_traits>
#include <utility>

namespace pvx {

// Runs blocking work on the thread pool; co_await the result. Unlike a bare QtConcurrent::run, an
// exception of the work reaches the awaiting side as itself (the pool would wrap anything that is not
// a QException in QUnhandledException).
//
// A plain function on purpose, not a coroutine: GCC 12 mishandles class-type temporaries (such as a
// lambda with captures) passed by value into a coroutine call inside a co_await expression.
template<typename Work>
QFuture<std::invoke_result_t<Work>> offThread(Work work)
{
    using Result = std::invoke_result_t<Work>;
    return QtConcurrent::run([work = std::move(work)](QPromise<Result> &promise) {
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                promise.addResult(work());
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

}  // namespace pvx
