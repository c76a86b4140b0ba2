#pragma once

#include "common/ui/DepthCard.h"

namespace pvx {

class ReaderModel;

// The scanner card of the main window. It frames itself and keeps its collapse flag under
// collapseKey.
class ScannerCard : public DepthCard
{
    Q_OBJECT

public:
    static inline const QString collapseKey = QStringLiteral("cc_mac_scanner");

    explicit ScannerCard(ReaderModel &model, QWidget *parent = nullptr);

private:
    ReaderModel &m_model;
};

}  // namespace pvx
