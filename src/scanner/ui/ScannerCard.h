#pragma once

#include "common/ui/DepthCard.h"

namespace pvx {

class InterfaceLanguage;

// The scanner card of the main window. It frames itself and keeps its collapse flag under
// collapseKey; its title follows the interface language.
class ScannerCard : public DepthCard
{
    Q_OBJECT

public:
    static inline const QString collapseKey = QStringLiteral("cc_mac_scanner");

    ScannerCard(InterfaceLanguage &language, UserDefaults &defaults, QWidget *parent = nullptr);

private:
    InterfaceLanguage &m_language;
};

}  // namespace pvx
