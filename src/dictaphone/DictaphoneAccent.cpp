#include "dictaphone/DictaphoneAccent.h"

#include "activity/WatchedProcess.h"

namespace pvx {

const QColor &dictaphoneAccent()
{
    // The process table keeps the one instance, so the status window's card and the dictaphone's
    // own card can never drift apart.
    return accent(WatchedProcess::dictaphone);
}

}  // namespace pvx
