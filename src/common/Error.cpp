/*
 * Turns errors into text, both for what() and for a captured exception.
 */
#include "common/Error.h"

namespace pvx {

const char *Error::what() const noexcept
{
    // The bytes are kept in the object because the returned pointer must outlive this call.
    if (m_what.isEmpty())
        m_what = description().toUtf8();
    return m_what.constData();
}

QString errorDescription(const std::exception_ptr &error)
{
    if (!error)
        return QStringLiteral("Unknown error.");
    // Error derives from std::exception, so its handler must come first.
    try {
        std::rethrow_exception(error);
    } catch (const Error &e) {
        return e.description();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

}  // namespace pvx
