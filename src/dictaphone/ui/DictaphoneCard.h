#pragma once

#include "common/ui/DepthCard.h"

namespace pvx {

class ReaderModel;

// The dictaphone card of the main window. It frames itself and keeps its collapse flag under
// collapseKey.
class DictaphoneCard : public DepthCard
{
    Q_OBJECT

public:
    static inline const QString collapseKey = QStringLiteral("cc_mac_dictaphone");

    DictaphoneCard(ReaderModel &model, UserDefaults &defaults, QWidget *parent = nullptr);

private:
    ReaderModel &m_model;
};

}  // namespace pvx
