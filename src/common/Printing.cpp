#include "common/Printing.h"

namespace pvx {

namespace {

class CancellingPrinting final : public Printing
{
public:
    bool print(const Job &) override { return false; }
};

CancellingPrinting cancelling;
Printing *installed = nullptr;

}  // namespace

Printing &Printing::instance()
{
    return installed ? *installed : cancelling;
}

void Printing::setInstance(Printing *printing)
{
    installed = printing;
}

}  // namespace pvx
