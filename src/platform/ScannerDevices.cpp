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

// The meta-object code lives with the class, so a program that uses only the scanner layer does not
// link the meta-objects (and libraries) of the rest of this library.
#include "moc_ScannerDevices.cpp"
