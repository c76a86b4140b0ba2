#include "prompts/ui/PromptImportPreviewSheet.h"

#include "localization/UIStr.h"
#include "prompts/PromptManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

PromptImportPreviewSheet::PromptImportPreviewSheet(PromptManager &manager, AppLanguage language,
                                                   std::function<void()> dismissAction, QWidget *parent)
    : QDialog(parent), m_manager(manager), m_language(language), m_dismissAction(std::move(dismissAction))
{
    setObjectName(QStringLiteral("promptImportPreviewSheet"));
    setWindowModality(Qt::WindowModal);
    resize(480, 260);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("promptImportLabel"));
    m_label->setWordWrap(true);
    QFont font = m_label->font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    m_label->setFont(font);
    layout->addWidget(m_label);
    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("promptImportNotes"));
    m_notes->setWordWrap(true);
    m_notes->setTextFormat(Qt::PlainText);
    layout->addWidget(m_notes);
    layout->addStretch();

    auto *row = new QHBoxLayout();
    auto *cancel = new QPushButton(UIStr::label(UIStr::LabelKey::cancelBtn, language), this);
    cancel->setObjectName(QStringLiteral("promptImportCancelButton"));
    row->addWidget(cancel);
    row->addStretch();
    auto *approve = new QPushButton(UIStr::label(UIStr::LabelKey::doneBtn, language), this);
    approve->setObjectName(QStringLiteral("promptImportApproveButton"));
    approve->setDefault(true);
    row->addWidget(approve);
    layout->addLayout(row);

    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_dismissAction)
            m_dismissAction();
        reject();
    });
    connect(approve, &QPushButton::clicked, this, [this] { m_manager.approvePendingBundle(); });
    connect(&manager, &PromptManager::pendingBundleChanged, this, &PromptImportPreviewSheet::refresh);
    refresh();
}

void PromptImportPreviewSheet::refresh()
{
    const auto &bundle = m_manager.pendingBundle();
    m_label->setText(bundle ? bundle->displayLabel() : QString());
    m_notes->setText(bundle ? bundle->updatedAt
                             + (bundle->releaseNotes ? QStringLiteral("\n\n") + *bundle->releaseNotes : QString())
                            : QString());
    setWindowTitle(bundle ? bundle->displayLabel() : QString());
}

}  // namespace pvx
