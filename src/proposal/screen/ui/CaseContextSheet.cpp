/*
 * Builds the notes dialog and keeps its editor and the state's userCaseContext equal in both
 * directions. Typing writes to the state, and a change made elsewhere, such as Clear, comes back
 * through userCaseContextChanged. Comparisons on both sides stop the two signals from calling each
 * other without end. The buttons act through the screen, and refresh sets the texts again when the
 * language, the case type or the notes change.
 */
#include "proposal/screen/ui/CaseContextSheet.h"

#include "common/Icons.h"
#include "localization/UIStr.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/ui/ProposalStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

CaseContextSheet::CaseContextSheet(ProposalScreen &screen, QWidget *parent) : QDialog(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("caseContextSheet"));
    setMinimumSize(480, 320);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    m_title = label({}, 14, QFont::DemiBold, palette().text().color(), this);
    column->addWidget(m_title);
    auto *hint = new QVBoxLayout;
    hint->setSpacing(4);
    m_hint = label({}, 12, QFont::DemiBold, palette().text().color(), this);
    m_body = label({}, 11, QFont::Normal, secondary(), this);
    m_body->setWordWrap(true);
    hint->addWidget(m_hint);
    hint->addWidget(m_body);
    column->addLayout(hint);
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("caseContextEditor"));
    // The qualifier is needed: inside a widget a plain font would find QWidget::font first.
    m_editor->setFont(proposalstyle::font(13));
    m_editor->setMinimumHeight(150);
    Style::setTextField(m_editor, textBackground(), Style::scaledAlpha(secondary(), 0.25), 8, QStringLiteral("8px"));
    // The stretch factor gives the editor the height gained when the sheet is enlarged.
    column->addWidget(m_editor, 1);
    auto *buttons = new QHBoxLayout;
    m_clear = flatButton(QStringLiteral("caseContextClear"), this);
    m_clear->setIcon(Icons::icon(QStringLiteral("trash")));
    styleFlatButton(m_clear, QColor(Qt::transparent), {}, red(), 6, 4, 4, 12, QFont::Normal);
    m_done = new QPushButton(this);
    m_done->setObjectName(QStringLiteral("caseContextDone"));
    m_done->setDefault(true);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    buttons->addWidget(m_done);
    column->addLayout(buttons);

    connect(m_clear, &QPushButton::clicked, this, [this] { m_screen.clearCaseContext(); });
    // Done does not close the dialog itself; it clears the state's showCaseContextSheet flag, and
    // the sheet's owner has to act on that.
    connect(m_done, &QPushButton::clicked, this, [this] { m_screen.finishCaseContext(); });
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        // When the state has just filled the editor, the texts are equal and nothing is written
        // back.
        if (m_screen.state().userCaseContext() != m_editor->toPlainText())
            m_screen.state().setUserCaseContext(m_editor->toPlainText());
    });
    ProposalState &state = screen.state();
    connect(&state, &ProposalState::userCaseContextChanged, this, [this] {
        // setPlainText resets the cursor and the undo history, so it must not run for changes that
        // came from typing here.
        if (m_editor->toPlainText() != m_screen.state().userCaseContext())
            m_editor->setPlainText(m_screen.state().userCaseContext());
        // Runs for typed changes too, as the visibility of Clear depends on whether notes are
        // present.
        refresh();
    });
    connect(&state, &ProposalState::selectedCaseTypeChanged, this, &CaseContextSheet::refresh);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &CaseContextSheet::refresh);
    // Filling the editor after the connections is harmless to the state: textChanged finds equal
    // texts. No state signal follows from it, hence the explicit refresh.
    m_editor->setPlainText(state.userCaseContext());
    refresh();
}

void CaseContextSheet::refresh()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    const ProposalState &state = m_screen.state();
    // The title carries the case type's name, which is why selectedCaseTypeChanged also leads
    // here.
    m_title->setText(UIStr::label(UIStr::LabelKey::caseContextTitle, language) + QStringLiteral(" — ")
                     + state.selectedCaseType().displayName());
    m_hint->setText(UIStr::label(UIStr::LabelKey::caseContextHint, language));
    m_body->setText(UIStr::label(UIStr::LabelKey::caseContextBody, language));
    m_editor->setPlaceholderText(UIStr::label(UIStr::LabelKey::caseContextPlaceholder, language));
    m_clear->setText(UIStr::label(UIStr::LabelKey::clearBtn, language));
    m_clear->setVisible(!state.userCaseContext().isEmpty());
    m_done->setText(UIStr::label(UIStr::LabelKey::doneBtn, language));
}

}  // namespace pvx

#include "moc_CaseContextSheet.cpp"
