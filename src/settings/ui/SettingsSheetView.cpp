#include "settings/ui/SettingsSheetView.h"

#include "backend/ConsentManager.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

SettingsSheetView::SettingsSheetView(ReaderModel &model, ConsentManager &consent, Binding<bool> isPresented,
                                     QWidget *parent)
    : QDialog(parent), m_model(model), m_consent(consent), m_isPresented(std::move(isPresented))
{
    setObjectName(QStringLiteral("settingsSheet"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Beállítások"));
    resize(520, 360);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    auto *title = new QLabel(QStringLiteral("Beállítások"), this);
    title->setObjectName(QStringLiteral("settingsTitle"));
    QFont font = title->font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    layout->addWidget(title);
    layout->addStretch();

    auto *row = new QHBoxLayout();
    row->addStretch();
    auto *done = new QPushButton(UIStr::label(UIStr::LabelKey::doneBtn, model.uiLanguage()), this);
    done->setObjectName(QStringLiteral("settingsDoneButton"));
    done->setDefault(true);
    row->addWidget(done);
    layout->addLayout(row);
    connect(done, &QPushButton::clicked, this, &SettingsSheetView::dismiss);
    // Closed by the window system (Escape, the close button): the flag follows as well.
    connect(this, &QDialog::finished, this, [this] { m_isPresented.set(false); });
}

void SettingsSheetView::dismiss()
{
    m_isPresented.set(false);
}

}  // namespace pvx
