#include "mainwindow/ui/MediokonverzioCard.h"

#include "common/SystemColors.h"
#include "documents/SaveAsExporter.h"
#include "reader/ReaderModel.h"

namespace pvx {

QString MediokonverzioCard::titleText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::en:
        return QStringLiteral("🎬 Media Conversion");
    case AppLanguage::de:
        return QStringLiteral("🎬 Medienkonvertierung");
    case AppLanguage::pl:
        return QStringLiteral("🎬 Konwersja mediów");
    default:
        return QStringLiteral("🎬 Médiakonverzió");
    }
}

QString MediokonverzioCard::subtitleText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Hang → szöveg, fordítás, TTS");
    case AppLanguage::de:
        return QStringLiteral("Ton zu Text, übersetzen, TTS");
    case AppLanguage::pl:
        return QStringLiteral("Dźwięk na tekst, tłumacz, TTS");
    default:
        return QStringLiteral("Sound to text, translate, and TTS");
    }
}

MediokonverzioCard::MediokonverzioCard(ReaderModel &model, SaveAsExporter &exporter, QWidget *parent)
    : DepthCard(titleText(model.uiLanguage()), subtitleText(model.uiLanguage()), SystemColors::orange(), collapseKey,
                std::nullopt, nullptr, parent),
      m_model(model), m_exporter(exporter)
{
    setObjectName(QStringLiteral("mediokonverzioCard"));
    connect(&model, &ReaderModel::uiLanguageChanged, this, [this] {
        setTitle(titleText(m_model.uiLanguage()));
        setSubtitle(subtitleText(m_model.uiLanguage()));
    });
}

}  // namespace pvx
