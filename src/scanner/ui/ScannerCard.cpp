#include "scanner/ui/ScannerCard.h"

#include "common/SystemColors.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"

namespace pvx {

ScannerCard::ScannerCard(ReaderModel &model, QWidget *parent)
    : DepthCard(UIStr::label(UIStr::LabelKey::scannerTitle, model.uiLanguage()), std::nullopt, SystemColors::teal(),
                collapseKey, std::nullopt, nullptr, parent),
      m_model(model)
{
    setObjectName(QStringLiteral("scannerCard"));
    connect(&model, &ReaderModel::uiLanguageChanged, this,
            [this] { setTitle(UIStr::label(UIStr::LabelKey::scannerTitle, m_model.uiLanguage())); });
}

}  // namespace pvx
