/*
 * Turns an exception that ended a detached task into one warning in the log.
 */
#include "common/StartTask.h"

#include "common/Error.h"

namespace pvx {

Q_LOGGING_CATEGORY(lcTask, "pvx.task")

namespace detail {

void reportEscapedError(const std::exception_ptr &error)
{
    try {
        // Rethrowing lets the handlers pick by type; `error` must hold an exception, as a null one
        // is undefined here.
        std::rethrow_exception(error);
    } catch (const Error &e) {
        qCWarning(lcTask) << "task ended with an error:" << e.description();
    } catch (const std::exception &e) {
        qCWarning(lcTask) << "task ended with an error:" << e.what();
    } catch (...) {
        qCWarning(lcTask) << "task ended with an unknown error";
    }
}

}  // namespace detail

}  // namespace pvx
