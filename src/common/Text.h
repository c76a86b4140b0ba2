#pragma once

#include <QString>

namespace pvx::text {

} // namespace pvx::text
