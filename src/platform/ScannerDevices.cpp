#include "platform/ScannerDevices.h"

namespace pvx {

QString ScannerDevices::Device::displayName() const
{
    if (vendor.isEmpty() || vendor.compare(QLatin1String("Noname"), Qt::CaseInsensitive) == 0)
        return model;
    if (model.isEmpty())
        return vendor;
    return vendor + u' ' + model;
}

}  // namespace pvx
