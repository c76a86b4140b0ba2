#include "dictaphone/ui/DictaphoneCard.h"

#include "dictaphone/DictaphoneAccent.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"

namespace pvx {

DictaphoneCard::DictaphoneCard(ReaderModel &model, UserDefaults &defaults, QWidget *parent)
    : DepthCard(UIStr::label(UIStr::LabelKey::dictaphoneTitle, model.uiLanguage()), std::nullopt, dictaphoneAccent(),
                defaults, collapseKey, std::nullopt, nullptr, parent),
      m_model(model)
{
    setObjectName(QStringLiteral("dictaphoneCard"));
    connect(&model, &ReaderModel::uiLanguageChanged, this,
            [this] { setTitle(UIStr::label(UIStr::LabelKey::dictaphoneTitle, m_model.uiLanguage())); });
}

}  // namespace pvx
