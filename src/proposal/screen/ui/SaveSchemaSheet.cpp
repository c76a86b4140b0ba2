/*
 * Builds the dialog for naming and saving the current case settings and keeps it in step with the
 * shared ProposalState. Text the user types goes into the state; the state's change signals then
 * lead back to refresh(), which sets the captions, the summary and whether Save can be pressed.
 * The dialog holds no copy of the name beyond what the field shows. Cancel and Save only call the
 * screen, which decides what happens next.
 */
#include "proposal/screen/ui/SaveSchemaSheet.h"

#include "common/Text.h"
#include "localization/UIStr.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/screen/ui/CaseSettingsSections.h"
#include "proposal/ui/ProposalStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

SaveSchemaSheet::SaveSchemaSheet(ProposalScreen &screen, QWidget *parent) : QDialog(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("saveSchemaSheet"));
    setFixedWidth(sheetWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    m_title = label({}, 16, QFont::DemiBold, palette().text().color(), this);
    column->addWidget(m_title);
    auto *summary = new QVBoxLayout;
    summary->setSpacing(6);
    m_caseType = label({}, 12, QFont::Normal, secondary(), this);
    m_position = label({}, 12, QFont::Normal, secondary(), this);
    m_caseType->setWordWrap(true);
    m_position->setWordWrap(true);
    summary->addWidget(m_caseType);
    summary->addWidget(m_position);
    column->addLayout(summary);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("schemaNameField"));
    column->addWidget(m_name);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("saveSchemaCancel"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Return in the name field
    // would then click one of them. Both buttons turn it off.
    m_cancel->setAutoDefault(false);
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("saveSchemaSave"));
    m_save->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] { m_screen.cancelSaveSchema(); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_screen.saveSchema(); });
    // textEdited fires for the user's edits only, not for setText(), so the write-back from the
    // state below cannot loop into the state again.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_screen.state().setSchemaNameInput(text); });
    ProposalState &state = screen.state();
    // The user's own typing comes back through this signal too. The field is set only when its
    // text differs, because setText() moves the cursor to the end and would disturb an edit in the
    // middle of the name.
    connect(&state, &ProposalState::schemaNameInputChanged, this, [this] {
        if (m_name->text() != m_screen.state().schemaNameInput())
            m_name->setText(m_screen.state().schemaNameInput());
        refresh();
    });
    connect(&state, &ProposalState::selectedCaseTypeChanged, this, &SaveSchemaSheet::refresh);
    connect(&state, &ProposalState::positionModeChanged, this, &SaveSchemaSheet::refresh);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &SaveSchemaSheet::refresh);
    // The connections report later changes only, so a name already in the state is copied in by
    // hand.
    m_name->setText(state.schemaNameInput());
    refresh();
}

void SaveSchemaSheet::refresh()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    const ProposalState &state = m_screen.state();
    m_title->setText(UIStr::label(UIStr::LabelKey::schemaNamePrompt, language));
    m_caseType->setText(UIStr::label(UIStr::LabelKey::caseTypeLabel, language) + QStringLiteral(": ")
                        + state.selectedCaseType().displayName());
    m_position->setText(UIStr::label(UIStr::LabelKey::positionSectionLabel, language) + QStringLiteral(": ")
                        + CaseSettingsSections::positionLabel(state.positionMode(), language));
    m_name->setPlaceholderText(UIStr::label(UIStr::LabelKey::schemaNamePlaceholder, language));
    m_cancel->setText(UIStr::label(UIStr::LabelKey::cancelBtn, language));
    m_save->setText(UIStr::label(UIStr::LabelKey::saveSchemaBtn, language));
    // The check runs on a trimmed copy, so a name made of blanks counts as empty; the state keeps
    // the text as typed.
    m_save->setEnabled(!text::trimmedSpacesAndTabs(state.schemaNameInput()).isEmpty());
}

}  // namespace pvx

#include "moc_SaveSchemaSheet.cpp"
