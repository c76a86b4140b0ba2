/*
 * Cancels every job until another implementation is installed: print returns false without calling
 * paint. The installed object is not owned and must stay alive while installed.
 */
#include "common/Printing.h"

namespace pvx {

namespace {

class CancellingPrinting final : public Printing
{
public:
    bool print(const Job &) override { return false; }
};

CancellingPrinting cancellingPrinting;
Printing *installedPrinting = nullptr;

}  // namespace

Printing &Printing::instance()
{
    return installedPrinting ? *installedPrinting : cancellingPrinting;
}

void Printing::setInstance(Printing *printing)
{
    installedPrinting = printing;
}

}  // namespace pvx
