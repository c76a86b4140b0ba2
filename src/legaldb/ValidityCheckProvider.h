#pragma once

#include <functional>

namespace pvx {

class ValidityCheckService;

// Gives the validity service, making it on the first call. Making the service opens (and fills)
// its cache, so what is handed down to the views is this, not the service: nothing opens the cache
// before a letter's citations are first checked. May be called from any thread; every call gives
// the same service, which outlives every holder of the provider.
using ValidityCheckProvider = std::function<ValidityCheckService &()>;

}  // namespace pvx
