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
    case Kind::device:
        if (!problem.detail.isEmpty())
            return problem.detail;
        break;
    case Kind::none:
        break;
    }
    return UIStr::label(LabelKey::scannerNoPageImage, language);
}

}  // namespace pvx
