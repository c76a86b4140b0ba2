#pragma once

#include "common/ui/DepthCard.h"
#include "localization/AppLanguage.h"

namespace pvx {

class ReaderModel;
class SaveAsExporter;

// The media conversion card. It frames itself, keeps its collapse flag under collapseKey (a key
// without "mac" in it) and hands its exports to the window's exporter.
class MediokonverzioCard : public DepthCard
{
    Q_OBJECT

public:
    static inline const QString collapseKey = QStringLiteral("cc_mediokonverzio");

    MediokonverzioCard(ReaderModel &model, SaveAsExporter &exporter, QWidget *parent = nullptr);

    static QString titleText(AppLanguage language);
    static QString subtitleText(AppLanguage language);

private:
    ReaderModel &m_model;
    SaveAsExporter &m_exporter;
};

}  // namespace pvx
