/*
 * Turns scanner outcomes and device lists into the texts a user reads. Failure kinds map to
 * localised labels, except that a device's own reason passes through unchanged; picker names are
 * made distinct by comparing them with one another.
 */
#include "scanner/ScannerTexts.h"

#include "localization/UIStr.h"

namespace pvx {

using UIStr::LabelKey;

QString noScannerSelectedText(AppLanguage language)
{
    return UIStr::label(LabelKey::scannerNoneSelected, language);
}

QString scanProblemText(const ScannerDevices::Problem &problem, AppLanguage language)
{
    using Kind = ScannerDevices::Problem::Kind;
    switch (problem.kind) {
    case Kind::tooLarge:
        return UIStr::label(LabelKey::scannerPageTooLarge, language);
    case Kind::noImage:
        return UIStr::label(LabelKey::scannerNoPageImage, language);
    case Kind::unavailable:
        return UIStr::label(LabelKey::scannerUnavailable, language);
    case Kind::device:
        if (!problem.detail.isEmpty())
            return problem.detail;
        // Without a reason from the device the no-image text below serves, as it does for
        // Kind::none, which a page that arrived without an image can carry.
        break;
    case Kind::none:
        break;
    }
    return UIStr::label(LabelKey::scannerNoPageImage, language);
}

QStringList scannerPickerNames(const QList<ScannerDevices::Device> &devices, AppLanguage language)
{
    QStringList names;
    for (const ScannerDevices::Device &device : devices) {
        const QString name = device.displayName();
        names << (name.isEmpty() ? UIStr::label(LabelKey::scanUnnamedDevice, language) : name);
    }
    // Names are compared in one list and changed in the other, so an added suffix does not disturb
    // later comparisons. Two devices A with ids x and y become "A (x)" and "A (y)"; if both have
    // id x, "A (1)" and "A (2)".
    QStringList shown = names;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.count(names.at(i)) < 2)
            continue;
        const QString &id = devices.at(i).name;
        bool idTellsApart = !id.isEmpty();
        int place = 0;  // among the devices of this name, counted from 1
        for (qsizetype j = 0; j < names.size(); ++j) {
            if (names.at(j) != names.at(i))
                continue;
            if (j <= i)
                ++place;
            if (j != i && devices.at(j).name == id)
                idTellsApart = false;
        }
        shown[i] = names.at(i) + QStringLiteral(" (") + (idTellsApart ? id : QString::number(place)) + u')';
    }
    return shown;
}

}  // namespace pvx
