#include "platform/CrashReporter.h"

namespace pvx {

void CrashReporter::start(const Options &) {}

} // namespace pvx
