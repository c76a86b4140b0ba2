/*
 * Runs FcInit on a thread that wait() or the destructor joins.
 */
#include "app/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace pvx {

FontConfigWarmUp::FontConfigWarmUp()
    : m_thread([] { FcInit(); })
{
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}

void FontConfigWarmUp::wait()
{
    // False after an earlier wait(); joining again would throw.
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace pvx
