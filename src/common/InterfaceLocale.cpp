/*
 * Keeps one process-wide optional locale; reading falls back to the system's locale until a caller
 * sets one.
 */
#include "common/InterfaceLocale.h"

#include <optional>

namespace pvx {

namespace {

std::optional<QLocale> &chosen()
{
    static std::optional<QLocale> locale;
    return locale;
}

}  // namespace

QLocale interfaceLocale()
{
    return chosen().value_or(QLocale::system());
}

void setInterfaceLocale(const QLocale &locale)
{
    chosen() = locale;
}

}  // namespace pvx
