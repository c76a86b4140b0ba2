#include "scanner/ui/ScannerCard.h"

#include "common/SystemColors.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"

namespace pvx {

ScannerCard::ScannerCard(InterfaceLanguage &language, UserDefaults &defaults, QWidget *parent)
    : DepthCard(UIStr::label(UIStr::LabelKey::scannerTitle, language.language()), std::nullopt, SystemColors::teal(),
                defaults, collapseKey, std::nullopt, nullptr, parent),
      m_language(language)
{
    setObjectName(QStringLiteral("scannerCard"));
    connect(&language, &InterfaceLanguage::languageChanged, this,
            [this] { setTitle(UIStr::label(UIStr::LabelKey::scannerTitle, m_language.language())); });
}

}  // namespace pvx
