#pragma once

#include <QString>

namespace pvx {

} // namespace pvx
